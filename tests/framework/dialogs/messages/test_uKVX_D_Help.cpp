/*
 * Exercises three kinds of help: HTML pages in a browser window, numbered cards with text, picture
 * and PDF link, and numbered blocks of a text file shown in a message box. The page tests drive a
 * THtmlHelp of their own, but the window behind KVX_D_HtmlHelpView is global and can outlive a
 * test, so it is hidden before and after each one. Cards and blocks go through KVX->D and read
 * files written to a TempInstallation. UrlRecorder and MessageRecorder collect the opened
 * addresses and the boxes, which the tests then compare. Recorders are created before the call
 * they watch.
 */
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempInstallation.h"
#include "UrlRecorder.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/messages/uKVX_D_Help.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Help pages in a temporary folder; the help page window starts hidden and
// keeps its place in a settings file of the test's own.
class HelpPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash matters: page names are appended to base directly, here and in the
        // expected paths.
        base = dir.path() + u"/Help/"_s;
        QDir().mkpath(base);
        write(u"index.html"_s,
              u"<h1>Spis</h1><a href=\"second.html\">Druga</a> <a href=\"gone.html\">Brak</a> "
              "<a href=\"http://example.com/more\">Więcej</a>"_s);
        QString lines;
        // 300 paragraphs make the page far taller than the window, so the scroll bar has room to
        // move in the modal dialog test.
        for (int i = 0; i < 300; ++i)
            lines += u"<p>Wiersz %1</p>"_s.arg(i);
        write(u"second.html"_s, u"<h1>Druga strona</h1>"_s + lines);
        help.local = true;
        help.disk_link = base;
        if (KVX_D_HtmlHelpView) KVX_D_HtmlHelpView->hide();
        // The settings object is moved aside, not copied: savedSettings owns it until TearDown
        // moves it back. That assignment destroys the test's IniFile while dir still exists,
        // because fixture members are destroyed only after TearDown.
        savedSettings = std::move(KVX->CFG->A.AppLIniFile);
        KVX->CFG->A.AppLIniFile = std::make_unique<IniFile>(dir.path() + u"/LSets.ini"_s);
    }
    void TearDown() override
    {
        if (KVX_D_HtmlHelpView) KVX_D_HtmlHelpView->hide();
        KVX->CFG->A.AppLIniFile = std::move(savedSettings);
    }

    void write(const QString& name, const QString& html)
    {
        QFile f(base + name);
        // A failed ASSERT returns from write only; the caller goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html.toUtf8());
    }

    static QTextBrowser* browser() { return KVX_D_HtmlHelpView->WebBrowser1; }

    // Finds the link by its text and puts a cursor one character past its start, so for "Druga"
    // the click lands between "D" and "r", inside the link and not on its edge. cursorRect gives
    // viewport coordinates, which is why the viewport gets the click. The page must already be
    // loaded.
    static void clickLink(const QString& text)
    {
        const QTextCursor at = browser()->document()->find(text);
        ASSERT_FALSE(at.isNull()) << text.toStdString();
        QTextCursor inside(browser()->document());
        inside.setPosition(at.selectionStart() + 1);
        QTest::mouseClick(browser()->viewport(), Qt::LeftButton, {}, browser()->cursorRect(inside).center());
    }

    QTemporaryDir dir;
    QString base;
    THtmlHelp help;
    std::unique_ptr<IniFile> savedSettings;
};

TEST_F(HelpPages, TopicOpensItsPageFromDiskWithTheNameInLowerCase)
{
    // The file was written as index.html, so on a case-sensitive file system the page loads only
    // if the name is lowered first.
    help.lt[5] = u"Index.HTML"_s;
    help.Go(5);
    ASSERT_TRUE(KVX_D_HtmlHelpView);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(KVX_D_HtmlHelpView));
    ExpectWholeTexts(*KVX_D_HtmlHelpView);
    EXPECT_EQ(KVX_D_HtmlHelpView->windowTitle(), base + u"index.html"_s);
    EXPECT_EQ(KVX_D_HtmlHelpView->Panel1->caption(), u"Pomoc z dysku"_s);
    EXPECT_EQ(browser()->source(), QUrl::fromLocalFile(base + u"index.html"_s));
    EXPECT_TRUE(browser()->toPlainText().startsWith(u"Spis"_s));
    EXPECT_EQ(KVX_D_HtmlHelpView->parentWidget(), nullptr) << "a window of its own";
}

