// The type register: its list and tabs, the type editor, clone and delete,
// the picker and its rights, the failure index and the failure codes.

#include "AssetTypesFixture.h"
#include "FbDataSet.h"
#include "MessageRecorder.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "dialogs/messages/uKVX_D_CheckList.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "settings/uORVOS_Setup_Dict.h"
#include "types/uASSET_TYP.h"
#include "types/uASSET_TYP_Edit.h"
#include "types/uASSET_TYP_SL.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The button of a panel with this caption.
TXiButton* button(QWidget* panel, const QString& caption)
{
    // The search goes through nested children too and takes the first match. If there is none the
    // test is marked as failed but goes on, so a caller has to check for null, as
    // clickPanelButton() does.
    for (TXiButton* b : panel->findChildren<TXiButton*>())
        if (b->text() == caption) return b;
    ADD_FAILURE() << "no button " << qPrintable(caption);
    return nullptr;
}

void clickPanelButton(QWidget* panel, const QString& caption)
{
    if (TXiButton* b = button(panel, caption)) QTest::mouseClick(b, Qt::LeftButton);
}

// The register as the maintenance launcher builds it, shown and laid out.
class ShownTypeRegister {
public:
    // fid is the id of the type that should be current at the start, 0 for no particular one. It
    // is set before the form is built, by AsSelect() for the picker or BuildForm() for the plain
    // register.
    explicit ShownTypeRegister(int fid = 0, bool picker = false)
    {
        w.fid = fid;
        if (picker)
            w.AsSelect();
        else
            w.BuildForm();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    ~ShownTypeRegister() { w.hide(); }

    TKVXC_DSA& types() { return *w.TDV.DSA; }
    int rows(TKVXC_DataViewSimple& v) { return v.DSA->FDS->rowCount(); }

    TASSET_TYP w;
};

// Saves the type editor with this name once it opens.
void saveTypeAs(const QString& nazwa)
{
    // Call this before the click that opens the editor, as that click returns only after the modal
    // editor is closed. The name is captured by value because the handler runs after this function
    // has returned.
    ModalDriver::whenModal<TASSET_TYP_Edit>([nazwa](TASSET_TYP_Edit* e) {
        ExpectWholeTexts(*e);
        typeInto(e->ME_nazwa, nazwa);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
}

void cancelTypeEditor()
{
    // Like saveTypeAs(), to be set up before the click that opens the editor.
    ModalDriver::whenModal<TASSET_TYP_Edit>(
        [](TASSET_TYP_Edit* e) { QTest::mouseClick(e->XiButton_cancel, Qt::LeftButton); });
}

// A clone procedure that records what it was called with; it copies a type
// once, a second copy of it is refused.
const QString kRecordingClone = uR"(
create table klon_log (old_id integer unique, new_id integer);
set term ^;
create or alter procedure KLONUJ_TYP (old_id integer, new_id integer) as
begin insert into klon_log values (:old_id, :new_id); end^
set term ;^
)"_s;

} // namespace

TEST_F(AssetTypes, TheRegisterListsTheTypesWithTheirCounterAndEachTabShowsWhatBelongsToTheCurrentType)
{
    {
        // No types: every tab is an empty list.
        ShownTypeRegister r;
        ExpectWholeTexts(r.w);
        EXPECT_EQ(r.w.windowTitle(), u"Definicje typów wypozaśenia"_s);
        for (int tab = 0; tab < r.w.PGC->count(); ++tab) {
            r.w.PGC->setCurrentIndex(tab);
            ExpectWholeTexts(r.w);
        }
        EXPECT_EQ(r.rows(r.w.DPDV), 0);
        EXPECT_EQ(r.rows(r.w.KDV), 0);
        EXPECT_EQ(r.w.IndexAW.DSA->FDS->rowCount(), 0);
    }
    const int prasa = addType(u"Prasa"_s, 2);
    const int tokarka = addType(u"tokarka"_s, 1);
    addType(u"Wózek"_s, 3);
    // The failure kind is an entry of dictionary 1 whose parent is a category of dictionary 16;
    // the index shows both, as "fraza" and "kategoria".
    const int kind = addDict(1, u"Wyciek oleju"_s, addDict(16, u"Hydraulika"_s));
    insert(u"insert into maszyna_typ_ial (idt, ids) values (:t, :s)"_s, {tokarka, kind});
    // The two types get different codes, K1 and K9, so the codes tab can show whose rows it has
    // loaded.
    insert(u"insert into maszyna_typ_ka (id_t, kod, opis) values (:t, 'K1', 'Luz')"_s, {tokarka});
    insert(u"insert into maszyna_typ_ka (id_t, kod, opis) values (:t, 'K9', 'Pęknięcie')"_s, {prasa});
    insert(u"insert into maszyna_typ_dp (id_t, nazwa) values (:t, 'Przegląd roczny')"_s, {tokarka});
    const int ce = addDict(2, u"Smarowanie"_s);
    insert(u"insert into maszyna_typ_iel (idt, ids) values (:t, :s)"_s, {tokarka, ce});

    ShownTypeRegister r(tokarka);
    // In name order whatever the letter case; the one asked for is current.
    QStringList names;
    const fb::DataSet& ds = *r.w.TDV.DSA->FDS;
    // The lower-case "tokarka" is the point of the list: ordered by character code it would come
    // after "Wózek", not between "Prasa" and "Wózek".
    for (int row = 0; row < ds.rowCount(); ++row)
        names << ds.value(row, ds.fieldIndex(u"NAZWA"_s)).toString();
    EXPECT_EQ(names, (QStringList{u"Prasa"_s, u"tokarka"_s, u"Wózek"_s}));
    EXPECT_EQ(r.types().ID(1), tokarka);
    EXPECT_EQ(r.types().FBN(1, u"sCount"_s), u"licznik motogodzin"_s);

    EXPECT_EQ(r.w.DPDV.DSA->FBN(1, u"nazwa"_s), u"Przegląd roczny"_s);
    r.w.PGC->setCurrentIndex(TASSET_TYP::TabFailureIndex);
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.IndexAW.DSA->FBN(1, u"fraza"_s), u"Wyciek oleju"_s);
    EXPECT_EQ(r.w.IndexAW.DSA->FBN(1, u"kategoria"_s), u"Hydraulika"_s);
    r.w.PGC->setCurrentIndex(TASSET_TYP::TabOperational);
    EXPECT_EQ(r.w.IndexCE->DSA->FBN(1, u"fraza"_s), u"Smarowanie"_s);
    r.w.PGC->setCurrentIndex(TASSET_TYP::TabFailureCodes);
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.rows(r.w.KDV), 1);
    EXPECT_EQ(r.w.KDV.DSA->FBN(1, u"kod"_s), u"K1"_s);
    // Moving to another type reloads the tab in view.
    r.types().LocateId(1, prasa);
    EXPECT_EQ(r.w.KDV.DSA->FBN(1, u"kod"_s), u"K9"_s);
}

