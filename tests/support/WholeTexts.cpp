#include "WholeTexts.h"

#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr QSize kScreen(1024, 768);

// The style options and sizes Qt keeps for its subclasses.
struct PushButtonAccess : QPushButton {
    using QPushButton::initStyleOption;
};
struct GroupBoxAccess : QGroupBox {
    using QGroupBox::initStyleOption;
};
struct TabBarAccess : QTabBar {
    using QTabBar::initStyleOption;
    using QTabBar::tabSizeHint;
};

std::string describe(const QWidget& w, const QString& text)
{
    const QString name = w.objectName().isEmpty() ? QStringLiteral("(no name)") : w.objectName();
    const QRect g = w.geometry();
    return QStringLiteral("%1 (%2) \"%3\" at %4,%5 %6 x %7")
        .arg(name, QString::fromLatin1(w.metaObject()->className()), text)
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .toStdString();
}

std::string sizeText(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString();
}

// Fails when the text needs more room than the widget gives it.
void expectRoom(const QWidget& w, const QString& text, QSize needed, QSize has)
{
    if (has.width() < needed.width() || has.height() < needed.height())
        ADD_FAILURE() << "cut: " << describe(w, text) << " needs " << sizeText(needed) << ", has "
                      << sizeText(has);
}

// Fails when part of the widget lies outside a parent that shows it. Inside a
// scroll area the parts outside are scrolled to, not cut.
void expectInsideParents(const QWidget& w, const QString& text, const QWidget& window, QRect shown = {})
{
    QRect area = (shown.isNull() ? w.rect() : shown).translated(w.pos());
    for (const QWidget* parent = w.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* scroll = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            scroll && scroll->viewport() == parent)
            return;
        if (!parent->rect().contains(area)) {
            ADD_FAILURE() << "cut: " << describe(w, text) << " lies partly outside "
                          << describe(*parent, QString());
            return;
        }
        if (parent == &window || parent->isWindow()) return;
        area.translate(parent->pos());
    }
}

// A phrase marker ("Usuń^L153") left in a shown text: the phrase was never looked up.
void expectNoPhraseMarker(const QWidget& w, const QString& text)
{
    if (text.contains(QLatin1String("^L"))) ADD_FAILURE() << "phrase marker shown: " << describe(w, text);
}

// Fails when a shown sibling stacked above the widget overlaps the part of it
// that shows its text (textArea, in the widget's own coordinates; its whole
// rectangle when null). Siblings that only touch it are fine; one stacked
// below is drawn over by the widget, and its own check tells if it lost text.
void expectUncovered(const QWidget& w, const QString& text, QRect textArea = {})
{
    const QWidget* parent = w.parentWidget();
    if (!parent || w.isWindow()) return;
    const QRect area = (textArea.isNull() ? w.rect() : textArea).translated(w.pos());
    const QObjectList& stack = parent->children(); // bottom to top
    for (auto above = std::find(stack.begin(), stack.end(), &w); above != stack.end(); ++above) {
        const auto* sibling = qobject_cast<const QWidget*>(*above);
        if (!sibling || sibling == &w || sibling->isWindow() || !sibling->isVisible()) continue;
        if (sibling->geometry().intersects(area))
            ADD_FAILURE() << "cut: " << describe(w, text) << " is covered by "
                          << describe(*sibling, QString()) << " over "
                          << sizeText(sibling->geometry().intersected(area).size());
    }
}

// A shown text: no phrase marker, inside its parents, uncovered by its
// siblings where it is drawn (textArea; the whole control when null).
void expectPlaced(const QWidget& w, const QString& text, const QWidget& window, QRect textArea = {})
{
    expectNoPhraseMarker(w, text);
    expectInsideParents(w, text, window);
    expectUncovered(w, text, textArea);
}

