/*
 * Fills and serves the pop-up menu of memo fields and carries out its actions. The captions start
 * as built-in texts and are replaced by position when the phrase table calls back. Each
 * right-click builds a fresh menu as a child of the memo, with a numeric tag on every command, and
 * a click goes from the item through its menu to the memo and runs the action of that tag.
 * Parentage is the only link from a click to its memo, so it has to stay as it is built here.
 */
#include "WallClock.h"
#include "look/WidgetTag.h"
#include "look/text/MemoStyler.h"
#include "look/uKVX_RES_DM.h"
#include "phrases/uKVX_Lang.h"
#include "util/FormatSettings.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// The memo pop-up's items by position: their tags, 0 for a separator.
constexpr std::array<quint8, 13> kMemoMenuTags = {1, 2, 3, 4, 0, 8, 9, 10, 11, 12, 0, 13, 14};

// Inserting replaces the selection, so "abc" with ^ marks becomes "^abc^"; with nothing selected
// just the two marks go in at the caret. textCursor() gives a copy, so it is set back to put the
// visible caret after the closing mark.
void wrapSelection(QPlainTextEdit* memo, const QString& open, const QString& close)
{
    QTextCursor cursor = memo->textCursor();
    cursor.insertText(open + cursor.selectedText() + close);
    memo->setTextCursor(cursor);
}

void printMemo(QPlainTextEdit* memo)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, memo);
    if (dialog.exec() == QDialog::Accepted) memo->print(&printer);
}

} // namespace

void TKVX_RES_DM::initMemoMenu()
{
    // The design captions hold until the phrase table finishes and sends its own.
    m_memoCaptions = {
        u"wklej tekst ze schowka"_s,
        u"wstaw date"_s,
        u"wstaw date i czas"_s,
        u"wstaw rozdzielacz ____"_s,
        u"-"_s,
        u"oznacz zaznaczony tekst znacznikami ^ ^"_s,
        u"oznacz zaznaczony tekst znacznikami | |"_s,
        u"oznacz zaznaczony tekst znacznikami \" \""_s,
        u"oznacz zaznaczony tekst znacznikami { }"_s,
        u"wstaw // na początku linii"_s,
        u"-"_s,
        u"Drukuj"_s,
        u"Zapisz całość do schowka"_s,
    };
    // Without a phrase table the captions above stay in use. The callback below holds this object,
    // so it may run only while the object lives.
    if (!nlang) return;
    nlang->OnSetLangAdvMemo = [this](const QStringList& itemTexts) {
        // Texts are matched by position, separators included: itemTexts[5] captions the item with
        // tag 8. A shorter list leaves the remaining captions alone, and a longer one is cut at
        // the table's end.
        for (size_t i = 0; i < kMemoMenuTags.size() && qsizetype(i) < itemTexts.size(); ++i)
            if (kMemoMenuTags[i] != 0) m_memoCaptions[qsizetype(i)] = itemTexts[qsizetype(i)];
    };
}

void TKVX_RES_DM::AdvMemoSet(QPlainTextEdit* aMemo, bool use_link)
{
    MemoStyler::attach(aMemo, use_link);
    aMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The unique connection lets this run again on the same memo without opening two menus for one
    // click.
    connect(aMemo, &QWidget::customContextMenuRequested, this, &TKVX_RES_DM::memoContextMenuRequested,
            Qt::UniqueConnection);
}

void TKVX_RES_DM::AdvMemoSetOnlyStyle(QPlainTextEdit* aMemo, bool use_link)
{
    MemoStyler::attach(aMemo, use_link);
    // Undoes what AdvMemoSet connected, so a memo can change from the own menu to the standard
    // one.
    disconnect(aMemo, &QWidget::customContextMenuRequested, this, &TKVX_RES_DM::memoContextMenuRequested);
    aMemo->setContextMenuPolicy(Qt::DefaultContextMenu);
}

// The memo must be the menu's parent, because tekstzeschowka2Click finds the memo through it. The
// caller shows the menu but does not delete it.
QMenu* TKVX_RES_DM::AdvPopupMenu_For_Memo(QPlainTextEdit* aMemo)
{
    auto* menu = new QMenu(aMemo);
    for (size_t i = 0; i < kMemoMenuTags.size(); ++i) {
        if (kMemoMenuTags[i] == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(m_memoCaptions[qsizetype(i)]);
        SetTag(item, kMemoMenuTags[i]);
    }
    connect(menu, &QMenu::triggered, this, &TKVX_RES_DM::tekstzeschowka2Click);
    // Hiding may come before the triggered signal. The deferred delete keeps the menu and its
    // items alive until control is back in the event loop, so the click can still be handled.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    return menu;
}

void TKVX_RES_DM::memoContextMenuRequested(const QPoint& pos)
{
    // sender() is set only during a signal call; called directly, this slot opens nothing. The
    // position of a scroll area's request counts from its viewport, hence the mapping below.
    auto* memo = qobject_cast<QPlainTextEdit*>(sender());
    if (memo) AdvPopupMenu_For_Memo(memo)->popup(memo->viewport()->mapToGlobal(pos));
}

void TKVX_RES_DM::tekstzeschowka2Click(QAction* item)
{
    const auto* menu = qobject_cast<QMenu*>(item->parent());
    if (auto* memo = menu ? qobject_cast<QPlainTextEdit*>(menu->parentWidget()) : nullptr)
        ADVMEMOEdit(quint8(GetTag(item)), memo);
}

// Marker tags are looked up first, the others go through the switch. An unknown tag, 0 included,
// changes nothing.
void TKVX_RES_DM::ADVMEMOEdit(quint8 nr, QPlainTextEdit* aMemo)
{
    // The marker actions: the selection between a pair of marks.
    static const struct {
        quint8 tag;
        QString open, close;
    } markers[] = {{8, u"^"_s, u"^"_s}, {9, u"|"_s, u"|"_s}, {10, u"\""_s, u"\""_s}, {11, u"{"_s, u"}"_s}};
    for (const auto& m : markers)
        if (m.tag == nr) return wrapSelection(aMemo, m.open, m.close);
    // Read once, so that date and time in case 3 belong to the same moment even around midnight.
    const QDateTime now = WallClockNow();
    switch (nr) {
    case 1:
        aMemo->insertPlainText(QGuiApplication::clipboard()->text());
        break;
    case 2:
        aMemo->insertPlainText(now.date().toString(FormatSettings.ShortDateFormat) + u' ');
        break;
    case 3:
        aMemo->insertPlainText(now.date().toString(FormatSettings.ShortDateFormat) + u"  "_s +
                               now.time().toString(FormatSettings.LongTimeFormat) + u' ');
        break;
    case 4:
        aMemo->insertPlainText(QString(50, u'_'));
        break;
    case 12: {
        // Works on a copy of the cursor, so the user's selection stays. The marks go to the start
        // of the paragraph that holds the caret, not of a wrapped screen line, and just that one
        // paragraph gets them.
        QTextCursor lineStart = aMemo->textCursor();
        lineStart.movePosition(QTextCursor::StartOfBlock);
        lineStart.insertText(u"//"_s);
        break;
    }
    case 13:
        printMemo(aMemo);
        break;
    case 14:
        aMemo->selectAll();
        aMemo->copy();
        break;
    default:
        break;
    }
}
