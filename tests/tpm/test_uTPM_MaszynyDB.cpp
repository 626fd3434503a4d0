// The TPM machine list: its filters and terminal presets, the group of the
// listed machines, the calculated columns, the hazard strip and the state
// change with its comment.

#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "TpmFixture.h"
#include "core/uKVX_DIC.h"
#include "lists/uKVXC_dataView.h"
#include "look/controls/UMultiFiltr.h"
#include "look/grid/UKXDBGrid.h"
#include "look/grid/XDBGridDelegate.h"
#include "machines/uTPM_MaszynyDB.h"
#include "startup/uORVOS_Res.h"

#include <QLineEdit>
#include <QPainter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace test_uTPM_MaszynyDB {

// Each test works on a real database that SetUp fills with three machines having tpm = 1 and one
// having tpm = 0. A test calls make() to join the list to the fixture's filters and search box,
// loads it with Get_Data or by typing, and reads the outcome through listed(), cell(), MDB or
// id_list_str. Rows and settings a test needs go in before create, because create applies the
// presets and Get_Data reads the rows. orvo_set is shared beyond one list, so the test that turns
// its switches on turns them off again.
class TpmMachineList : public TpmDatabase {
protected:
    void SetUp() override
    {
        TpmDatabase::SetUp();
        CreateImageResources();
        // Type 42 holds the machine states; maszyny.tpms points at its entries, and the picker in
        // the state tests offers their phrases.
        KVX->DIC->SetDict(42, u"STAN"_s, QString(), QString(), QString());
        // The dictionary types tie up as 5 with id_w, 7 with id_lp, 8 with maszyny_i.ids and 42
        // with tpms. Machine 4 has the symbol AB-4 but tpm = 0, so it would turn up in the search
        // for "ab" if the list forgot its tpm condition.
        script(u"insert into kp_dict (id, typ, fraza) values (51, 5, 'Tłocznia');\n"
               u"insert into kp_dict (id, typ, fraza) values (52, 5, 'Montaż');\n"
               u"insert into kp_dict (id, typ, fraza) values (71, 7, 'Linia A');\n"
               u"insert into kp_dict (id, typ, fraza) values (81, 8, 'Prasy');\n"
               u"insert into kp_dict (id, typ, fraza) values (421, 42, 'Praca');\n"
               u"insert into kp_dict (id, typ, fraza) values (422, 42, 'Postój');\n"
               u"insert into kp_dict (id, typ, fraza) values (423, 42, 'Remont');\n"
               u"insert into maszyny (id, tpm, symbol, nazwa, id_w, id_lp, abc, tpms) "
               u"values (1, 1, 'PR-1', 'Prasa Ab', 51, 71, 3, 421);\n"
               u"insert into maszyny (id, tpm, symbol, nazwa, id_w, abc) values (2, 1, 'AB-2', 'Tokarka', "
               u"52, 0);\n"
               u"insert into maszyny (id, tpm, symbol, nazwa, id_w) values (3, 1, 'FR-3', 'Frezarka', 51);\n"
               u"insert into maszyny (id, tpm, symbol, nazwa) values (4, 0, 'AB-4', 'Nie TPM');\n"
               u"insert into maszyny_i (id, idm, ids) values (1, 3, 81);"_s);
        window.resize(600, 400);
    }

    // Kept out of SetUp so that a test can first change rows, as the column test does.
    void make() { list.create(0, &grid, &department, &index, &line, &search); }
    // Reads by row number through a const reference, which leaves the current row where it is. It
    // sees the rows read so far, so a long list has to finish fetching before the result is whole.
    QList<int> listed()
    {
        QList<int> ids;
        const fb::DataSet& ds = list.dataset();
        for (int r = 0; r < ds.rowCount(); ++r)
            ids << ds.value(r, ds.fieldIndex(u"id"_s)).toInt();
        return ids;
    }
    // Moves the list to the machine as a side effect. A failed locate is recorded but does not
    // stop the test, and the value then comes from whatever row is current.
    QString cell(int id, const QString& field)
    {
        fb::DataSet& ds = list.dataset();
        EXPECT_TRUE(ds.locate(u"id"_s, id));
        return ds.field(field).asString();
    }

