// Marked texts of a window's design ("Usuń^L153") replaced by their phrases.

#include "look/ApplicationFilter.h"
#include "look/controls/UMultiEdit.h"
#include "look/text/HtmlLabel.h"
#include "phrases/CaptionsOnShow.h"
#include "phrases/uKVX_Lang.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>

namespace {

// Calls set with the phrase when text carries a marker; anything else stays as
// designed.
template <typename Set> void replaceMarked(const TKVX_LANG& lang, const QString& text, Set set)
{
    if (text.contains(QLatin1String("^L"))) set(lang.fraza(lang.clnr(text)));
}

void replaceWidgetTexts(const TKVX_LANG& lang, QWidget* w, bool fieldTexts = true)
{
    // Field editors show yes and no in the window's language.
    if (auto* field = qobject_cast<TMultiEdit*>(w); field && fieldTexts) {
        field->setMeOnTxt(lang.fraza(1));
        field->setMeOffTxt(lang.fraza(2));
    }
    // A dock widget's title is its window title.
    replaceMarked(lang, w->windowTitle(), [w](const QString& p) { w->setWindowTitle(p); });
    replaceMarked(lang, w->toolTip(), [w](const QString& p) { w->setToolTip(p); });

    if (auto* label = qobject_cast<QLabel*>(w))
        replaceMarked(lang, label->text(), [label](const QString& p) { label->setText(p); });
    if (auto* label = qobject_cast<HtmlLabel*>(w))
        replaceMarked(lang, label->miniHtml(), [label](const QString& p) { label->setMiniHtml(p); });
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        replaceMarked(lang, button->text(), [button](const QString& p) { button->setText(p); });
    if (auto* box = qobject_cast<QGroupBox*>(w))
        replaceMarked(lang, box->title(), [box](const QString& p) { box->setTitle(p); });
    if (auto* menu = qobject_cast<QMenu*>(w))
        replaceMarked(lang, menu->title(), [menu](const QString& p) { menu->setTitle(p); });
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            replaceMarked(lang, tabs->tabText(i), [tabs, i](const QString& p) { tabs->setTabText(i, p); });
            replaceMarked(lang, tabs->tabToolTip(i),
                          [tabs, i](const QString& p) { tabs->setTabToolTip(i, p); });
        }
    }
    // Tab bars standing on their own; those of tab widgets are done above.
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < bar->count(); ++i) {
            replaceMarked(lang, bar->tabText(i), [bar, i](const QString& p) { bar->setTabText(i, p); });
            replaceMarked(lang, bar->tabToolTip(i), [bar, i](const QString& p) { bar->setTabToolTip(i, p); });
        }
    }
    if (auto* toolBox = qobject_cast<QToolBox*>(w)) {
        for (int i = 0; i < toolBox->count(); ++i) {
            replaceMarked(lang, toolBox->itemText(i),
                          [toolBox, i](const QString& p) { toolBox->setItemText(i, p); });
            replaceMarked(lang, toolBox->itemToolTip(i),
                          [toolBox, i](const QString& p) { toolBox->setItemToolTip(i, p); });
        }
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        replaceMarked(lang, edit->placeholderText(),
                      [edit](const QString& p) { edit->setPlaceholderText(p); });
    if (auto* edit = qobject_cast<QTextEdit*>(w))
        replaceMarked(lang, edit->placeholderText(),
                      [edit](const QString& p) { edit->setPlaceholderText(p); });
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        replaceMarked(lang, edit->placeholderText(),
                      [edit](const QString& p) { edit->setPlaceholderText(p); });
}

// Each window as it is shown: a caption handed to a window (a dialog's
// question, a box's label) is looked up there even when its caller did not.
class CaptionsOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !nlang) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow()) return false;
        // Only marked texts: the yes and no of field editors stay as the window set them.
        replaceWidgetTexts(*nlang, window, false);
        for (QWidget* w : window->findChildren<QWidget*>())
            replaceWidgetTexts(*nlang, w, false);
        return false;
    }
};

void replaceActionTexts(const TKVX_LANG& lang, QAction* action)
{
    // The text first: a tool tip never set follows the text by itself.
    replaceMarked(lang, action->text(), [action](const QString& p) { action->setText(p); });
    replaceMarked(lang, action->toolTip(), [action](const QString& p) { action->setToolTip(p); });
}

} // namespace

void TKVX_LANG::FormCaptions(QWidget* F) const
{
    if (!F) return;
    F->setWindowTitle(FrazaL(F->windowTitle()));
    const QList<QObject*> parts = F->findChildren<QObject*>();
    for (QObject* part : parts) {
        if (auto* w = qobject_cast<QWidget*>(part))
            replaceWidgetTexts(*this, w);
        else if (auto* action = qobject_cast<QAction*>(part))
            replaceActionTexts(*this, action);
    }
}

void InstallCaptionsOnShow()
{
    InstallApplicationFilter<CaptionsOnShow>();
}
