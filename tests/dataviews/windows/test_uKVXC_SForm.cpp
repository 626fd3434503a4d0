/*
 * Drives real widgets to pin down how module windows look, store their place and get it back, and
 * how edit forms read and check their data. The WindowChrome tests put a temporary settings file
 * behind the global configuration, let a window close or call BeforeClose, then build a second
 * window on the same key and compare. The EditSupport tests swap the global main database for a
 * temporary one and work on forms built over it. Both fixtures put the global object back in
 * TearDown. Dialogs are answered by a ModalDriver handler registered before the click or call that
 * opens them.
 */
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "photos/uKVX_FotoId_View.h"
#include "photos/uKVX_FotoId_Windows.h"
#include "windows/uKVXC_SForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A module window as the program builds one: its controls first (a title
// panel at the top, a lower panel at the bottom), then its chrome, which
// stores its place when the window closes.
class ModuleWindow : public QWidget {
public:
    // The panels have to exist, and the lower one has to carry its object name, before the bar is
    // built: a stored lower height is already in place when this constructor returns, before
    // Make() runs.
    explicit ModuleWindow(const QString& key, bool withLowerPanel = true)
    {
        // The offscreen platform pushes a framed window's corner 2 pixels into
        // the screen; without a frame it stays where it is put.
        setWindowFlag(Qt::FramelessWindowHint);
        title = new Panel(this);
        SetAlign(title, alTop);
        if (withLowerPanel) {
            down = new Panel(this);
            down->setObjectName(u"Panel_Down"_s);
            down->resize(100, 80);
            SetAlign(down, alBottom);
        }
        resize(500, 300);
        bar = std::make_unique<TKVX_TitleBar>(this, title, u"Zlecenia"_s, key);
    }

    // The window owns both panels as their Qt parent. The bar is a member, so it is destroyed
    // before the QWidget base deletes the panels it was given.
    Panel* title;
    Panel* down = nullptr;
    std::unique_ptr<TKVX_TitleBar> bar;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Runs ahead of the base handler, while the window is still open. The tests that read
        // FormSize after close() depend on this call.
        bar->BeforeClose();
        QWidget::closeEvent(e);
    }
};

// Each test keeps the per-user settings in a file of its own.
class WindowChrome : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's own settings are parked in saved, and the code under test then finds the
        // temporary file through the same global pointer. Moving saved back in TearDown also
        // destroys the temporary IniFile, while its directory still exists.
        saved = std::move(KVX->CFG->A.AppLIniFile);
        KVX->CFG->A.AppLIniFile = std::make_unique<IniFile>(dir.path() + u"/LSets.ini"_s);
    }
    void TearDown() override { KVX->CFG->A.AppLIniFile = std::move(saved); }

    static IniFile& ini() { return *KVX->CFG->A.AppLIniFile; }

    // A window of the key made, built and activated for the first time.
    static std::unique_ptr<ModuleWindow> opened(const QString& key)
    {
        // The order matters: Make() comes before show(), and AfterActive() after the window is
        // exposed. The first AfterActive() loads the stored place, so a test that wants other
        // bounds has to set them on the window returned here.
        auto w = std::make_unique<ModuleWindow>(key);
        w->bar->Make();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ExpectWholeTexts(*w);
        EXPECT_TRUE(w->bar->AfterActive());
        return w;
    }

    QTemporaryDir dir;
    std::unique_ptr<IniFile> saved;
};

TColor colourOf(const QWidget* w)
{
    // Reads the Window role of the palette, so a colour set on a bar by other means would not be
    // seen by the style test.
    return FromQColor(w->palette().color(QPalette::Window));
}

// Lists one entry per direct child button in Qt's child order, not by position on screen. A button
// without a tool tip is listed by its text, so it can't drop out of the comparison unnoticed.
QStringList toolTipsOf(const TKVX_TitleBar& bar)
{
    QStringList tips;
    for (const TXiButton* b : bar.f_panel_tool->findChildren<TXiButton*>(Qt::FindDirectChildrenOnly))
        tips << (b->toolTip().isEmpty() ? b->text() : b->toolTip());
    return tips;
}

} // namespace

