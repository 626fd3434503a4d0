/*
 * Drives TKVX_index_controller and TKVX_Panel_Index with real clicks on a temporary Firebird
 * database, then checks both the grid and the link table maszyny_i. The fixture swaps a second
 * connection in as the application's main database, describes the link table to the controller and
 * calls Fire; after that GetData loads one record's keywords, IEdit opens the check list and the
 * filter button passes a keyword to TMultiFiltr. The dialogs are modal, so a ModalDriver handler
 * has to be registered before the click or call that opens one. Changes are read back from the
 * table in a transaction of their own, so that a right-looking grid over unsaved data does not
 * pass.
 */
#include "FbError.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "dialogs/messages/uKVX_D_CheckList.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_Index.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"

#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// The dictionary type under test. The schema and a later insert write the same 8 as a literal, so
// the three must change together; the one row of type 9 is there to show up if the type is
// ignored.
constexpr int kKeywords = 8;

// Objects and their keyword links. Link rows are numbered far from the
// dictionary's ids so that mixing the two up shows. Keywords marked "stały"
// can be neither attached nor detached (as a register's own rule might refuse).
const QString kIndexSchema = uR"(
set generator gen_maszyny_i_id to 499;
insert into maszyny (id, nazwa) values (1, 'Tokarka');
insert into maszyny (id, nazwa) values (2, 'Frezarka');
insert into maszyny (id, nazwa) values (3, 'Prasa');
insert into kp_dict (id, typ, fraza, uwagi) values (1, 8, 'Pompy', 'obieg <wody>');
insert into kp_dict (id, typ, fraza) values (2, 8, 'Sprężarki');
insert into kp_dict (id, typ, fraza, uwagi) values (3, 8, 'Zawory', 'stały');
insert into kp_dict (id, typ, fraza, uwagi) values (4, 8, 'Smary', 'stały');
insert into kp_dict (id, typ, fraza) values (5, 9, 'Dostawcy');
set generator gen_kp_dict_id to 100;
insert into maszyny_i (idm, ids) values (1, 1);
insert into maszyny_i (idm, ids) values (1, 3);
insert into maszyny_i (idm, ids) values (2, 2);
create exception slowo_stale 'Słowo kluczowe stałe';
set term ^;
create trigger maszyny_i_stale for maszyny_i before insert or delete as
begin
  if (exists(select 1 from kp_dict where id = coalesce(new.ids, old.ids) and uwagi = 'stały')) then
    exception slowo_stale;
end^
set term ;^
)"_s;

// The column's texts, sorted unless asked to keep the grid's order.
QStringList column(const TKXDBGrid* g, const QString& field, bool sorted = true)
{
    QStringList all;
    const int c = g->findColumn(field);
    for (int r = 0; r < g->model()->rowCount(); ++r)
        all << g->model()->index(r, c).data().toString();
    // QString's plain order compares code units, so capitals come before small letters: Pompy,
    // Zawory, k0000.
    if (sorted) all.sort();
    return all;
}

// The ticks of the open check list by item text.
std::map<QString, bool> ticks(const QListView* list)
{
    std::map<QString, bool> all;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        const QModelIndex i = list->model()->index(r, 0);
        // A partly checked item counts as unticked, and two items with the same text would share
        // one entry.
        all[i.data().toString().trimmed()] = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    return all;
}

// Toggles the ticks of the items starting with these texts, then presses OK.
void toggleAndConfirm(TKVX_D_CheckList* w, const QStringList& texts)
{
    QListView* list = w->list();
    // Each item starting with a text is toggled, so a prefix shared by two items flips both, and a
    // text matching nothing is skipped without failing. A prefix is used because an item can carry
    // its remark after the keyword: "Pompy" finds "Pompy obieg <wody>".
    for (const QString& text : texts)
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->index(r, 0).data().toString().startsWith(text)) {
                // The space key acts on the current item, so the item has to be made current
                // first.
                list->setCurrentIndex(list->model()->index(r, 0));
                QTest::keyClick(list, Qt::Key_Space);
            }
    QTest::mouseClick(ButtonCaptioned(w, u"OK"_s), Qt::LeftButton);
}

