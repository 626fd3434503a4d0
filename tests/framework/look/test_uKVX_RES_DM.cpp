/*
 * Checks the shared resource module and the memo features built on it: image lists and pictures,
 * text marks and links, and the pop-up menu with its text actions. The tests reach the module
 * through ResDM(), which makes it on first need, and prepare a plain QPlainTextEdit through
 * KVX->VCL, so KVX must be set up beforehand. Results are read back from the format ranges of the
 * text layout, the memo's text, the clipboard or the recorded URLs. Where clicks or positions
 * matter, the memo is shown and exposed first. The module and the clipboard are shared state that
 * outlives a single test.
 */
#include "QStringPrinting.h"
#include "UrlRecorder.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "look/ImageList.h"
#include "look/WidgetTag.h"
#include "look/text/MemoStyler.h"
#include "look/uKVX_RES_DM.h"
#include "look/uKVX_VCL.h"
#include "phrases/uKVX_Lang.h"
#include "util/FormatSettings.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QDesktopServices>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

namespace {

// The character format the styler gave the character at position pos.
QTextCharFormat formatAt(const QPlainTextEdit& memo, int pos)
{
    // The styler's formats are kept in the layout of the text block, not in the document's own
    // character formats, so a text cursor would not show them.
    const QTextBlock block = memo.document()->findBlock(pos);
    // Ranges count from the start of their block. In "{ pierwsza\ndruga }" the second block starts
    // at 11, so position 13 is character 2 of that block, the "u".
    const int inBlock = pos - block.position();
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (inBlock >= r.start && inBlock < r.start + r.length) return r.format;
    // A character no range covers gets a format without any property, which the callers read as
    // unstyled.
    return QTextCharFormat();
}

// One fully opaque pixel is enough. A null pixmap has no pixels and a wholly transparent one has
// none with alpha 255, so both give false.
bool isOpaque(const QPixmap& p)
{
    const QImage image = p.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() == 255) return true;
    return false;
}

} // namespace

// Holds whether or not an earlier test has already made the module: the global pointer and further
// calls give the same object. Its parent is the application, which deletes it at the end.
TEST(ResourceModule, MadeOnceOnFirstNeed)
{
    TKVX_RES_DM* first = ResDM();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KVX_RES_DM, first);
    EXPECT_EQ(ResDM(), first);
    EXPECT_EQ(first->parent(), qApp);
}

TEST(ResourceModule, ImageListsComeFromTheIconTheme)
{
    const TKVX_RES_DM* res = ResDM();
    const struct {
        const ImageList* list;
        int count;
    } lists[] = {{&res->ImageList_icob, 78}, {&res->ImageList_sico, 29}, {&res->ImageList_info_box, 10}};
    // A missing theme fails once on the next line and the name checks are then skipped; otherwise
    // all 78 + 29 + 10 = 117 images would repeat the same failure. The pixmaps are checked either
    // way.
    const bool themed = QIcon::hasThemeIcon(u"edit-find"_s);
    EXPECT_TRUE(themed) << "the breeze icon theme is missing";
    for (const auto& l : lists) {
        EXPECT_EQ(l.list->count(), l.count);
        EXPECT_EQ(l.list->size(), QSize(16, 16));
        for (int i = 0; i < l.list->count(); ++i) {
            EXPECT_FALSE(l.list->pixmap(i).isNull()) << "image " << i;
            if (themed) {
                EXPECT_FALSE(l.list->icon(i).name().isEmpty()) << "image " << i << " is not in the theme";
            }
        }
    }
}

TEST(ResourceModule, PicturesAtTheirDesignSizes)
{
    const TKVX_RES_DM* res = ResDM();
    const struct {
        const QPixmap* picture;
        QSize size;
    } pictures[] = {
        {&res->Imaged1, {48, 48}},       {&res->ImageD2, {48, 48}},
        {&res->ImageD3, {48, 48}},       {&res->ImageD4, {48, 48}},
        {&res->ImageD5, {48, 48}},       {&res->ImageD6, {48, 48}},
        {&res->ImageD7, {48, 48}},       {&res->Image_b_close, {12, 117}},
        {&res->Image_b_open, {12, 117}}, {&res->image_sql_connect, {87, 23}},
        {&res->Image_up, {24, 24}},      {&res->Image_dn, {24, 24}},
    };
    // The size alone would also pass for a blank pixmap, hence the second check for something
    // drawn.
    for (const auto& p : pictures) {
        EXPECT_EQ(p.picture->size(), p.size);
        EXPECT_TRUE(isOpaque(*p.picture)) << "a picture was not drawn";
    }
    // Compared as images because QPixmap has no comparison of content.
    EXPECT_NE(res->Imaged1.toImage(), res->ImageD5.toImage());
    EXPECT_NE(res->Image_b_close.toImage(), res->Image_b_open.toImage());
}

