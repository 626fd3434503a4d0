// The schedule companion: the list's filter items and statement, its columns
// and calculated fields, the statistics, the year-graph cells, the task
// lists, the analysis views and the clone of an order.

#include "ColumnModelCheck.h"
#include "DateTimes.h"
#include "EventRows.h"
#include "FbDataSet.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "record/uORVOS_EVT.h"
#include "schedule/ScheduleListSql.h"
#include "schedule/uEV_Harmonogram_PP.h"
#include "startup/uORVOS_Res.h"
#include "util/uKVXL_ean.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QVariantMap>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

// Eight in the morning is the default hour; tests about limits within a day pass their own hour
// and minute.
QDateTime plannedAt(int y, int m, int d, int h = 8, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

// The rows are written straight into the tables and then read back through the companion, without
// the schedule window. Entries are on kObject unless a test says otherwise, and each helper
// returns the new id, by which the checks find the row again.
class ScheduleCompanion : public EventRows {
protected:
    // The images are made once for the suite. The column test compares the address of one of these
    // image lists.
    static void SetUpTestSuite() { CreateImageResources(); }

    void SetUp() override
    {
        EventRows::SetUp();
        // Grants the right to write the schedule for every test. A test on a missing right takes
        // it away itself, and the next test's SetUp grants it again.
        orvo_set->U.harmonogram_edit = true;
    }

    // Builds the statement from the map: {ID_EV, NAZWA} becomes "(ID_EV,NAZWA) values (:ID_EV,
    // :NAZWA)". The map keeps its keys sorted, and keys() and values() share that order, so every
    // value meets its own parameter. The table and column names go into the text as they are.
    int insert(const QString& table, const QVariantMap& columns)
    {
        const QStringList names = columns.keys();
        const int id = myFib->InsertReturningID(q,
                                                u"insert into "_s + table + u" ("_s + names.join(u',') +
                                                    u") values (:"_s + names.join(u", :"_s) + u")"_s,
                                                columns.values());
        EXPECT_GT(id, 0) << qPrintable(table);
        return id;
    }

    // A schedule entry: a planned order on the object unless `columns` say otherwise.
    int addEntry(const QVariantMap& columns = {})
    {
        QVariantMap c{{u"MODE"_s, 7},       {u"P_STATUS"_s, 0},         {u"P_PODMIOT"_s, 0},
                      {u"ID_M"_s, kObject}, {u"NAME"_s, u"Przegląd"_s}, {u"TIMEA"_s, plannedAt(2020, 3, 2)}};
        // The keys are put in capitals before they are merged. The map tells case apart, so
        // "timea" would otherwise become a second column beside the default TIMEA instead of
        // replacing it.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            c.insert(it.key().toUpper(), it.value());
        return insert(u"EV"_s, c);
    }

    // The list may be an order's id or just a number with no order behind it. The note is made
    // from the name, "uwagi a" for "a", so a test can see that a copy took the note along.
    int addTask(int list, const QString& name, int status = 0, int category = 0)
    {
        return insert(u"EV_DP"_s, {{u"ID_EV"_s, list},
                                   {u"NAZWA"_s, name},
                                   {u"STATUS"_s, status},
                                   {u"ID_W"_s, category},
                                   {u"UWAGI"_s, u"uwagi "_s + name}});
    }

    // The code is the first three letters of the text: "Tłocznia" gets "Tło", which later appears
    // in brackets in the department's subject.
    int addDict(int typ, const QString& text)
    {
        return insert(u"kp_dict"_s,
                      {{u"TYP"_s, typ}, {u"FRAZA"_s, text}, {u"KOD"_s, text.left(3)}, {u"KOLOR"_s, 0}});
    }

    // The schedule rows of `where`, read through the list's own statement.
    void readList(fb::DataSet& ds, const QString& where, const QVariantList& values = {})
    {
        // The dataset is closed first, as a test may read with it again. Values are bound by
        // position, so they must follow the order of the parameters in the condition.
        ds.close();
        ds.setSelectSql(schedule_list::ScheduleSelect() + where);
        for (int i = 0; i < values.size(); ++i)
            ds.setParam(i, values[i]);
        if (!readTr.active()) readTr.start();
        ds.open();
        // Going to the last row fetches them all; rowCount would otherwise cover just the rows
        // read so far.
        ds.last();
    }

    // Turns an id into the row number that calcfieldsAt expects, which is the physical row and not
    // the position in the list. An unknown id is reported as a failure and gives 0, so the test
    // runs on with a wrong row but is already marked as failed.
    int rowOf(const fb::DataSet& ds, int id)
    {
        for (int r = 0; r < ds.rowCount(); ++r)
            if (ds.value(r, ds.fieldIndex(u"ID"_s)).toInt() == id) return ds.physicalRow(r);
        ADD_FAILURE() << "no row " << id;
        return 0;
    }

    // The moment counted as now is a parameter, so that day counts can be tested on fixed dates.
    // Fields that do not depend on time can leave it out.
    QString calc(const fb::DataSet& ds, int id, const QString& field, TDateTime now = TDateTime::now())
    {
        return TEV_Harmonogram_PP::calcfieldsAt(ds, rowOf(ds, id), field, now).toString();
    }

    QList<int> ints(const QString& sql)
    {
        QList<int> r;
        for (const QString& s : rows(sql))
            r << s.toInt();
        return r;
    }

    // Shared by the reads of the tests and started when first needed. The filter tests roll it
    // back after each read, while readList leaves it open.
    fb::Transaction readTr{mainDb.get()};
};

TEST_F(ScheduleCompanion, TheListHasItsEighteenColumnsInOrder)
{
    TKVXC_DataObject m;
    HRPP.SetColumn(m);
    // Each line gives the field, its caption, its type, whether it is data or calculated, its
    // width and its option letters. The order is part of the check, since the columns are numbered
    // by it.
    ExpectColumns(m, {
                         {"id", u"id"_s, kfInteger, kfmData, 45, "S"},
                         {"m", u"M"_s, kfBool, kfmData, 30, ""},
                         {"mode", u""_s, kfInteger, kfmData, 32, ""},
                         {"sPrior", u"P"_s, kfString, kfmCALC, 22, ""},
                         {"timeA", u"Plan"_s, kfDate, kfmData, 70, "SP"},
                         {"sW", u"W"_s, kfString, kfmCALC, 27, "P"},
                         {"sZa", u"Za"_s, kfString, kfmCALC, 60, "P"},
                         {"timeB", u"Wykonano"_s, kfDate, kfmData, 70, "SP"},
                         {"p_cm", u"L"_s, kfBool, kfmData, 30, ""},
                         {"sStatus", u"Status"_s, kfString, kfmCALC, 90, "P"},
                         {"spodmiot", u"Podmiot zlecenia"_s, kfString, kfmCALC, 180, "PL"},
                         {"name", u"Zadanie"_s, kfString, kfmData, 200, "SLFPX"},
                         {"PP", u"PP"_s, kfBool, kfmData, 30, ""},
                         {"FP", u"FP"_s, kfBool, kfmData, 30, ""},
                         {"po", u"Odpowiedzialny"_s, kfString, kfmData, 200, "SLFPX"},
                         {"acMax", u"cMax"_s, kfInteger, kfmCALC, 100, "H"},
                         {"sCA", u"Analiza licznika"_s, kfString, kfmCALC, 200, ""},
                         {"hsusp", u"PCP"_s, kfFloat, kfmData, 50, "S"},
                     });
    // The marker is a check mark, the flags filled boxes, the kind an icon.
    EXPECT_EQ(m.F[2].BoolColumnMode, 0);
    // F counts from 1: F[2] is "m", F[3] "mode", F[9] "p_cm", F[13] "PP" and F[18] "hsusp". A
    // column put in before one of them shifts these numbers as well.
    EXPECT_EQ(m.F[9].BoolColumnMode, 1);
    EXPECT_EQ(m.F[13].BoolColumnMode, 1);
    EXPECT_EQ(m.F[3].Img, &ORVOS_Res->ImageList_evm);
    EXPECT_EQ(m.F[18].vFormat, u"##0.00"_s);
}

// Every filter item narrows the schedule to the rows it names.
class ScheduleFilters : public ScheduleCompanion {
protected:
    // Every entry differs from the defaults in what one or more filter items look at, so that an
    // item can single it out. The dictionary rows come first because their ids are written into
    // the object and the entries.
    void SetUp() override
    {
        ScheduleCompanion::SetUp();
        const QDateTime now = QDateTime::currentDateTime();
        dept = addDict(5, u"Tłocznia"_s);
        index = addDict(8, u"Prasy"_s);
        line = addDict(7, u"Linia A"_s);
        // Object 6 is the one with a class, a department, a line and an index. The entry "other"
        // is the one planned on it, so all the filters on the object's properties must lead to
        // that entry.
        script(
            u"INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ABC, ID_W, ID_LP) VALUES (6, 'Tokarka', 'TK-1', 3, "_s +
            QString::number(dept) + u", "_s + QString::number(line) + u");\n"_s +
            u"INSERT INTO MASZYNY_I (IDM, IDS) VALUES (6, "_s + QString::number(index) + u");"_s);
        // The overdue entry lies a minute back and the one ahead two minutes forward of the same
        // reading of the clock, which puts the limit of the overdue filter between them.
        overdue = addEntry({{u"timea"_s, now.addSecs(-60)}, {u"id_po"_s, 8}, {u"p_prior"_s, 2}});
        ahead = addEntry({{u"timea"_s, now.addSecs(120)}, {u"fz"_s, 1}, {u"p_prior"_s, 0}});
        running = addEntry({{u"p_status"_s, 1}});
        finished = addEntry({{u"p_status"_s, 2}});
        cancelled = addEntry({{u"p_status"_s, 3}});
        legal = addEntry({{u"mode"_s, 8}});
        // Where the subject is not an object, id_m is set to 0 to override the default; the entry
        // would otherwise pass the filter for kObject too.
        tool = addEntry({{u"mode"_s, 9}, {u"p_podmiot"_s, 4}, {u"id_m"_s, 0}});
        instrument = addEntry({{u"mode"_s, 10}, {u"p_podmiot"_s, 5}, {u"id_m"_s, 0}});
        other = addEntry({{u"id_m"_s, 6}});
        byDept = addEntry({{u"p_podmiot"_s, 2}, {u"p_idw"_s, dept}, {u"id_m"_s, 0}});
        byIndex = addEntry({{u"p_podmiot"_s, 1}, {u"p_idi"_s, index}, {u"id_m"_s, 0}});
        byLine = addEntry({{u"p_podmiot"_s, 6}, {u"p_idi"_s, line}, {u"id_m"_s, 0}});
        general = addEntry({{u"p_podmiot"_s, 3}, {u"id_m"_s, 0}});
        // Both entries have a counter, but one is finished: the counter item of the panel asks for
        // planned ones and must leave the second out.
        counted = addEntry({{u"p_cm"_s, 1}, {u"p_count"_s, 100}});
        countedDone = addEntry({{u"p_cm"_s, 1}, {u"p_status"_s, 2}});

        panel.resize(240, 900);
        fc = std::make_unique<TKVXC_Filtry>(&panel);
        HRPP.FiltrSet(*fc);
        fc->Fire();
        // The period is the current year when the panel opens: no limit for the table.
        fc->ob[1].rmd->SetState(5);
    }

    // Builds the list's statement from the present state of the panel and returns the ids as a
    // set, so the order of rows plays no part. The rollback at its end lets the next call read in
    // a new transaction, which then sees entries added in between.
    std::set<int> shown()
    {
        fb::DataSet ds(KVX->DB->BaseDataBase.get(), &readTr);
        schedule_list::SetScheduleListSql(ds, dv, *fc);
        if (!readTr.active()) readTr.start();
        ds.open();
        ds.last();
        std::set<int> ids;
        for (int r = 0; r < ds.rowCount(); ++r)
            ids.insert(ds.value(r, ds.fieldIndex(u"ID"_s)).toInt());
        readTr.rollback();
        return ids;
    }

    // Names all fifteen entries of SetUp. An entry added there has to be added here too, because
    // the expected sets are made by taking ids away from this one.
    std::set<int> all() const
    {
        return {overdue, ahead,  running, finished, cancelled, legal,   tool,       instrument,
                other,   byDept, byIndex, byLine,   general,   counted, countedDone};
    }

    // Takes the set by value and so can shorten it without touching the caller's.
    std::set<int> without(std::set<int> s, std::initializer_list<int> ids) const
    {
        for (int id : ids)
            s.erase(id);
        return s;
    }

    // Must stay declared before fc, which is built on it: members are destroyed in reverse order,
    // so the filters go before their panel.
    Panel panel;
    std::unique_ptr<TKVXC_Filtry> fc;
    // Carries the one-record mode, which two tests switch on; otherwise it stays at its defaults.
    TKVXC_DataView dv;
    int dept = 0, index = 0, line = 0;
    int overdue = 0, ahead = 0, running = 0, finished = 0, cancelled = 0, legal = 0, tool = 0, instrument = 0,
        other = 0, byDept = 0, byIndex = 0, byLine = 0, general = 0, counted = 0, countedDone = 0;
};

TEST_F(ScheduleFilters, ThePanelHasItsItemsAndOpensWithoutTheCancelled)
{
    const auto entries = [](QComboBox* c) {
        QStringList s;
        for (int i = 0; i < c->count(); ++i)
            s << c->itemText(i);
        return s;
    };
    // The positions matter as much as the texts: the other filter tests choose a status by its
    // index, 1 for planned up to 7 for all.
    EXPECT_EQ(
        entries(fc->ob[2].combo),
        (QStringList{u"Bez anulowanych"_s, u"Zaplanowane"_s, u"Przeterminowane"_s, u"W realizacji"_s,
                     u"Zaplanowane i w realizacji"_s, u"Zakończone"_s, u"Anulowane"_s, u"Wszystkie"_s}));
    EXPECT_EQ(entries(fc->ob[4].combo),
              (QStringList{u"Wszystkie priorytety"_s, u"Niski"_s, u"Średni"_s, u"Wysoki"_s}));
    EXPECT_EQ(entries(fc->ob[14].combo).size(), 5);
    EXPECT_EQ(fc->ob[3].cb->text(), u"Pokaź przeglądy narzędzi i opomiarowania"_s);
    EXPECT_TRUE(fc->cfg[2].combo_save);
    EXPECT_FALSE(fc->cfg[4].combo_save);
    EXPECT_TRUE(fc->cfg[14].combo_save);
    EXPECT_TRUE(fc->cfg[10].FF_use);
    EXPECT_EQ(fc->cfg[5].mf_button_width, 55);
    EXPECT_EQ(fc->cfg[9].caption, u"Filtry dla podmiotu OBIEKT"_s);

    // Kinds 7 and 8 that are not cancelled; item 3 adds the tool and instrument checks.
    EXPECT_EQ(shown(), without(all(), {cancelled, tool, instrument}));
    // Ticking item 3 adds kinds 9 and 10, while the cancelled entry stays hidden by the status
    // filter.
    fc->ob[3].cb->setChecked(true);
    EXPECT_EQ(shown(), without(all(), {cancelled}));
}

TEST_F(ScheduleFilters, EachItemKeepsTheRowsItNames)
{
    // What the list shows with status "all" and item 3 off: kinds 7 and 8, the cancelled one
    // included. The expected sets are cut from it or name the single entries that remain.
    const std::set<int> base = without(all(), {tool, instrument});
    const struct {
        const char* what;
        std::function<void()> set;
        std::set<int> expected;
    } cases[] = {
        {"status: planned", [this] { fc->ob[2].combo->setCurrentIndex(1); },
         without(base, {running, finished, cancelled, countedDone})},
        // Planned and already due: a minute ago is, two minutes ahead is not.
        {"status: overdue", [this] { fc->ob[2].combo->setCurrentIndex(2); },
         without(base, {ahead, running, finished, cancelled, countedDone})},
        {"status: in progress", [this] { fc->ob[2].combo->setCurrentIndex(3); }, {running}},
        {"status: planned or in progress", [this] { fc->ob[2].combo->setCurrentIndex(4); },
         without(base, {finished, cancelled, countedDone})},
        {"status: finished", [this] { fc->ob[2].combo->setCurrentIndex(5); }, {finished, countedDone}},
        {"status: cancelled", [this] { fc->ob[2].combo->setCurrentIndex(6); }, {cancelled}},
        {"status: all", [this] { fc->ob[2].combo->setCurrentIndex(7); }, base},
        {"priority: low", [this] { fc->ob[4].combo->setCurrentIndex(1); }, {ahead}},
        {"priority: high", [this] { fc->ob[4].combo->setCurrentIndex(3); }, {overdue}},
        {"employee", [this] { fc->ob[5].mf->set_filtr(u"Lis Jan"_s, 8); }, {overdue}},
        {"external firm", [this] { fc->ob[6].cb->setChecked(true); }, {ahead}},
        {"formal-legal only", [this] { fc->ob[7].cb->setChecked(true); }, {legal}},
        {"object", [this] { fc->ob[10].mf->set_filtr(u"Tokarka"_s, 6); }, {other}},
        {"object's department", [this] { fc->ob[11].mf->set_filtr(u"Tłocznia"_s, dept); }, {other}},
        {"object's index", [this] { fc->ob[12].mf->set_filtr(u"Prasy"_s, index); }, {other}},
        {"object's line", [this] { fc->ob[13].mf->set_filtr(u"Linia A"_s, line); }, {other}},
        {"object's class C", [this] { fc->ob[14].combo->setCurrentIndex(3); }, {other}},
        {"subject department", [this] { fc->ob[16].mf->set_filtr(u"Tłocznia"_s, dept); }, {byDept}},
        {"subject index", [this] { fc->ob[17].mf->set_filtr(u"Prasy"_s, index); }, {byIndex}},
        {"subject line", [this] { fc->ob[18].mf->set_filtr(u"Linia A"_s, line); }, {byLine}},
        {"general orders", [this] { fc->ob[19].cb->setChecked(true); }, {general}},
        {"planned with a counter", [this] { fc->ob[20].cb->setChecked(true); }, {counted}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with every status allowed, so that the item under test is the only
        // thing that narrows the list. The status cases then set the same combo to their own
        // index.
        fc->ob[2].combo->setCurrentIndex(7);
        c.set();
        // The priority combo stands one above the stored value: index 1 finds p_prior 0 and index
        // 3 finds 2. Entries added without a priority are not among the low ones. The class combo
        // has index 3 for the stored class 3.
        EXPECT_EQ(shown(), c.expected);
        // Back to the panel's opening state, no limit on the period.
        fc->change_lock = true;
        // These three loops must cover every item a case can set; one left out would go on
        // narrowing the cases after it. The period is not reset, because no case touches it.
        for (int nr : {2, 4, 14})
            fc->ob[size_t(nr)].combo->setCurrentIndex(0);
        for (int nr : {3, 6, 7, 19, 20})
            fc->ob[size_t(nr)].cb->setChecked(false);
        for (int nr : {5, 10, 11, 12, 13, 16, 17, 18})
            fc->ob[size_t(nr)].mf->reset_filtr();
        fc->change_lock = false;
    }
}

namespace {

// The list's statement as it was when the subject's index and department
// had lookups of their own besides gindex and wydzial.
QString withOwnSubjectLookups(QString sql)
{
    // The replacements look for the statement's exact text, blanks and line ends included. When
    // those lines of the list's statement are reworded, the texts here have to follow, or nothing
    // is replaced.
    sql.replace(u"S.fraza as p_index,"_s, u"PI.fraza as p_index,"_s)
        .replace(u"SW.fraza ||' [ '||  SW.kod ||' ]'as p_wydzial,"_s,
                 u"PW.fraza ||' [ '||  PW.kod ||' ]'as p_wydzial,"_s)
        .replace(u"left join kp_dict SW on SW.id = h.p_idw\n"_s,
                 u"left join kp_dict SW on SW.id = h.p_idw\n"
                 u"left join kp_dict PI on PI.id = h.p_idi \n"
                 u"left join kp_dict PW on PW.id = h.p_idw \n"_s);
    return sql;
}

} // namespace

TEST_F(ScheduleFilters, TheListReadsWhatItsStatementWithOwnSubjectLookupsRead)
{
    // Most entries share one moment (ties in the order); the subjects' entries are set.
    const auto read = [&](const QString& sql, const QVariantHash& params) {
        // Runs one statement and returns every field of every row in the order read. The order
        // counts in the comparison, also among entries that share the same moment.
        fb::DataSet ds(KVX->DB->BaseDataBase.get(), &readTr);
        ds.setSelectSql(sql);
        // Parameters are bound by name through the lower-case form, so both statements can take
        // the same set of values whatever case their names are written in.
        for (const QString& name : ds.paramNames())
            ds.setParam(name, params.value(name.toLower()));
        if (!readTr.active()) readTr.start();
        ds.open();
        ds.last();
        QList<QVariantList> rows;
        for (int r = 0; r < ds.rowCount(); ++r) {
            QVariantList& row = rows.emplace_back();
            for (int c = 0; c < ds.fieldCount(); ++c)
                row << ds.value(r, c);
        }
        readTr.rollback();
        return rows;
    };
    // The subject filters are here because they work on the very lookups that differ between the
    // two statements.
    const std::pair<const char*, std::function<void()>> settings[] = {
        {"every entry", [] {}},
        {"subject department", [this] { fc->ob[16].mf->set_filtr(u"Tłocznia"_s, dept); }},
        {"subject index", [this] { fc->ob[17].mf->set_filtr(u"Prasy"_s, index); }},
        {"subject line", [this] { fc->ob[18].mf->set_filtr(u"Linia A"_s, line); }},
        {"one record", [this] {
             // This setting has to stay last: the loop resets the three filters after each pass
             // but does not switch the one-record mode off again.
             dv.id_1r_mode = true;
             dv.id_1r = byDept;
         }}};
    // All statuses and the tool and instrument checks are let in, so the comparison covers each
    // kind of subject the entries have.
    fc->ob[2].combo->setCurrentIndex(7);
    fc->ob[3].cb->setChecked(true);
    for (const auto& [what, set] : settings) {
        SCOPED_TRACE(what);
        set();
        const register_list::ListStatement s = schedule_list::ScheduleStatement(dv, *fc, u"H.timeA desc"_s);
        const QList<QVariantList> rows = read(s.sql(), s.params());
        // Two empty results would be equal and prove nothing, so there must be rows before the
        // comparison counts.
        EXPECT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows, read(withOwnSubjectLookups(s.sql()), s.params()));
        for (int nr : {16, 17, 18})
            fc->ob[size_t(nr)].mf->reset_filtr();
    }
}

TEST_F(ScheduleFilters, ThePeriodAndTheOneRecordModeNarrowTheList)
{
    // The same day a year ago, outside the current year whatever the date of the run.
    const int lastYear = addEntry({{u"timea"_s, QDateTime(QDate::currentDate().addYears(-1), QTime(8, 0))}});
    fc->ob[2].combo->setCurrentIndex(7);
    // The menu's choice of a period puts the limit back, here the current year.
    fc->ob[1].rmd->range_disable = false;
    fc->ob[1].rmd->SetState(2);
    // State 2 hides last year's entry and keeps the one of a minute ago; state 5 lifts the limit
    // again and brings the first back.
    EXPECT_EQ(shown().count(lastYear), 0u);
    EXPECT_EQ(shown().count(overdue), 1u);
    fc->ob[1].rmd->SetState(5);
    EXPECT_EQ(shown().count(lastYear), 1u);
    // A found entry is shown alone, whatever the filters say.
    dv.id_1r_mode = true;
    // The tool check suits this: item 3 is off, so the panel's filters would hide it. It appears
    // because the one-record mode sets them aside.
    dv.id_1r = tool;
    EXPECT_EQ(shown(), std::set<int>{tool});
}

TEST_F(ScheduleCompanion, TheCalculatedFieldsNameSubjectStatusPriorityAndCounter)
{
    // The object's reading of 1250 is what the thresholds below are measured against; the tool and
    // the instrument give the subject texts their symbol and name.
    script(u"UPDATE MASZYNY SET COUNTER = 1250 WHERE ID = 5;\n"
           u"INSERT INTO TOOLS (ID, NAZWA, SYMBOL) VALUES (3, 'Klucz', 'K-3');\n"
           u"INSERT INTO PP_KARTA (ID, NAZWA, SYMBOL) VALUES (4, 'Suwmiarka', 'S-4');"_s);
    const int dept = addDict(5, u"Tłocznia"_s);
    const int index = addDict(8, u"Prasy"_s);
    const int onObject = addEntry({{u"p_prior"_s, 1}});
    const int byIndex = addEntry({{u"p_podmiot"_s, 1}, {u"p_idi"_s, index}, {u"p_prior"_s, 2}});
    const int byDept = addEntry({{u"p_podmiot"_s, 2}, {u"p_idw"_s, dept}});
    const int general = addEntry({{u"p_podmiot"_s, 3}, {u"p_status"_s, 1}});
    const int tool = addEntry({{u"mode"_s, 9}, {u"p_podmiot"_s, 4}, {u"id_t"_s, 3}, {u"p_prior"_s, 1}});
    const int instrument = addEntry({{u"mode"_s, 10}, {u"p_podmiot"_s, 5}, {u"id_op"_s, 4}});
    // The line and the index are both kept in p_idi. The same dictionary row serves for both here,
    // so just the prefix, GRUPA or LINIA, can tell them apart, and that comes from p_podmiot.
    const int byLine = addEntry({{u"p_podmiot"_s, 6}, {u"p_idi"_s, index}});
    // Counter thresholds: passed, reached, passed but no longer planned.
    const int passed = addEntry({{u"p_cm"_s, 1}, {u"p_count"_s, 1000}});
    const int reached = addEntry({{u"p_cm"_s, 1}, {u"p_count"_s, 1250}});
    const int passedDone = addEntry({{u"p_cm"_s, 1}, {u"p_count"_s, 1000}, {u"p_status"_s, 2}});

    fb::DataSet ds(KVX->DB->BaseDataBase.get(), &readTr);
    readList(ds, u"where H.id > 0"_s);
    // Priorities 0, 1 and 2 read N, S and W, and an entry without one reads N. The tool has
    // priority 1 and still shows nothing, because kinds 9 and 10 leave this column empty.
    const struct {
        int id;
        QString subject, priority, status;
    } rows[] = {
        {onObject, u"Prasa [ PR-1 ]"_s, u"S"_s, evtools->PMStateStr(0)},
        {byIndex, u"GRUPA: Prasy"_s, u"W"_s, evtools->PMStateStr(0)},
        {byDept, u"WYDZIAŁ: Tłocznia [ Tło ]"_s, u"N"_s, evtools->PMStateStr(0)},
        {general, u"OGÓLNE"_s, u"N"_s, evtools->PMStateStr(1)},
        {tool, u"NARZĘDZIA: [K-3]  Klucz"_s, QString(), evtools->PMStateStr(0)},
        {instrument, u"OPOMIAROWANIE: [S-4]  Suwmiarka"_s, QString(), evtools->PMStateStr(0)},
        {byLine, u"LINIA: Prasy"_s, u"N"_s, evtools->PMStateStr(0)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(calc(ds, r.id, u"spodmiot"_s), r.subject);
        EXPECT_EQ(calc(ds, r.id, u"sPrior"_s), r.priority);
        EXPECT_EQ(calc(ds, r.id, u"sStatus"_s), r.status);
    }
    // The flag needs a planned entry and a reading above its threshold: 1250 is over 1000, but
    // 1250 against 1250 is not enough, and the finished entry is left out although it is passed.
    EXPECT_EQ(calc(ds, passed, u"acMax"_s), u"1"_s);
    // The field's name is written in a different case here than in the checks around it; the
    // lookup has to accept both.
    EXPECT_EQ(calc(ds, reached, u"aCmax"_s), u"0"_s);
    EXPECT_EQ(calc(ds, passedDone, u"acMax"_s), u"0"_s);
    EXPECT_EQ(calc(ds, onObject, u"acMax"_s), u"0"_s);
    // "# ##0" keeps its own blank before a number under a thousand.
    EXPECT_EQ(calc(ds, passed, u"sCA"_s), u"set:1 000 / act:1 250   [  250 ]"_s);
    // The brackets hold the reading less the threshold: 1250 - 1000 gives 250 for the passed entry
    // and 1250 - 1250 gives 0 here. An entry without a counter has an empty text.
    EXPECT_EQ(calc(ds, reached, u"sCA"_s), u"set:1 250 / act:1 250   [  0 ]"_s);
    EXPECT_EQ(calc(ds, onObject, u"sCA"_s), QString());
}

TEST_F(ScheduleCompanion, DaysAndWeekFollowTheCalendarAcrossTheYearsEnd)
{
    // The dates sit where the calendar year and the year of the weeks part. Under ISO 8601, 31
    // December 2026 and 1 January 2027 are both in week 53, week 1 of 2027 begins on Monday 4
    // January, and 30 December 2024 already belongs to week 1 of 2025.
    const int lastDay = addEntry({{u"timea"_s, plannedAt(2026, 12, 31, 23)}});
    const int newYear = addEntry({{u"timea"_s, plannedAt(2027, 1, 1)}});
    const int firstMonday = addEntry({{u"timea"_s, plannedAt(2027, 1, 4)}});
    const int earlyWeek = addEntry({{u"timea"_s, plannedAt(2024, 12, 30)}});
    const int finished = addEntry({{u"timea"_s, plannedAt(2027, 1, 1)}, {u"p_status"_s, 2}});
    fb::DataSet ds(KVX->DB->BaseDataBase.get(), &readTr);
    readList(ds, u"where H.id > 0"_s);

    // Days are counted by date and not by hours passed. From 23:00 on 31 December to 00:30 the
    // next day is an hour and a half, but it reads "- 1 dni"; noon and 23:00 of one day read
    // "dzisiaj".
    const struct {
        int id;
        QDateTime now;
        QString days, week;
    } cases[] = {
        {lastDay, plannedAt(2026, 12, 31, 12), u"dzisiaj"_s, u"53"_s},
        {newYear, plannedAt(2026, 12, 31, 12), u"+ 1 dni"_s, u"53"_s},
        {lastDay, plannedAt(2027, 1, 1, 0, 30), u"- 1 dni"_s, u"53"_s},
        {firstMonday, plannedAt(2026, 12, 31, 12), u"+ 4 dni"_s, u"1"_s},
        {earlyWeek, plannedAt(2025, 1, 2, 9), u"- 3 dni"_s, u"1"_s},
        // Only a planned entry counts its days and shows its week.
        {finished, plannedAt(2026, 12, 31, 12), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.id));
        EXPECT_EQ(calc(ds, c.id, u"sZa"_s, tdt(c.now)), c.days);
        EXPECT_EQ(calc(ds, c.id, u"sW"_s, tdt(c.now)), c.week);
    }
}

TEST_F(ScheduleCompanion, TheStatisticsCountEachReloadAfresh)
{
    // Nine entries: five of kind 7, three of kind 8 and one of kind 9, which enters the total
    // alone. The 9 hours of the order in progress must not be added, so the planned time is 1.5 +
    // 2.25 = 3.75.
    addEntry({{u"hsusp"_s, 1.5}});
    addEntry({{u"hsusp"_s, 2.25}});
    addEntry({{u"p_status"_s, 1}, {u"hsusp"_s, 9}});
    addEntry({{u"p_status"_s, 2}});
    addEntry({{u"p_status"_s, 3}});
    // A formal entry counts as finished by its ok flag: this one has the status planned and still
    // makes up the single finished one of the three.
    addEntry({{u"mode"_s, 8}, {u"ok"_s, 1}});
    addEntry({{u"mode"_s, 8}});
    addEntry({{u"mode"_s, 8}});
    addEntry({{u"mode"_s, 9}});
    fb::DataSet ds(KVX->DB->BaseDataBase.get(), &readTr);
    readList(ds, u"where H.id > 0"_s);

    TEV_Harmonogram_PP pp;
    // The counters live in pp and grow with each row, so they are reset before every pass. Without
    // the reset the second pass would report 18 entries instead of 9.
    const auto count = [&] {
        pp.cstatreset();
        for (ds.first(); !ds.eof(); ds.next())
            pp.cStatCount(ds);
        return pp.cstatashtml();
    };
    const QString first = count();
    EXPECT_EQ(count(), first);
    const QString I = u"<ind=\"190\">"_s;
    EXPECT_EQ(first, u"Zadania"_s + I + u"9<br>Przeglądy"_s + I + u"5<br>- zaplanowane"_s + I +
                         u"2<br>- w realizacji"_s + I + u"1<br>- zakończone"_s + I + u"1<br>- anulowane"_s +
                         I + u"1<br>- przewidywany czas pracy (PCP)"_s + I +
                         u"3.75h<br><br>Czynności formalno prawne"_s + I + u"3<br>- zaplanowane"_s + I +
                         u"2<br>- zakonczone"_s + I + u"1<br>"_s);
}

TEST_F(ScheduleCompanion, ThePlannedHoursAddUpInFullPrecision)
{
    // 1234567.89 + 0.01 must come out as 1234567.90. The sum has nine significant digits, more
    // than a single-precision number can hold, and the two decimals must be printed in full.
    addEntry({{u"hsusp"_s, 1234567.89}});
    addEntry({{u"hsusp"_s, 0.01}});
    fb::DataSet ds(KVX->DB->BaseDataBase.get(), &readTr);
    readList(ds, u"where H.id > 0"_s);
    TEV_Harmonogram_PP pp;
    pp.cstatreset();
    for (ds.first(); !ds.eof(); ds.next())
        pp.cStatCount(ds);
    EXPECT_TRUE(pp.cstatashtml().contains(u"1234567.90h"_s)) << pp.cstatashtml().toStdString();
}

TEST_F(ScheduleCompanion, AYearGraphCellCountsTheObjectsMonthAndFollowsAMovedDate)
{
    // Four entries, of which two belong in the cell for March 2024: the others are on another
    // object or in another year.
    const int open = addEntry({{u"timea"_s, plannedAt(2024, 3, 5)}});
    addEntry({{u"mode"_s, 8}, {u"p_status"_s, 2}, {u"timea"_s, plannedAt(2024, 3, 20)}});
    addEntry({{u"timea"_s, plannedAt(2024, 3, 7)}, {u"id_m"_s, 6}}); // another object
    addEntry({{u"timea"_s, plannedAt(2025, 3, 5)}});                 // another year
    TEV_Harmonogram_PP pp;
    // Each pair of image and number counts one group of entries: image 1 is the planned order,
    // image 2 the finished formal entry. A month without entries gives an empty text, without even
    // the leading tags.
    EXPECT_EQ(pp.ygraf_get_mc(2024, 3, kObject),
              u"<b></b><img src=\"idx:1\"> 1<br><img src=\"idx:2\"> 1<br>"_s);
    EXPECT_EQ(pp.ygraf_get_mc(2024, 4, kObject), QString());

    // The date is changed behind the back of pp, and the same pp is asked again. The cells must
    // therefore be read from the database on each call and not remembered.
    script(u"UPDATE EV SET TIMEA = '2024-04-02 08:00:00' WHERE ID = "_s + QString::number(open) + u";"_s);
    EXPECT_EQ(pp.ygraf_get_mc(2024, 3, kObject), u"<b></b><img src=\"idx:2\"> 1<br>"_s);
    EXPECT_EQ(pp.ygraf_get_mc(2024, 4, kObject), u"<b></b><img src=\"idx:1\"> 1<br>"_s);

    addEntry({{u"mode"_s, 8}, {u"timea"_s, plannedAt(2024, 4, 9)}});
    addEntry({{u"p_status"_s, 1}, {u"timea"_s, plannedAt(2024, 4, 10)}});
    // April now has all three open groups: image 1 for the planned order, 0 for the planned formal
    // entry and 3 for the order in progress, in this fixed sequence.
    EXPECT_EQ(pp.ygraf_get_mc(2024, 4, kObject),
              u"<b></b><img src=\"idx:1\"> 1<br><img src=\"idx:0\"> 1<br><img src=\"idx:3\"> 1<br>"_s);
}

// The task list of an order on a panel, as the schedule and the editor show it.
class ScheduleTasks : public ScheduleCompanion {
protected:
    void SetUp() override
    {
        ScheduleCompanion::SetUp();
        panel.resize(800, 300);
        list = std::make_unique<TKVXC_DataViewSimple>();
        // Builds the list's view on the panel once; the tests then fill it through
        // view_cp_getData, as often as they need.
        pp.view_cp_create(*list, model, &panel);
    }

    // Gives "name:status" in the order of the list, with the status as the text of the calculated
    // field. It shows what the user sees, whereas statuses reads what is stored.
    QStringList shownTasks()
    {
        QStringList r;
        fb::DataSet& ds = *list->DSA->FDS;
        for (int i = 0; i < ds.rowCount(); ++i)
            r << ds.value(i, ds.fieldIndex(u"NAZWA"_s)).toString() + u':' +
                     ds.value(i, ds.fieldIndex(u"sStatus"_s)).toString();
        return r;
    }

    // Sorted by id, so the numbers follow the order in which the test added the items, whatever
    // the list on screen sorts by.
    QList<int> statuses(int list)
    {
        return ints(u"select status from ev_dp where id_ev = "_s + QString::number(list) + u" order by id"_s);
    }

    // Keeps state between calls: id_coev, the list on display, cp_temp_id, the number of the
    // temporary list, and cp_DSA_ref, the list last loaded. Tests that use the menu or the
    // temporary list set the first two themselves.
    TEV_Harmonogram_PP pp;
    Panel panel;
    std::unique_ptr<TKVXC_DataViewSimple> list; // made once the fixture's database is the main one
    TKVXC_DataObject model;
};

TEST_F(ScheduleTasks, TheListShowsAnOrdersItemsByNameAndCategory)
{
    const int order = addEntry();
    const int electric = addDict(16, u"Elektryka"_s);
    addTask(order, u"wymiana filtra"_s, 1);
    addTask(order, u"Smarowanie"_s, 0, electric);
    addTask(order, u"kontrola"_s, 2);
    // An item under a number that is not this order's, to show that foreign items stay out.
    addTask(order + 1000, u"obce"_s);
    pp.view_cp_getData(*list, model, order, 0, false);
    // The order of names ignores case: "Smarowanie" stands between "kontrola" and "wymiana
    // filtra", where a plain comparison of characters would put the capital first.
    EXPECT_EQ(shownTasks(), (QStringList{u"kontrola:Anulowane"_s, u"Smarowanie:Zaplanowane"_s,
                                         u"wymiana filtra:Zrealizowane"_s}));
    // A category other than 0 narrows the list to its items; 0 in the call before meant all of
    // them.
    pp.view_cp_getData(*list, model, order, electric, false);
    EXPECT_EQ(shownTasks(), QStringList{u"Smarowanie:Zaplanowane"_s});
    EXPECT_EQ(pp.cp_DSA_ref, list->DSA.get());
}

TEST_F(ScheduleTasks, FinishingAllMarksEveryItemOfThatListDone)
{
    const int order = addEntry();
    const int other = addEntry();
    addTask(order, u"a"_s, 0);
    addTask(order, u"b"_s, 2);
    addTask(order, u"c"_s, 1);
    addTask(other, u"d"_s, 0);
    // Every item becomes 1, the cancelled one included, and the other order's list is left alone.
    pp.cp_all_end(order);
    EXPECT_EQ(statuses(order), (QList<int>{1, 1, 1}));
    EXPECT_EQ(statuses(other), QList<int>{0});
}

TEST_F(ScheduleTasks, TheStatusMenuSetsTheItemOrFinishesTheListOnDisplay)
{
    const int order = addEntry();
    const int a = addTask(order, u"a"_s);
    const int b = addTask(order, u"b"_s);
    pp.id_coev = order;
    pp.view_cp_getData(*list, model, order, 0, false);
    // The menu acts on the current row, so the second item is made current before it opens; the
    // first must then stay planned.
    ASSERT_TRUE(list->DSA->LocateId(1, b));

    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        ExpectWholeTexts(*menu);
        EXPECT_EQ(MenuCaptions(menu),
                  (QStringList{u"Zaplanowane"_s, u"Zrealizowane"_s, u"Anulowane"_s, u"Zakończ wszystkie"_s}));
        ClickMenuItem(menu, u"Anulowane"_s);
    });
    pp.cp_status_popup(*list, model, order);
    // Ordered by id, the first number belongs to "a" and the second to "b", which alone took
    // status 2.
    EXPECT_EQ(statuses(order), (QList<int>{0, 2}));
    EXPECT_EQ(list->DSA->ID(1), b); // the item stays current
    EXPECT_EQ(shownTasks(), (QStringList{u"a:Zaplanowane"_s, u"b:Anulowane"_s}));

    ModalDriver::whenModal<QMenu>([](QMenu* menu) { ClickMenuItem(menu, u"Zakończ wszystkie"_s); });
    pp.cp_status_popup(*list, model, order);
    // Finishing the list overrides the cancellation made a moment ago, and the current row is
    // still "b" after the reload.
    EXPECT_EQ(statuses(order), (QList<int>{1, 1}));
    EXPECT_EQ(list->DSA->ID(1), b);
    EXPECT_TRUE(list->DSA->LocateId(1, a));
}