    // Members are destroyed in reverse order: the list goes before the controls it was given, and
    // the controls go before their parent window, which would otherwise delete them itself.
    QWidget window;
    QWidget grid{&window};
    TMultiFiltr department{&window}, index{&window}, line{&window};
    QLineEdit search{&window};
    TTPM_MaszynyDB list;
};

TEST_F(TpmMachineList, SearchAndFiltersNarrowTheTpmMachines)
{
    make();
    // A zero in w, i or l leaves that filter off. Machine 1 matches "ab" by its name and machine 2
    // by its symbol, so that case needs both columns searched.
    const struct {
        const char* name;
        QString text;
        int w, i, l;
        QList<int> ids; // in the list's order, symbol descending
    } cases[] = {
        {"all TPM machines", {}, 0, 0, 0, {1, 3, 2}},
        {"symbol or name containing, any case", u"ab"_s, 0, 0, 0, {1, 2}},
        {"department", {}, 51, 0, 0, {1, 3}},
        {"index through maszyny_i", {}, 0, 81, 0, {3}},
        {"line", {}, 0, 0, 71, {1}},
        {"department and search", u"fr"_s, 51, 0, 0, {3}},
    };
    for (const auto& c : cases) {
        // The controls are shared by the cases, so a filter left set would narrow the next one
        // too.
        department.reset_filtr();
        index.reset_filtr();
        line.reset_filtr();
        if (c.w) department.set_filtr(u"w"_s, c.w);
        if (c.i) index.set_filtr(u"i"_s, c.i);
        if (c.l) line.set_filtr(u"l"_s, c.l);
        // With its signals on, setText would reload the list by itself; blocked, the load under
        // test is the explicit Get_Data below.
        search.blockSignals(true);
        search.setText(c.text);
        search.blockSignals(false);
        // Get_Data returns the number of rows listed.
        EXPECT_EQ(list.Get_Data(true, 0), c.ids.size()) << c.name;
        EXPECT_EQ(listed(), c.ids) << c.name;
    }
    // Typing in the search box reloads by itself.
    department.reset_filtr();
    // Tokarka belongs to department 52, so the 51 left by the last case had to be cleared for this
    // to find it.
    search.setText(u"TOK"_s);
    EXPECT_EQ(listed(), QList<int>{2});
}

