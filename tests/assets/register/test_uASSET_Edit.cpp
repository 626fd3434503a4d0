// The object editor: its pages, the load of a row with its joined names, the
// required fields, the save with its code and status time as one unit, the
// clone, the feature names, the line list and the field buttons.

#include "AssetTypesFixture.h"
#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "ShownRowEditor.h"
#include "WidgetInput.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "dialogs/entry/uKVX_D_GetText.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "register/uASSET_Edit.h"
#include "side/uASSET_Zasoby.h"
#include "startup/uORVOS_Res.h"
#include "tools/uORVOS_Procedury.h"
#include "tools/uORVOS_Tools.h"
#include "types/uASSET_TYP.h"
#include "util/uKVXL.h"
#include "util/uKVXL_ean.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using ShownEditor = ShownRowEditor<TASSET_Edit>;

// A click on the grid's row of this text; twice chooses it.
void clickRow(TKXDBGrid* g, const QString& fraza, bool twice)
{
    // The column is found by its field name, so the search still works if the grid's column order
    // changes.
    const int column = g->findColumn(u"FRAZA"_s);
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        const QModelIndex i = g->model()->index(r, column);
        if (i.data().toString() != fraza) continue;
        // The clicks go to the viewport at the centre of the cell's visual rectangle, because an
        // item view takes its mouse events there and not on the outer widget. The row must
        // therefore be scrolled into view; a rectangle outside the viewport would miss it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        if (twice) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        return;
    }
    // A missing row is a non-fatal failure: the helper returns and the test goes on without a
    // choice made.
    ADD_FAILURE() << "no row " << qPrintable(fraza);
}

// A control-card chooser of the TPM module that picks card 41, "Karta A".
class CardChooser : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(bool select_mode MEMBER select_mode)
    Q_PROPERTY(QString select_label MEMBER select_label)
    Q_PROPERTY(int find_id MEMBER find_id)
    Q_PROPERTY(int return_id MEMBER return_id)
    Q_PROPERTY(QString return_name MEMBER return_name)
public:
    // The properties and the invokable FormBuild can be reached by name through the meta-object,
    // so whoever opens this window needs neither its header nor its type.
    explicit CardChooser(QWidget* parent) : QDialog(parent) {}
    Q_INVOKABLE void FormBuild() {}
    int Tag = 0;
    bool select_mode = false;
    QString select_label;
    int find_id = 0;
    int return_id = 0;
    QString return_name;

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // The answer is queued, not given inside showEvent. A dialog run with exec() is shown
        // before its event loop starts, so an accept() made here directly would come too early to
        // end that loop.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The results and the Tag are set before accept(), because accept() hands control
                // back to the caller, which reads them next.
                return_id = 41;
                return_name = u"Karta A"_s;
                Tag = 10;
                accept();
            },
            Qt::QueuedConnection);
    }
};

// Columns of maszyny the editor does not bind: a clone leaves them empty.
const QStringList kNotCloned{u"fid1"_s, u"fid2"_s, u"fid3"_s, u"fid4"_s, u"counter"_s, u"id_tl"_s};

// Fixture that gives every test the same small dictionary: a type that names some of its features,
// a type that names none, a department, a location beneath that department and a production line.
// Tests compare the editor's tags and the saved columns with the ids kept here.
class AssetEditor : public AssetTypes {
protected:
    void SetUp() override
    {
        AssetTypes::SetUp();
        CreateTools();
        CreateImageResources();
        // Only features 1 and 3 get names. The gaps between them let a test see both a real name
        // and the numbered fallback, as in "Napięcie", "Cecha 2", "Tonaż", "Cecha 4".
        prasa = insert(u"insert into maszyna_typ (nazwa, nazwa_c1, nazwa_c3) values ('Prasa', 'Napięcie', "
                       u"'Tonaż')"_s,
                       {});
        bezCech = addType(u"Wózek"_s);
        produkcja = addDict(5, u"Produkcja"_s);
        hala = addDict(6, u"Hala 2"_s, produkcja);
        linia = addDict(7, u"Linia A"_s);
    }

    // The column goes into the statement as text, since SQL cannot bind a name as a parameter.
    // Pass only column names written in the tests.
    QVariant value(int id, const QString& column)
    {
        return t.firstValue(u"select %1 from maszyny where id = %2"_s.arg(column).arg(id));
    }
    // Without a condition this counts the whole table. A result of 0 shows that a save wrote
    // nothing only in a test that added no objects of its own.
    int count(const QString& where = u"1=1"_s)
    {
        return number(u"select count(*) from maszyny where "_s + where);
    }