TEST_F(WindowChrome, NormalWindowComesBackWhereItWasClosedWithItsLowerPanel)
{
    {
        // The inner scope destroys the first window before the second is built, so the settings
        // file is the one thing that links them.
        auto w = opened(u"zlecenia"_s);
        w->setGeometry(100, 120, 520, 340);
        w->down->resize(w->down->width(), 95);
        w->close();
    }
    // FormSize holds left, top, right, bottom rather than a size: 100 + 520 = 620 and 120 + 340 =
    // 460.
    EXPECT_EQ(ini().readString(u"zlecenia"_s, u"FormSize"_s), u"100,120,620,460"_s);
    // The default of -1 is neither stored state, 0 for normal or 2 for maximised, so a missing key
    // fails the check.
    EXPECT_EQ(ini().readInteger(u"zlecenia"_s, u"FormState"_s, -1), 0);
    EXPECT_EQ(ini().readInteger(u"zlecenia"_s, u"panel_gd"_s, -1), 95);

    auto again = std::make_unique<ModuleWindow>(u"zlecenia"_s);
    EXPECT_EQ(again->down->height(), 95);
    EXPECT_FALSE(again->isVisible()) << "the window stays hidden until it is set up";
    again->bar->Make();
    again->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again.get()));
    ExpectWholeTexts(*again);
    EXPECT_TRUE(again->bar->AfterActive());
    EXPECT_FALSE(again->bar->AfterActive()) << "only the first activation loads";
    EXPECT_EQ(again->geometry(), QRect(100, 120, 520, 340));
    EXPECT_FALSE(again->isMaximized());
}

TEST_F(WindowChrome, MaximisedWindowKeepsItsRestoredBounds)
{
    {
        auto w = opened(u"maks"_s);
        w->setGeometry(60, 70, 400, 250);
        w->showMaximized();
        // A state change may arrive through the event loop, so the test waits for it; closing
        // earlier could still store a normal window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized(); }));
        w->close();
    }
    // The bounds from before maximising are stored: 60 + 400 = 460 and 70 + 250 = 320. The
    // maximised state goes into FormState alone.
    EXPECT_EQ(ini().readString(u"maks"_s, u"FormSize"_s), u"60,70,460,320"_s);
    EXPECT_EQ(ini().readInteger(u"maks"_s, u"FormState"_s, -1), 2);

    auto again = opened(u"maks"_s);
    EXPECT_TRUE(again->isMaximized());
    EXPECT_EQ(again->normalGeometry(), QRect(60, 70, 400, 250));
    again->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return again->geometry() == QRect(60, 70, 400, 250); }));
}

TEST_F(WindowChrome, WindowLeftOnAMonitorThatIsGoneOpensAtTheCorner)
{
    // With a second monitor, a place to the right of the primary screen could be a visible one and
    // the expected corners would not hold.
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    struct Case {
        int left;
        QPoint expected;
    };
    // The stored window is 400 by 300. At left = screenWidth it starts on the first column outside
    // the screen, so it goes to the corner. At screenWidth - 100 it would end 300 pixels past the
    // edge, so it moves left by 300 to screenWidth - 400 and keeps its top of 40.
    const Case cases[] = {
        {screenWidth + 200, QPoint(1, 1)},
        {screenWidth, QPoint(1, 1)},
        {screenWidth - 100, QPoint(screenWidth - 400, 40)}, // moved in to show whole
    };
    for (const Case& c : cases) {
        ini().writeString(u"daleko"_s, u"FormSize"_s, u"%1,40,%2,340"_s.arg(c.left).arg(c.left + 400));
        for (const int state : {0, 2}) {
            ini().writeInteger(u"daleko"_s, u"FormState"_s, state);
            // The window is destroyed without close(), so BeforeClose() does not run between the
            // two states. normalGeometry() suits both, as it gives the restored bounds of a
            // maximised window too.
            auto w = opened(u"daleko"_s);
            EXPECT_EQ(w->normalGeometry(), QRect(c.expected, QSize(400, 300)))
                << c.left << " state " << state;
        }
    }
}