TEST_F(HelpPages, TopicsWithoutAPageOfTheirOwnOpenTheDefaultPage)
{
    help.default_link = u"second.html"_s;
    help.lt[7] = u"index.html"_s;
    // None of these four numbers has a page set here, so each must land on default_link,
    // second.html. Topic 7 afterwards shows that a page of its own still wins once the default has
    // been open.
    for (int topic : {0, 1000, 1001, -1}) {
        help.Go(topic);
        EXPECT_EQ(browser()->source(), QUrl::fromLocalFile(base + u"second.html"_s)) << topic;
    }
    help.Go(7);
    EXPECT_EQ(browser()->source(), QUrl::fromLocalFile(base + u"index.html"_s));
}

TEST_F(HelpPages, LinksFollowInsideAndToTheDesktopsBrowser)
{
    UrlRecorder desktop;
    help.GoLink(u"index.html"_s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(KVX_D_HtmlHelpView));

    clickLink(u"Więcej"_s);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(u"http://example.com/more"_s)});
    EXPECT_EQ(browser()->source(), QUrl::fromLocalFile(base + u"index.html"_s)) << "the page stays";

    // The missing page replaces the document with a message, and its links go with it. Without the
    // step back there would be no "Druga" to find for the next click.
    clickLink(u"Brak"_s);
    EXPECT_EQ(browser()->toPlainText(), u"Brak pliku "_s + base + u"gone.html"_s);
    browser()->backward();

    clickLink(u"Druga"_s);
    EXPECT_EQ(browser()->source(), QUrl::fromLocalFile(base + u"second.html"_s));
    EXPECT_TRUE(browser()->toPlainText().startsWith(u"Druga strona"_s));
}

TEST_F(HelpPages, AMissingPageSaysWhichFileIsMissing)
{
    help.GoLink(u"nowhere.html"_s);
    EXPECT_TRUE(KVX_D_HtmlHelpView->isVisible());
    EXPECT_EQ(browser()->toPlainText(), u"Brak pliku "_s + base + u"nowhere.html"_s);
}

TEST_F(HelpPages, WebPagesOpenInTheDesktopsBrowserThroughTheRoot)
{
    UrlRecorder desktop;
    TKVXCore core;
    // Mode 2 is expected to join www_link and the lowered page name, so Strona.HTML ends up as
    // Pomoc/strona.html in the address handed to the desktop.
    core.CFG->S.help_mode = 2;
    core.D->HHelp->www_link = u"http://help.example.com/Pomoc/"_s;
    core.D->HHelp->lt[3] = u"Strona.HTML"_s;
    core.executeHelp(3);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(u"http://help.example.com/Pomoc/strona.html"_s)});
    // An earlier test may have created the window, so both an absent and a hidden one pass.
    EXPECT_TRUE(!KVX_D_HtmlHelpView || KVX_D_HtmlHelpView->isHidden())
        << "no empty window beside the browser";
}

TEST_F(HelpPages, StaysUsableWhileAModalDialogIsOpenAndKeepsItsPlace)
{
    help.GoLink(u"second.html"_s);
    TKVX_D_HtmlHelpView* view = KVX_D_HtmlHelpView;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    ExpectWholeTexts(*view);
    view->setGeometry(120, 90, 500, 300);
    // A window system may apply a new geometry later, so the test waits for it; the stored corners
    // checked at the end depend on it.
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->geometry() == QRect(120, 90, 500, 300); }));

    QDialog modal;
    bool scrolled = false;
    // Registered before exec, which does not return until the dialog is closed; the handler does
    // its work while exec is running.
    ModalDriver::whenModal<QDialog>([&](QDialog* d) {
        ExpectWholeTexts(*d);
        // Qt blocks input to other windows while a modal one is open, except for its transient
        // descendants. The click therefore waits until the view has been given a transient parent.
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->windowHandle()->transientParent() != nullptr; }));
        // A click on the scroll bar's groove, through the window as a real mouse.
        QScrollBar* bar = view->WebBrowser1->verticalScrollBar();
        // The point is 20 pixels above the bar's lower end. With the page still at the top the
        // slider is far above it, so a click that gets through must raise the value above 0. It is
        // mapped to the view because the event is sent to the view's window.
        const QPoint groove = bar->mapTo(view, QPoint(bar->width() / 2, bar->height() - 20));
        QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {}, groove);
        scrolled = bar->value() > 0;
        // Closing the view stores its place; reject then ends exec so the test can go on.
        view->close();
        d->reject();
    });
    modal.exec();
    EXPECT_TRUE(scrolled);
    EXPECT_FALSE(view->isVisible());
    // FormSize holds left, top, right and bottom, not a size: 120 + 500 = 620 and 90 + 300 = 390.
    EXPECT_EQ(KVX->CFG->A.AppLIniFile->readString(u"htmlhelp"_s, u"FormSize"_s), u"120,90,620,390"_s);
}