TEST_F(ScheduleTasks, AStatusOrFinishTheDatabaseRefusesIsToldAndTheListShowsWhatIsStored)
{
    const int order = addEntry();
    addTask(order, u"a"_s);
    const int b = addTask(order, u"b"_s);
    // The trigger refuses every update of EV_DP, so the items have to be added before it is
    // created and nothing can change them afterwards.
    script(u"create exception e_dp 'lista zadań zablokowana';\nset term ^;\n"
           u"create trigger dp_odmowa for ev_dp before update as\n"
           u"begin exception e_dp; end^\nset term ;^"_s);
    pp.id_coev = order;
    pp.view_cp_getData(*list, model, order, 0, false);
    ASSERT_TRUE(list->DSA->LocateId(1, b));
    for (const QString& choice : {u"Anulowane"_s, u"Zakończ wszystkie"_s}) {
        SCOPED_TRACE(qPrintable(choice));
        ModalDriver::whenModal<QMenu>([&](QMenu* menu) { ClickMenuItem(menu, choice); });
        // A fresh recorder in each pass, so that exactly one message is expected for either
        // choice.
        MessageRecorder shown;
        pp.cp_status_popup(*list, model, order);
        ASSERT_EQ(shown.shown.size(), 1u);
        EXPECT_TRUE(shown.shown[0].second.startsWith(u"Wpis nie został zapisany:"_s));
        EXPECT_TRUE(shown.shown[0].second.contains(u"lista zadań zablokowana"_s));
        // Both sides are checked: the stored statuses are unchanged, and the list does not show a
        // status that was not stored.
        EXPECT_EQ(statuses(order), (QList<int>{0, 0}));
        EXPECT_EQ(shownTasks(), (QStringList{u"a:Zaplanowane"_s, u"b:Zaplanowane"_s}));
    }
    // Called directly, the function hands the refusal back to its caller: the optional it returns
    // holds a value when the update failed.
    EXPECT_TRUE(pp.cp_all_end(order).has_value());
}