    // An object with a value in every column the editor binds, and in those it does not.
    int addFullObject()
    {
        // These rows have fixed ids, which the object below refers to by number. A test that calls
        // this twice in one database has to delete them in between, as the status time test does
        // at the end of each round.
        script(uR"(
insert into tpm_karty (id, nazwa) values (41, 'Karta A');
insert into tpm_karty (id, nazwa) values (42, 'Karta B');
insert into tpm_karty (id, nazwa) values (43, 'Karta C');
insert into tpm_karty_ppr (id, nazwa) values (44, 'Diagnoza');
insert into zasoby (id, nazwa) values (51, 'Instrukcja.pdf');
insert into zasoby (id, nazwa) values (52, 'Schemat.pdf');
insert into zasoby (id, nazwa) values (53, 'Film.mp4');
)"_s);
        // Related columns get different values so that a mix-up shows: cards 41, 42 and 43 go to
        // tpmdid, tpmwid and tpmmid, files 51 to 53 to tpmf1 to tpmf3. The producer has firm id 7
        // while the supplier has text but firm id 0, and hazards z1, z3, z6 and z8 are set.
        const int id = insert(
            u"insert into maszyny (nazwa, symbol, symbol2, opis, id_t, status, statush, abc, lm, id_w, id_l, "
            u"id_lp, gmlp, n_ewid, n_fab, n_udt, rok, producent, dostawca, prod_fid, dost_fid, www, g_stat, "
            u"g_t, "
            u"g_cm, stant, zasilanie, wymiary, mocz, masa, c1, c2, c3, c4, c5, c6, c7, c8, counter, p, "
            u"p_motor, "
            u"p_vin, p_noc, p_nac, p_p, p_rp, p_load, k_s, k_dz, k_w, k_dtz, k_uwagi, b_km, b_pm, z1, z2, "
            u"z3, z4, "
            u"z5, z6, z7, z8, uwagib, kserwis, uwagio, clista, exid, exid_sap, fid1, fid2, fid3, fid4, "
            u"id_tl, iot, "
            u"iotst, iothn, iotip, iotmac, iotsn, iotsc, tpm, tpmppr, tpmdid, tpmwid, tpmmid, tpmf1, tpmf2, "
            u"tpmf3, "
            u"tpmf1c, tpmf2c, tpmf3c, tpm2off, tpm3off, barcode) values ('Prasa hydrauliczna', 'PH-1', "
            u"'S-9', "
            u"'krótko', :t, 3, '2020-01-02 03:04:05', 2, 1, :w, :l, :lp, 1, 'E-1', 'F-1', 'U-1', 2011, "
            u"'ACME', "
            u"'Ręczny dostawca', 7, 0, 'www.acme.pl', 1, '2027-05-06', 'do końca', 'dobry', '400V', '2x3', "
            u"11.5, "
            u"2.25, 'a1', 'a2', 'a3', 'a4', 'a5', 'a6', 'a7', 'a8', 123.5, 1, 'M-1', 'VIN-1', 'OC-1', "
            u"'AC-1', 1600, "
            u"'ON', 3.5, 1, 'FV 1/2020', 99000.5, '2020-02-03', 'leasing', 'kat', 'cel', 1, 0, 1, 0, 0, 1, "
            u"0, 1, "
            u"'kask', 'serwis 24h', 'uwagi ogólne', 'sprawdź olej', 77, 'SAP-77', 1, 2, 3, 4, 9, 1, 2, "
            u"'host1', "
            u"'10.0.0.1', 'MAC-1', 'SCADA', 'iot uwagi', 1, 44, 41, 42, 43, 51, 52, 53, 'Instrukcja', "
            u"'Schemat', "
            u"'Film', 1, 0, 'stary kod')"_s,
            {prasa, produkcja, hala, linia});
        // Rows in two dependent tables, there so that the clone test can prove they are not copied
        // with the object.
        insert(u"insert into maszyny_ap (id, id_m, nazwa) values (1, :m, 'Sterownik')"_s, {id});
        insert(u"insert into maszyny_i (id, idm, ids) values (1, :m, 5)"_s, {id});
        return id;
    }

    // Fills the required fields of a new object through the fields' own buttons.
    void fillRequired(TASSET_Edit& w, const QString& name)
    {
        typeInto(w.MultiEdit_name, name);
        typeInto(w.MultiEdit_ozn, u"OZN-1"_s);
        // The handler has to be armed before the click: the click opens a modal picker and does
        // not return until that picker is closed. Arming it afterwards would leave the test stuck
        // in the dialog.
        ModalDriver::whenModal<TASSET_TYP>([this](TASSET_TYP* picker) {
            picker->TDV.DSA->LocateId(1, prasa);
            QTest::mouseClick(picker->XiButton_ok, Qt::LeftButton);
        });
        click(w.MultiEdit_typ->button());
        // Same order as above: the choice is prepared first, then the button that opens the picker
        // is clicked.
        ChooseInDictionaryPicker(u"Produkcja"_s);
        click(w.MultiEdit_wydzial->button());
    }

    int prasa = 0;
    int bezCech = 0;
    int produkcja = 0;
    int hala = 0;
    int linia = 0;
};

} // namespace

TEST_F(AssetEditor, TheHeaderFollowsTheModeAndEachEntryOfThePageListShowsItsPageWhole)
{
    const int id = addFullObject();
    const struct {
        int mode;
        QString header;
    } cases[] = {{0, u"Dodaj Wyposażenie"_s}, {1, u"Edytuj Wyposażenie"_s}, {2, u"Klonuj Wyposażenie"_s}};
    for (const auto& c : cases) {
        // Adding has no source row, so mode 0 gets id 0; editing and cloning both open on the full
        // object.
        ShownEditor e(c.mode, c.mode ? id : 0);
        EXPECT_EQ(e.headerLine(), c.header);
        EXPECT_EQ(e.w.windowTitle(), u"Wyposażenie"_s);
        EXPECT_EQ(e.w.XiButton_procedury->text(), u"Procedury"_s);
        // Fatal on a mismatch, because item() returns null past the end of the list and the next
        // lines dereference it.
        ASSERT_EQ(e.w.HTMListBox1->count(), TASSET_Edit::PageCount);
        EXPECT_EQ(e.w.HTMListBox1->item(0)->text(), u"Podstawowe"_s);
        EXPECT_EQ(e.w.HTMListBox1->item(TASSET_Edit::PageTPM)->text(), u"TPM / AM"_s);
        for (int page = 0; page < TASSET_Edit::PageCount; ++page) {
            // Only the list is moved here. The tab widget has to follow by itself, which ties the
            // order of the list entries to the order of the pages.
            e.w.HTMListBox1->setCurrentRow(page);
            EXPECT_EQ(e.w.PGC->currentIndex(), page);
            ExpectWholeTexts(e.w);
        }
    }
}

