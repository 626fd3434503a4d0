// The companion of the object windows: the list's columns, calculated fields,
// colours and filter items, the keyword index, the hazard strip and the
// in-use test.

#include "AssetCompanionFixture.h"
#include "ColumnModelCheck.h"
#include "FbDataSet.h"
#include "WholeTexts.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_Index.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/grid/UKXDBGrid.h"
#include "register/uASSET_Form_PP.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

// The object list as the register builds it from the companion.
class ObjectList : public QDialog {
public:
    // The columns go into TDM before the view gets its address, and ObjectListView comes last
    // because it works on a view that makeView has already built. A changed order would have the
    // view made from an empty model.
    ObjectList()
    {
        resize(1000, 500);
        base = new Panel(this);
        SetAlign(base, alClient);
        AFPP.ObjectListModel(TDM);
        DV.cfg.base_panel = base;
        DV.cfg.DataO = &TDM;
        DV.cfg.use_column_m = true;
        DV.makeView();
        AFPP.ObjectListView(DV);
    }

    // Closes the dataset before its SQL changes, between Disable and Enable so that the reload
    // happens while the data source is held. CreateCalc_Open_Format is also what opens the query
    // again, since nothing else here does. The default condition leaves out the row with id 0 and
    // sorts by id.
    void load(const QString& where = u"where M.id <> 0 order by M.id"_s)
    {
        fb::DataSet& ds = *DV.DSA->FDS;
        DV.DSA->Disable(1);
        ds.close();
        ds.setSelectSql(ObjectListSql(where));
        TDM.CreateCalc_Open_Format(&ds);
        DV.DSA->Enable(1, true);
    }

    // Searches the loaded rows from the top. ADD_FAILURE does not stop the test, so after a miss
    // the caller carries on with -1 as its row.
    int rowOf(int id)
    {
        fb::DataSet& ds = *DV.DSA->FDS;
        for (int r = 0; r < ds.rowCount(); ++r)
            if (ds.value(r, ds.fieldIndex(u"ID"_s)).toInt() == id) return r;
        ADD_FAILURE() << "no row " << id;
        return -1;
    }

    // Stored and calculated fields are looked up by name in the same dataset, so this reads either
    // kind as the text the list holds.
    QString calc(int id, const QString& field)
    {
        fb::DataSet& ds = *DV.DSA->FDS;
        return ds.value(rowOf(id), ds.fieldIndex(field)).toString();
    }

    // The colours the grid gives the cell of object id in column field.
    std::pair<QColor, QColor> colours(int id, const QString& field)
    {
        TKXDBGrid* g = DV.dbgrid;
        TXDrawCell cell;
        cell.Column = &g->column(g->findColumn(field));
        cell.Row = rowOf(id);
        // The cell starts as black on white, and the colour formulas change it in place. A pair of
        // black and white in the expected tables therefore means that no rule touched the cell.
        cell.FontColor = Qt::black;
        cell.BrushColor = Qt::white;
        DV.ApplyColorFormulas(cell);
        return {cell.FontColor, cell.BrushColor};
    }

    // A child of the dialog, so Qt deletes it in the dialog's own destructor, after DV and TDM are
    // gone.
    Panel* base;
    // DV keeps a pointer to this object in its configuration. Declared before DV, it is built
    // first and destroyed last; swapping the two would leave the view with a dangling pointer
    // while it is torn down.
    TKVXC_DataObject TDM;
    TKVXC_DataView DV;
};

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

} // namespace