TEST_F(WindowChrome, WithoutAKeyNothingIsStoredAndTheLowerPanelKeepsItsHeight)
{
    auto w = opened(QString());
    // 80 is the height set in the ModuleWindow constructor, so nothing was loaded over it.
    EXPECT_EQ(w->down->height(), 80);
    w->setGeometry(10, 20, 300, 200);
    w->close();

    // The light chrome gets the same empty key on the same window. One look at the sections then
    // covers both kinds of chrome.
    TKVX_SSimpleForm simple(w.get(), QString());
    simple.AfterActive();
    simple.BeforeClose();
    EXPECT_TRUE(ini().sections().isEmpty()) << ini().text().toStdString();
}

TEST_F(WindowChrome, PlainWindowKeepsItsPlaceAndLowerPanelThroughTheLightChrome)
{
    {
        // The window's own bar gets an empty key, which stores nothing, so what comes back can
        // only come from the light chrome.
        ModuleWindow w{QString()};
        TKVX_SSimpleForm simple(&w, u"mtyp"_s);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ExpectWholeTexts(w);
        w.setGeometry(30, 40, 350, 260);
        w.down->resize(w.down->width(), 120);
        // Called directly because the window is never closed here; it still has its geometry and
        // panel height at this point.
        simple.BeforeClose();
    }
    ModuleWindow w{QString()};
    TKVX_SSimpleForm simple(&w, u"mtyp"_s);
    // The light chrome is handed only the window, so it has to find the lower panel among the
    // children by object name.
    EXPECT_EQ(simple.Panel_Down, w.down);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    simple.AfterActive();
    EXPECT_EQ(w.geometry(), QRect(30, 40, 350, 260));
    EXPECT_EQ(w.down->height(), 120);
}

TEST_F(WindowChrome, LowerPanelInASplitterGetsItsShareBack)
{
    // Seeded by hand, so the test covers loading alone and does not depend on an earlier save.
    ini().writeInteger(u"podzial"_s, u"panel_gd"_s, 90);
    QWidget w;
    w.setWindowFlag(Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&w);
    auto* splitter = new QSplitter(Qt::Vertical, &w);
    splitter->setObjectName(u"AdvSplitter_PanelDown"_s);
    layout->addWidget(splitter);
    auto* list = new QWidget;
    splitter->addWidget(list);
    auto* down = new Panel;
    down->setObjectName(u"panel_down"_s);
    splitter->addWidget(down);
    w.resize(400, 400);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Taken after the window is exposed, when the splitter has real sizes. The sum leaves out the
    // handle and must stay the same: if it came to 380, the expected sizes would be 290 and 90.
    const int shared = splitter->sizes().value(0) + splitter->sizes().value(1);

    TKVX_SSimpleForm simple(&w, u"podzial"_s);
    EXPECT_EQ(simple.AdvSplitter_PanelDown, splitter);
    simple.AfterActive();
    EXPECT_EQ(splitter->sizes(), (QList<int>{shared - 90, 90}));
    EXPECT_EQ(down->height(), 90);
}

TEST_F(WindowChrome, CloseQuestionAnsweredNoKeepsTheWindowOpen)
{
    auto w = opened(u"pytanie"_s);
    w->bar->close_ack = u"Zamknąć okno?"_s;
    QString asked;
    // Has to be registered before the click: the click opens a modal box and comes back only after
    // the box is closed, which is why asked can be compared right after it.
    ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
        ExpectWholeTexts(*box);
        asked = box->dset.tbody;
        box->reject();
    });
    QTest::mouseClick(w->bar->f_button_close, Qt::LeftButton);
    EXPECT_EQ(asked, u"Zamknąć okno?"_s);
    EXPECT_TRUE(w->isVisible());
    // A refused close must stop before the close handler, so no place is stored yet. The second
    // round, answered with the first button, stores it.
    EXPECT_FALSE(ini().valueExists(u"pytanie"_s, u"FormSize"_s));

    ModalDriver::whenModal<TKVX_D_DBOX>(
        [](TKVX_D_DBOX* box) { QTest::mouseClick(box->firstButton(), Qt::LeftButton); });
    QTest::mouseClick(w->bar->f_button_close, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ini().valueExists(u"pytanie"_s, u"FormSize"_s)) << "the window's close handler ran";
}