TEST_F(AssetEditor, AnEditShowsTheRowWithItsJoinedNamesHazardsFirmMarksFeaturesAndLine)
{
    const int id = addFullObject();
    // Inserted after the press but sorted before it by name, so the line list expected below
    // cannot come from insertion order.
    const int other =
        insert(u"insert into maszyny (nazwa, symbol, id_lp) values ('Automat', 'A-2', :l)"_s, {linia});
    ShownEditor e(1, id);
    TASSET_Edit& w = e.w;
    EXPECT_EQ(w.MultiEdit_name->vString(), u"Prasa hydrauliczna"_s);
    EXPECT_EQ(w.MultiEdit_typ->vString(), u"Prasa"_s);
    // A linked field holds two things: the joined name as its text and the key of the linked row
    // in its tag. Both are checked, since a save needs the key and the user sees only the name.
    EXPECT_EQ(GetTag(w.MultiEdit_typ), prasa);
    EXPECT_EQ(w.MultiEdit_status->idd, 3);
    EXPECT_EQ(w.MultiEdit_wydzial->vString(), u"Produkcja"_s);
    EXPECT_EQ(w.MultiEdit_lokalizacja->vString(), u"Hala 2"_s);
    EXPECT_EQ(w.MultiEdit_liniap->vString(), u"Linia A"_s);
    EXPECT_EQ(w.MultiEdit_kkd->vString(), u"Karta A"_s);
    EXPECT_EQ(w.MultiEdit_kkm->vString(), u"Karta C"_s);
    EXPECT_EQ(w.MultiEdit_ppr->vString(), u"Diagnoza"_s);
    EXPECT_EQ(w.MultiEdit_tpmf[2]->vString(), u"Film.mp4"_s);
    EXPECT_EQ(GetTag(w.MultiEdit_tpmf[2]), 53);
    EXPECT_EQ(w.AdvMemo_lista->toPlainText(), u"sprawdź olej"_s);
    // The stored time is 2020-01-02 03:04:05; the label shows its date part only.
    EXPECT_EQ(w.Label10->text(), u"ostatnia zmiana: 2020-01-02"_s);
    // The status as loaded is kept apart from the field, which gives an edit something to compare
    // with when it decides whether the status changed.
    EXPECT_EQ(w.old_status, 3);

    QList<bool> hazards;
    for (int i = 0; i < TASSET_Edit::Hazards; ++i)
        hazards << (w.clist1->item(i)->checkState() == Qt::Checked);
    // Item i stands for column z(i+1): the row's 1, 0, 1, 0, 0, 1, 0, 1 becomes checks on items 0,
    // 2, 5 and 7.
    EXPECT_EQ(hazards, (QList<bool>{true, false, true, false, false, true, false, true}));
    EXPECT_EQ(w.clist1->item(0)->text(), u"Zagrożenie amputacją, okaleczeniem ( ruchome elementy)"_s);

    // The producer is a firm of the register, the supplier was typed.
    EXPECT_EQ(GetTag(w.MultiEdit_producent), 7);
    EXPECT_FALSE(w.Label_mp->isHidden());
    EXPECT_TRUE(w.Label_md->isHidden());
    EXPECT_EQ(w.MultiEdit_dostawca->vString(), u"Ręczny dostawca"_s);

    QStringList features;
    for (const QLabel* l : w.Label_cechy)
        features << l->text();
    EXPECT_EQ(features, (QStringList{u"Napięcie"_s, u"Cecha 2"_s, u"Tonaż"_s, u"Cecha 4"_s, u"Cecha 5"_s,
                                     u"Cecha 6"_s, u"Cecha 7"_s, u"Cecha 8"_s}));
    // In name order whatever the letter case.
    EXPECT_EQ(w.HTMLabel_lp->text(), u"<u>Maszyny w linii Linia A</u><br><br>Automat [ A-2 ]<br>Prasa "
                                     u"hydrauliczna [ PH-1 ]<br>"_s);
    // Clearing the line has to reset the list as well as the id, or the label would go on showing
    // the machines of a line no longer chosen.
    click(w.XiButton_liniap_clear);
    EXPECT_EQ(w.HTMLabel_lp->text(), u"---"_s);
    EXPECT_EQ(GetTag(w.MultiEdit_liniap), 0);
    (void)other;
}