// Members are destroyed in reverse order, which matters here: ctrl goes before the window that
// owns panel and filter, and the second connection goes before the database it is connected to.
class KeywordPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::RunScript(t.db(), kIndexSchema);
        // From here mainDb holds the application's former database until TearDown swaps it back.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        KVX->DIC->SetDict(kKeywords, u"Indeksy maszyn"_s, u"Nazwa"_s, u"Uwagi"_s, QString());
        // A row of maszyny_i ties record idm to keyword ids; ids points at kp_dict.id, not at the
        // link row's own id.
        ctrl.i_table = u"maszyny_i"_s;
        ctrl.i_table_field = u"idm"_s;
        ctrl.i_table_field_dic = u"ids"_s;
        ctrl.i_table_dic = kKeywords;
        ctrl.i_edit_caption = u"Słowa kluczowe<br>Zaznacz, aby dodać"_s;
        ctrl.panel_baza = panel;
        ctrl.multifiltr = filter;
        // Counts the filter changes and requires a null sender for each of them, whether the
        // panel's button or the filter's own buttons caused it.
        ctrl.OnFilter = [this](QObject* sender) {
            EXPECT_EQ(sender, nullptr);
            ++filterChanges;
        };
        // The settings come first because Fire builds the panel from them: without multifiltr, for
        // example, it makes no filter button.
        ctrl.Fire();
        window.resize(700, 200);
        window.show();
    }

    void TearDown() override
    {
        // The second swap hands the test connection back to mainDb, so it closes together with the
        // fixture. The dictionary settings live in the shared KVX object and would otherwise leak
        // into later tests.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        KVX->DIC->S = TPK_DICT_SET();
    }

    // The keyword ids attached to record idm, in order.
    QList<int> links(int idm)
    {
        QList<int> ids;
        // Firebird does not show one transaction the uncommitted rows of another, so an id
        // returned here has really been committed by the panel.
        fb::Transaction tr(&t.db());
        tr.start();
        fb::Query q(&t.db(), &tr);
        q.setSql(u"select ids from maszyny_i where idm = :idm order by ids"_s);
        q.setParam(0, idm);
        for (q.execute(); !q.eof(); q.next())
            ids << q.value(0).toInt();
        return ids;
    }

    QStringList shown() const { return column(ctrl.XDBGrid_indeks, u"FRAZA"_s); }

    TempDatabase t;
    // A second connection to the same database, so the panel under test and the checks made
    // through t.db() do not share one.
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    QWidget window;
    Panel* panel = new Panel(&window);
    TMultiFiltr* filter = new TMultiFiltr(&window);
    TKVX_index_controller ctrl;
    int filterChanges = 0;
};

} // namespace

TEST_F(KeywordPanel, ConditionForTheListQueryKeepsTheRecordsCarryingTheKeyword)
{
    // The fragment begins with "and", so the query it is added to must already have a where
    // clause; that is why the statement below has "M.id > 0".
    const QString condition = ctrl.fSQL(u"M"_s, u"indeks1"_s);
    EXPECT_EQ(condition, u"and M.id in( select idm from maszyny_i L  where L.ids=:indeks1)"_s);

    fb::Transaction tr(&t.db());
    tr.start();
    fb::Query q(&t.db(), &tr);
    q.setSql(u"select M.id from maszyny M where M.id > 0 "_s + condition);
    // Keyword 3 is linked to record 1 alone, so exactly one row must come back.
    q.setParam(u"indeks1"_s, 3);
    q.execute();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value(0).toInt(), 1);
    q.next();
    EXPECT_TRUE(q.eof());

    // Names are written into the statement: anything but a plain identifier is refused.
    EXPECT_THROW(ctrl.fSQL(u"M.id or 1=1 --"_s, u"indeks1"_s), fb::DbError);
    EXPECT_THROW(ctrl.fSQL(u"M"_s, u"x)"_s), fb::DbError);
    // The table name comes from the controller's settings, not from the arguments, and has to pass
    // the same check.
    ctrl.i_table = u"maszyny_i L; delete from maszyny"_s;
    EXPECT_THROW(ctrl.fSQL(u"M"_s, u"indeks1"_s), fb::DbError);
}