TEST_F(ScheduleTasks, ANewOrdersTemporaryListIsCopiedPlannedFinishedAndMoved)
{
    const int source = addEntry();
    addTask(source, u"a"_s, 1);
    addTask(source, u"b"_s, 2);
    // Set by hand instead of being drawn for a new order. The load, the rename and the removal all
    // go by this number, and the checks look for it in ID_EV.
    pp.cp_temp_id = 1100500;
    fb::Transaction tr2(KVX->DB->BaseDataBase.get());
    fb::Query q2(KVX->DB->BaseDataBase.get(), &tr2);
    // Copies the items with their notes but sets each to planned: the source's 1 and 2 become 0
    // and 0, and the source keeps its own.
    pp.cp_temp_load(q, q2, source);
    EXPECT_EQ(
        rows(u"select nazwa || ':' || status || ':' || uwagi from ev_dp where id_ev = 1100500 order by id"_s),
        (QStringList{u"a:0:uwagi a"_s, u"b:0:uwagi b"_s}));
    EXPECT_EQ(statuses(source), (QList<int>{1, 2}));

    // "Zakończ wszystkie" in the editor of the new order.
    pp.id_coev = int(pp.cp_temp_id);
    pp.view_cp_getData(*list, model, pp.id_coev, 0, false);
    pp.cp_all_menuend(*list, model, 0);
    EXPECT_EQ(statuses(1100500), (QList<int>{1, 1}));
    EXPECT_EQ(shownTasks(), (QStringList{u"a:Zrealizowane"_s, u"b:Zrealizowane"_s}));

    const int saved = addEntry();
    // Moves the rows to the saved order by changing their number. Status and count stay, and
    // nothing remains under the temporary number.
    pp.cp_temp_rename(q, saved);
    EXPECT_EQ(statuses(saved), (QList<int>{1, 1}));
    EXPECT_TRUE(statuses(1100500).isEmpty());

    // An item added under the same number after the move. The removal must take this one and leave
    // the two that now belong to the saved order.
    addTask(1100500, u"porzucone"_s);
    pp.cp_temp_remove(q);
    EXPECT_TRUE(statuses(1100500).isEmpty());
    EXPECT_EQ(statuses(saved).size(), 2);
}