// ---- memo styler ----

TEST(MemoStyler, MarksOfThePopUpActions)
{
    QPlainTextEdit memo;
    // Called once, before any text is set: the styler has to restyle the memo at each setPlainText
    // in the loop below.
    KVX->VCL->ADVMemoSet(&memo);
    EXPECT_TRUE(QFontInfo(memo.font()).fixedPitch());
    EXPECT_EQ(memo.font().pointSize(), 8);

    const QColor black(0, 0, 0), yellow(255, 255, 0), red(255, 0, 0), maroon(128, 0, 0), blue(0, 0, 255),
        white(255, 255, 255), green(0, 128, 0), symbolRed(0xD5, 0, 0);
    // The position looked at is the length of the prefix: "wynik 3." has 8 characters, so position
    // 8 of "wynik 3.75 kg" is the "7", inside the number. An invalid QColor() means that the
    // colour must not be set at all, which is different from being set to black.
    const struct {
        QString text;
        QString at; // the character looked at: the first one after this prefix
        QColor fore, back;
        bool bold;
    } cases[] = {
        {u"a ^pilne^ b"_s, u"a ^"_s, black, yellow, false},
        {u"x |alarm| y"_s, u"x |"_s, yellow, red, true},
        {u"rzekł \"hej\""_s, u"rzekł \"h"_s, maroon, QColor(), false},
        {u"x // uwaga 12"_s, u"x // uwaga 1"_s, blue, white, true},
        {u"{ pierwsza\ndruga }\ntrzecia 7"_s, u"{ pierwsza\ndr"_s, blue, white, true},
        {u"{ pierwsza\ndruga }\ntrzecia 7"_s, u"{ pierwsza\ndruga }\ntrzecia "_s, symbolRed, QColor(), true},
        {u"{ pierwsza\ndruga }\ntrzecia 7"_s, u"{ pierwsza\ndruga }\n"_s, QColor(), QColor(), false},
        {u"begin x"_s, QString(), green, QColor(), true},
        {u"zrobić do jutra"_s, u"zrobić "_s, QColor(), QColor(), false},
        {u"a+b"_s, u"a"_s, symbolRed, QColor(), false},
        {u"wynik 3.75 kg"_s, u"wynik 3."_s, symbolRed, QColor(), true},
        {u"pompa12"_s, u"pompa"_s, QColor(), QColor(), false},
        {u"a ^ b"_s, u"a ^ "_s, QColor(), QColor(), false}, // a lone mark marks nothing
    };
    for (const auto& c : cases) {
        memo.setPlainText(c.text);
        const QTextCharFormat f = formatAt(memo, int(c.at.size()));
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.at.size()));
        // hasProperty is asked first because foreground() of a format without one returns a
        // default brush whose colour is black. An unstyled character would then look the same as
        // one styled black. The background is treated alike.
        EXPECT_EQ(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(), c.fore);
        EXPECT_EQ(f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : QColor(), c.back);
        EXPECT_EQ(f.fontWeight() == QFont::Bold, c.bold);
    }
}

