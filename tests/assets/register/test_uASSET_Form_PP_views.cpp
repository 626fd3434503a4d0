// What the companion makes for an object window: its photo views, the
// sub-views of an object, and the apparatus list with its editor.

#include "AssetCompanionFixture.h"
#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "PhotoDatabases.h"
#include "WidgetInput.h"
#include "core/uKVX_FotoID.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "register/uASSET_Form_AP_Edit.h"
#include "register/uASSET_Form_PP.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Places the panels at x 10, 210, 410 and 610 and leaves their size alone. The window owns them as
// its children.
std::array<Panel*, 4> photoPanels(QWidget* window, int top)
{
    std::array<Panel*, 4> panels{};
    for (int i = 0; i < 4; ++i) {
        panels[size_t(i)] = new Panel(window);
        panels[size_t(i)]->move(10 + i * 200, top);
    }
    return panels;
}

// The register's use of the companion: the list of objects and the four
// editable photos of the current one.
class RegisterWindow : public QDialog {
public:
    // The photo views are attached to the list's data source before the query is opened, so they
    // are in place when the first row arrives.
    RegisterWindow()
    {
        resize(820, 420);
        auto* list = new Panel(this);
        list->setGeometry(0, 0, 820, 220);
        TDM.Q_table = u"maszyny"_s;
        TDM.Q_alias = u"M"_s;
        AFPP.SetColumn(TDM);
        DV.cfg.base_panel = list;
        DV.cfg.DataO = &TDM;
        DV.makeView();
        // Bound before the open below, because the calculated columns of SetColumn get their
        // values from this handler as the rows are read.
        DV.DSA->BindCalcEvent(1, &TASSET_Form_PP::maszyny_calcfields);
        AFPP.FotoViewCreate(views, *DV.DSA, photoPanels(this, 230),
                            [this](TKVXC_DataViewPhoto*) { ++edits; });
        fb::DataSet& ds = *DV.DSA->FDS;
        // Sorted by id, so the object inserted first is the current one when the window opens.
        ds.setSelectSql(ObjectListSql(u"where M.id <> 0 order by M.id"_s));
        TDM.CreateCalc_Open_Format(&ds);
    }

    // Declared before DV, which holds a pointer to it, and so destroyed after it.
    TKVXC_DataObject TDM;
    TKVXC_DataView DV;
    TASSET_FotoViews views;
    int edits = 0;
};

// The quick-info card's use of it: one object's photos, read-only.
class CardWindow : public QDialog {
public:
    // There is no list here to follow: the photo ids are copied once from a single row into the
    // views, and the views are then shown from those ids.
    explicit CardWindow(int id) : ds(KVX->DB->BaseDataBase.get(), &tr)
    {
        resize(820, 200);
        AFPP.FotoViewReadOlnyCreate(views, photoPanels(this, 10));
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(myFib->SelectSQL(ds, ObjectListSql(u"where M.id = :id"_s), {id}));
        // FotoViewGetId reads the current row, so the dataset has to stand on it first.
        ds.first();
        AFPP.FotoViewGetId(views, ds);
        AFPP.FotoViewReadOnly(views);
    }

    // Members are built in the order of declaration, and ds takes the address of tr, so tr must
    // stay above it.
    fb::Transaction tr{KVX->DB->BaseDataBase.get()};
    fb::DataSet ds;
    TASSET_FotoViews views;
};

// The photos a window's views show, by their ids.
std::array<int, 4> shown(const TASSET_FotoViews& v)
{
    // The ids start at 0, which also means "no photo". A view that is gone records a failure,
    // leaves its 0 and is skipped before it can be dereferenced.
    std::array<int, 4> ids{};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(v.Foto[i].isNull()) << i;
        if (!v.Foto[i]) continue;
        ids[i] = v.Foto[i]->fid;
        // The id and the picture must agree: id 0 goes with an empty pixmap, any other id with a
        // loaded one.
        EXPECT_EQ(v.Foto[i]->f_image->pixmap().isNull(), ids[i] == 0) << i;
    }
    return ids;
}

// A solid picture is enough, as the photos are told apart by id and not by content.
QImage plain(QColor c)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

} // namespace