TEST_F(HelpPages, ANewWindowComesBackWhereTheLastOneWasClosed)
{
    KVX->CFG->A.AppLIniFile->writeString(u"htmlhelp"_s, u"FormSize"_s, u"50,60,450,360"_s);
    // Deleting the shared window makes GoLink build a new one, which takes its place from the
    // entry written above: 450 - 50 = 400 wide and 360 - 60 = 300 high.
    delete KVX_D_HtmlHelpView.data();
    help.GoLink(u"index.html"_s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(KVX_D_HtmlHelpView));
    EXPECT_EQ(KVX_D_HtmlHelpView->geometry(), QRect(50, 60, 400, 300));
}

// Help cards from the "fhelp" folder of a temporary program folder.
class HelpCards : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Card 12 has every key, and its it=1 goes with the picture above the text. Card 14 has
        // just a caption and gets the picture below. Card 13 has no section and no files, to show
        // the defaults.
        inst.writeFile(u"program/fhelp/_h.ini"_s, "[h12]\nc=Karta dwunasta\nit=1\npdf=1\npdfn=Instrukcja\n"
                                                  "pdfa=http://example.com/a.pdf\n[h14]\nc=Karta 14\n");
        for (int nr : {12, 13, 14}) {
            if (nr != 13)
                inst.writeFile(u"program/fhelp/h%1.txt"_s.arg(nr),
                               u"<b>Tekst</b> karty %1"_s.arg(nr).toUtf8());
            if (nr == 13) continue;
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            QByteArray bmp;
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "BMP");
            inst.writeFile(u"program/fhelp/h%1.bmp"_s.arg(nr), bmp);
        }
    }
    void TearDown() override
    {
        if (KVX_D_fHELP) KVX_D_fHELP->hide();
    }

    // The first row under the widget, one more than QRect::bottom() would give, so gaps can be
    // added to it directly.
    static int bottom(const QWidget* w) { return w->y() + w->height(); }

    TempInstallation inst;
};

TEST_F(HelpCards, CardShowsItsTextPictureAndPdfLink)
{
    UrlRecorder desktop;
    KVX->D->FHelpShow(12);
    TKVX_D_fHELP* card = KVX_D_fHELP;
    ASSERT_TRUE(card);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
    ExpectWholeTexts(*card);
    EXPECT_EQ(card->windowTitle(), u"Karta dwunasta"_s);
    EXPECT_EQ(card->HTMLabel1->plainText(), u"Tekst karty 12"_s);
    EXPECT_EQ(card->ButtonOK->toolTip(), u"12"_s);
    // The picture above the text.
    EXPECT_TRUE(card->Image1->isVisible());
    EXPECT_EQ(card->Image1->y(), 23);
    EXPECT_EQ(card->HTMLabel1->y(), bottom(card->Image1) + 20);
    // The positions are chained from top to bottom, each taken from the widget above it, because
    // the height of the text depends on the font. The button ends up 10 pixels under the text and
    // the window 10 pixels under the button.
    EXPECT_EQ(card->ButtonOK->y(), bottom(card->HTMLabel1) + 20 - 10);
    EXPECT_TRUE(card->PanelPdf->isVisible());
    EXPECT_EQ(card->PanelPdf->y(), card->ButtonOK->y());
    EXPECT_EQ(card->LabelPdfName->text(), u"Instrukcja"_s);
    EXPECT_EQ(card->height(), bottom(card->ButtonOK) + 10);

    QTest::mouseClick(card->ButtonOpen, Qt::LeftButton);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(u"http://example.com/a.pdf"_s)});
    QTest::mouseClick(card->ButtonOK, Qt::LeftButton);
    EXPECT_FALSE(card->isVisible());
}