TEST_F(AssetCompanion, TheObjectListHasItsColumnsInOrderWithTheirKeysAndTwoSpanningTitles)
{
    // The model is filled on its own, with no view and no rows, so what is checked below comes
    // from SetColumn alone.
    TKVXC_DataObject m;
    AFPP.SetColumn(m);
    // The last number is non-zero for ssymbol and sswydzial, the two spanning titles. Each 4 is
    // followed by four columns on its subject: symbol2 to n_udt, and swydzial to tlname. A column
    // moved into or out of such a run needs a look at that number too.
    ExpectColumns(m, {
                         {"id", u"id"_s, kfInteger, kfmData, 40, "S", 0},
                         {"m", u"M"_s, kfBool, kfmData, 30, "", 0},
                         {"nazwa", u"Nazwa"_s, kfString, kfmData, 200, "SLFPX", 0},
                         {"symbol", u"Oznaczenie"_s, kfString, kfmData, 80, "SLFPX", 0},
                         {"typ", u"Typ"_s, kfString, kfmData, 150, "SPX", 0},
                         {"sabc", u"ABC"_s, kfString, kfmCALC, 20, "", 0},
                         {"g_stat", u"G"_s, kfBool, kfmData, 30, "", 0},
                         {"ssymbol", u"Numeracja"_s, kfString, kfmCALC, 100, "", 4},
                         {"symbol2", u"Symbol"_s, kfString, kfmData, 100, "SLFPX", 0},
                         {"n_ewid", u"nr. ewid."_s, kfString, kfmData, 100, "SLFX", 0},
                         {"n_fab", u"nr. fab."_s, kfString, kfmData, 100, "SLFX", 0},
                         {"n_udt", u"Numer UDT"_s, kfString, kfmData, 100, "SLFX", 0},
                         {"sswydzial", u"Lokalizacja"_s, kfString, kfmCALC, 150, "", 4},
                         {"swydzial", u"Wydział"_s, kfString, kfmCALC, 140, "", 0},
                         {"lokalizacja", u"Lokalizacja"_s, kfString, kfmData, 140, "SX", 0},
                         {"slinia", u"Linia"_s, kfString, kfmCALC, 140, "S", 0},
                         {"tlname", u"Lokalizacja tymczasowa"_s, kfString, kfmData, 140, "S", 0},
                         {"sStatus", u"Status"_s, kfString, kfmCALC, 120, "", 0},
                         {"opis", u"Opis"_s, kfString, kfmData, 300, "SXPLF", 0},
                         {"sSTW", u"Stw"_s, kfString, kfmCALC, 120, "H", 0},
                         {"sDTZK", u"Data zakupu"_s, kfString, kfmCALC, 120, "H", 0},
                         {"iot", u"IOT"_s, kfBool, kfmData, 30, "", 0},
                         {"iothn", u"Nazwa urządznia"_s, kfString, kfmData, 80, "SLFX", 0},
                         {"iotip", u"Adres IP"_s, kfString, kfmData, 80, "SLFX", 0},
                     });
    // The check-mark marker and the two filled-box flags.
    EXPECT_EQ(m.F[2].BoolColumnMode, 0);
    // F counts from 1 in the order of the table above: 2 is m, 7 is g_stat and 22 is iot. A column
    // inserted earlier in the list shifts these numbers.
    EXPECT_EQ(m.F[7].BoolColumnMode, 1);
    EXPECT_EQ(m.F[22].BoolColumnMode, 1);
}