TEST_F(TpmMachineList, ColumnsHeaderAndMachineRecord)
{
    // The ids differ from each other so that two swapped columns would show, and the angle
    // brackets in opis check that the header escapes text for HTML.
    script(u"update maszyny set opis = 'Opis <1>', tpmdid = 5, tpmwid = 6, tpmmid = 7, tpmppr = 8, "
           u"tpm3off = 1, z2 = 1, tpmf1 = 11, tpmf1c = 'Instrukcja' where id = 1;"_s);
    make();
    list.Get_Data(true, 1);
    // abc is a number shown as a letter: 3 gives C, while 0 gives an empty text.
    EXPECT_EQ(cell(1, u"sabc"_s), u"C"_s);
    EXPECT_EQ(cell(2, u"sabc"_s), QString());
    EXPECT_EQ(cell(1, u"swydzial"_s), u"Tłocznia"_s);
    EXPECT_EQ(cell(1, u"stname"_s), u"Praca"_s);
    // cell() moves the current row, and the header describes the machine the list stands on.
    list.dataset().locate(u"id"_s, 1);
    const QString header = list.header_and_datac();
    EXPECT_TRUE(header.contains(u"Prasa Ab</font>   <font size=\"20\">[PR-1]</font><br>Opis &lt;1&gt;"_s))
        << header.toStdString();
    const TTPM_MaszynyDB_Mdata& m = list.MDB;
    EXPECT_EQ(m.id, 1);
    // MDB.nazwa has two spaces before the bracket and namestr() one; the two forms are not
    // interchangeable in a comparison.
    EXPECT_EQ(m.nazwa, u"Prasa Ab  [ PR-1 ]"_s);
    EXPECT_EQ(list.namestr(), u"Prasa Ab [ PR-1 ]"_s);
    EXPECT_EQ((std::array{m.id_kkd, m.id_kkw, m.id_kkm, m.id_ppr, m.f1id}), (std::array{5, 6, 7, 8, 11}));
    EXPECT_EQ(m.f1c, u"Instrukcja"_s);
    EXPECT_FALSE(m.z2off);
    // z3off comes from tpm3off = 1. The similarly named z2 is a hazard column instead: it sets
    // za[2] and leaves z2off alone.
    EXPECT_TRUE(m.z3off);
    // za is indexed by the hazard's own number, so column z2 lands at index 2 and not at 1.
    EXPECT_TRUE(m.za[2]);
    EXPECT_FALSE(m.za[1]);

    // An empty list gives machine 0.
    search.setText(u"nic takiego"_s);
    // Typing has already reloaded the list, so no Get_Data is needed here. The group text must
    // empty as well, or it would still name the machines of the previous load.
    EXPECT_EQ(list.id(), 0);
    EXPECT_EQ(list.header_and_datac(), QString());
    EXPECT_EQ(list.MDB.id, 0);
    EXPECT_EQ(list.id_list_str, QString());
}

TEST_F(TpmMachineList, TheSymbolTitleShowsWholeBesideItsSortMarker)
{
    make();
    list.Get_Data(true, 0);
    const TKXDBGrid& g = *list.MView->dbgrid;
    const auto& header = static_cast<const XDBGridHeader&>(*g.horizontalHeader());
    const int c = g.findColumn(u"symbol"_s);
    ASSERT_GE(c, 0);
    const QString title = g.column(c).Title.Caption;
    EXPECT_EQ(title, u"Oznaczenie"_s);
    // The section is laid out at the origin with the column's real width, so titleRect gives the
    // room the text has in the grid as it stands.
    const QRect section(0, 0, header.sectionSize(c), header.sizeHint().height());
    // The marker has to be on this column; without it the width check below would say nothing
    // about the two fitting together.
    EXPECT_EQ(header.sortIndicatorSection(), c);
    EXPECT_LE(header.fontMetrics().horizontalAdvance(title), header.titleRect(section, c).width());
}