TEST_F(AssetTypes, EditingKeepsTheListWhereItWasAndAddingMovesToTheNewType)
{
    // Sixty names, "Typ 00" to "Typ 59", make the list long enough to scroll. The zero padding
    // keeps name order the same as number order.
    for (int i = 0; i < 60; ++i)
        addType(u"Typ %1"_s.arg(i, 2, 10, QChar(u'0')));
    const int middle = number(u"select id from maszyna_typ where nazwa = 'Typ 30'"_s);
    // Its highest id is not the id the next insert gets.
    insert(u"insert into maszyna_typ (id, nazwa) values (5000, 'Zz')"_s, {});
    ShownTypeRegister r;
    r.types().LocateId(1, middle);
    QScrollBar* bar = r.w.TDV.dbgrid->verticalScrollBar();
    // Moves the view off the place LocateId() gave it, so merely locating the row again after the
    // save would not be sure to restore the same scroll value.
    bar->setValue(bar->value() + 3);
    const int scroll = bar->value();

    // The new name still sorts between "Typ 29" and "Typ 31", so the row keeps its place and the
    // scroll value can be compared exactly.
    saveTypeAs(u"Typ 30 zmieniony"_s);
    clickPanelButton(r.w.Panel3, u"Edytuj"_s);
    EXPECT_EQ(text(u"select nazwa from maszyna_typ where id = %1"_s.arg(middle)), u"Typ 30 zmieniony"_s);
    EXPECT_EQ(r.types().ID(1), middle);
    EXPECT_EQ(bar->value(), scroll);

    // "Dzwig" sorts before all the "Typ" names, so the current row has to travel from the middle
    // of the list to the new type.
    saveTypeAs(u"Dzwig"_s);
    clickPanelButton(r.w.Panel3, u"Dodaj"_s);
    const int added = number(u"select id from maszyna_typ where nazwa = 'Dzwig'"_s);
    EXPECT_NE(added, 5001);
    EXPECT_EQ(r.types().ID(1), added);
    EXPECT_EQ(r.types().FBN(1, u"nazwa"_s), u"Dzwig"_s);
}