TEST_F(AssetCompanion, TheCalculatedFieldsAndColoursFollowClassStatusAndPlace)
{
    // Dictionary 5 feeds id_w and dictionary 7 feeds id_lp, the same numbers that filter items 4
    // and 6 carry in mf_dic.
    const int dept = addDictCode(5, u"Tłocznia"_s, u"T1"_s);
    // An entry with a code but no name, to show that the code X9 alone does not make a department
    // text.
    const int nameless = addDictCode(5, QString(), u"X9"_s);
    const int line = addDictCode(7, u"Linia A"_s, u"LA"_s);
    // Values 1 to 4 are the classes A to D; 0 and 5 lie just outside them and must give an empty
    // class.
    std::array<int, 6> byAbc{};
    for (int abc = 0; abc <= 5; ++abc)
        byAbc[size_t(abc)] = addMachine({{u"nazwa"_s, u"abc %1"_s.arg(abc)}, {u"abc"_s, abc}});
    std::array<int, 6> byStatus{};
    for (int status = 0; status <= 5; ++status)
        byStatus[size_t(status)] =
            addMachine({{u"nazwa"_s, u"status %1"_s.arg(status)}, {u"status"_s, status}});
    // One object with every place field filled, so that the code and name formats can be read from
    // a single row.
    const int placed = addMachine({{u"nazwa"_s, u"w dziale"_s},
                                   {u"id_w"_s, dept},
                                   {u"id_lp"_s, line},
                                   {u"k_s"_s, 2},
                                   {u"k_dtz"_s, QDate(2021, 5, 6)},
                                   {u"symbol"_s, u"P-7"_s}});
    const int noDepartment = addMachine({{u"nazwa"_s, u"bez działu"_s}, {u"id_w"_s, nameless}});
    // Same line as the object above but with gmlp set, which is what puts the "# " in front of the
    // line text.
    const int mainOfLine = addMachine({{u"nazwa"_s, u"główna"_s}, {u"id_lp"_s, line}, {u"gmlp"_s, 1}});

    // Made after the inserts, because load reads the rows once and later ones would not be in the
    // list.
    ObjectList w;
    w.load();

    const QString classes[] = {u""_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u""_s};
    // Indexed by the abc value. Class 0 has no letter but still gets the grey fill, class 3
    // changes the font alone, and 4 and 5 stay at the starting black on white.
    const std::pair<QColor, QColor> abcColours[] = {
        {Qt::black, rgb(247, 247, 247)}, {Qt::white, rgb(255, 0, 0)}, {Qt::black, rgb(255, 255, 0)},
        {rgb(128, 0, 0), Qt::white},     {Qt::black, Qt::white},      {Qt::black, Qt::white},
    };
    for (int abc = 0; abc <= 5; ++abc) {
        SCOPED_TRACE(abc);
        EXPECT_EQ(w.calc(byAbc[size_t(abc)], u"sabc"_s), classes[abc]);
        EXPECT_EQ(w.colours(byAbc[size_t(abc)], u"sabc"_s), abcColours[abc]);
    }
    // Indexed by status. Statuses 1, 2 and 5 fill the cell, 3 and 4 recolour just the text, and 0
    // has no rule. The dark red of 4 is a font colour, while in 5 it is the background.
    const std::pair<QColor, QColor> statusColours[] = {
        {Qt::black, Qt::white},      {Qt::black, rgb(255, 255, 0)}, {Qt::white, rgb(255, 0, 0)},
        {rgb(0, 0, 255), Qt::white}, {rgb(128, 0, 0), Qt::white},   {Qt::white, rgb(128, 0, 0)},
    };
    for (int status = 0; status <= 5; ++status) {
        SCOPED_TRACE(status);
        const int id = byStatus[size_t(status)];
        // The texts are numbered from 240 upwards, so status 3 must read as slang(243), the text
        // that filter item 1 lists as well.
        EXPECT_EQ(w.calc(id, u"sStatus"_s), slang(240 + status));
        EXPECT_EQ(w.colours(id, u"nazwa"_s), statusColours[status]);
        EXPECT_EQ(w.colours(id, u"sStatus"_s), statusColours[status]);
        // The class column keeps its own rule.
        EXPECT_EQ(w.colours(id, u"sabc"_s), abcColours[0]);
    }

    // The long form is the code in brackets, two spaces and the name; sswydzial, checked next, has
    // the bare code.
    EXPECT_EQ(w.calc(placed, u"swydzial"_s), u"[ T1 ]  Tłocznia"_s);
    EXPECT_EQ(w.calc(placed, u"sswydzial"_s), u"T1"_s);
    EXPECT_EQ(w.calc(placed, u"slinia"_s), u"[ LA ]  Linia A"_s);
    EXPECT_EQ(w.calc(placed, u"ssymbol"_s), u"P-7"_s);
    EXPECT_EQ(w.calc(placed, u"sSTW"_s), slang(302));
    // The expected text comes from the same formatter as the list's, so the test does not tie
    // itself to one date format.
    EXPECT_EQ(w.calc(placed, u"sDTZK"_s), myTime->AsStr(TDateTime::fromQDate({2021, 5, 6}), 0, true));
    // The object does point at a department, the one without a name. Both the long and the short
    // text must stay empty, so the code is not shown by itself.
    EXPECT_EQ(w.calc(noDepartment, u"swydzial"_s), QString());
    EXPECT_EQ(w.calc(noDepartment, u"sswydzial"_s), QString());
    EXPECT_EQ(w.calc(noDepartment, u"slinia"_s), QString());
    // A missing purchase date has its own placeholder and is not left empty as the place texts
    // are.
    EXPECT_EQ(w.calc(noDepartment, u"sDTZK"_s), u"-- -- --"_s);
    EXPECT_EQ(w.calc(mainOfLine, u"slinia"_s), u"# [ LA ]  Linia A"_s);
}