bool fullyTransparent(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

// Plain text by its size hint, word-wrapped text by its height at the
// label's width; the size hint of a rich text is its document's size. A line
// of text is drawn where the label's alignment puts it.
void checkLabel(const QLabel& label, const QWidget& window)
{
    if (label.text().isEmpty() || !label.pixmap().isNull() || label.movie()) return;
    QRect textArea;
    if (label.wordWrap()) {
        expectRoom(label, label.text(), QSize(0, label.heightForWidth(label.width())), label.size());
    } else {
        expectRoom(label, label.text(), label.sizeHint(), label.size());
        const QSize text = label.sizeHint().boundedTo(label.size());
        textArea = QStyle::alignedRect(label.layoutDirection(), label.alignment(), text, label.rect());
    }
    expectPlaced(label, label.text(), window, textArea);
}

void checkHtmlLabel(const HtmlLabel& label, const QWidget& window)
{
    if (label.plainText().trimmed().isEmpty()) return;
    if (label.hasHeightForWidth())
        expectRoom(label, label.plainText(), QSize(0, label.heightForWidth(label.width())), label.size());
    else
        expectRoom(label, label.plainText(), label.sizeHint(), label.size());
    expectPlaced(label, label.plainText(), window);
}

// The caption is drawn centred in the frame's contents, behind its controls.
void checkPanel(const Panel& panel, const QWidget& window)
{
    if (panel.caption().isEmpty()) return;
    const QSize text = panel.fontMetrics().size(0, panel.caption());
    expectRoom(panel, panel.caption(), text, panel.contentsRect().size());
    expectPlaced(panel, panel.caption(), window,
                 QStyle::alignedRect(panel.layoutDirection(), Qt::AlignCenter,
                                     text.boundedTo(panel.contentsRect().size()), panel.contentsRect()));
}

// The style draws the icon, 4 pixels and the text within the button's
// contents rectangle (its frame and padding taken off).
void checkPushButton(const QPushButton& button, const QWidget& window)
{
    const QString text = button.text();
    if (auto* xi = qobject_cast<const TXiButton*>(&button)) {
        if (!xi->glyph().isNull() && fullyTransparent(xi->glyph()))
            ADD_FAILURE() << "cut: " << describe(button, text) << " shows an empty glyph";
        // A button read by its glyph tells what it does in its tip.
        else if (text.isEmpty() && button.icon().isNull() && !button.toolTip().isEmpty())
            ADD_FAILURE() << "cut: " << describe(button, button.toolTip()) << " shows no glyph";
    }
    if (text.isEmpty() && button.icon().isNull()) return;
    // A glyph alone is drawn whole wherever it fits the button, its centre
    // visible (a row's button may reach over the grid's edge).
    if (text.isEmpty()) {
        const QRect glyph =
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, button.iconSize(), button.rect());
        expectRoom(button, text, button.iconSize(), button.size());
        expectInsideParents(button, text, window, glyph);
        expectUncovered(button, text, glyph);
        return;
    }
    QStyleOptionButton option;
    (button.*(&PushButtonAccess::initStyleOption))(&option);
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QSize textSize = button.fontMetrics().size(Qt::TextShowMnemonic, text);
    QSize needed = textSize;
    if (!button.icon().isNull())
        needed = QSize(button.iconSize().width() + 4 + textSize.width(), textSize.height());
    expectRoom(button, text, needed, contents.size());
    expectPlaced(
        button, text, window,
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, needed.boundedTo(contents.size()), contents));
}

// Indicator, spacing and text are what the style asks of a check or radio box.
void checkIndicatorButton(const QAbstractButton& button, const QWidget& window)
{
    if (button.text().isEmpty()) return;
    const QSize needed(button.sizeHint().width(), button.fontMetrics().height());
    expectRoom(button, button.text(), needed, button.size());
    expectPlaced(button, button.text(), window,
                 QStyle::alignedRect(button.layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                     needed.boundedTo(button.size()), button.rect()));
}

// The text within the button's frame, beside its icon where it shows one.
void checkToolButton(const QToolButton& button, const QWidget& window)
{
    const bool textShown = button.toolButtonStyle() != Qt::ToolButtonIconOnly || button.icon().isNull();
    if (button.text().isEmpty() || !textShown) return;
    int needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
    if (button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button.icon().isNull())
        needed += button.iconSize().width() + 4;
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    expectRoom(button, button.text(), QSize(needed, 0), QSize(button.width() - 2 * frame, button.height()));
    expectPlaced(button, button.text(), window);
}

void checkGroupBox(const QGroupBox& box, const QWidget& window)
{
    if (box.title().isEmpty()) return;
    QStyleOptionGroupBox option;
    (box.*(&GroupBoxAccess::initStyleOption))(&option);
    QRect title = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    if (box.isCheckable())
        title |= box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, &box);
    if (!box.rect().contains(title))
        ADD_FAILURE() << "cut: " << describe(box, box.title()) << " title needs " << sizeText(title.size())
                      << " from " << title.left() << ", box is " << sizeText(box.size());
    expectPlaced(box, box.title(), window, title);
}