TEST_F(AssetEditor, ANewObjectIsSavedWithItsOwnIdItsCodeAndTheTimeOfItsStatus)
{
    // A row of a higher id than the new one: the save must not take it for its own.
    insert(u"insert into maszyny (id, nazwa, symbol) values (1000, 'Obcy', 'X')"_s, {});
    // One second of slack, so that a small difference in clock reading or in the precision of the
    // stored time does not make a fresh time look older than the start of the test.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ShownEditor e(0, 0);
    EXPECT_EQ(e.w.MultiEdit_status->idd, 0);
    EXPECT_EQ(e.w.Label10->text(), u"ostatnia zmiana: ---- "_s);
    fillRequired(e.w, u"Tokarka"_s);
    EXPECT_EQ(e.w.Label_cechy[0]->text(), u"Napięcie"_s);
    e.w.clist1->item(1)->setCheckState(Qt::Checked);
    ChooseInDictionaryPicker(u"Linia A"_s);
    click(e.w.MultiEdit_liniap->button());
    // The heading stands alone: the new object is not saved yet and no other object belongs to
    // this line.
    EXPECT_EQ(e.w.HTMLabel_lp->text(), u"<u>Maszyny w linii Linia A</u><br><br>"_s);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    // The id comes from the editor itself and not from a query for the highest id, which would
    // return 1000 here.
    const int id = e.w.idd_out;
    EXPECT_NE(id, 1000);
    EXPECT_EQ(value(id, u"nazwa"_s).toString(), u"Tokarka"_s);
    EXPECT_EQ(value(id, u"id_t"_s).toInt(), prasa);
    EXPECT_EQ(value(id, u"id_w"_s).toInt(), produkcja);
    EXPECT_EQ(value(id, u"id_lp"_s).toInt(), linia);
    EXPECT_EQ(value(id, u"status"_s).toInt(), 0);
    // An unchecked hazard is written as 0, a checked one as 1.
    EXPECT_EQ(value(id, u"z1"_s).toInt(), 0);
    EXPECT_EQ(value(id, u"z2"_s).toInt(), 1);
    // A field left without a date writes the zero date, which every window reads as none.
    EXPECT_EQ(value(id, u"g_t"_s).toDate(), QDate(1899, 12, 30));
    // The code is computed from the row's own id, so it can be written only once that id is known.
    EXPECT_EQ(value(id, u"barcode"_s).toString(), Code_Ean->Ean13Create(id));
    EXPECT_GE(value(id, u"statush"_s).toDateTime(), before);
    // The foreign row must stay untouched. A save that looked for its row by the highest id would
    // have put the code and the status time here.
    EXPECT_TRUE(value(1000, u"barcode"_s).isNull());
    EXPECT_TRUE(value(1000, u"statush"_s).isNull());
}

TEST_F(AssetEditor, AnEditGetsANewStatusTimeOnlyWhenItsStatusChanged)
{
    // The same moment as the statush literal in addFullObject, to the second.
    const QDateTime kept(QDate(2020, 1, 2), QTime(3, 4, 5));
    for (const bool change : {false, true}) {
        const int id = addFullObject();
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ShownEditor e(1, id);
        typeInto(e.w.MultiEdit_name, u"Prasa po zmianie"_s);
        // Moves the status from 3 to 1. In the other round only the name changes, so the old time
        // has to survive that save.
        if (change) e.w.MultiEdit_status->SetIDSList(1);
        e.ok();
        ASSERT_TRUE(e.closedWithSave()) << change;
        EXPECT_EQ(e.w.idd_out, id);
        EXPECT_EQ(value(id, u"nazwa"_s).toString(), u"Prasa po zmianie"_s);
        EXPECT_EQ(value(id, u"status"_s).toInt(), change ? 1 : 3);
        if (change)
            EXPECT_GE(value(id, u"statush"_s).toDateTime(), before);
        else
            EXPECT_EQ(value(id, u"statush"_s).toDateTime(), kept);
        // The code is written again on every save.
        EXPECT_EQ(value(id, u"barcode"_s).toString(), Code_Ean->Ean13Create(id));
        // Removes the rows with fixed ids so that the next round can insert them again. The object
        // of this round may stay, since each round reads by its own id.
        script(u"delete from maszyny_ap; delete from maszyny_i; delete from tpm_karty; delete from "
               u"tpm_karty_ppr; delete from zasoby;"_s);
    }
}