TEST_F(KeywordPanel, ListFollowsTheWindowsCurrentRecord)
{
    EXPECT_EQ(ctrl.XDBGrid_indeks->column(0).Title.Caption, u"Indeks"_s);
    EXPECT_EQ(ctrl.f_button_edit->text(), u"Index"_s);
    EXPECT_EQ(ctrl.f_button_slownik->text(), u"Słownik"_s);
    EXPECT_EQ(ctrl.f_button_mf->text(), u"zastosuj jako filtr"_s);

    // The window's list and its row changes, as a list window wires them.
    TKVXC_DSA list;
    list.DB = &t.db();
    // The first callback runs on row changes and passes the row's ID to GetData, which is all that
    // ties the panel to the list.
    list.CreateDS(
        1, [this](fb::DataSet& ds) { ctrl.GetData(int(ds.field(u"ID"_s).asInteger())); }, nullptr,
        u"maszyny"_s);
    list.FDS->setSelectSql(u"select id, nazwa from maszyny order by id"_s);
    list.A[1].T->start();
    list.FDS->open();
    list.Enable(1, true);

    // No next() has been called yet, so loading the list must itself count as a row change.
    EXPECT_EQ(ctrl.master_id, 1);
    EXPECT_EQ(shown(), (QStringList{u"Pompy"_s, u"Zawory"_s}));
    EXPECT_TRUE(ctrl.f_button_mf->isEnabled());
    list.FDS->next();
    EXPECT_EQ(ctrl.master_id, 2);
    EXPECT_EQ(shown(), QStringList{u"Sprężarki"_s});
    list.FDS->next();
    EXPECT_EQ(ctrl.master_id, 3);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(ctrl.f_button_mf->isEnabled()) << "nothing to filter by";

    // The dictionary button opens the keywords' dictionary to edit it.
    ModalDriver::whenModal<TKVX_DIC_FORM1>([](TKVX_DIC_FORM1* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Indeksy maszyn"_s);
        w->reject();
    });
    // The click returns only after the dialog has closed, so its handler is registered above.
    QTest::mouseClick(ctrl.f_button_slownik, Qt::LeftButton);

    // Without a keyword filter there is no filter button.
    QWidget other;
    // This controller gets no multifiltr, and its own caption replaces the default "Indeks"
    // heading of the column.
    TKVX_index_controller plain;
    plain.i_table = ctrl.i_table;
    plain.i_table_field = ctrl.i_table_field;
    plain.i_table_field_dic = ctrl.i_table_field_dic;
    plain.i_table_caption = u"Indeksy firm"_s;
    plain.panel_baza = new Panel(&other);
    plain.Fire();
    EXPECT_FALSE(plain.f_button_mf);
    EXPECT_EQ(plain.XDBGrid_indeks->column(0).Title.Caption, u"Indeksy firm"_s);
    plain.GetData(1);
    EXPECT_EQ(column(plain.XDBGrid_indeks, u"FRAZA"_s), (QStringList{u"Pompy"_s, u"Zawory"_s}));
}