// A tab narrower than its text is elided; one outside the bar is scrolled
// away; the lines of a caption lower than their tab are cut at the bottom.
void checkTabBar(const QTabBar& bar)
{
    // A tab widget's own bar is named by the tab widget.
    const QWidget& owner = qobject_cast<const QTabWidget*>(bar.parentWidget())
                               ? *bar.parentWidget()
                               : static_cast<const QWidget&>(bar);
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i) || bar.tabText(i).isEmpty()) continue;
        const QString text = bar.tabText(i);
        expectNoPhraseMarker(owner, text);
        const QRect tab = bar.tabRect(i);
        expectRoom(owner, text, (bar.*(&TabBarAccess::tabSizeHint))(i), tab.size());
        QStyleOptionTab option;
        (bar.*(&TabBarAccess::initStyleOption))(&option, i);
        const QRect textArea = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar);
        const int lines = bar.fontMetrics().size(Qt::TextShowMnemonic, text).height();
        if (textArea.height() < lines)
            ADD_FAILURE() << "cut: " << describe(owner, text) << " tab caption needs " << lines
                          << " pixels of height, has " << textArea.height();
        // The bar may reach beyond its tab widget; its tabs may not.
        const QWidget* parent = bar.parentWidget();
        if (!bar.rect().contains(tab) || (parent && !parent->rect().contains(tab.translated(bar.pos()))))
            ADD_FAILURE() << "cut: " << describe(owner, text) << " tab lies outside its bar";
    }
}

// The text a box shows: a phrase marker there was never looked up either.
void checkEntryText(const QWidget& w)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        expectNoPhraseMarker(w, edit->text());
        expectNoPhraseMarker(w, edit->placeholderText());
    } else if (auto* combo = qobject_cast<const QComboBox*>(&w)) {
        expectNoPhraseMarker(w, combo->currentText());
    }
}

void checkWidget(const QWidget& w, const QWidget& window)
{
    if (auto* label = qobject_cast<const QLabel*>(&w))
        checkLabel(*label, window);
    else if (auto* html = qobject_cast<const HtmlLabel*>(&w))
        checkHtmlLabel(*html, window);
    else if (auto* panel = qobject_cast<const Panel*>(&w))
        checkPanel(*panel, window);
    else if (auto* push = qobject_cast<const QPushButton*>(&w))
        checkPushButton(*push, window);
    else if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w))
        checkIndicatorButton(static_cast<const QAbstractButton&>(w), window);
    else if (auto* tool = qobject_cast<const QToolButton*>(&w))
        checkToolButton(*tool, window);
    else if (auto* box = qobject_cast<const QGroupBox*>(&w))
        checkGroupBox(*box, window);
    else if (auto* bar = qobject_cast<const QTabBar*>(&w))
        checkTabBar(*bar);
    else
        checkEntryText(w);
}

} // namespace

void ExpectWholeTexts(const QWidget& shown)
{
    // A test may hand over any control of the window.
    const QWidget& window = *shown.window();
    if (!window.isVisible()) {
        ADD_FAILURE() << "the fit check needs a shown window: " << describe(window, window.windowTitle());
        return;
    }
    // Layouts asked for by the last changes settle first, as they would before painting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // A maximized window takes the screen it is on (the test platform's is
    // another size): only what its layout needs has to fit.
    const bool maximized = window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    QSize frame =
        maximized ? window.minimumSizeHint().expandedTo(window.minimumSize()) : window.frameGeometry().size();
    // A side sized to the screen (a long message) takes a 1024 x 768 screen's.
    if (const QScreen* screen = window.screen(); screen && !maximized) {
        const QSize available = screen->availableGeometry().size();
        if (frame.width() == available.width()) frame.setWidth(kScreen.width());
        if (frame.height() == available.height()) frame.setHeight(kScreen.height());
    }
    expectNoPhraseMarker(window, window.windowTitle());
    if (frame.width() > kScreen.width() || frame.height() > kScreen.height())
        ADD_FAILURE() << "too large for a " << sizeText(kScreen)
                      << " screen: " << describe(window, window.windowTitle()) << " needs "
                      << sizeText(frame);
    if (auto* menu = qobject_cast<const QMenu*>(&window))
        for (const QAction* item : menu->actions())
            if (item->isVisible()) expectNoPhraseMarker(window, item->text());
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible() && w->window() == &window) checkWidget(*w, window);
}