TEST_F(AssetEditor, ACloneCopiesEveryBoundColumnButNeitherPhotosCounterTemporaryLocationNorOtherTables)
{
    const int source = addFullObject();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ShownEditor e(2, source);
    // Saved without touching a field, so whatever the new row holds was carried over by the load
    // and the save alone.
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    const int clone = e.w.idd_out;
    ASSERT_NE(clone, source);

    // Every column but the key, the marker, the code, the status time, those
    // the editor leaves alone and the state the TPM module keeps.
    QStringList bound;
    // The bound is inclusive because idx is the index of the last binding, not their number.
    for (int i = 0; i <= e.w.DIE->idx; ++i) {
        // A joined binding shows a name from another table; the column it stands for in maszyny is
        // its key, so the key's name is the one to compare.
        const TCg& c = e.w.DIE->C[size_t(i)];
        bound << (c.join ? c.field_join : c.field).toUpper();
    }
    QStringList columns;
    fb::Query read(&t.db(), &tr);
    tr.start();
    // The system table pads its names with blanks to a fixed width; without trim none would match
    // the lists. It also stores them in upper case, which is why the bound names are upper-cased
    // too.
    read.setSql(
        u"select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = 'MASZYNY'"_s);
    for (read.execute(); !read.eof(); read.next())
        columns << read.value(0).toString();
    tr.commit();
    // These are the columns the clone is not expected to carry over. The join and split around
    // kNotCloned only turn that whole list into upper case.
    const QStringList unbound =
        QStringList{u"ID"_s,   u"M"_s,    u"BARCODE"_s, u"STATUSH"_s, u"TLTIME"_s, u"ID_MAP"_s,
                    u"NOSV"_s, u"TPMS"_s, u"TPMST"_s,   u"TPMR1"_s,   u"TPMR2"_s} +
        kNotCloned.join(u',').toUpper().split(u',');
    // Comparing two booleans with NE demands that exactly one is true. NAZWA gives true and false
    // and passes; a column newly added to the table gives false and false and fails until it is
    // either bound or listed as left alone.
    for (const QString& column : columns)
        EXPECT_NE(bound.contains(column), unbound.contains(column)) << qPrintable(column);
    for (const QString& column : bound)
        EXPECT_EQ(value(clone, column), value(source, column)) << qPrintable(column);
    for (const QString& column : kNotCloned) {
        EXPECT_TRUE(value(clone, column).isNull()) << qPrintable(column);
        // The source must really hold a value, otherwise an empty column in the clone would prove
        // nothing.
        EXPECT_FALSE(value(source, column).isNull()) << qPrintable(column);
    }
    EXPECT_EQ(number(u"select count(*) from maszyny_ap where id_m = %1"_s.arg(clone)), 0);
    EXPECT_EQ(number(u"select count(*) from maszyny_i where idm = %1"_s.arg(clone)), 0);
    EXPECT_EQ(value(clone, u"barcode"_s).toString(), Code_Ean->Ean13Create(clone));
    EXPECT_EQ(value(source, u"barcode"_s).toString(), u"stary kod"_s);
    // The clone's status time is its own; the source keeps its one.
    EXPECT_GE(value(clone, u"statush"_s).toDateTime(), before);
    EXPECT_EQ(value(source, u"statush"_s).toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
}

TEST_F(AssetEditor, MissingRequiredFieldsRefuseTheSave)
{
    // Each of the four required fields left empty in turn.
    for (int missing = 0; missing < 4; ++missing) {
        ShownEditor e(0, 0);
        fillRequired(e.w, u"Tokarka"_s);
        TMultiEdit* fields[] = {e.w.MultiEdit_name, e.w.MultiEdit_ozn, e.w.MultiEdit_typ,
                                e.w.MultiEdit_wydzial};
        // Both halves are emptied: the text for the fields that are typed and the tag for those
        // that keep a key. The fill before this means that only the chosen field can cause the
        // refusal.
        fields[missing]->writevstring({});
        SetTag(fields[missing], 0);
        e.ok();
        EXPECT_TRUE(e.w.isVisible()) << missing;
        EXPECT_EQ(e.w.idd_out, 0);
        // Every round expects an empty table, so a save that slipped through in one round would
        // also fail the rounds after it.
        EXPECT_EQ(count(), 0) << missing;
        ASSERT_TRUE(KVX_D_MSG);
        EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"zaznaczone pola są wymagane"_s);
    }
}

TEST_F(AssetEditor, ASaveTheDatabaseRefusesKeepsTheWindowOpenWithWhatWasTypedAndSaysWhy)
{
    MessageRecorder messages;
    ShownEditor e(0, 0);
    // The window lets more be typed than the column holds.
    e.w.MultiEdit_name->limitText(300);
    // 201 characters fit the raised limit of 300, so the field takes them all and the refusal
    // comes from the database, not from the window.
    fillRequired(e.w, QString(201, u'N'));
    e.ok();
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(e.w.idd_out, 0);
    EXPECT_EQ(e.w.MultiEdit_name->vString().size(), 201);
    EXPECT_EQ(count(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.startsWith(u"Wpis nie został zapisany"_s))
        << qPrintable(messages.shown[0].second);

    // Fixed, the same window saves.
    e.w.MultiEdit_name->writevstring(u"Tokarka"_s);
    e.ok();
    EXPECT_TRUE(e.closedWithSave());
}

TEST_F(AssetEditor, AYearTheFieldCannotHoldStopsTheSaveWithTheFieldsName)
{
    MessageRecorder messages;
    ShownEditor e(0, 0);
    fillRequired(e.w, u"Tokarka"_s);
    // A valid year goes in first, so the field holds 2019 while its text becomes a number too
    // large for 32 bits (the limit is 2147483647). A save that used the held value would silently
    // store 2019.
    e.w.MultiEdit_rok->writevint(2019);
    e.w.MultiEdit_rok->Fedit->selectAll();
    QTest::keyClicks(e.w.MultiEdit_rok->Fedit, u"99999999999"_s);
    e.ok();
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(count(), 0) << "the year shown is not the year kept: nothing is saved";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Rok produkcji"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_EQ(e.w.MultiEdit_rok->Fedit->text(), u"99999999999"_s) << "what was typed stays";

    // Selecting everything makes the typing replace the bad number; otherwise the digits would be
    // added to it.
    e.w.MultiEdit_rok->Fedit->selectAll();
    QTest::keyClicks(e.w.MultiEdit_rok->Fedit, u"2020"_s);
    e.ok();
    EXPECT_TRUE(e.closedWithSave());
}

TEST_F(AssetEditor, TheStatusTimeLandsWithTheRowOrNothingOfTheSaveDoes)
{
    // The database refuses a new status time; the row and its code go with it.
    script(uR"(
create exception no_status_time 'czas statusu zablokowany';
set term ^;
create trigger maszyny_no_statush for maszyny active before update position 5 as
begin
  if (new.statush is distinct from old.statush) then exception no_status_time;
end^
set term ;^
)"_s);
    // Inserting this object with its status time passes, because the trigger fires on updates
    // only. The new object below therefore fails at the update that writes its status time, after
    // its row was inserted.
    const int id = addFullObject();
    {
        // Each attempt has its own block, so its recorder and its still open window are gone
        // before the next one starts and the message counts do not add up.
        MessageRecorder messages;
        ShownEditor e(0, 0);
        fillRequired(e.w, u"Tokarka"_s);
        e.ok();
        EXPECT_TRUE(e.w.isVisible());
        // Counted by name, since the full object is already in the table.
        EXPECT_EQ(count(u"nazwa = 'Tokarka'"_s), 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"czas statusu zablokowany"_s))
            << qPrintable(messages.shown[0].second);
    }
    {
        MessageRecorder messages;
        ShownEditor e(1, id);
        typeInto(e.w.MultiEdit_name, u"Nowa nazwa"_s);
        e.w.MultiEdit_status->SetIDSList(0);
        e.ok();
        EXPECT_TRUE(e.w.isVisible());
        EXPECT_EQ(value(id, u"nazwa"_s).toString(), u"Prasa hydrauliczna"_s);
        // The old code is still there, so the update of the row and the code were undone together
        // with the refused status time.
        EXPECT_EQ(value(id, u"barcode"_s).toString(), u"stary kod"_s);
        EXPECT_EQ(messages.shown.size(), 1u);
    }
    // Without a status change nothing asks for the time: the edit saves.
    ShownEditor e(1, id);
    typeInto(e.w.MultiEdit_name, u"Nowa nazwa"_s);
    e.ok();
    EXPECT_TRUE(e.closedWithSave());
    EXPECT_EQ(value(id, u"nazwa"_s).toString(), u"Nowa nazwa"_s);
}