TEST_F(KeywordPanel, CheckListAttachesAndDetachesTheChangedTicksThenReloads)
{
    ctrl.GetData(1);
    // A reload resets the data set. The test wants at least one reset, not an exact number, since
    // only the later comparisons with this count matter.
    QSignalSpy reloads(ctrl.DSA->FDS, &fb::DataSet::reset);
    ModalDriver::whenModal<TKVX_D_CheckList>([](TKVX_D_CheckList* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Indeks"_s);
        EXPECT_EQ(w->size(), QSize(400, 500));
        EXPECT_EQ(w->findChild<HtmlLabel*>()->miniHtml(), u"Słowa kluczowe<br>Zaznacz, aby dodać"_s);
        // Dictionary 8 only; remarks in italics after the text, kept as text.
        EXPECT_EQ(ticks(w->list()), (std::map<QString, bool>{{u"Pompy obieg <wody>"_s, true},
                                                             {u"Smary stały"_s, false},
                                                             {u"Sprężarki"_s, false},
                                                             {u"Zawory stały"_s, true}}));
        // Record 1 starts with keywords {1, 3}. Ticking Sprężarki adds 2 and unticking Pompy
        // removes 1, which leaves {2, 3}.
        toggleAndConfirm(w, {u"Sprężarki"_s, u"Pompy"_s});
    });
    QTest::mouseClick(ctrl.f_button_edit, Qt::LeftButton);
    EXPECT_EQ(links(1), (QList<int>{2, 3}));
    EXPECT_EQ(links(2), QList<int>{2}) << "other records keep theirs";
    EXPECT_EQ(shown(), (QStringList{u"Sprężarki"_s, u"Zawory"_s}));
    const qsizetype reloaded = reloads.count();
    EXPECT_GT(reloaded, 0);

    // OK with no tick changed: no statement, no reload.
    ModalDriver::whenModal<TKVX_D_CheckList>([](TKVX_D_CheckList* w) { toggleAndConfirm(w, {}); });
    // True here means that nothing failed, not that something was saved.
    EXPECT_TRUE(ctrl.IEdit(1));
    EXPECT_EQ(reloads.count(), reloaded);
    // Cancelled: the same, whatever was ticked.
    ModalDriver::whenModal<TKVX_D_CheckList>([](TKVX_D_CheckList* w) {
        // Whichever keyword is in the first row, flipping it would change the links if Cancel
        // still saved.
        w->list()->setCurrentIndex(w->list()->model()->index(0, 0));
        QTest::keyClick(w->list(), Qt::Key_Space);
        QTest::mouseClick(ButtonCaptioned(w, u"Anuluj"_s), Qt::LeftButton);
    });
    EXPECT_TRUE(ctrl.IEdit(1));
    EXPECT_EQ(links(1), (QList<int>{2, 3}));
    EXPECT_EQ(reloads.count(), reloaded);

    // No record shown: the edit button opens nothing.
    ctrl.GetData(0);
    // No handler is registered for this click, so a dialog that opened would have nothing to close
    // it.
    QTest::mouseClick(ctrl.f_button_edit, Qt::LeftButton);
}

TEST_F(KeywordPanel, AKeywordAttachedMeanwhileIsNotAttachedTwice)
{
    ModalDriver::whenModal<TKVX_D_CheckList>([this](TKVX_D_CheckList* w) {
        // Another workstation attaches the same keyword while the list is open.
        const auto other = t.connectAgain();
        // The insert goes through a third connection, after the check list has read its ticks, so
        // the list still shows Sprężarki as unticked for record 3.
        fb::Transaction tr(other.get());
        fb::Query q(other.get(), &tr);
        ASSERT_TRUE(myFib->CommandSQL(q, u"insert into maszyny_i (idm, ids) values (3, 2)"_s));
        toggleAndConfirm(w, {u"Sprężarki"_s});
    });
    EXPECT_TRUE(ctrl.IEdit(3));
    // Both sides asked for the pair (3, 2), yet one link row must remain, and IEdit still reports
    // success because the wanted state is reached.
    EXPECT_EQ(links(3), QList<int>{2});
    // GetData(3) was not called, so IEdit itself must have loaded the edited record into the
    // panel.
    EXPECT_EQ(shown(), QStringList{u"Sprężarki"_s});
}

TEST_F(KeywordPanel, AFailedChangeSaysWhyAndIsNotReportedAsDone)
{
    ctrl.GetData(1);
    MessageRecorder messages;
    ModalDriver::whenModal<TKVX_D_CheckList>([](TKVX_D_CheckList* w) {
        // From {1, 3} this asks to detach 3 and to attach 4 and 2. The trigger refuses 3 and 4 for
        // their remark, while 2 goes through, giving {1, 2, 3}.
        toggleAndConfirm(w, {u"Zawory"_s, u"Smary"_s, u"Sprężarki"_s});
    });
    EXPECT_FALSE(ctrl.IEdit(1));
    EXPECT_EQ(links(1), (QList<int>{1, 2, 3})) << "the change that could be saved is";
    EXPECT_EQ(shown(), (QStringList{u"Pompy"_s, u"Sprężarki"_s, u"Zawory"_s}));
    // The two refusals are gathered in one warning, which names each keyword with the change that
    // failed and leaves out the one that was saved.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    const QString& text = messages.shown[0].second;
    EXPECT_TRUE(text.contains(u"<b>Zawory</b> (usunięcie)"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"<b>Smary</b> (dodanie)"_s)) << qPrintable(text);
    EXPECT_FALSE(text.contains(u"Sprężarki"_s)) << qPrintable(text);
    // Once for each refused change: the database's own reason is repeated next to each keyword.
    EXPECT_EQ(text.count(u"Słowo kluczowe stałe"_s), 2) << qPrintable(text);

    // A link table named by something other than a plain name runs nothing.
    ctrl.i_table_field = u"idm = idm or 1"_s;
    // No check list handler is registered, so the bad name has to be refused before any dialog
    // opens.
    EXPECT_FALSE(ctrl.IEdit(1));
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(links(1), (QList<int>{1, 2, 3}));
}