TEST_F(AssetCompanion, TheTenFilterItemsOpenOnTheObjectsInUse)
{
    Panel p;
    // Declared before the filter that is built on it, so it outlives the filter.
    p.resize(220, 600);
    TKVXC_Filtry fc(&p);
    // FiltrSet describes the items and Fire follows it; the controls in ob are read after both
    // calls.
    AFPP.FiltrSet(fc);
    fc.Fire();

    // Keeps the entries in their order, so the comparisons below also fail when two entries change
    // places.
    const auto items = [](QComboBox* c) {
        QStringList s;
        for (int i = 0; i < c->count(); ++i)
            s << c->itemText(i);
        return s;
    };
    // An ASSERT, because the pointer is used on the next lines and a null one would crash the
    // whole test program.
    ASSERT_NE(fc.ob[1].combo, nullptr);
    EXPECT_EQ(items(fc.ob[1].combo), (QStringList{u"WSZYSTKO"_s, slang(240), slang(241), slang(242),
                                                  slang(243), slang(244), slang(245)}));
    // The entry for everything takes index 0, so a status sits one place further than its value:
    // index 1 is status 0, the objects in use. This is the one list that opens already narrowed.
    EXPECT_EQ(fc.ob[1].combo->currentIndex(), 1);
    EXPECT_EQ(fc.ob[1].combo->currentText(), u"W eksploatacji"_s);
    ASSERT_NE(fc.ob[7].combo, nullptr);
    EXPECT_EQ(items(fc.ob[7].combo),
              (QStringList{u"WSZYSTKO"_s, slang(250), slang(251), slang(252), slang(253), slang(254)}));
    EXPECT_EQ(fc.ob[7].combo->currentIndex(), 0);
    ASSERT_NE(fc.ob[9].combo, nullptr);
    EXPECT_EQ(items(fc.ob[9].combo), (QStringList{u"WSZYSTKO"_s, u"Bez gwarancji"_s, u"Z gwarancją"_s,
                                                  u"Z nieaktualną gwarancją"_s}));

    // Items 2 to 6 are the value pickers; 1, 7 and 9 are the lists and 8 and 10 the check boxes,
    // which makes up the ten. A dict of 0 stands for the items with no dictionary number.
    const struct {
        int nr;
        quint8 mode;
        QString caption;
        bool saved;
        int dict;
    } valueItems[] = {
        {2, 2, u"Typ"_s, true, 0},          {3, 2, u"Index"_s, true, 0},  {4, 2, u"Wydział"_s, true, 5},
        {5, 2, u"Lokalizacja"_s, false, 0}, {6, 2, u"Linia"_s, false, 7},
    };
    for (const auto& i : valueItems) {
        SCOPED_TRACE(i.nr);
        EXPECT_EQ(fc.cfg[size_t(i.nr)].mode, i.mode);
        EXPECT_EQ(fc.cfg[size_t(i.nr)].caption, i.caption);
        EXPECT_EQ(fc.cfg[size_t(i.nr)].mf_ini, i.saved);
        EXPECT_EQ(fc.cfg[size_t(i.nr)].mf_dic, i.dict);
        EXPECT_NE(fc.ob[size_t(i.nr)].mf, nullptr);
    }
    EXPECT_EQ(fc.cfg[5].mf_button_width, 70);
    // The quick filters of the current row: type, department and line.
    EXPECT_EQ(fc.cfg[2].FF_field_id, u"id_t"_s);
    // These names must match fields of the list's query, as the value is taken from the current
    // row.
    EXPECT_EQ(fc.cfg[4].FF_field_id, u"id_w"_s);
    EXPECT_EQ(fc.cfg[6].FF_field_id, u"id_lp"_s);
    // Both boxes start unticked in the control and in the configuration, so neither narrows the
    // list on opening.
    for (int nr : {8, 10}) {
        ASSERT_NE(fc.ob[size_t(nr)].cb, nullptr);
        EXPECT_FALSE(fc.ob[size_t(nr)].cb->isChecked());
        EXPECT_FALSE(fc.cfg[size_t(nr)].cb_ini);
    }
    EXPECT_EQ(fc.ob[8].cb->text(), u"Pojazd"_s);
    EXPECT_EQ(fc.ob[10].cb->text(), u"Podłączone do sieci (IoT)"_s);
}