TEST_F(WindowChrome, StylesColourTheBarsAndUnknownStylesChangeNothing)
{
    ModuleWindow w(u"styl"_s);
    Panel second(&w);
    struct Case {
        quint8 styl;
        TColor title;
        TColor secondBar;
    };
    // The order of the rows is part of the test. Style 255 follows 2 and expects the colours of 2,
    // which shows that an unknown style keeps the current one instead of falling back to 0. Styles
    // 1 and 3 share their colours.
    const Case cases[] = {{1, 0x4D4D4D, 0xD8D8D8},
                          {3, 0x4D4D4D, 0xD8D8D8},
                          {2, 0x2D6514, 0x1DE6B5},
                          {255, 0x2D6514, 0x1DE6B5},
                          {0, 0xA93A1C, 0xF7B188}};
    for (const Case& c : cases) {
        w.bar->SetStyl(c.styl);
        // The panel is handed over again after each SetStyl, so this checks a second bar that
        // joins after the style was chosen, not one recoloured by SetStyl alone.
        w.bar->SetSecondBar(&second);
        EXPECT_EQ(colourOf(w.title), c.title) << int(c.styl);
        EXPECT_EQ(w.bar->second_bar_color, c.secondBar) << int(c.styl);
        EXPECT_EQ(colourOf(&second), c.secondBar) << int(c.styl);
    }
}

TEST_F(WindowChrome, BarShowsTheButtonsTheWindowAsksFor)
{
    // help_mode is global, so it is restored before the first assertion that could leave the test
    // early. The buttons are settled in Make(): the full window keeps its help button after the
    // mode has gone back.
    const quint8 helpMode = KVX->CFG->S.help_mode;
    KVX->CFG->S.help_mode = 2;
    ModuleWindow full(u"pelny"_s);
    // These flags have to be set before Make(), which builds the buttons from them.
    full.bar->use_tray = true;
    full.bar->use_menu = true;
    int menuCalls = 0;
    full.bar->menu_event = [&] { ++menuCalls; };
    full.bar->Make();
    KVX->CFG->S.help_mode = 0;
    ModuleWindow bare(u"goly"_s);
    bare.bar->no_min_max = true;
    bare.bar->Make();
    KVX->CFG->S.help_mode = helpMode;

    EXPECT_EQ(toolTipsOf(*full.bar), (QStringList{u"Pomoc"_s, u"O programie"_s, u"Zrzut ekranu do schowka"_s,
                                                  u"Domyślny rozmiar okna"_s, u"Do ikony"_s, u"Zamknij"_s}));
    EXPECT_EQ(toolTipsOf(*bare.bar),
              (QStringList{u"O programie"_s, u"Zrzut ekranu do schowka"_s, u"Zamknij"_s}));
    EXPECT_FALSE(bare.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(full.bar->f_button_foto->isEnabled());
    // The title starts at 80 in the window that asked for a menu button and at 5 in the one that
    // did not.
    EXPECT_EQ(full.bar->f_label->x(), 80);
    EXPECT_EQ(bare.bar->f_label->x(), 5);
    EXPECT_EQ(full.bar->getCaption(), u"Zlecenia"_s);
    // The window reads as its bar, never as the main window's sysinfo line.
    EXPECT_EQ(full.windowTitle(), u"Zlecenia"_s);

    full.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&full));
    ExpectWholeTexts(full);
    QTest::mouseClick(full.bar->f_button_menu, Qt::LeftButton);
    EXPECT_EQ(menuCalls, 1);
    // Starts from a size other than the default, so that the click on the size button has
    // something to change.
    full.setGeometry(0, 0, 300, 200);
    QTest::mouseClick(full.bar->f_button_size, Qt::LeftButton);
    EXPECT_EQ(full.size(), QSize(swin_width, swin_height));
    QTest::mouseClick(full.bar->f_button_tray, Qt::LeftButton);
    EXPECT_FALSE(full.isVisible());
}