TEST_F(ScheduleCompanion, TheAnalysisViewsShowOpenOrdersAndStopsToCome)
{
    const QDateTime now = QDateTime::currentDateTime();
    const int open = addEntry({{u"timea"_s, plannedAt(2026, 5, 10)}, {u"id_po"_s, 8}});
    addEntry({{u"p_status"_s, 2}});
    addEntry({{u"mode"_s, 8}});
    // The window is a week either side of 10 May 08:00, to the hour: 17 May 07:00 is still inside,
    // 17 May 09:00 is past its end and 3 May 07:00 comes before its start.
    const int near = addEntry({{u"id_m"_s, 6}, {u"timea"_s, plannedAt(2026, 5, 17, 7)}});
    addEntry({{u"id_m"_s, 6}, {u"timea"_s, plannedAt(2026, 5, 17, 9)}}); // past the week
    addEntry({{u"id_m"_s, 6}, {u"timea"_s, plannedAt(2026, 5, 3, 7)}});  // before it
    const int stop = insert(u"EV_PLANP"_s, {{u"ID_M"_s, kObject},
                                            {u"ODD"_s, now.addDays(3)},
                                            {u"DOD"_s, now.addDays(4)},
                                            {u"OPIS"_s, u"Przerwa"_s}});
    // A stop that is already over, which the view of stops to come must leave out.
    insert(u"EV_PLANP"_s, {{u"ID_M"_s, kObject}, {u"ODD"_s, now.addDays(-3)}, {u"DOD"_s, now.addDays(-2)}});

    Panel panel;
    TEV_Harmonogram_PP pp;
    const auto ids = [](TKVXC_DataViewSimple& v) {
        QList<int> r;
        fb::DataSet& ds = *v.DSA->FDS;
        for (int i = 0; i < ds.rowCount(); ++i)
            r << ds.value(i, ds.fieldIndex(u"ID"_s)).toInt();
        return r;
    };
    TKVXC_DataViewSimple har, zz, stops;
    TKVXC_DataObject harModel, zzModel, stopsModel;
    pp.view_har_create(har, harModel, &panel);
    pp.view_har_getData(har, harModel, kObject, TDateTime());
    // Of the three entries on this object the finished order and the formal entry are left out,
    // and the one open order remains.
    EXPECT_EQ(ids(har), QList<int>{open});
    EXPECT_EQ(har.DSA->FBN(1, u"po"_s), u"Lis Jan"_s);

    // Within a week either side of 2026-05-10 08:00, any object.
    pp.view_har_zz_create(zz, zzModel, &panel);
    pp.view_har_zz_getData(zz, zzModel, tdt(plannedAt(2026, 5, 10)));
    // The later entry comes first, and the two are on different objects: this view goes by the
    // date alone.
    EXPECT_EQ(ids(zz), (QList<int>{near, open}));

    pp.view_har_pp_create(stops, stopsModel, &panel);
    pp.view_har_pp_getData(stops, stopsModel, kObject);
    EXPECT_EQ(ids(stops), QList<int>{stop});
    pp.view_har_pp_getData(stops, stopsModel, 0); // no object: the view keeps its rows
    EXPECT_EQ(ids(stops), QList<int>{stop});
}