TEST_F(AssetCompanion, AWindowKeepsItsPhotosAfterAnotherObjectWindowOverItClosed)
{
    // Set up before any window and destroyed after them all, since the windows load their pictures
    // from these databases.
    PhotoDatabases photos;
    fb::Transaction mainTr{&photos.main.db()};
    fb::Query mainQ{&photos.main.db(), &mainTr};
    std::array<int, 4> first{}, second{};
    for (size_t i = 0; i < 4; ++i) {
        // The hues run 0, 40, 80, 120 for the first object and 200, 240, 280, 320 for the second,
        // so no two of the eight pictures are alike.
        first[i] = KVX->FotoID->InsUpdFromImage(plain(QColor::fromHsv(int(i) * 40, 200, 200)), 0);
        second[i] = KVX->FotoID->InsUpdFromImage(plain(QColor::fromHsv(200 + int(i) * 40, 200, 200)), 0);
        // An id of 0 would pass for "no photo" in the comparisons below, so the test stops here if
        // a picture was not stored.
        ASSERT_GT(first[i], 0);
        ASSERT_GT(second[i], 0);
    }
    const auto addObject = [&](const std::array<int, 4>& fid) {
        return myFib->InsertReturningID(
            mainQ, u"insert into maszyny (nazwa, fid1, fid2, fid3, fid4) values ('o', :a, :b, :c, :d)"_s,
            {fid[0], fid[1], fid[2], fid[3]});
    };
    // The first object's id is not needed: with the lower id it is the row the register window
    // opens on.
    addObject(first);
    const int other = addObject(second);

    RegisterWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    AFPP.FotoViewView(w.views);
    EXPECT_EQ(shown(w.views), first);

    // Lives outside the block so that it can be looked at after the card is destroyed.
    TASSET_FotoViews cardViews;
    {
        CardWindow card(other);
        card.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        EXPECT_EQ(shown(card.views), second);
        // Copies the guarded pointers, not the views. When the card deletes its views, the copies
        // turn null by themselves, which the loop after the block checks.
        cardViews = card.views;
    }
    // The card's views went with it; the register's are its own still.
    for (const QPointer<TKVXC_DataViewPhoto>& p : cardViews.Foto)
        EXPECT_TRUE(p.isNull());
    // Logging out goes through the register's own views after the card has gone. It must switch
    // off their add buttons and leave the photos as they were.
    AFPP.FotoLogin(w.views, false);
    AFPP.FotoViewView(w.views);
    EXPECT_EQ(shown(w.views), first);
    for (const QPointer<TKVXC_DataViewPhoto>& p : w.views.Foto)
        EXPECT_FALSE(p->fbutton_add->isEnabled());
    // Moving the list to the other object and viewing again must bring that object's photos, so
    // the views still follow the list.
    w.DV.DSA->LocateId(1, other);
    AFPP.FotoViewView(w.views);
    EXPECT_EQ(shown(w.views), second);
}