TEST_F(WindowChrome, SqlSignShowsItsFirstTextUntilHidden)
{
    ModuleWindow w(u"sql"_s);
    w.bar->Make();
    w.bar->SqlConnectMSG();
    // The second message comes while the first is still showing and must not replace it. After
    // SQLHideMSG() the same call does set its text.
    w.bar->SQLGetDataMSG();
    // The window is never shown, so isVisible() would be false for each child; isHidden() tells
    // whether the sign itself was switched off.
    EXPECT_FALSE(w.bar->f_image_sql->isHidden());
    EXPECT_EQ(w.bar->f_label_sql->text(), u"SQL Connect"_s);
    w.bar->SQLHideMSG();
    EXPECT_TRUE(w.bar->f_label_sql->isHidden());
    w.bar->SQLGetDataMSG();
    EXPECT_EQ(w.bar->f_label_sql->text(), u"Get SQL Data"_s);
}

TEST_F(WindowChrome, EditHeaderNamesTheModeAndMemosFollowTheirTags)
{
    QWidget w;
    auto* viewer = new QPlainTextEdit(&w);
    auto* editor = new QPlainTextEdit(&w);
    SetTag(editor, 111);
    auto* other = new QPlainTextEdit(&w);
    SetTag(other, 5);
    // Of the three memos only the untagged one turns read-only; tags 111 and 5 both leave the memo
    // editable.
    TsForm::xForms(&w);
    EXPECT_TRUE(viewer->isReadOnly());
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_FALSE(other->isReadOnly());

    const QString texts[] = {u"Dodaj Silnik"_s, u"Edytuj Silnik"_s, u"Klonuj Silnik"_s, u" Silnik"_s};
    for (const quint8 mode : {0, 1, 2, 7}) {
        Panel p(&w);
        // Modes 0, 1 and 2 put a verb before the name. Mode 7 has none, and the space between verb
        // and name stays, hence the expected " Silnik".
        TsForm::EditHeader(&w, &p, mode, u"Okno^L9"_s, u"Silnik"_s, u"opis"_s, QPixmap(32, 32));
        const QList<QLabel*> labels = p.findChildren<QLabel*>();
        // The checks below rely on child order: heading, description, picture.
        ASSERT_EQ(labels.size(), 3);
        EXPECT_EQ(labels[0]->text(), texts[mode > 2 ? 3 : mode]);
        EXPECT_EQ(labels[1]->text(), u"opis"_s);
        EXPECT_EQ(labels[2]->pixmap().size(), QSize(32, 32));
        EXPECT_EQ(p.height(), 42);
    }
    // The caption passed in was "Okno^L9". A text ending in ^L and a number is replaced as a whole
    // by the program's text of that number, so "Okno" does not appear.
    EXPECT_EQ(w.windowTitle(), u"Zamknij"_s);
}

TEST_F(WindowChrome, PageControlComesBackOnItsPageOrTheFirst)
{
    QTabWidget pg;
    for (int i = 0; i < 3; ++i)
        pg.addTab(new QWidget, QString::number(i));
    pg.setCurrentIndex(2);
    TsForm::PGSave(&pg, u"strony"_s);
    // Leaves the saved page first, so that PGLoad has to move the control for the check to pass.
    pg.setCurrentIndex(0);
    TsForm::PGLoad(&pg, u"strony"_s);
    EXPECT_EQ(pg.currentIndex(), 2);

    // With three pages the valid indexes are 0 to 2, so 3 is just past the end and -1 just before
    // the start. Starting from page 1 tells a fallback to 0 from doing nothing.
    for (const int stored : {3, -1}) {
        ini().writeInteger(u"strony"_s, u"pg_page"_s, stored);
        pg.setCurrentIndex(1);
        TsForm::PGLoad(&pg, u"strony"_s);
        EXPECT_EQ(pg.currentIndex(), 0) << stored;
    }
}