// The current row of a list, for the clone and its check.
class ScheduleClone : public ScheduleCompanion {
protected:
    void SetUp() override
    {
        ScheduleCompanion::SetUp();
        panel.resize(600, 300);
        model.AddInteger(u"id"_s, u"id"_s, QString(), 30);
        list = std::make_unique<TKVXC_DataViewSimple>();
        // The panel and the column model have to be given to the view before MakeView builds it
        // from them.
        list->base_panel = &panel;
        list->DataO = &model;
        list->MakeView();
    }

    // The list on the one entry id.
    void show(int id)
    {
        fb::DataSet& ds = *list->DSA->FDS;
        ds.close();
        ds.setSelectSql(schedule_list::ScheduleSelect() + u"where H.id = :id"_s);
        ds.setParam(u"id"_s, id);
        // The model opens the dataset itself, together with the calculated fields, so the
        // statement and its parameter must be set before. An id with no entry leaves the list
        // empty.
        model.CreateCalc_Open_Format(&ds);
        ds.first();
    }

    Panel panel;
    std::unique_ptr<TKVXC_DataViewSimple> list; // made once the fixture's database is the main one
    TKVXC_DataObject model;
};

TEST_F(ScheduleClone, OnlyPlannedOrFinishedEntriesMayBeClonedByAUserWhoWritesTheSchedule)
{
    // Kind 7 may be cloned when planned or finished. Kind 8 passes with status 1 as well, so the
    // status rule does not apply to it. Tool and instrument checks are refused with a message of
    // their own, and a user without the right is refused in silence.
    const struct {
        int mode, status;
        bool right;
        bool may;
        QString message;
    } cases[] = {
        {7, 0, true, true, QString()},
        {7, 2, true, true, QString()},
        {8, 1, true, true, QString()},
        {7, 1, true, false, u"Można klonować tylko zlecenia o statusie"_s},
        {7, 3, true, false, u"Można klonować tylko zlecenia o statusie"_s},
        {9, 0, true, false, u"Informacja o przeglądzie narzędzia"_s},
        {10, 0, true, false, u"Informacja o przeglądzie narzędzia"_s},
        {7, 0, false, false, QString()},
    };
    TEV_Harmonogram_PP pp;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.status) + (c.right ? "" : " no right"));
        orvo_set->U.harmonogram_edit = c.right;
        show(addEntry({{u"mode"_s, c.mode}, {u"p_status"_s, c.status}}));
        MessageRecorder shown;
        EXPECT_EQ(pp.CleoneEVValidate(*list->DSA), c.may);
        // An empty text in the table stands for no message at all, whether the entry may be cloned
        // or not.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.shown.empty());
        } else {
            ASSERT_EQ(shown.shown.size(), 1u);
            EXPECT_TRUE(shown.shown[0].second.startsWith(c.message)) << qPrintable(shown.shown[0].second);
        }
    }
    // No rows: refused without a word.
    show(0);
    MessageRecorder shown;
    EXPECT_FALSE(pp.CleoneEVValidate(*list->DSA));
    EXPECT_TRUE(shown.shown.empty());
}

