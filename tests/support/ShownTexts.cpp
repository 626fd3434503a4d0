/*
 * Flattens a window into one searchable string. ShownTexts walks the window's descendants and
 * passes each to widgetText, which chooses a reader by widget type and leaves labels and item
 * views to helpers that turn markup into plain text. ExpectShownAsTyped searches that string,
 * while CheckEachWindow only runs the checks it is given.
 */
#include "ShownTexts.h"

#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/text/RichTextDelegate.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

QString labelText(const QLabel& label)
{
    // Follows QLabel's own choice: under AutoText "<b>x</b>" reads as "x", under PlainText the
    // tags stay.
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (!rich) return label.text();
    QTextDocument doc;
    doc.setHtml(label.text());
    return doc.toPlainText();
}

// Items drawn by a rich-text delegate read as rendered; others as given.
QString viewText(const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    if (!model) return {};
    QStringList lines;
    // Only top-level rows are read, not the children of a tree item.
    for (int row = 0; row < model->rowCount(); ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QString text = model->index(row, col).data().toString();
            const bool rich =
                dynamic_cast<RichTextDelegate*>(view.itemDelegateForIndex(model->index(row, col)));
            lines << (rich ? MiniHtml::ToPlainText(text) : text);
        }
    return lines.join(u'\n');
}

QString widgetText(const QWidget& w)
{
    // The first cast that fits wins, so a derived class must be tested before its base.
    if (const auto* grid = qobject_cast<const StringGrid*>(&w)) return grid->PlainText();
    if (const auto* label = qobject_cast<const HtmlLabel*>(&w)) return label->plainText();
    if (const auto* label = qobject_cast<const QLabel*>(&w)) return labelText(*label);
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) return edit->text();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&w)) return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(&w)) return edit->toPlainText();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&w)) return viewText(*view);
    return {};
}

} // namespace

QString ShownTexts(const QWidget& window)
{
    QStringList lines{window.windowTitle()};
    // isVisibleTo also holds before the window itself is shown, as long as nothing between it and
    // the child is hidden.
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisibleTo(&window)) {
            if (w->isWindow()) lines << w->windowTitle();
            lines << widgetText(*w);
        }
    return lines.join(u'\n').replace(QChar::Nbsp, u' ');
}

void ExpectShownAsTyped(const QWidget& window, const QStringList& typed)
{
    const QString shown = ShownTexts(window);
    // TypedTags rendered as markup would read "x & y" and fail here; EXPECT goes on to the
    // remaining texts.
    for (const QString& t : typed)
        EXPECT_TRUE(shown.contains(t)) << window.metaObject()->className() << " does not show \""
                                       << t.toStdString() << "\" as typed; it shows:\n"
                                       << shown.toStdString();
}

void CheckEachWindow(const std::vector<ShownWindow>& windows)
{
    for (const ShownWindow& w : windows) {
        // The trace lasts for one pass, so it marks only this window's failures.
        SCOPED_TRACE(w.window);
        w.check();
    }
}