TEST(MemoStyler, WebLinksOnlyWhenAsked)
{
    QPlainTextEdit memo;
    const QString text = u"patrz www.example.com/a?b=1 teraz"_s;
    KVX->VCL->ADVMemoSet(&memo);
    memo.setPlainText(text);
    // The link starts at 6, after "patrz ", so position 10 lies inside it and position 2 in the
    // word before.
    EXPECT_TRUE(formatAt(memo, 10).fontUnderline());
    EXPECT_FALSE(formatAt(memo, 2).fontUnderline());
    // Turns links off on a memo that already has a styler. The text is set again afterwards so
    // that it is formatted under the new setting.
    ResDM()->AdvMemoSetOnlyStyle(&memo, false);
    memo.setPlainText(text);
    EXPECT_FALSE(formatAt(memo, 10).fontUnderline());
    // The styler is a child of the document. A second one would format the same text as well, so
    // the second call has to reuse the first.
    EXPECT_EQ(memo.document()->findChildren<MemoStyler*>().size(), 1) << "a memo keeps one styler";

    const struct {
        QString line;
        int pos;
        QString link;
    } links[] = {
        {text, 6, u"www.example.com/a?b=1"_s},
        {text, 27, QString()},
        {u"(https://x.pl/s) i"_s, 3, u"https://x.pl/s)"_s},
        {u"ftp://host/plik \"cytat\""_s, 0, u"ftp://host/plik"_s},
        {u"nie ma tu adresu"_s, 4, QString()},
    };
    for (const auto& l : links)
        EXPECT_EQ(MemoStyler::linkAt(l.line, l.pos), l.link) << qPrintable(l.line);
}

TEST(MemoStyler, CtrlClickOpensALink)
{
    // Must exist before the clicks, since it collects the URLs that are opened while it is in
    // place.
    UrlRecorder desktop;
    QPlainTextEdit memo;
    memo.resize(400, 100);
    KVX->VCL->ADVMemoSetOnlyStyle(&memo);
    memo.setPlainText(u"www.example.com"_s);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    ExpectWholeTexts(memo);
    QTextCursor c(memo.document());
    c.setPosition(4);
    // Position 4 is within the address. cursorRect() answers in viewport coordinates, so the
    // clicks below go to the viewport and not to the memo; the rectangle is meaningful only after
    // the memo has been laid out.
    const QPoint onLink = memo.cursorRect(c).center();
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, Qt::NoModifier, onLink);
    EXPECT_TRUE(desktop.opened.isEmpty()) << "a plain click only places the cursor";
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, Qt::ControlModifier, onLink);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl(u"http://www.example.com"_s));
}

// ---- memo pop-up ----

TEST(MemoPopUp, ItemsInOrderWithPhraseCaptions)
{
    ResDM();
    // Phrases are loaded before the menu is built, because the captions are compared with the same
    // list below.
    nlang->SetLangAdvMemo();
    QPlainTextEdit memo;
    QMenu* menu = ResDM()->AdvPopupMenu_For_Memo(&memo);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 13);
    const QStringList texts = nlang->AdvMemoTexts();
    // 0 stands for a separator; the other numbers are the tags that ADVMEMOEdit takes. The texts
    // are indexed by menu position with separators counted, so after the one at position 4 the
    // item with tag 8 has text 5.
    const int tags[] = {1, 2, 3, 4, 0, 8, 9, 10, 11, 12, 0, 13, 14};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(items[i]->isSeparator(), tags[i] == 0) << i;
        if (tags[i] == 0) continue;
        EXPECT_EQ(GetTag(items[i]), tags[i]) << i;
        EXPECT_EQ(items[i]->text(), texts[i]) << i;
    }
    // As a child of the memo, the menu cannot outlive it.
    EXPECT_EQ(menu->parent(), &memo);
}

TEST(MemoPopUp, RightClickOpensTheMenuAndItsItemActsOnThatMemo)
{
    // A second memo with the same set-up, there to show at the end that the menu belongs only to
    // the memo that was clicked.
    QPlainTextEdit other;
    KVX->VCL->ADVMemoSet(&other);
    QPlainTextEdit memo;
    KVX->VCL->ADVMemoSet(&memo);
    KVX->VCL->ADVMemoSet(&memo); // a second call adds no second menu
    memo.resize(300, 100);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    memo.setPlainText(u"ważne"_s);
    memo.selectAll();

    // Carries both the viewport position and the matching global one, as a real right click does.
    // sendEvent delivers it at once, so the menu exists when the call returns.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            memo.viewport()->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(memo.viewport(), &click);
    const QList<QMenu*> menus = memo.findChildren<QMenu*>();
    ASSERT_EQ(menus.size(), 1);
    // QPointer turns null when the menu is deleted, which makes the deletion visible below without
    // touching freed memory.
    QPointer<QMenu> menu = menus[0];
    EXPECT_TRUE(menu->isVisible());
    for (QAction* a : menu->actions())
        if (GetTag(a) == 8) a->trigger();
    EXPECT_EQ(memo.toPlainText(), u"^ważne^"_s);
    menu->hide();
    // Deletion by deleteLater() waits for an event loop, which a test does not run; this call
    // delivers the pending deletions directly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull()) << "the menu goes when it closes";

    // Going back to style only must take away the memo's own menu. The editor's standard menu may
    // still open, but its actions carry no tag.
    KVX->VCL->ADVMemoSetOnlyStyle(&memo);
    QCoreApplication::sendEvent(memo.viewport(), &click);
    for (const QMenu* m : memo.findChildren<QMenu*>())
        for (const QAction* a : m->actions())
            EXPECT_EQ(GetTag(a), 0) << "a memo styled only has no memo pop-up";
    // An open pop-up grabs mouse and keyboard input, so any left over is closed before the next
    // test.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    EXPECT_TRUE(other.findChildren<QMenu*>().isEmpty());
}