TEST_F(AssetTypes, ACloneCopiesThroughItsProcedureOnlyWhenSavedAndAFailedCopyIsTold)
{
    // The script replaces KLONUJ_TYP with one that only logs its two ids, so the test sees whether
    // and with what the register called it. old_id is unique in the log, which makes a second
    // clone of the same type fail.
    script(kRecordingClone);
    const int source = addType(u"Prasa"_s, 2);
    ShownTypeRegister r(source);

    // Cancelling must leave no trace: neither a call of the procedure nor a new type.
    cancelTypeEditor();
    clickPanelButton(r.w.Panel3, u"Klonuj"_s);
    EXPECT_EQ(number(u"select count(*) from klon_log"_s), 0);
    EXPECT_EQ(number(u"select count(*) from maszyna_typ"_s), 1);

    saveTypeAs(u"Prasa 2"_s);
    clickPanelButton(r.w.Panel3, u"Klonuj"_s);
    const int copy = number(u"select id from maszyna_typ where nazwa = 'Prasa 2'"_s);
    EXPECT_EQ(number(u"select cmode from maszyna_typ where id = %1"_s.arg(copy)), 2); // the row as loaded
    EXPECT_EQ(number(u"select old_id from klon_log where new_id = %1"_s.arg(copy)), source);
    EXPECT_EQ(r.types().ID(1), copy);

    MessageRecorder messages;
    // After the first clone the copy is current. Without going back to the source, the next clone
    // would log another old_id, which the unique column accepts, and nothing would fail.
    r.types().LocateId(1, source);
    saveTypeAs(u"Prasa 3"_s);
    clickPanelButton(r.w.Panel3, u"Klonuj"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    // A warning, because half of the work is done: the type "Prasa 3" is saved and becomes
    // current, and only the copying through the procedure failed.
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    EXPECT_TRUE(messages.shown[0].second.startsWith(u"Nowy typ zapisano, ale"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_EQ(r.types().FBN(1, u"nazwa"_s), u"Prasa 3"_s);
}

TEST_F(AssetTypes, ADeleteTheDatabaseRefusesIsToldAndTheTypeStaysInTheList)
{
    const int prasa = addType(u"Prasa"_s);
    // A machine that refers to the type is what makes the database refuse the delete.
    insert(u"insert into maszyny (nazwa, id_t) values ('Prasa P-1', :t)"_s, {prasa}); // in use
    ShownTypeRegister r(prasa);
    MessageRecorder messages;
    // Agrees to the delete, so that it is the database and not the user that keeps the type.
    answer(true);
    clickPanelButton(r.w.Panel3, u"Usuń"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(r.types().ID(1), prasa);
    EXPECT_EQ(r.rows(r.w.TDV), 1);
    EXPECT_EQ(number(u"select count(*) from maszyna_typ"_s), 1);
}

TEST_F(AssetTypes, ThePickerWritesTheReturnRecordAndLetsOnlyAdministratorsChangeTypes)
{
    const int prasa = addType(u"Prasa"_s);
    const int wozek = addType(u"Wózek"_s);
    for (const bool admin : {false, true}) {
        orvo_set->U.isAdminS = admin;
        // Emptied on each pass, so the record checked below cannot be left over from the pass
        // before.
        orvo_wf->RV = {};
        // The handler finds the type passed to Typ_Get() current, then moves to the other one
        // before confirming. The returned record therefore has to come from the choice, not from
        // the argument.
        ModalDriver::whenModal<TASSET_TYP>([&](TASSET_TYP* w) {
            ExpectWholeTexts(*w);
            EXPECT_TRUE(w->Panel_select->isVisible());
            EXPECT_EQ(w->Label_select->text(), u"Wybierz typ"_s);
            for (const Panel* p : {w->Panel3, w->Panel5, w->Panel7, w->Panel1})
                EXPECT_EQ(!p->isHidden(), admin) << qPrintable(p->objectName());
            EXPECT_EQ(w->IndexAW.f_button_edit->isEnabled(), admin);
            EXPECT_EQ(w->IndexTPM->f_button_edit->isEnabled(), admin);
            EXPECT_EQ(w->TDV.DSA->ID(1), wozek);
            w->TDV.DSA->LocateId(1, prasa);
            QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
        });
        EXPECT_TRUE(orvo_wf->W.Asset.Typ_Get(wozek)) << admin;
        EXPECT_EQ(orvo_wf->RV.rid, prasa);
        EXPECT_EQ(orvo_wf->RV.rname, u"Prasa"_s);
    }
    // Cancelled: false and the record as it was.
    ModalDriver::whenModal<TASSET_TYP>(
        [](TASSET_TYP* w) { QTest::mouseClick(w->XiButton_close, Qt::LeftButton); });
    EXPECT_FALSE(orvo_wf->W.Asset.Typ_Get(wozek));
    EXPECT_EQ(orvo_wf->RV.rid, prasa);
}

TEST_F(AssetTypes, TheFailureIndexOffersTheFirst1000KindsAndWritesOnlyTheTicksThatChanged)
{
    const int type = addType(u"Prasa"_s);
    const int category = addDict(16, u"Mechanika"_s);
    // Adds 1003 kinds, r0001 to r1003, in one block: three more than the list offers. The padding
    // to four digits makes name order follow the numbers.
    script(u"set term ^;\nexecute block as declare i integer = 1; begin\n"
           u"while (i <= 1003) do begin\n"
           u"insert into kp_dict (typ, fraza, kolor, id_o) values (1, 'r' || lpad(:i, 4, '0'), 0, %1);\n"
           u"i = i + 1; end end^\nset term ;^"_s.arg(category));
    const auto kindId = [this](int n) {
        // Pads the number the way lpad does above, so kindId(5) looks up "r0005".
        return number(u"select id from kp_dict where fraza = 'r%1'"_s.arg(n, 4, 10, QChar(u'0')));
    };
    // The database refuses r0005 for the type.
    script(u"create exception e_ial 'rodzaj zablokowany';\nset term ^;\n"
           u"create trigger ial_odmowa for maszyna_typ_ial before insert as\n"
           u"begin if (new.ids = %1) then exception e_ial; end^\nset term ;^"_s.arg(kindId(5)));
    const auto link = [&](int n) {
        return insert(u"insert into maszyna_typ_ial (idt, ids) values (:t, :s)"_s, {type, kindId(n)});
    };
    // The type starts with three kinds: r0002, which stays, r0004, which is taken off, and r1002,
    // which lies past the end of the offered list. The ids of the first and last are kept to see
    // later whether the rows are still the same ones.
    const int kept = link(2);
    link(4);
    const int beyond = link(1002);
    ShownTypeRegister r(type);
    r.w.PGC->setCurrentIndex(TASSET_TYP::TabFailureIndex);
    EXPECT_EQ(r.w.IndexAW.DSA->FDS->rowCount(), 3);

    ModalDriver::whenModal<TKVX_D_CheckList>([](TKVX_D_CheckList* c) {
        ExpectWholeTexts(*c);
        QAbstractItemModel* m = c->list()->model();
        ASSERT_EQ(m->rowCount(), 1000);
        EXPECT_TRUE(m->index(0, 0).data().toString().contains(u"r0001"_s));
        EXPECT_TRUE(m->index(999, 0).data().toString().contains(u"r1000"_s));
        // Rows count from 0 and names from 1, so r0002 is row 1 and r0005 is row 4.
        const auto tick = [m](int row, bool on) {
            m->setData(m->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        };
        EXPECT_EQ(m->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        tick(1, false); // r0002 off and on again: nothing to write
        tick(1, true);
        tick(2, true);  // r0003 on
        tick(3, false); // r0004 off
        tick(4, true);  // r0005 on, refused
        QTest::mouseClick(c->findChildren<TXiButton*>().first(), Qt::LeftButton);
    });
    MessageRecorder messages;
    QTest::mouseClick(r.w.IndexAW.f_button_edit, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    // The message names the kind and what was attempted, here an addition. The refusal does not
    // stop the other changes: r0003 is added and r0004 removed all the same.
    EXPECT_TRUE(messages.shown[0].second.contains(u"<b>r0005</b> (dodanie)"_s))
        << qPrintable(messages.shown[0].second);

    // The same id as before proves that the row was left alone; deleting and adding it again would
    // have given a new one.
    EXPECT_EQ(number(u"select id from maszyna_typ_ial where ids = %1"_s.arg(kindId(2))), kept);
    EXPECT_EQ(number(u"select count(*) from maszyna_typ_ial where ids = %1"_s.arg(kindId(3))), 1);
    EXPECT_EQ(number(u"select count(*) from maszyna_typ_ial where ids = %1"_s.arg(kindId(4))), 0);
    // r1002 was never offered, so its absence from the ticked kinds must not be taken as a wish to
    // remove it.
    EXPECT_EQ(number(u"select id from maszyna_typ_ial where ids = %1"_s.arg(kindId(1002))), beyond);
    // Three again, but not the same three: r0002, r0003 and r1002.
    EXPECT_EQ(r.w.IndexAW.DSA->FDS->rowCount(), 3);
}

TEST_F(AssetTypes, AFailureCodeIsSavedWithoutACodeAndOneStillInUseIsNotDeleted)
{
    const int type = addType(u"Prasa"_s);
    ShownTypeRegister r(type);
    r.w.PGC->setCurrentIndex(TASSET_TYP::TabFailureCodes);
    ModalDriver::whenModal<TASSET_TYP_KA_Edit>([](TASSET_TYP_KA_Edit* e) {
        ExpectWholeTexts(*e);
        EXPECT_EQ(e->windowTitle(), u"Dodaj Kod awarii"_s);
        // Only the description is filled in; a failure code may be saved with its code left empty.
        typeInto(e->ME_opis, u"Wyciek"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    clickPanelButton(r.w.Panel1, u"Dodaj"_s);
    const int code = number(u"select id from maszyna_typ_ka where opis = 'Wyciek'"_s);
    EXPECT_EQ(number(u"select id_t from maszyna_typ_ka where id = %1"_s.arg(code)), type);
    EXPECT_EQ(r.w.KDV.DSA->ID(1), code);

    // Edited, it stays with its type.
    ModalDriver::whenModal<TASSET_TYP_KA_Edit>([](TASSET_TYP_KA_Edit* e) {
        EXPECT_EQ(e->ME_opis->vString(), u"Wyciek"_s);
        typeInto(e->ME_kod, u"W1"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    clickPanelButton(r.w.Panel1, u"Edytuj"_s);
    EXPECT_EQ(text(u"select kod from maszyna_typ_ka where id = %1"_s.arg(code)), u"W1"_s);
    EXPECT_EQ(number(u"select id_t from maszyna_typ_ka where id = %1"_s.arg(code)), type);

    // The referring table is made only now, after the adding and editing, and its foreign key is
    // what refuses the delete. One row pointing at the code is enough.
    script(u"create table zgloszenie (id integer, id_ka integer references maszyna_typ_ka (id));\n"
           u"insert into zgloszenie values (1, %1);"_s.arg(code));
    MessageRecorder messages;
    answer(true);
    clickPanelButton(r.w.Panel1, u"Usuń"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
    // The user gets the program's own phrase for this case, the whole text and nothing more.
    EXPECT_EQ(messages.shown[0].second, slang(126));
    EXPECT_EQ(r.w.KDV.DSA->FDS->rowCount(), 1);
}

TEST_F(AssetTypes, TheDictionaryBoardOpensTheTypeRegisterAndTheTaskTemplates)
{
    TORVOS_Setup_Dict board;
    // Asserted first, because a simulated click on a disabled button does nothing and the flags
    // below would not say why.
    ASSERT_TRUE(board.XiButton2->isEnabled());
    ASSERT_TRUE(board.XiButton_sc->isEnabled());
    // The flags are set inside the handlers, so each stays false if its window never opens. For
    // the types it also has to be the plain register, without the picker's selection panel.
    bool types = false, templates = false;
    ModalDriver::whenModal<TASSET_TYP>([&](TASSET_TYP* w) {
        types = !w->Panel_select->isVisible();
        // Closing the window lets the click that opened it return, so the second button can be
        // tried.
        w->reject();
    });
    QTest::mouseClick(board.XiButton2, Qt::LeftButton);
    ModalDriver::whenModal<TASSET_TYP_SL>([&](TASSET_TYP_SL* w) {
        templates = true;
        w->reject();
    });
    QTest::mouseClick(board.XiButton_sc, Qt::LeftButton);
    EXPECT_TRUE(types);
    EXPECT_TRUE(templates);
}