TEST_F(TpmMachineList, TerminalPresetsFillAndLockTheFilters)
{
    // create reads the presets, so the switches and the tm_f1 values are set before it runs.
    orvo_set->tpm_terminal_use = true;
    orvo_set->tpm_f123 = true;
    // A preset takes effect when the mode is not 0 and both the id and the name are given. Mode 2
    // locks the buttons only for such a preset: with id 0 or an empty name the filter stays off
    // and changeable.
    const struct {
        const char* name;
        quint8 mode;
        int id;
        QString text;
        bool set, enabled;
    } cases[] = {
        {"mode 1: set, changeable", 1, 51, u"Tłocznia"_s, true, true},
        {"mode 2: set and locked", 2, 51, u"Tłocznia"_s, true, false},
        {"mode 0: off", 0, 51, u"Tłocznia"_s, false, true},
        {"empty name", 2, 51, QString(), false, true},
        {"id 0", 2, 0, u"Tłocznia"_s, false, true},
    };
    for (const auto& c : cases) {
        orvo_set->tm_f1_mode = c.mode;
        orvo_set->tm_f1_id = c.id;
        orvo_set->tm_f1_name = c.text;
        // New controls for each case, since a filter locked by mode 2 would stay locked in the
        // next. The list is declared last and so is destroyed first.
        TMultiFiltr w, i, l;
        QWidget g;
        QLineEdit e;
        TTPM_MaszynyDB preset;
        preset.create(0, &g, &w, &i, &l, &e);
        EXPECT_EQ(w.filtr_on(), c.set) << c.name;
        EXPECT_EQ(w.Fbutton1->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(w.Fbutton2->isEnabled(), c.enabled) << c.name;
        // The tm_f1 values belong to the department filter; the index filter must not pick them
        // up.
        EXPECT_FALSE(i.filtr_on()) << c.name;
        if (c.set) {
            preset.Get_Data(true, 0);
            // Machines 1 and 3 are in department 51, and PR-1 comes before FR-3 in descending
            // symbol order.
            EXPECT_EQ(preset.id_list_str, u"1,3"_s) << c.name;
        }
    }
    // Without the switch the presets stay out.
    orvo_set->tpm_f123 = false;
    TTPM_MaszynyDB plain;
    TMultiFiltr w;
    // A caller with no index or line filter passes null for them.
    plain.create(0, &grid, &w, nullptr, nullptr, &search);
    EXPECT_FALSE(w.filtr_on());
    orvo_set->tpm_terminal_use = false;
}

TEST_F(TpmMachineList, GroupIsTheFirst500InListOrder)
{
    tr.start();
    // Ids 100 to 799 make 700 rows. The number in the symbol is padded to four digits, so that
    // text order and number order agree.
    q.setSql(u"insert into maszyny (id, tpm, symbol, nazwa) values (:id, 1, :symbol, 'M')"_s);
    for (int n = 100; n < 800; ++n) {
        q.setParam(0, n);
        q.setParam(1, u"S%1"_s.arg(n, 4, 10, QChar(u'0')));
        q.execute();
    }
    tr.commit();
    make();
    list.Get_Data(true, 0);
    // Symbol descending: S0799 first. The group is there before the list
    // has read its last row.
    EXPECT_TRUE(list.dataset().fetching());
    // Counting down from 799, the 500th machine is 799 - 499 = 300. The fixture's own symbols sort
    // after the S ones and stay outside the group.
    ASSERT_EQ(list.MDB.id_list_count, 500);
    EXPECT_EQ(list.MDB.id_list.first().id, 799);
    EXPECT_EQ(list.MDB.id_list.first().nazwa, u"M  [S0799]"_s);
    EXPECT_EQ(list.MDB.id_list.last().id, 300);
    EXPECT_TRUE(list.id_list_str.startsWith(u"799,798,797,"_s));
    EXPECT_TRUE(list.id_list_str.endsWith(u",301,300"_s));
    EXPECT_EQ(list.id_list_str.count(u','), 499);
    // The remaining rows arrive while the event loop runs, so the test waits here before counting
    // them: 700 added plus the three TPM machines make 703.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !list.dataset().fetching(); }, 60'000));
    EXPECT_EQ(list.dataset().rowCount(), 703);
    const auto group = [this] {
        QList<int> ids;
        for (const TTPM_MaszynyDB_idlist& m : list.MDB.id_list)
            ids << m.id;
        return ids;
    };
    EXPECT_EQ(group(), listed().mid(0, 500));

    // An order the user chose: the group follows it.
    list.MView->dbgrid->setOrderFields(u"id"_s);
    list.Get_Data(true, 0);
    // Machine 4 is missing between 3 and 100 because it is not a TPM machine.
    EXPECT_TRUE(list.id_list_str.startsWith(u"1,2,3,100,101,"_s)) << qPrintable(list.id_list_str.left(40));
    EXPECT_EQ(group(), listed().mid(0, 500));

    search.setText(u"PR-"_s);
    EXPECT_EQ(list.id_list_str, u"1"_s);
}

TEST_F(TpmMachineList, HazardsStandSideBySideFromX1)
{
    make();
    // The flags are set by hand with no load before, so the picture depends on MDB.za alone.
    list.MDB.za = {};
    list.MDB.za[2] = list.MDB.za[5] = true;
    QImage drawn;
    list.draw_safety_icon(drawn);

    // QImage equality compares size and format as well as pixels, so both must match what
    // draw_safety_icon makes.
    QImage expected(TTPM_MaszynyDB::hazardImageSize(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        // The inner block ends the painter before the image is compared.
        QPainter p(&expected);
        ORVOS_Res->DrawZagrozenieBmp(2, 1, 0, p);
        // The step is 84 pixels: the first picture starts at 1 and the second at 1 + 84 = 85,
        // whatever the hazard numbers between them.
        ORVOS_Res->DrawZagrozenieBmp(5, 85, 0, p);
    }
    EXPECT_EQ(drawn, expected);
    // Guards against an empty match: if nothing were drawn at all, both images would be plain
    // white and still equal. A third picture would start at 169, so x = 200 must stay white.
    EXPECT_NE(drawn.pixel(40, 40), QColor(Qt::white).rgb());
    EXPECT_EQ(drawn.pixel(200, 40), QColor(Qt::white).rgb());
}

TEST_F(TpmMachineList, StateChangeWritesStateAndCommentTogether)
{
    make();
    list.Get_Data(true, 1);
    ASSERT_EQ(list.id(), 1);

    // The current state again: nothing written.
    ChooseInDictionaryPicker(u"Praca"_s);
    EXPECT_FALSE(list.changeStatus());
    EXPECT_EQ(count(u"select count(*) from tpm_pm_cmt"_s), 0);
    // The fixture leaves tpmst null, so a null here shows that the machine row was not stamped
    // either.
    EXPECT_EQ(count(u"select count(*) from maszyny where tpmst is not null"_s), 0);

    ChooseInDictionaryPicker(u"Postój"_s);
    EXPECT_TRUE(list.changeStatus());
    EXPECT_EQ(rows(u"select tpms, tpmst is not null from maszyny where id = 1"_s),
              QStringList{u"422|true"_s});
    // pm_id 0 ties the comment to the machine and not to a filled card.
    EXPECT_EQ(rows(u"select mode, m_id, pm_id, k, ck, note from tpm_pm_cmt"_s),
              QStringList{u"2|1|0|0|0|Zmiana stanu na: Postój"_s});
    // The list shows the new state without the test loading it again, and still stands on the same
    // machine.
    EXPECT_EQ(list.id(), 1);
    EXPECT_EQ(list.dataset().field(u"stname"_s).asString(), u"Postój"_s);
}

TEST_F(TpmMachineList, RefusedOrStaleStateChangeWritesNothing)
{
    make();
    list.Get_Data(true, 1);
    MessageRecorder messages;

    // The comment refused: the state stays too.
    refuse(u"NO_CMT"_s, u"TPM_PM_CMT before insert"_s, u"1 = 1"_s, u"zablokowane"_s);
    ChooseInDictionaryPicker(u"Postój"_s);
    EXPECT_FALSE(list.changeStatus());
    // The state still being 421 shows that the refused comment takes the state change back with
    // it.
    EXPECT_EQ(count(u"select tpms from maszyny where id = 1"_s), 421);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Removed so that the second refusal can come only from the changed row.
    script(u"drop trigger NO_CMT;"_s);

    // Another workstation changed the machine after the list read it.
    script(u"update maszyny set tpms = 422 where id = 1;"_s);
    // Remont differs both from the 421 the list read and from the 422 now stored, so the refusal
    // cannot be the rule about choosing the current state.
    ChooseInDictionaryPicker(u"Remont"_s);
    EXPECT_FALSE(list.changeStatus());
    EXPECT_EQ(count(u"select tpms from maszyny where id = 1"_s), 422);
    EXPECT_EQ(count(u"select count(*) from tpm_pm_cmt"_s), 0);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].second.contains(u"innym stanowisku"_s))
        << messages.shown[1].second.toStdString();
}

} // namespace test_uTPM_MaszynyDB