TEST(MemoPopUp, TextActions)
{
    const QString today = QDate::currentDate().toString(FormatSettings.ShortDateFormat);
    // Tags 8 to 11 put a mark on both sides of the selection, across lines too; with no selection
    // the two marks meet at the cursor, as in "a^^b". Tag 12 works on the line and not on the
    // cursor: position 8 lies inside "dwa", yet the slashes go to the start of that line. Tags 7
    // and 0 have no action and must leave the text alone.
    const struct {
        QString text;
        int selStart, selEnd; // the cursor alone when equal
        quint8 tag;
        QString expected;
    } cases[] = {
        {u"ab cd ef"_s, 3, 5, 8, u"ab ^cd^ ef"_s},
        {u"ab cd ef"_s, 3, 5, 9, u"ab |cd| ef"_s},
        {u"ab cd ef"_s, 3, 5, 10, u"ab \"cd\" ef"_s},
        {u"ab cd ef"_s, 3, 5, 11, u"ab {cd} ef"_s},
        {u"a\nb"_s, 0, 3, 11, u"{a\nb}"_s},
        {u"ab"_s, 1, 1, 8, u"a^^b"_s},
        {u"x"_s, 1, 1, 4, u"x"_s + QString(50, u'_')},
        {u"jeden\ndwa"_s, 8, 8, 12, u"jeden\n//dwa"_s},
        {u"x"_s, 1, 1, 2, u"x"_s + today + u" "_s},
        {u"bez zmian"_s, 2, 4, 7, u"bez zmian"_s},
        {u"bez zmian"_s, 2, 4, 0, u"bez zmian"_s},
    };
    QPlainTextEdit memo;
    for (const auto& c : cases) {
        memo.setPlainText(c.text);
        QTextCursor cursor(memo.document());
        // The first call sets both anchor and cursor, the second moves only the cursor, which
        // selects what lies between. With equal positions nothing is selected.
        cursor.setPosition(c.selStart);
        cursor.setPosition(c.selEnd, QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
        ResDM()->ADVMEMOEdit(c.tag, &memo);
        EXPECT_EQ(memo.toPlainText(), c.expected) << "tag " << int(c.tag);
    }

    memo.setPlainText(QString());
    ResDM()->ADVMEMOEdit(3, &memo);
    // The clock moves on, so only the shape is checked: date, two spaces, time and one trailing
    // space.
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d $"_s)
                    .match(memo.toPlainText())
                    .hasMatch())
        << qPrintable(memo.toPlainText());

    QGuiApplication::clipboard()->setText(u"SCHOWEK"_s);
    memo.setPlainText(u"ab"_s);
    // setPlainText leaves the cursor at the start; without this move the pasted text would come
    // before "ab".
    memo.moveCursor(QTextCursor::End);
    ResDM()->ADVMEMOEdit(1, &memo);
    EXPECT_EQ(memo.toPlainText(), u"abSCHOWEK"_s);

    memo.setPlainText(u"cały\ntekst"_s);
    ResDM()->ADVMEMOEdit(14, &memo);
    // Nothing is selected, so the whole text is copied. The line break has to arrive as \n, not as
    // the paragraph separator that QTextCursor uses in selected text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"cały\ntekst"_s);
}