TEST_F(KeywordPanel, FilterTakesTheSelectedKeywordsDictionaryId)
{
    ctrl.GetData(1);
    ASSERT_TRUE(ctrl.DSA->FDS->locate(u"FRAZA"_s, u"Zawory"_s));
    // The generator was set to 499, so link rows are numbered from 500. The filter must receive 3,
    // the keyword's id, and not this number.
    ASSERT_GE(ctrl.DSA->FDS->field(u"ID"_s).asInteger(), 500) << "the link row, not the keyword";
    QTest::mouseClick(ctrl.f_button_mf, Qt::LeftButton);
    EXPECT_EQ(filter->filtr_txt(), u"Zawory"_s);
    EXPECT_EQ(filter->idd, 3);
    EXPECT_EQ(filterChanges, 1);

    // The filter's own buttons: a keyword from the dictionary, or none.
    ModalDriver::whenModal<TKVX_DIC_FORM1>([](TKVX_DIC_FORM1* w) {
        EXPECT_EQ(w->windowTitle(), u"Indeksy maszyn"_s);
        TKXDBGrid* g = w->XDBGrid1;
        // The grid's own order is kept here because the position found is used as a row number in
        // the same grid.
        const int row = column(g, u"FRAZA"_s, false).indexOf(u"Smary"_s);
        ASSERT_GE(row, 0);
        const QPoint at = g->visualRect(g->model()->index(row, g->findColumn(u"FRAZA"_s))).center();
        // The single click makes the cell current before the double-click picks it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    });
    QTest::mouseClick(filter->Fbutton1, Qt::LeftButton);
    EXPECT_EQ(filter->filtr_txt(), u"Smary"_s);
    EXPECT_EQ(filter->idd, 4);
    EXPECT_EQ(filterChanges, 2);
    // Clearing the filter also counts as a change, hence the third call of OnFilter.
    QTest::mouseClick(filter->Fbutton2, Qt::LeftButton);
    EXPECT_FALSE(filter->filtr_on());
    EXPECT_EQ(filterChanges, 3);

    // A link row gone since the list was read, or an empty list, sets nothing.
    {
        fb::Transaction tr(&t.db());
        fb::Query q(&t.db(), &tr);
        // The row is deleted behind the panel's back. Its data set keeps the rows already read, so
        // locate below still finds Pompy although the link is gone.
        ASSERT_TRUE(myFib->CommandSQL(q, u"delete from maszyny_i where idm = 1 and ids = 1"_s));
    }
    ASSERT_TRUE(ctrl.DSA->FDS->locate(u"FRAZA"_s, u"Pompy"_s));
    QTest::mouseClick(ctrl.f_button_mf, Qt::LeftButton);
    ctrl.GetData(3);
    // An empty list disables the button, so it is enabled by hand to let the click reach the code
    // behind it.
    ctrl.f_button_mf->setEnabled(true);
    QTest::mouseClick(ctrl.f_button_mf, Qt::LeftButton);
    EXPECT_FALSE(filter->filtr_on());
    // Neither click may call OnFilter: the count stays at 3.
    EXPECT_EQ(filterChanges, 3);
}

TEST_F(KeywordPanel, KeywordsBeyondTheCheckListsRoomStayAsTheyAre)
{
    {
        fb::Transaction tr(&t.db());
        tr.start();
        fb::Query q(&t.db(), &tr);
        q.setSql(u"insert into kp_dict (typ, fraza) values (8, :f)"_s);
        // With the four keywords of type 8 from the schema this makes 1506, five more than the
        // 1501 the check list takes.
        for (int i = 0; i < 1502; ++i) {
            // Padding to four digits makes the text order equal to the number order: k0002 comes
            // before k0010.
            q.setParam(0, u"k%1"_s.arg(i, 4, 10, QChar(u'0')));
            q.execute();
        }
        // Committed so that the panel's connection can see the new rows.
        tr.commit();
    }
    // Sorted by text, the first 1501 are k0000..k1500: the attached Pompy and
    // Zawory are not among them.
    ModalDriver::whenModal<TKVX_D_CheckList>([](TKVX_D_CheckList* w) {
        EXPECT_EQ(w->list()->model()->rowCount(), Tcheck_list_set::Slots);
        EXPECT_TRUE(w->findChild<HtmlLabel*>()->miniHtml().contains(u"1501 z 1506"_s));
        toggleAndConfirm(w, {u"k0000"_s});
    });
    EXPECT_TRUE(ctrl.IEdit(1));
    // The links are 1, 3 and the new k0000. A keyword that was not offered must not be taken for
    // an unticked one, or Pompy and Zawory would be detached here.
    EXPECT_EQ(links(1).size(), 3);
    // Capitals sort first in this comparison, whereas in the check list the k texts come before
    // Pompy.
    EXPECT_EQ(shown(), (QStringList{u"Pompy"_s, u"Zawory"_s, u"k0000"_s}));
}

// The bare panel: the owner's columns over the owner's SQL, and the buttons
// by the flags, each raising its tag.
TEST_F(KeywordPanel, BarePanelShowsTheOwnersColumnsAndRaisesEachButtonsTag)
{
    struct Case {
        bool del, slownik, filtr;
        QString second; // caption of the second button, empty: none
    };
    // Deletion wins the second button: with both flags set it reads "usuń", with the dictionary
    // flag alone it takes phrase 112, and with neither there is no such button.
    const Case cases[] = {
        {true, true, true, u"usuń"_s},
        {false, true, false, KVX->LANG->fraza(112)},
        {false, false, false, QString()},
    };
    for (const Case& c : cases) {
        QWidget w;
        // Declared after w, so the panel object is destroyed before the widgets it points to.
        TKVX_Panel_Index p;
        p.panel_baza = new Panel(&w);
        p.panel_baza->resize(600, 150);
        p.b_edit_caption = u"Typy"_s;
        p.b_delete = c.del;
        p.b_slownik = c.slownik;
        p.b_filtr = c.filtr;
        p.TDO.Q_table = u"maszyny"_s;
        p.TDO.AddString(u"NAZWA"_s, u"Nazwa"_s, u""_s, 200, 0, 0);
        QList<int> clicks;
        p.OnBClick = [&](int nr) { clicks << nr; };
        p.Fire();
        w.show();

        fb::DataSet& ds = *p.DSA->FDS;
        // The owner fills the data set itself; the bare panel runs no query of its own here.
        ASSERT_TRUE(myFib->SelectSQL(ds, u"select id, nazwa from maszyny order by id"_s));
        EXPECT_EQ(column(p.XDBGrid_indeks, u"NAZWA"_s, false),
                  (QStringList{u"Tokarka"_s, u"Frezarka"_s, u"Prasa"_s}));
        EXPECT_EQ(p.XDBGrid_indeks->width(), 320);

        EXPECT_EQ(p.f_button_edit->text().trimmed(), u"Typy"_s);
        EXPECT_EQ(bool(p.f_button_slownik), !c.second.isEmpty());
        if (p.f_button_slownik) {
            EXPECT_EQ(p.f_button_slownik->text().trimmed(), c.second);
        }
        EXPECT_EQ(bool(p.f_button_mf), c.filtr);
        for (TXiButton* b : {p.f_button_edit.data(), p.f_button_slownik.data(), p.f_button_mf.data()})
            if (b) QTest::mouseClick(b, Qt::LeftButton);
        // The tags are 0 for the edit button, 1 for the second button whether it deletes or opens
        // the dictionary, and 2 for the filter.
        QList<int> expected{0};
        if (p.f_button_slownik) expected << 1;
        if (p.f_button_mf) expected << 2;
        EXPECT_EQ(clicks, expected);

        // Without a login the buttons that change data are disabled, while the filter stays
        // usable.
        p.Loginchange(false);
        EXPECT_FALSE(p.f_button_edit->isEnabled());
        if (p.f_button_slownik) {
            EXPECT_FALSE(p.f_button_slownik->isEnabled());
        }
        if (p.f_button_mf) {
            EXPECT_TRUE(p.f_button_mf->isEnabled());
        }
    }
}