TEST_F(ScheduleClone, AClonedOrderCarriesWhatTheProcedureCopiesItsCodeAndItsFile)
{
    const int dept = addDict(5, u"Tłocznia"_s);
    // Fills the columns the clone takes over as well as those it must leave behind, with values
    // that differ from an empty column, so each can be told apart in the result.
    const int source = addEntry({{u"state"_s, 4},
                                 {u"ok"_s, 1},
                                 {u"id_po"_s, 8},
                                 {u"p_status"_s, 2},
                                 {u"p_cm"_s, 1},
                                 {u"p_count"_s, 500},
                                 {u"p_wz"_s, 1},
                                 {u"fz"_s, 1},
                                 {u"fz_id"_s, 12},
                                 {u"fz_name"_s, u"Serwis"_s},
                                 {u"hsusp"_s, 2.5},
                                 {u"txt1"_s, u"opis prac"_s},
                                 {u"txt2"_s, u"podsumowanie"_s},
                                 {u"p_prior"_s, 2},
                                 {u"gorder"_s, 50},
                                 {u"uwagiw"_s, u"uwagi"_s},
                                 {u"p_idw"_s, dept},
                                 {u"koszt"_s, 99},
                                 {u"file_id"_s, 31},
                                 {u"timeb"_s, plannedAt(2026, 3, 3)},
                                 {u"id_f1"_s, 77}});
    addTask(source, u"a"_s, 1);
    addTask(source, u"b"_s, 2);
    show(source);

    TEV_Harmonogram_PP pp;
    // Clones the current row of the list onto the new planned moment and returns the new entry's
    // id.
    const int clone = pp.CloneEV(*list->DSA, tdt(plannedAt(2026, 9, 14, 6)));
    ASSERT_GT(clone, source);
    const QString id = QString::number(clone);
    // Person, external firm, expected hours, priority and even group 50 are taken over, while the
    // closed flag, the status, the counter flag and its threshold go back to 0. In SQL one null
    // turns a joined text into null, so the moments expected to be empty are wrapped in coalesce.
    EXPECT_EQ(rows(u"select m||'|'||mode||'|'||state||'|'||ok||'|'||id_m||'|'||id_po||'|'||p_podmiot||'|'||"
                   u"p_status||'|'||p_cm||'|'||p_count||'|'||p_wz||'|'||fz||'|'||fz_id||'|'||fz_name||'|'||"
                   u"hsusp||'|'||name||'|'||p_prior||'|'||gorder||'|'||timea||'|'||"
                   u"coalesce(timeb,'-')||'|'||coalesce(timee,'-') from ev where id = "_s +
                   id),
              QStringList{u"1|7|4|0|5|8|0|0|0|0|1|1|12|Serwis|2.500000000000000|Przegląd|2|50|"
                          u"2026-09-14 06:00:00.0000|-|-"_s});
    // The description and the note are carried over; the summary, the department, the cost and
    // id_f1 are not. The cost has to be null here, not merely zero.
    EXPECT_EQ(rows(u"select txt1||'|'||uwagiw||'|'||coalesce(txt2,'-')||'|'||coalesce(p_idw,0)||'|'||"
                   u"iif(koszt is null, 0, 1)||'|'||coalesce(id_f1,0) from ev where id = "_s +
                   id),
              QStringList{u"opis prac|uwagi|-|0|0|0"_s});
    // The code is worked out from the clone's own id, so it differs from the source's. The file
    // reference, by contrast, is the same 31.
    EXPECT_EQ(value(u"select barcode from ev where id = "_s + id).toString(), TCode_Ean().Ean13Create(clone));
    EXPECT_EQ(value(u"select file_id from ev where id = "_s + id).toInt(), 31);
    // The items are copied as planned, though they were done and cancelled at the source.
    EXPECT_EQ(rows(u"select nazwa||':'||status from ev_dp where id_ev = "_s + id + u" order by id"_s),
              (QStringList{u"a:0"_s, u"b:0"_s}));
}