TEST_F(AssetCompanion, TheKeywordIndexListsTheObjectsKeywordsAndFiltersByOne)
{
    const int id = addMachine({{u"nazwa"_s, u"Prasa"_s}});
    const int other = addMachine({{u"nazwa"_s, u"Wiertarka"_s}});
    // Keywords live in dictionary 8, the number that the controller must report as i_table_dic.
    const int hydraulic = addDict(8, u"Hydraulika"_s);
    const int pneumatic = addDict(8, u"Pneumatyka"_s);
    // Pneumatyka is shared by both objects and Hydraulika belongs to the first alone. The row
    // counts 2 and 1 and the single row found by the filter all depend on this layout.
    insert(u"insert into maszyny_i (idm, ids) values (:m, :s)"_s, {id, hydraulic});
    insert(u"insert into maszyny_i (idm, ids) values (:m, :s)"_s, {id, pneumatic});
    insert(u"insert into maszyny_i (idm, ids) values (:m, :s)"_s, {other, pneumatic});

    QDialog w;
    w.resize(600, 400);
    auto* panel = new Panel(&w);
    SetAlign(panel, alClient);
    auto* mf = new TMultiFiltr(&w);
    // Declared after the dialog, so it is destroyed while the panel and the filter control it was
    // given still exist.
    TKVX_index_controller IndexC;
    int filtered = 0;
    AFPP.asset_index_set(
        IndexC, panel, [&](QObject*) { ++filtered; }, mf);
    EXPECT_EQ(IndexC.i_table, u"maszyny_i"_s);
    EXPECT_EQ(IndexC.i_table_dic, 8);
    EXPECT_TRUE(IndexC.buildOK);
    // The texts are checked for fit once the window is exposed, when the layout has given the
    // controls their real sizes.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ExpectWholeTexts(w);

    IndexC.GetData(id);
    EXPECT_EQ(IndexC.DSA->FDS->rowCount(), 2);
    // The second call replaces the first object's keywords: the count is 1, not 3.
    IndexC.GetData(other);
    EXPECT_EQ(IndexC.DSA->FDS->rowCount(), 1);

    // The register's filter line keeps the objects with the chosen keyword.
    fb::DataSet ds{&t.db(), &readTr};
    // The piece from fSQL continues the where clause, so it needs the condition in front of it and
    // the order by after it. Its alias M has to be the one used in the list's SQL, and the keyword
    // id is bound to its parameter.
    ASSERT_TRUE(myFib->SelectSQL(
        ds, listSql(u"where M.id <> 0 "_s + IndexC.fSQL(u"M"_s, u"indeks1"_s) + u" order by M.id"_s),
        {hydraulic}));
    ASSERT_EQ(ds.rowCount(), 1);
    EXPECT_EQ(ds.field(u"id"_s).asInteger(), id);
}