TEST_F(HelpCards, CardsLayOutByTheirFiles)
{
    struct Case {
        int nr;
        QString caption;
        bool picture;
        int textTop;
    };
    const Case cases[] = {
        {14, u"Karta 14"_s, true, 23}, // picture below the text
        {13, QString(), false, 20},    // no section, text or picture
    };
    // The card is not hidden between rounds, so card 13 must also clear the caption and picture
    // that card 14 left behind.
    for (const Case& c : cases) {
        KVX->D->FHelpShow(c.nr);
        TKVX_D_fHELP* card = KVX_D_fHELP;
        EXPECT_EQ(card->windowTitle(), c.caption) << c.nr;
        EXPECT_EQ(card->Image1->isVisible(), c.picture) << c.nr;
        EXPECT_EQ(card->HTMLabel1->y(), c.textTop) << c.nr;
        EXPECT_FALSE(card->PanelPdf->isVisible()) << c.nr;
        EXPECT_EQ(card->LabelPdfName->text(), u"??"_s) << c.nr;
        if (c.picture) {
            EXPECT_EQ(card->Image1->y(), bottom(card->HTMLabel1) + 10);
            EXPECT_EQ(card->ButtonOK->y(), bottom(card->Image1) + 20 - 10);
        } else {
            EXPECT_EQ(card->HTMLabel1->plainText(),
                      u"Brak pliku "_s + inst.programFolder() + u"fhelp/h13.txt"_s);
            EXPECT_EQ(card->ButtonOK->y(), bottom(card->HTMLabel1) + 20 - 10);
        }
    }
}

TEST(QuickHelp, ShowsTheLinesOfTheNumberedBlock)
{
    TempInstallation inst;
    // Block 12 comes twice and its parts are joined with nothing between them: "line one<br>",
    // "line two" and " and again". The "#note" line is dropped. Text after the number, as in 0013,
    // does not matter. The ab12 header still ends block 13, so "malformed" belongs to no block.
    const QString file =
        inst.writeFile(u"pomoc.txt"_s, "###0011\r\nbefore\r\n###0012\r\nline one<br>\r\n#note\r\n"
                                       "line two\r\n###0013 other block\r\nother\r\n###ab12\r\n"
                                       "malformed\r\n###0012\r\n and again\r\n");
    const QString saved = KVX->CFG->S.FastHelpFileKP;
    struct Case {
        int nr;
        QString shown; // empty: no box
    };
    const Case cases[] = {
        {12, u"line one<br>line two and again"_s},
        {13, u"other"_s},
        {11, u"before"_s},
        {99, QString()},
        {0, QString()}, // the malformed header opens no block
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the box count starts from zero.
        MessageRecorder boxes;
        KVX->CFG->S.FastHelpFileKP = file;
        KVX->D->FastHelpKP(c.nr, u"not shown"_s);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(boxes.shown.empty()) << c.nr;
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u) << c.nr;
            EXPECT_EQ(boxes.shown[0].first, MessageKind::Info);
            EXPECT_EQ(boxes.shown[0].second, c.shown);
        }
    }
    // A file that cannot be read gives a Stop box naming its path, whereas an unknown number in a
    // readable file gives no box at all.
    for (const QString& missing : {inst.path(u"brak.txt"_s), QString()}) {
        MessageRecorder boxes;
        KVX->CFG->S.FastHelpFileKP = missing;
        KVX->D->FastHelpKP(12, QString());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].first, MessageKind::Stop);
        EXPECT_EQ(boxes.shown[0].second, u"Brak pliku "_s + missing);
    }
    KVX->CFG->S.FastHelpFileKP = saved;
}

} // namespace