// The edit support on a database of its own as the main database.
class EditSupport : public ::testing::Test {
protected:
    // Swapping twice restores both sides: after TearDown the program has its own database again
    // and mainDb owns the test connection, which closes with the fixture.
    void SetUp() override { std::swap(KVX->DB->BaseDataBase, mainDb); }
    void TearDown() override { std::swap(KVX->DB->BaseDataBase, mainDb); }

    int add(int typ, const QString& fraza)
    {
        // Returns the id the database gave the row. The tests compare against it instead of
        // assuming where the numbering starts.
        return myFib->InsertReturningID(q, u"insert into kp_dict (typ, fraza) values (:t, :f)"_s,
                                        {typ, fraza});
    }

    // The declaration order is needed: the connection, the transaction and the query are all built
    // from t, and are destroyed in reverse before it.
    TempDatabase t;
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    fb::Transaction tr{&t.db()};
    fb::Query q{&t.db(), &tr};
    QWidget window;
};

TEST_F(EditSupport, HighestIdOfATableOrOfTheRowsAKeySelects)
{
    TKVX_SDBEditForm edb(&window, QString());
    EXPECT_EQ(edb.GetMaxId(u"kp_dict"_s), 0) << "empty table";
    const int first = add(1, u"a"_s);
    const int second = add(2, u"b"_s);
    add(1, u"c"_s);
    // Takes the maximum instead of the last id, so the expected value does not rest on the order
    // in which ids are handed out.
    const int highest = std::max({first, second, add(1, u"d"_s)});
    EXPECT_EQ(edb.GetMaxId(u"kp_dict"_s), highest);
    // An empty condition means the whole table. The condition below matches just the one row with
    // typ 2, whose id is not the highest.
    EXPECT_EQ(edb.GetMaxIdEx(u"kp_dict"_s, QString()), highest);
    EXPECT_EQ(edb.GetMaxIdEx(u"kp_dict"_s, u"typ = 2"_s), second);
    EXPECT_TRUE(edb.TRQ->active()) << "the read leaves its transaction open";
    // A failed read has to throw, since a returned 0 would look like an empty table.
    EXPECT_THROW(edb.GetMaxId(u"no_such_table"_s), fb::DbError);
}

TEST_F(EditSupport, FieldEditorTakesTheColumnItsLengthAndItsId)
{
    const int id = add(4, u"Łożysko"_s);
    TKVX_SDBEditForm edb(&window, QString());
    TMultiEdit me(&window);
    me.move(150, 30);
    // The length comes from the table, before any row is loaded.
    edb.LimitTexts(u"kp_dict"_s, {{&me, u"FRAZA"_s}});
    EXPECT_EQ(me.textLimit(), 200);
    // The data set's transaction is started by hand before the data set is opened.
    edb.TRDS->start();
    edb.DS->setSelectSql(u"select id, typ, fraza from kp_dict"_s);
    edb.DS->open();
    // Fills two things from the current row: the text from FRAZA, and the widget's tag from ID, so
    // the editor carries the key of the row it shows.
    edb.ToMEasStrID(&me, u"FRAZA"_s, u"ID"_s);
    EXPECT_EQ(me.vString(), u"Łożysko"_s);
    EXPECT_EQ(GetTag(&me), id);
    edb.ToMEasString(&me, u"TYP"_s);
    EXPECT_EQ(me.vString(), u"4"_s);
    edb.LimitTexts(u"kp_dict"_s, {{&me, u"typ"_s}});
    EXPECT_EQ(me.textLimit(), 0) << "a number column sets no text length";

    edb.LabelForME(&me, u"Nazwa^L9"_s, u"szt."_s);
    // Direct children only: the captions belong to the window, and labels inside the editor itself
    // must not be counted.
    const QList<QLabel*> labels = window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), u"Zamknij"_s);
    // QRect::right() is the last pixel inside, hence the + 1. With the editor at x = 150 the
    // caption ends at 146, a gap of 4 pixels, and the unit keeps the same gap on the other side.
    EXPECT_EQ(labels[0]->geometry().right() + 1, me.x() - 4);
    EXPECT_EQ(labels[0]->y(), me.y() + 7);
    EXPECT_EQ(labels[1]->x(), me.x() + me.width() + 4);
    EXPECT_LT(labels[1]->font().pointSizeF(), labels[0]->font().pointSizeF());
}