TEST_F(AssetCompanion, TheSubViewsListWhatBelongsToTheObject)
{
    const int id = addMachine({{u"nazwa"_s, u"Prasa"_s}});
    const int other = addMachine({{u"nazwa"_s, u"Wiertarka"_s}});
    // The 2020 accident goes in before the 2023 one and must come out after it. The one of the
    // other object is dated 2024 and would head the list if the view did not keep to one object.
    insert(u"insert into wypadki (id_m, data, nazwa) values (:m, '2020-01-02', 'Skaleczenie')"_s, {id});
    insert(u"insert into wypadki (id_m, data, nazwa) values (:m, '2023-05-06', 'Upadek')"_s, {id});
    insert(u"insert into wypadki (id_m, data, nazwa) values (:m, '2024-01-01', 'Obcy')"_s, {other});
    // A resource belongs to an object through a row in zasoby_lm. The third name is linked to the
    // other object and must not show up.
    for (const char* name : {"Instrukcja", "Schemat", "Cudzy"}) {
        const int res =
            insert(u"insert into zasoby (nazwa, path) values (:n, 'a.pdf')"_s, {QString::fromLatin1(name)});
        insert(u"insert into zasoby_lm (idz, idm) values (:z, :m)"_s,
               {res, QLatin1String(name) == "Cudzy" ? other : id});
    }
    // Dictionary 9 holds the part categories; its text is expected back in the kategoria column.
    const int kind = addDict(9, u"Łożyska"_s);
    const int part =
        insert(u"insert into czesci (nazwa, symbol, id_k, ile) values ('Łożysko', '6204', :k, 4)"_s, {kind});
    // A part with no link to any object, which must stay out of the list.
    insert(u"insert into czesci (nazwa) values ('Pasek')"_s, {});
    insert(u"insert into czesci_lm (idc, idm) values (:c, :m)"_s, {part, id});

    QDialog w;
    w.resize(900, 600);
    std::array<Panel*, 3> panels{};
    for (int i = 0; i < 3; ++i) {
        panels[size_t(i)] = new Panel(&w);
        panels[size_t(i)]->setGeometry(0, i * 200, 900, 190);
    }
    TKVXC_DataViewSimple WDV, ZDV, PDV;
    TKVXC_DataObject WDO, ZDO, PDO;
    AFPP.view_wypadki_create(WDV, WDO, panels[0]);
    AFPP.view_zasoby_create(ZDV, ZDO, panels[1]);
    AFPP.view_parts_create(PDV, PDO, panels[2]);
    int resourceScrolls = 0;
    // Set before the data is loaded, so the count covers the whole load: two resources come in,
    // yet the handler must run once.
    ZDV.OnDSAfterScroll = [&](fb::DataSet&) { ++resourceScrolls; };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Each view is created empty and gets its rows here, for the object whose id is passed.
    AFPP.view_wypadki_getData(WDV, WDO, id);
    AFPP.view_zasoby_getData(ZDV, ZDO, id);
    AFPP.view_parts_getData(PDV, PDO, id);

    const auto column = [](TKVXC_DataViewSimple& v, const QString& field) {
        QStringList values;
        fb::DataSet& ds = *v.DSA->FDS;
        for (int r = 0; r < ds.rowCount(); ++r)
            values << ds.value(r, ds.fieldIndex(field)).toString();
        return values;
    };
    EXPECT_EQ(column(WDV, u"nazwa"_s), (QStringList{u"Upadek"_s, u"Skaleczenie"_s})); // the latest first
    // Instrukcja was inserted first and is expected second.
    EXPECT_EQ(column(ZDV, u"nazwa"_s), (QStringList{u"Schemat"_s, u"Instrukcja"_s}));
    EXPECT_EQ(resourceScrolls, 1); // the current resource's work runs after the load
    EXPECT_EQ(column(PDV, u"nazwa"_s), QStringList{u"Łożysko"_s});
    EXPECT_EQ(column(PDV, u"kategoria"_s), QStringList{u"Łożyska"_s});
    // The spare-parts register the double click leads to is not there yet.
    EXPECT_FALSE(TASSET_Form_PP::view_parts_ready());
    // Called with a part on the current row; the call must simply come back while the register is
    // reported as not ready.
    AFPP.view_parts_dbClick(PDV);
}

namespace {

// The apparatus tab as the register has it: the list, its photo and the memo
// of the current apparatus's description.
class ApparatusTab : public QDialog {
public:
    ApparatusTab()
    {
        resize(700, 400);
        auto* list = new Panel(this);
        list->setGeometry(0, 0, 480, 380);
        auto* photo = new Panel(this);
        photo->move(490, 0);
        // Created before the view whose handler writes into it, as that handler may run as soon as
        // rows are loaded.
        memo = new QPlainTextEdit(this);
        memo->setGeometry(490, 200, 200, 150);
        AFPP.view_aparaty_create(ADV, ADO, list, photo, views, [this](fb::DataSet& ds) {
            memo->setPlainText(ds.field(u"opis"_s).asString());
        });
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }

    // Reads the object's apparatus again and, if an id is given, moves to that row. The commands
    // work on the current row, so tests locate it before editing, cloning or deleting. With 0 the
    // position is left as the load set it.
    void reload(int locate = 0)
    {
        AFPP.view_aparaty_getData(ADV, ADO, id_m);
        if (locate != 0) ADV.DSA->LocateId(1, locate);
    }

    // Command 0 adds, 1 edits, 2 clones and 5 deletes. Adding and cloning return the new row's id,
    // editing the id of the edited row, and deleting 1. The result is 0 when nothing was done: no
    // current row, a cancelled editor or a "no" to the question.
    int run(int command) { return AFPP.view_aparaty_edit(ADV, ADO, id_m, command); }

    // Keeps the list's own order, so comparing the names also checks the sorting.
    QStringList names()
    {
        QStringList n;
        fb::DataSet& ds = *ADV.DSA->FDS;
        for (int r = 0; r < ds.rowCount(); ++r)
            n << ds.value(r, ds.fieldIndex(u"nazwa"_s)).toString();
        return n;
    }

    // Stays 0 until the test has made its object, and must be set before reload or run, which both
    // pass it on.
    int id_m = 0;
    TKVXC_DataViewSimple ADV;
    TKVXC_DataObject ADO;
    TASSET_FotoViews views;
    QPlainTextEdit* memo;
};

// Has to be called before the command that opens the editor: that command returns only when the
// editor has closed, so the click must be waiting for it.
void cancelEditor()
{
    ModalDriver::whenModal<TASSET_Form_AP_Edit>(
        [](TASSET_Form_AP_Edit* e) { QTest::mouseClick(e->XiButton_cancel, Qt::LeftButton); });
}

} // namespace