TEST_F(AssetEditor, ATypeWithoutFeatureNamesShowsNumberedFeatures)
{
    const int id = addFullObject();
    ShownEditor e(1, id);
    EXPECT_EQ(e.w.Label_cechy[0]->text(), u"Napięcie"_s);
    ModalDriver::whenModal<TASSET_TYP>([this](TASSET_TYP* picker) {
        // The picker is moved to its row by id and then confirmed, so the test does not depend on
        // the order in which the types are listed.
        picker->TDV.DSA->LocateId(1, bezCech);
        QTest::mouseClick(picker->XiButton_ok, Qt::LeftButton);
    });
    click(e.w.MultiEdit_typ->button());
    EXPECT_EQ(e.w.MultiEdit_typ->vString(), u"Wózek"_s);
    for (int i = 0; i < TASSET_Edit::Features; ++i)
        EXPECT_EQ(e.w.Label_cechy[size_t(i)]->text(), u"Cecha %1"_s.arg(i + 1));
    // A cancelled picker leaves the type as it was.
    ModalDriver::whenModal<TASSET_TYP>(
        [](TASSET_TYP* picker) { QTest::mouseClick(picker->XiButton_close, Qt::LeftButton); });
    click(e.w.MultiEdit_typ->button());
    // The tag still holds the type chosen a moment ago, not the one the row was loaded with.
    EXPECT_EQ(GetTag(e.w.MultiEdit_typ), bezCech);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    EXPECT_EQ(value(id, u"id_t"_s).toInt(), bezCech);
}

TEST_F(AssetEditor, TheSupplierCopyFillsOnlyAnEmptySupplierAndTheFirmFieldsClear)
{
    const int id = addFullObject();
    ShownEditor e(1, id);
    TASSET_Edit& w = e.w;
    // The supplier has text but no firm id. The copy leaves it alone, so a supplier counts as
    // filled by its text and not by its tag.
    click(w.XiButton_copy);
    EXPECT_EQ(w.MultiEdit_dostawca->vString(), u"Ręczny dostawca"_s);
    EXPECT_EQ(GetTag(w.MultiEdit_dostawca), 0);

    click(w.XiButton_dostawca_clear);
    EXPECT_TRUE(w.MultiEdit_dostawca->vString().isEmpty());
    click(w.XiButton_copy);
    // The copy takes the name and the firm id together, and the mark of a linked firm appears with
    // them.
    EXPECT_EQ(w.MultiEdit_dostawca->vString(), u"ACME"_s);
    EXPECT_EQ(GetTag(w.MultiEdit_dostawca), 7);
    EXPECT_FALSE(w.Label_md->isHidden());

    click(w.XiButton_producent_clear);
    EXPECT_TRUE(w.MultiEdit_producent->vString().isEmpty());
    EXPECT_TRUE(w.Label_mp->isHidden());
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    EXPECT_EQ(value(id, u"dostawca"_s).toString(), u"ACME"_s);
    EXPECT_EQ(value(id, u"dost_fid"_s).toInt(), 7);
    // An empty string and a null both compare equal to QString(), so this accepts either form of
    // an emptied producer.
    EXPECT_EQ(value(id, u"producent"_s).toString(), QString());
    EXPECT_EQ(value(id, u"prod_fid"_s).toInt(), 0);
}