TEST_F(EditSupport, ValidationShowsEveryMessageInOneBoxOnlyWhenThereAreAny)
{
    TKVX_SDBEditForm edb(&window, QString());
    EXPECT_EQ(edb.validation_msg, u"Oznaczone pola nie mogą być puste"_s);
    edb.ValidationAdd(u"stare"_s);
    // Drops the message added just before, so the test that follows has nothing to show and
    // returns false.
    edb.ValidationReset();
    EXPECT_FALSE(edb.ValidationTest()) << "no box either: an unexpected one would fail the test";

    edb.ValidationAdd(u"Brak nazwy"_s);
    edb.ValidationAdd(u"x^L9"_s);
    QString shown;
    ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
        shown = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(edb.ValidationTest());
    // Each message is followed by its own <br>, the last one included, and "x^L9" is looked up
    // before it is shown.
    EXPECT_EQ(shown, u"Brak nazwy<br>Zamknij<br>"_s);
}

// A hand-written editor's validation is its save's gate: a field whose text is
// not its number stops it, named by the caption beside it.
TEST_F(EditSupport, ValidationStopsWhileAFieldShowsATextThatIsNotItsNumber)
{
    TKVX_SDBEditForm edb(&window, QString());
    TMultiEdit me(&window);
    me.changemode(meInteger);
    me.move(150, 30);
    edb.LabelForME(&me, u"Ilość"_s, QString());
    // Set on the inner line edit, as typing would leave it. The eleven digits are beyond the
    // 32-bit maximum of 2147483647, so the text stands for no integer the field can hold.
    me.Fedit->setText(u"99999999999"_s);
    MessageRecorder messages;
    EXPECT_TRUE(edb.ValidationTest());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"„Ilość”"_s)) << qPrintable(messages.shown[0].second);

    me.Fedit->setText(u"12"_s);
    EXPECT_FALSE(edb.ValidationTest());
    // Still one message, the one from the first call: a valid number passes without a word.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(WindowChrome, ScreenshotButtonShowsTheWindowInThePhotoViewer)
{
    // Needed before the click, so that the viewer window the button opens is known to the program.
    RegisterFotoIdWindows();
    auto w = opened(u"zrzut"_s);
    QSize shown;
    ModalDriver::whenModal<TKVX_FotoId_View>([&shown](TKVX_FotoId_View* v) {
        ExpectWholeTexts(*v);
        shown = v->picture().size();
        v->reject();
    });
    QTest::mouseClick(w->bar->f_button_foto, Qt::LeftButton);
    // shown starts as an invalid size, so the check also fails if the viewer never opened.
    EXPECT_EQ(shown, w->contentsRect().size());
}

TEST_F(WindowChrome, TheVersionKeepsClearOfTheToolButtonsAtAnyWidth)
{
    ModuleWindow w(u"wersja"_s);
    w.resize(1400, 300);
    w.bar->Make();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QLabel& version = *w.bar->f_label_ver;
    const QLabel& title = *w.bar->f_label;
    // Room enough: the version stands its distance after the title.
    EXPECT_EQ(version.x(), title.x() + title.width() + 545);

    // A window too narrow for that distance, also after a later resize.
    for (const int width : {700, 1020}) {
        w.resize(width, 300);
        // Lets the layout work that follows the resize run before the positions are read.
        QCoreApplication::processEvents();
        EXPECT_LE(version.geometry().right(), w.bar->f_panel_tool->x()) << width;
        // right() is the last pixel inside the label, so the label may end directly beside the
        // tool panel but not share a column with it.
        EXPECT_TRUE(version.geometry().right() < w.bar->f_panel_tool->geometry().left()) << width;
    }
}