TEST_F(ScheduleClone, WithoutTheRightToWriteTheScheduleNothingIsCloned)
{
    const int source = addEntry();
    show(source);
    orvo_set->U.harmonogram_edit = false;
    TEV_Harmonogram_PP pp;
    // CloneEV checks the right itself and returns 0, even when the caller has not asked
    // CleoneEVValidate first.
    EXPECT_EQ(pp.CloneEV(*list->DSA, tdt(plannedAt(2026, 9, 14))), 0);
    EXPECT_EQ(value(u"select count(*) from ev"_s).toInt(), 1);
    EXPECT_FALSE(TEV_Harmonogram_PP::MayWrite());
    orvo_set->U.harmonogram_edit = true;
    // MayWrite follows the setting at the moment of the call: the same process gets no and then
    // yes.
    EXPECT_TRUE(TEV_Harmonogram_PP::MayWrite());
}

TEST_F(ScheduleClone, ACloneOfAnEntryGoneMeanwhileIsRefusedWithItsReason)
{
    const int source = addEntry();
    show(source);
    // Deleted after the list was loaded, so the list still has a current row whose entry no longer
    // exists in the table.
    script(u"DELETE FROM EV WHERE ID = "_s + QString::number(source) + u";"_s);
    TEV_Harmonogram_PP pp;
    QString why;
    // The refusal is told in two ways: 0 as the result, and the reason in the text passed by
    // pointer. The argument can be left out, as the other clone tests do.
    EXPECT_EQ(pp.CloneEV(*list->DSA, tdt(plannedAt(2026, 9, 14)), &why), 0);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(value(u"select count(*) from ev"_s).toInt(), 0);
}