TEST_F(AssetCompanion, TheApparatusOfAnObjectAreAddedEditedClonedAndDeleted)
{
    // Dictionary 24 supplies the groups. The second entry gives the picker a wrong choice to
    // avoid.
    const int group = addDict(24, u"Napędy"_s);
    addDict(24, u"Sterowniki"_s);
    ApparatusTab tab;
    tab.id_m = addMachine({{u"nazwa"_s, u"Prasa"_s}});
    const int foreign = addMachine({{u"nazwa"_s, u"Obca"_s}});
    // Belongs to another object: it must never appear in the list and must still be there after
    // the deletion at the end.
    insert(u"insert into maszyny_ap (id_m, nazwa, id_f) values (:m, 'Cudzy', 5)"_s, {foreign});
    tab.reload();
    EXPECT_TRUE(tab.names().isEmpty());
    // Nothing to edit, clone or delete: no editor, no question.
    for (int command : {1, 2, 5})
        EXPECT_EQ(tab.run(command), 0);

    ModalDriver::whenModal<TASSET_Form_AP_Edit>([&](TASSET_Form_AP_Edit* e) {
        ExpectWholeTexts(*e);
        EXPECT_EQ(e->windowTitle(), u"Aparat"_s);
        EXPECT_EQ(e->Label_operacja->text(), u"Dodaj Aparat"_s);
        EXPECT_TRUE(e->Label_opis->text().startsWith(u"Aparaty - urządzenia i podzespoły"_s));
        typeInto(e->MultiEdit1, u"Falownik"_s);
        // Prepared before the click, because the picker opens modally inside it.
        ChooseInDictionaryPicker(u"Napędy"_s);
        QTest::mouseClick(e->MultiEdit2->button(), Qt::LeftButton);
        // One click turns the flag on, which the database later shows as ab = 1.
        QTest::mouseClick(e->MultiEdit3->button(), Qt::LeftButton);
        // keyClicks passes each character through Latin-1, so a letter such as ł would not arrive;
        // the text keeps to plain letters.
        QTest::keyClicks(e->AdvMemo1, u"Sterowanie silnikiem glownym"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    const int added = tab.run(0);
    ASSERT_GT(added, 0);
    // The editor has no field for the object, so id_m shows that the tab's id reached the new row.
    EXPECT_EQ(number(u"select id_m from maszyny_ap where id = %1"_s.arg(added)), tab.id_m);
    EXPECT_EQ(number(u"select id_g from maszyny_ap where id = %1"_s.arg(added)), group);
    EXPECT_EQ(number(u"select ab from maszyny_ap where id = %1"_s.arg(added)), 1);
    EXPECT_EQ(text(u"select opis from maszyny_ap where id = %1"_s.arg(added)),
              u"Sterowanie silnikiem glownym"_s);
    tab.reload(added);
    // The single name also shows that the other object's apparatus is left out.
    EXPECT_EQ(tab.names(), QStringList{u"Falownik"_s});
    EXPECT_EQ(tab.ADV.DSA->FBN(1, u"grupa"_s), u"Napędy"_s);
    // Filled by the handler given to the view, once the list stands on the new row.
    EXPECT_EQ(tab.memo->toPlainText(), u"Sterowanie silnikiem glownym"_s);

    // Edited: the editor starts from the row.
    ModalDriver::whenModal<TASSET_Form_AP_Edit>([&](TASSET_Form_AP_Edit* e) {
        ExpectWholeTexts(*e);
        EXPECT_EQ(e->Label_operacja->text(), u"Edytuj Aparat"_s);
        EXPECT_EQ(e->MultiEdit1->vString(), u"Falownik"_s);
        EXPECT_EQ(e->MultiEdit2->vString(), u"Napędy"_s);
        // The field shows the group's name, while the tag carries the id that is saved.
        EXPECT_EQ(GetTag(e->MultiEdit2), group);
        EXPECT_TRUE(e->MultiEdit3->vBool());
        EXPECT_EQ(e->AdvMemo1->toPlainText(), u"Sterowanie silnikiem glownym"_s);
        // Replaces the old name rather than adding to it, as the saved text shows.
        typeInto(e->MultiEdit1, u"Falownik 7,5 kW"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    EXPECT_EQ(tab.run(1), added);
    EXPECT_EQ(text(u"select nazwa from maszyny_ap where id = %1"_s.arg(added)), u"Falownik 7,5 kW"_s);

    // Cloned: a new row of the same object with the same values.
    ModalDriver::whenModal<TASSET_Form_AP_Edit>([&](TASSET_Form_AP_Edit* e) {
        EXPECT_EQ(e->Label_operacja->text(), u"Klonuj Aparat"_s);
        typeInto(e->MultiEdit1, u"Enkoder"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    // The list still holds the old name, so it is read again and put back on the row that the
    // clone copies from.
    tab.reload(added);
    const int clone = tab.run(2);
    // A higher id proves a new row; an edit of the source would return its own id.
    ASSERT_GT(clone, added);
    EXPECT_EQ(number(u"select id_m from maszyny_ap where id = %1"_s.arg(clone)), tab.id_m);
    EXPECT_EQ(number(u"select id_g from maszyny_ap where id = %1"_s.arg(clone)), group);
    EXPECT_EQ(text(u"select opis from maszyny_ap where id = %1"_s.arg(clone)),
              u"Sterowanie silnikiem glownym"_s);
    tab.reload(clone);
    // Enkoder comes first although it was added last.
    EXPECT_EQ(tab.names(), (QStringList{u"Enkoder"_s, u"Falownik 7,5 kW"_s}));

    // Cancelled: nothing changes.
    cancelEditor();
    EXPECT_EQ(tab.run(1), 0);
    EXPECT_EQ(text(u"select nazwa from maszyny_ap where id = %1"_s.arg(clone)), u"Enkoder"_s);

    // Deleted after one question; "no" keeps it.
    answer(false);
    EXPECT_EQ(tab.run(5), 0);
    EXPECT_EQ(number(u"select count(*) from maszyny_ap where id = %1"_s.arg(clone)), 1);
    answer(true);
    // Deleting reports 1 for success, not the id of the row.
    EXPECT_EQ(tab.run(5), 1);
    EXPECT_EQ(number(u"select count(*) from maszyny_ap where id = %1"_s.arg(clone)), 0);
    tab.reload();
    EXPECT_EQ(tab.names(), QStringList{u"Falownik 7,5 kW"_s});
    EXPECT_EQ(number(u"select count(*) from maszyny_ap where id_m = %1"_s.arg(foreign)), 1);
}

TEST_F(AssetCompanion, TheApparatusEditorKeepsWhatWasTypedWhenTheNameIsMissingOrTheDatabaseRefuses)
{
    ApparatusTab tab;
    tab.id_m = addMachine({{u"nazwa"_s, u"Prasa"_s}});
    script(uR"(
create exception no_apparatus 'Aparaty tego obiektu są zablokowane';
set term ^;
create trigger refuse_apparatus for maszyny_ap before insert as
begin if (new.nazwa = 'Zabroniony') then exception no_apparatus; end^
set term ;^
)"_s);
    // Catches the message the refusal raises, so that its text can be checked after the editor has
    // closed.
    MessageRecorder messages;
    // Set inside the editor's handler and checked after the command, so the test also fails if the
    // editor never opened.
    bool stayed = false;
    ModalDriver::whenModal<TASSET_Form_AP_Edit>([&](TASSET_Form_AP_Edit* e) {
        // No name: the editor marks the field and stays.
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
        EXPECT_TRUE(e->isVisible());
        // Refused by the database: its reason, and the editor keeps the text.
        typeInto(e->MultiEdit1, u"Zabroniony"_s);
        QTest::keyClicks(e->AdvMemo1, u"opis"_s);
        // The insert is tried while the editor is still open. That is why a refusal can leave it
        // on screen with its text.
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
        stayed = e->isVisible();
        EXPECT_EQ(e->MultiEdit1->vString(), u"Zabroniony"_s);
        EXPECT_EQ(e->AdvMemo1->toPlainText(), u"opis"_s);
        // The editor stays open after both failures, so it must be cancelled here or the command
        // would not return.
        QTest::mouseClick(e->XiButton_cancel, Qt::LeftButton);
    });
    EXPECT_EQ(tab.run(0), 0);
    EXPECT_TRUE(stayed);
    // OK was pressed twice but one message is expected: the missing name is marked on the field
    // without a message, and the refusal alone is reported.
    ASSERT_EQ(messages.shown.size(), 1u);
    // Looks for the reason inside the message, which may carry other text around it.
    EXPECT_TRUE(messages.shown[0].second.contains(u"Aparaty tego obiektu są zablokowane"_s))
        << qPrintable(messages.shown[0].second);
    // Counts the whole table, as this test adds no other apparatus: the refused insert must leave
    // nothing behind.
    EXPECT_EQ(number(u"select count(*) from maszyny_ap"_s), 0);
}