TEST_F(AssetEditor, TheTpmClearButtonsEmptyTheirFieldsAndAFileTakesItsCaptionAlong)
{
    const int id = addFullObject();
    ShownEditor e(1, id);
    TASSET_Edit& w = e.w;
    // The card registers are not there: their buttons wait, the fields still
    // show and clear. The file register is.
    for (TMultiEdit* me : {w.MultiEdit_kkd, w.MultiEdit_ppr})
        EXPECT_FALSE(me->button()->isEnabled()) << qPrintable(me->objectName());
    EXPECT_TRUE(w.MultiEdit_tpmf[0]->button()->isEnabled());
    // The tag is the index into the array of clear buttons: 0 is the first card field, 3 the
    // procedure field and 5 the second file, the only one in this table with a caption to clear.
    const struct {
        int tag;
        TMultiEdit* field;
        TMultiEdit* caption;
        const char* column;
    } cases[] = {
        {0, w.MultiEdit_kkd, nullptr, "tpmdid"},
        {3, w.MultiEdit_ppr, nullptr, "tpmppr"},
        {5, w.MultiEdit_tpmf[1], w.MultiEdit_tpmfc[1], "tpmf2"},
    };
    for (const auto& c : cases) {
        click(w.XiButton_tpm_clear[size_t(c.tag)]);
        EXPECT_TRUE(c.field->vString().isEmpty()) << c.tag;
        EXPECT_EQ(GetTag(c.field), 0) << c.tag;
        if (c.caption) {
            EXPECT_TRUE(c.caption->vString().isEmpty());
        }
    }
    // The neighbours are checked too: a button wired to the wrong index would empty one of these
    // instead.
    EXPECT_EQ(w.MultiEdit_kkw->vString(), u"Karta B"_s);
    EXPECT_EQ(w.MultiEdit_tpmfc[0]->vString(), u"Instrukcja"_s);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    for (const auto& c : cases)
        EXPECT_EQ(value(id, QLatin1String(c.column)).toInt(), 0) << c.column;
    EXPECT_EQ(value(id, u"tpmf2c"_s).toString(), QString());
    EXPECT_EQ(value(id, u"tpmwid"_s).toInt(), 42);
    EXPECT_EQ(value(id, u"tpmf1c"_s).toString(), u"Instrukcja"_s);
}

TEST_F(AssetEditor, ARegisteredCardChooserFillsTheCardField)
{
    // Registered before the editor is built, because the enabled state of the button is checked as
    // soon as the editor is shown. The other test sees the card buttons disabled without such a
    // registration.
    orvo_wf->W.windows.Register<CardChooser>(ModuleWindow::TTPM_Karty_form_GET, WindowContract::Picker);
    ShownEditor e(0, 0);
    ASSERT_TRUE(e.w.MultiEdit_kkw->button()->isEnabled());
    // The procedure field needs a different chooser, so registering this one must not enable its
    // button.
    EXPECT_FALSE(e.w.MultiEdit_ppr->button()->isEnabled());
    // No modal handler is armed here, since CardChooser accepts itself once it is shown.
    click(e.w.MultiEdit_kkw->button());
    EXPECT_EQ(e.w.MultiEdit_kkw->vString(), u"Karta A"_s);
    EXPECT_EQ(GetTag(e.w.MultiEdit_kkw), 41);
}