TEST_F(AssetCompanion, TheHazardStripDrawsTheObjectsHazards84PixelsApartFromX1)
{
    ASSERT_NE(ORVOS_Res, nullptr);
    // Slot 0 is a null filler so that a hazard number from 1 to 8 serves directly as the index,
    // here and in zg.
    const std::array<const QPixmap*, 9> pictures = {nullptr,
                                                    &ORVOS_Res->Image_z1,
                                                    &ORVOS_Res->Image_z2,
                                                    &ORVOS_Res->Image_z3,
                                                    &ORVOS_Res->Image_z4,
                                                    &ORVOS_Res->Image_z5,
                                                    &ORVOS_Res->Image_z6,
                                                    &ORVOS_Res->Image_z7,
                                                    &ORVOS_Res->Image_z8};
    // AFPP is shared with the other tests, so its object data is saved here and put back at the
    // end. No ASSERT stands in between, since its early return would skip the restoring.
    const Tasset_data_rec kept = AFPP.AD;
    QLabel image;
    // Wide enough for all eight pictures: the last starts at 1 + 7 * 84 = 589 and its step ends at
    // 673.
    image.resize(700, 72);
    // All hazards, two that are not neighbours, and none. For 3 and 7 the pictures belong at x 1
    // and 85, side by side with no gaps for the hazards left out.
    const std::vector<int> cases[] = {{1, 2, 3, 4, 5, 6, 7, 8}, {3, 7}, {}};
    for (const std::vector<int>& hazards : cases) {
        SCOPED_TRACE(hazards.size());
        // Cleared for each case, or the eight flags of the first would still be set in the second.
        AFPP.AD.dt.zg.fill(false);
        QImage expected(image.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            // The inner block ends the painter before the image is compared.
            QPainter p(&expected);
            int x = 1;
            for (int n : hazards) {
                AFPP.AD.dt.zg[size_t(n)] = true;
                p.drawPixmap(x, 1, *pictures[size_t(n)]);
                x += 84;
            }
        }
        AFPP.view_zagrozenia(&image);
        // Both sides are brought to one format, because QImage treats images of different formats
        // as unequal. The size counts too, so the strip has to fill the label.
        EXPECT_EQ(image.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    }
    AFPP.AD = kept;
}

TEST_F(AssetCompanion, AnObjectIsInUseWhileAnotherTableNamesIt)
{
    const int id = addMachine({{u"nazwa"_s, u"Prasa"_s}});
    // The check gets a transaction of its own, so the test can see whether the call leaves it
    // open.
    fb::Transaction tr2{&t.db()};
    fb::Query q2{&t.db(), &tr2};
    EXPECT_FALSE(AFPP.machine_in_use(q2, id));
    insert(u"insert into maszyny_ap (id_m, nazwa) values (:m, 'Sterownik')"_s, {id});
    EXPECT_TRUE(AFPP.machine_in_use(q2, id));
    // The call has to end its transaction after a normal answer as well as after a failed one.
    EXPECT_FALSE(tr2.active());

    // A test the database cannot run counts as not in use, and leaves no
    // transaction open.
    script(uR"(
set term ^;
create or alter procedure ID_MASZYNY_IN_USE (IDM INTEGER) returns (R INTEGER) as
begin R = 1 / 0; suspend; end^
set term ;^
)"_s);
    // The apparatus row still names the object, so this false comes from the failed procedure and
    // not from a missing reference.
    EXPECT_FALSE(AFPP.machine_in_use(q2, id));
    EXPECT_FALSE(tr2.active());
}