TEST_F(AssetEditor, AFileButtonChoosesInTheResourceRegisterAndItsCancelLeavesTheField)
{
    const int id = addFullObject();
    ShownEditor e(1, id);
    TMultiEdit* file = e.w.MultiEdit_tpmf[0];
    ModalDriver::whenModal<TASSET_Zasoby>([](TASSET_Zasoby* w) {
        EXPECT_EQ(w->DV.DSA->ID(1), 51) << "opens on the field's resource";
        QTest::mouseClick(w->XiButton_close, Qt::LeftButton);
    });
    click(file->button());
    EXPECT_EQ(file->vString(), u"Instrukcja.pdf"_s);
    EXPECT_EQ(GetTag(file), 51);

    // Armed again for the second click, as each handler serves one opening of the window.
    ModalDriver::whenModal<TASSET_Zasoby>([](TASSET_Zasoby* w) {
        EXPECT_EQ(w->Label_select->text(), u"Wybierz plik"_s);
        w->DV.DSA->LocateId(1, 53);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    click(file->button());
    EXPECT_EQ(file->vString(), u"Film.mp4"_s);
    EXPECT_EQ(GetTag(file), 53);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    EXPECT_EQ(value(id, u"tpmf1"_s).toInt(), 53);
}

TEST_F(AssetEditor, TheLocationComesFromTheDepartmentChooserAndClears)
{
    const int id = addFullObject();
    // A second location beneath the same department, so that a new choice differs from the one
    // loaded.
    const int magazyn = addDict(6, u"Magazyn"_s, produkcja);
    ShownEditor e(1, id);
    // A cancelled chooser leaves the location as it was.
    ModalDriver::whenModal<TKVX_DIC_FORM_DD>([](TKVX_DIC_FORM_DD* w) { w->reject(); });
    click(e.w.MultiEdit_lokalizacja->button());
    EXPECT_EQ(GetTag(e.w.MultiEdit_lokalizacja), hala);
    // The department, then its location.
    ModalDriver::whenModal<TKVX_DIC_FORM_DD>([](TKVX_DIC_FORM_DD* w) {
        ExpectWholeTexts(*w);
        // The department is clicked first and only once; the double click on the location in the
        // second grid then both chooses it and closes the window, as no button is pressed.
        clickRow(w->XDBGrid1, u"Produkcja"_s, false);
        clickRow(w->XDBGrid2, u"Magazyn"_s, true);
    });
    click(e.w.MultiEdit_lokalizacja->button());
    EXPECT_EQ(e.w.MultiEdit_lokalizacja->vString(), u"Magazyn"_s);
    EXPECT_EQ(GetTag(e.w.MultiEdit_lokalizacja), magazyn);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    EXPECT_EQ(value(id, u"id_l"_s).toInt(), magazyn);

    // A fresh editor reads the saved location back from the database before clearing it, which
    // covers the load as well.
    ShownEditor again(1, id);
    click(again.w.XiButton_lokalizacja_clear);
    EXPECT_TRUE(again.w.MultiEdit_lokalizacja->vString().isEmpty());
    again.ok();
    ASSERT_TRUE(again.closedWithSave());
    EXPECT_EQ(value(id, u"id_l"_s).toInt(), 0);
}

TEST_F(AssetEditor, AFirmTypedByHandReplacesTheLinkedOneAndTakesItsMarkAlong)
{
    const int id = addFullObject();
    ShownEditor e(1, id);
    ASSERT_FALSE(e.w.Label_mp->isHidden());
    // One click leads through two modal windows, the menu and then the text entry, so both
    // handlers are armed beforehand in the order in which the windows open.
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        // The firms register is offered beside the entry typed by hand.
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_TRUE(menu->actions()[0]->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[1]).center());
    });
    ModalDriver::whenModal<TKVX_D_GetText>([](TKVX_D_GetText* w) {
        auto* edit = w->findChild<QLineEdit*>();
        QTest::keyClicks(edit, u"Serwis Kowalski"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    click(e.w.MultiEdit_producent->button());
    EXPECT_EQ(e.w.MultiEdit_producent->vString(), u"Serwis Kowalski"_s);
    // The name no longer comes from the register, so the mark has to go, and the save below writes
    // firm id 0 in place of 7.
    EXPECT_TRUE(e.w.Label_mp->isHidden());
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    EXPECT_EQ(value(id, u"producent"_s).toString(), u"Serwis Kowalski"_s);
    EXPECT_EQ(value(id, u"prod_fid"_s).toInt(), 0);
}

TEST_F(AssetEditor, TheProceduresButtonShowsTheEquipmentProcedureReadOnly)
{
    ShownEditor e(0, 0);
    // Both variables start with the opposite of what is expected, so a window that never opens
    // fails the checks instead of passing unnoticed.
    int shown = 0;
    bool editable = true;
    ModalDriver::whenModal<TORVO_Procedury>([&](TORVO_Procedury* w) {
        shown = w->procedure_nr;
        editable = w->edit_mode;
        w->reject();
    });
    click(e.w.XiButton_procedury);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(editable);
}

TEST_F(AssetEditor, AnEditDoesNotWriteOverAnotherWorkstationsSaveMadeAfterTheLoad)
{
    const int id = addFullObject();
    MessageRecorder messages;
    ShownEditor e(1, id);
    // Changes the row behind the open editor, after its load and before its save. Saving must
    // notice that the row is no longer the one that was loaded.
    script(u"update maszyny set nazwa = 'Z drugiego stanowiska' where id = %1"_s.arg(id));
    typeInto(e.w.MultiEdit_name, u"Z tego okna"_s);
    e.ok();
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(e.w.MultiEdit_name->vString(), u"Z tego okna"_s);
    // The other save stays in the database while this window keeps its own text, so neither side's
    // work is lost.
    EXPECT_EQ(value(id, u"nazwa"_s).toString(), u"Z drugiego stanowiska"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"zmieniony na innym stanowisku"_s))
        << qPrintable(messages.shown[0].second);
}

TEST_F(AssetEditor, AnObjectDeletedBeforeItsEditorOpenedClosesTheEditorWithTheReason)
{
    const int id = insert(u"insert into maszyny (nazwa, symbol) values ('Stara', 'S')"_s, {});
    // Inserting and then deleting yields an id that was real but no longer has a row.
    script(u"delete from maszyny"_s);
    MessageRecorder messages;
    // Built directly and not through ShownEditor, since this window is expected to close by itself
    // while opening.
    TASSET_Edit w;
    w.mode = 1;
    w.idd = id;
    w.show();
    // Waits with the event loop running, because the window may need several events to show
    // itself, find the row missing and close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }));
    EXPECT_EQ(w.Tag, 0);
    EXPECT_EQ(w.idd_out, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, u"rekordu nie ma już w bazie danych"_s);
}

TEST_F(AssetEditor, CancelSavesNothing)
{
    ShownEditor e(0, 0);
    typeInto(e.w.MultiEdit_name, u"Tokarka"_s);
    click(e.w.XiButton_cancel);
    EXPECT_FALSE(e.w.isVisible());
    EXPECT_EQ(e.w.Tag, 0);
    EXPECT_EQ(e.w.idd_out, 0);
    EXPECT_EQ(count(), 0);
}

#include "test_uASSET_Edit.moc"
