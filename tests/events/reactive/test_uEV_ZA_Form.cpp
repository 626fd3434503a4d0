// The request lists: which rows each view shows, the filters, cancelling one
// and all shown (beyond any fixed count, a referenced request refused and
// named), the conversions into each kind, the side grid and what a reopened
// list remembers.

#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "UserChoice.h"
#include "core/uKVX_CORE_config.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "reactive/uEV_ExMd.h"
#include "reactive/uEV_OST.h"
#include "reactive/uEV_ZA_Form.h"
#include "register/uASSET_QInfo.h"
#include "util/IniFile.h"

#include <QCheckBox>
#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

namespace {

// A list as its launcher opens it, shown and loaded.
template <class W> class ShownList {
public:
    // Waits until the window is really on screen and gives it a fixed size, then handles the
    // pending events, so that tests read and click a list that has settled.
    ShownList()
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.resize(1020, 740);
        QCoreApplication::processEvents();
    }
    // A test may close the list itself to have its settings written; then there is nothing left to
    // close here.
    ~ShownList()
    {
        if (w.isVisible()) w.close();
    }

    // "name|STAN" of each row, in list order.
    QStringList rows()
    {
        fb::DataSet& ds = *w.DV.DSA->FDS;
        // Rows arrive in portions, so without fetching the rest rowCount could fall short of the
        // full list.
        ds.fetchAll();
        QStringList r;
        for (int row = 0; row < ds.rowCount(); ++row)
            r << ds.value(row, ds.fieldIndex(u"NAME"_s)).toString() + u'|' +
                     ds.value(row, ds.fieldIndex(u"CCHANGE"_s)).toString();
        return r;
    }
    // Moves the list to the first row with this name by way of its ID, so names should be unique
    // within a test. A missing name is recorded as a failure, but the test goes on with the row
    // that was current.
    void select(const QString& name)
    {
        fb::DataSet& ds = *w.DV.DSA->FDS;
        ds.fetchAll();
        for (int row = 0; row < ds.rowCount(); ++row)
            if (ds.value(row, ds.fieldIndex(u"NAME"_s)).toString() == name) {
                w.DV.DSA->LocateId(1, ds.value(row, ds.fieldIndex(u"ID"_s)).toInt());
                return;
            }
        ADD_FAILURE() << "no row " << qPrintable(name);
    }
    // The number is the filter's position in the panel and differs per list: the view selector is
    // 5 for failure requests and 4 for operation requests.
    QComboBox* combo(int nr) { return w.fc->ob[size_t(nr)].combo; }
    void reload() { QTest::mouseClick(w.DV.fbutton_action_refresh, Qt::LeftButton); }
    void click(TXiButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    W w;
};

} // namespace

// Adds full rights and a quick way to seed requests to the editors' fixture. The rights are set in
// SetUp, before a list is built; a test that needs fewer lowers them afterwards and then opens its
// list.
class RequestLists : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        TORVO_SUR& U = orvo_set->U;
        U.zalogowany = true;
        U.isAdminS = U.historia_edit = true;
    }

    // A row of EV reported `daysAgo` days ago on `object` by user 8.
    int ev(int mode, int ex, const QString& name, int daysAgo = 1, int object = kPress,
           const QString& more = {}, const QString& moreValues = {})
    {
        // Times count back from now, so the views over the last days give the same result whenever
        // the tests run. The extra columns and values are pasted into the SQL as they are: each
        // text starts with a comma, and both must list the same number of items. For example ",
        // EX_PP" goes with ", 'mistrz'".
        const int id = myFib->InsertReturningID(
            q,
            u"INSERT INTO EV (MODE, EX, ID_M, TIMEA, NAME, EX_IDP, EX_PR, EX_PW, GORDER"_s + more +
                u") VALUES (:m, :ex, :o, :t, :n, 8, 0, 0, 0"_s + moreValues + u")"_s,
            {mode, ex, object, QDateTime::currentDateTime().addDays(-daysAgo), name});
        EXPECT_GT(id, 0) << qPrintable(name);
        return id;
    }

    IniFile& userIni() { return *KVX->CFG->A.AppLIniFile; }
};

TEST_F(RequestLists, DefaultViewShowsTheActiveRequestsOfItsOriginAndThePeriodsBothStates)
{
    // MODE 3 is an active request and the other modes used here are converted ones; EX is the
    // origin, 1 for failure, 2 for operation and 0 for an event that was never a request.
    // Different ages make the newest-first order predictable.
    ev(3, 1, u"Awaria aktywna"_s, 2);
    ev(0, 1, u"Awaria zamieniona"_s, 3);
    ev(3, 2, u"Czynność aktywna"_s, 4);
    ev(1, 2, u"Czynność zamieniona"_s, 5);
    ev(0, 0, u"Awaria bez zgłoszenia"_s, 6);
    ev(3, 1, u"Stara awaria"_s, 100);
    ev(3, 2, u"Stara czynność"_s, 100);

    {
        ShownList<TEV_ZA_Form> l;
        ExpectWholeTexts(l.w);
        EXPECT_EQ(l.w.windowTitle(), u"Zgłoszenie awarii"_s);
        // The default view has no age limit: the request from 100 days ago is listed along with
        // the recent one, while converted ones and the other origin are left out.
        EXPECT_EQ(l.rows(), (QStringList{u"Awaria aktywna|AKTYWNE"_s, u"Stara awaria|AKTYWNE"_s}));
        // A list may lack one of these buttons altogether, so a null pointer counts as not shown.
        for (TXiButton* b :
             {l.w.DV.fbutton_action_add, l.w.DV.fbutton_action_edit, l.w.DV.fbutton_action_delete})
            EXPECT_TRUE(!b || !b->isVisible());
        // The period view of the failure list takes in both origins and both states. The two rows
        // from 100 days ago drop out, and so does the event with EX 0.
        ChooseInList(l.combo(5), u"Wszystkie z ostatnich 30 dni"_s);
        EXPECT_EQ(l.rows(),
                  (QStringList{u"Awaria aktywna|AKTYWNE"_s, u"Awaria zamieniona|ZAMIENIONE"_s,
                               u"Czynność aktywna|AKTYWNE"_s, u"Czynność zamieniona|ZAMIENIONE"_s}));
        ChooseInList(l.combo(5), u"Wszystkie z ostatnich 300 dni"_s);
        // 300 days bring back the two old requests: 4 + 2 = 6. The event without a request still
        // doesn't count.
        EXPECT_EQ(l.rows().size(), 6);
    }
    ShownList<TEV_ZAE_Form> l;
    ExpectWholeTexts(l.w);
    EXPECT_EQ(l.w.windowTitle(), u"Zgłoszenie zapotrzebowania na czynność eksploatacyjną"_s);
    EXPECT_EQ(l.rows(), (QStringList{u"Czynność aktywna|AKTYWNE"_s, u"Stara czynność|AKTYWNE"_s}));
    ChooseInList(l.combo(4), u"Wszystkie z ostatnich 30 dni"_s);
    // Here the period view keeps to operation requests, unlike the one in the failure list, which
    // mixes the origins.
    EXPECT_EQ(l.rows(), (QStringList{u"Czynność aktywna|AKTYWNE"_s, u"Czynność zamieniona|ZAMIENIONE"_s}));
}

TEST_F(RequestLists, EachFilterItemNarrowsTheFailureRequests)
{
    // Each row departs from the defaults of ev() in a single column, so each filter must leave
    // exactly one of the five. The columns that ev() fixes are changed by an UPDATE afterwards.
    ev(3, 1, u"Tokarka"_s, 1, kLathe);
    ev(3, 1, u"Od Nowak"_s, 2);
    script(u"UPDATE EV SET EX_IDP = 7 WHERE NAME = 'Od Nowak';"_s);
    ev(3, 1, u"Pilna"_s, 3);
    script(u"UPDATE EV SET EX_PR = 2 WHERE NAME = 'Pilna';"_s);
    ev(3, 1, u"Elektryk"_s, 4);
    script(u"UPDATE EV SET EX_PW = 3 WHERE NAME = 'Elektryk';"_s);
    ev(3, 1, u"Z MES"_s, 5);
    script(u"UPDATE EV SET EX_G = 1 WHERE NAME = 'Z MES';"_s);

    ShownList<TEV_ZA_Form> l;
    ASSERT_EQ(l.rows().size(), 5);
    // The combo positions lie one above the stored values: position 3 finds EX_PR 2 and position 4
    // finds EX_PW 3.
    const struct {
        const char* item;
        std::function<void()> set;
        QString expected;
    } items[] = {
        {"object", [&] { l.w.fc->ob[1].mf->set_filtr(u"Tokarka"_s, kLathe); }, u"Tokarka"_s},
        {"reporter", [&] { l.w.fc->ob[2].mf->set_filtr(u"Nowak Anna"_s, kUser); }, u"Od Nowak"_s},
        {"priority", [&] { l.combo(3)->setCurrentIndex(3); }, u"Pilna"_s},
        {"whom", [&] { l.combo(4)->setCurrentIndex(4); }, u"Elektryk"_s},
        {"MES", [&] { l.w.fc->ob[6].cb->setChecked(true); }, u"Z MES"_s},
    };
    for (const auto& item : items) {
        item.set();
        // The filters are set from code, so the refresh button is clicked to have them applied.
        l.reload();
        EXPECT_EQ(l.rows(), QStringList{item.expected + u"|AKTYWNE"_s}) << item.item;
        // Reset both clears the filter and reloads, as all five rows are back with no further
        // refresh. It also keeps one item's filter from narrowing the next.
        QTest::mouseClick(l.w.fc->fbutton_reset, Qt::LeftButton);
        EXPECT_EQ(l.rows().size(), 5) << item.item;
    }
}

TEST_F(RequestLists, CancelAllWithAnObjectFilterDeletesEveryActiveRequestOfThatObjectOnly)
{
    // More than a fixed table of ids could hold would do.
    script(uR"(set term ^;
execute block as declare i integer = 0; begin
  while (i < 2000) do begin
    insert into EV (MODE, EX, ID_M, TIMEA, NAME, GORDER) values (3, 1, 1, current_timestamp, 'R' || :i, 0);
    i = i + 1;
  end
end^
set term ;^
)"_s);
    // Two rows must outlive the cancelling for different reasons: this one is active but on
    // another object, the next is on the filtered object but already converted.
    ev(3, 1, u"Tokarka"_s, 1, kLathe);
    ev(0, 1, u"Zamieniona"_s, 1, kPress);

    ShownList<TEV_ZA_Form> l;
    l.w.fc->ob[1].mf->set_filtr(u"Prasa"_s, kPress);
    l.reload();
    // This view shows converted rows as well, so cancelling all has to pick out the active ones
    // itself and can't simply delete what is on screen.
    ChooseInList(l.combo(5), u"Wszystkie z ostatnich 30 dni"_s);
    // The buttons follow the selected row, so an active one is selected before the cancel-all
    // button is checked and used.
    l.select(u"R7"_s);
    EXPECT_TRUE(l.w.XiButton2->isEnabled());
    // Cleared first, so that finding it set later proves that this cancelling reported a change.
    orvo_wf->data_change_flag = false;
    MessageRecorder messages;
    QString question;
    answer(true, &question);
    l.click(l.w.XiButton2);
    EXPECT_EQ(question, u"Anulować wszytskie widoczne AKTYWNE ??"_s);
    EXPECT_TRUE(messages.shown.empty());
    // All 2000 generated rows are gone, and exactly the two meant to stay are left with their
    // modes unchanged.
    EXPECT_EQ(rows(u"SELECT NAME, MODE FROM EV ORDER BY NAME"_s),
              (QStringList{u"Tokarka|3"_s, u"Zamieniona|0"_s}));
    EXPECT_EQ(l.rows(), QStringList{u"Zamieniona|ZAMIENIONE"_s});
    EXPECT_TRUE(orvo_wf->data_change_flag);

    // No: nothing goes.
    ChooseInList(l.combo(5), u"Tylko aktywne zgłoszenia"_s);
    // Dropping the object filter brings the active Tokarka request into view, so there is
    // something to cancel when the question is answered with no.
    QTest::mouseClick(l.w.fc->fbutton_reset, Qt::LeftButton);
    answer(false);
    l.click(l.w.XiButton2);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 2);
}

TEST_F(RequestLists, ARequestReferencedElsewhereIsRefusedAndNamedWhileTheOthersGo)
{
    const int kept = ev(3, 1, u"Powiązana"_s, 1);
    ev(3, 1, u"Wolna"_s, 2);
    ev(3, 1, u"Druga wolna"_s, 3);
    // The foreign key has no cascade, so the database itself refuses to delete this one request
    // while the other two stay free.
    script(u"CREATE TABLE EV_ODWOLANIE (ID_EV INTEGER REFERENCES EV (ID));\n"
           u"INSERT INTO EV_ODWOLANIE (ID_EV) VALUES ("_s +
           QString::number(kept) + u");"_s);

    ShownList<TEV_ZA_Form> l;
    MessageRecorder messages;
    // One by one: the database's refusal is told and the request stays.
    l.select(u"Powiązana"_s);
    answer(true);
    l.click(l.w.XiButton1);
    // The refusal gives one message, and the count below shows that all three requests are still
    // there.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 3);

    // The recorder keeps adding to its list, so the first message is removed before the messages
    // of the second action are counted.
    messages.shown.clear();
    answer(true);
    l.click(l.w.XiButton2);
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString told = messages.shown.front().second;
    // The refused request is named along with its id, which lets the user find it among many.
    EXPECT_TRUE(told.contains(u"<b>Powiązana</b> (id "_s + QString::number(kept))) << qPrintable(told);
    EXPECT_FALSE(told.contains(u"Wolna"_s)) << qPrintable(told);
    // One refusal must not undo the rest: both free requests are deleted although the referenced
    // one stays.
    EXPECT_EQ(rows(u"SELECT NAME FROM EV"_s), QStringList{u"Powiązana"_s});
    EXPECT_EQ(l.rows(), QStringList{u"Powiązana|AKTYWNE"_s});
}

TEST_F(RequestLists, CancellingAndConvertingNeedAnActiveRequestAndTheirRights)
{
    ev(3, 1, u"Aktywna"_s, 1);
    ev(0, 1, u"Zamieniona"_s, 2);
    // The first case grants everything; each of the others takes away one condition: the admin
    // right, the edit right, or the active state.
    const struct {
        bool admin, edit;
        const char* row;
    } cases[] = {{true, true, "Aktywna"},
                 {false, true, "Aktywna"},
                 {true, false, "Aktywna"},
                 {true, true, "Zamieniona"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.admin << c.edit << c.row);
        // The rights are changed before the list is built, and a fresh list is opened for each
        // case.
        orvo_set->U.isAdminS = c.admin;
        orvo_set->U.historia_edit = c.edit;
        ShownList<TEV_ZA_Form> l;
        // The default view lists active requests only, so the converted row could not be selected
        // there.
        ChooseInList(l.combo(5), u"Wszystkie z ostatnich 30 dni"_s);
        l.select(QString::fromUtf8(c.row));
        const bool active = QString::fromUtf8(c.row) == u"Aktywna"_s;
        // Both cancel buttons depend on the admin right and the conversion buttons on the edit
        // right. So {false, true} on an active row leaves only the conversions enabled, {true,
        // false} only the cancelling.
        EXPECT_EQ(l.w.XiButton1->isEnabled(), active && c.admin);
        EXPECT_EQ(l.w.XiButton2->isEnabled(), active && c.admin);
        for (TXiButton* b : l.w.conversionButtons)
            EXPECT_EQ(b->isEnabled(), active && c.edit) << qPrintable(b->objectName());
    }
}

TEST_F(RequestLists, EachConversionOpensTheEditorOfItsKindAndTheListShowsWhatItLeft)
{
    // Button is the position in conversionButtons, kind is the MODE handed to the editor. The -1
    // marks the warning editor, for which no za_mode is checked. The same button leads to
    // different kinds by origin: button 0 gives 0 for a failure and 1 for an operation request.
    const struct {
        int origin, button, kind, zaMode;
    } cases[] = {
        {1, 0, 0, 1}, {1, 1, 4, 1}, {1, 2, 2, -1}, // failure requests
        {2, 0, 1, 2}, {2, 1, 5, 1}, {2, 2, 2, -1}, // operation requests
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin << " -> " << c.kind);
        // Each pass starts from just the request to convert and one bystander, which must be all
        // that the list shows at the end.
        script(u"DELETE FROM EV;"_s);
        const int id = ev(3, c.origin, u"Zgłoszenie"_s, 1);
        ev(3, c.origin, u"Inne"_s, 2);
        // The parameter is generic because the two lists are different types; only their shared
        // member names are used.
        const auto convert = [&](auto& l) {
            l.select(u"Zgłoszenie"_s);
            orvo_wf->data_change_flag = false;
            QString question;
            answer(true, &question);
            // What the editor saves is its own affair: here it changes the
            // row behind the list's back and closes.
            const auto edited = [&, id] {
                script(u"UPDATE EV SET MODE = %1 WHERE ID = %2;"_s.arg(c.kind).arg(id));
            };
            // Kind 2 has its own editor, while the other kinds share one and are told apart by its
            // ev_mode property. The handler must be registered before the button is clicked, since
            // the click opens the window.
            if (c.kind == 2) {
                ModalDriver::whenModal<TEV_OST>([&](TEV_OST* e) {
                    EXPECT_EQ(e->property("idd").toInt(), id);
                    edited();
                    // The editor is left by its cancel button, yet the row has changed. The list
                    // therefore has to reload and raise the change flag whichever way the editor
                    // closes.
                    QTest::mouseClick(e->XiButton_cancel, Qt::LeftButton);
                });
            } else {
                ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* e) {
                    EXPECT_EQ(e->property("idd").toInt(), id);
                    EXPECT_EQ(e->property("ev_mode").toInt(), c.kind);
                    EXPECT_EQ(e->property("za_mode").toInt(), c.zaMode);
                    edited();
                    QTest::mouseClick(e->XiButton2, Qt::LeftButton);
                });
            }
            l.click(l.w.conversionButtons[size_t(c.button)]);
            EXPECT_TRUE(
                question.contains(c.origin == 1 ? u"Zgłoszenie awarii"_s : u"Zgłoszenie eksploatacji"_s))
                << qPrintable(question);
            // With MODE no longer 3 the converted request falls out of the active view, and only
            // the bystander remains.
            EXPECT_EQ(l.rows(), QStringList{u"Inne|AKTYWNE"_s});
            EXPECT_TRUE(orvo_wf->data_change_flag);
        };
        if (c.origin == 1) {
            ShownList<TEV_ZA_Form> l;
            convert(l);
        } else {
            ShownList<TEV_ZAE_Form> l;
            convert(l);
        }
    }
}

TEST_F(RequestLists, TheSideGridShowsTheRequestAndItsObjectLinkOpensTheQuickInfo)
{
    // EX_PP is not among the columns that ev() always fills, so it is passed in to have a text to
    // look for in the side grid.
    ev(3, 1, u"Stuk"_s, 1, kPress, u", EX_PP"_s, u", 'mistrz'"_s);
    // The link opens the quick info through the window registry, so the class has to be registered
    // before the link is used.
    orvo_wf->W.windows.Register<TASSET_QInfo>(ModuleWindow::TASSET_QInfo, WindowContract::Window);
    ShownList<TEV_ZA_Form> l;
    StringGrid* g = l.w.DV.vgrid;
    QStringList cells;
    // The cells are joined and searched as one text, so the order of the lines in the grid doesn't
    // matter, as long as they are within the first nine rows.
    for (int row = 0; row < 9; ++row)
        cells << g->Cell(0, row) + u'=' + g->Cell(1, row);
    const QString all = cells.join(u'\n');
    EXPECT_TRUE(all.contains(u"Prasa [ P1 ]"_s)) << qPrintable(all);
    EXPECT_TRUE(all.contains(u"Lis Jan"_s)) << qPrintable(all);
    EXPECT_TRUE(all.contains(u"mistrz"_s)) << qPrintable(all);

    int opened = 0;
    ModalDriver::whenModal<TASSET_QInfo>([&](TASSET_QInfo* w) {
        opened = w->property("mid").toInt();
        w->close();
    });
    // Setting the anchor and raising the event takes the place of a mouse click on the link; OB is
    // the anchor of the object.
    l.w.DV.last_anchor = u"OB"_s;
    l.w.DV.OnActionEvent(dvaSideGridLink);
    // Starting from 0, this holds only if the window did open and was given the request's object.
    EXPECT_EQ(opened, kPress);
}

TEST_F(RequestLists, TheirSettingsKeysSurviveAReopen)
{
    ev(3, 1, u"Awaria"_s, 1);
    ev(3, 2, u"Czynność"_s, 1);
    // The maker is passed in because the lists are different types, and it is called twice: the
    // first list writes the settings, the second reads them.
    const auto check = [&](const QString& section, auto make) {
        SCOPED_TRACE(qPrintable(section));
        {
            auto l = make();
            EXPECT_FALSE(l->w.DV.vgrid->isHidden());
            // The side grid is visible at first, so hiding it leaves a state that a reopened list
            // can't have by default.
            QTest::mouseClick(l->w.DV.fbutton_vg, Qt::LeftButton);
            // Closed before the settings are read, since they are checked as the list leaves them
            // on closing.
            l->w.close();
        }
        IniFile& ini = userIni();
        EXPECT_TRUE(ini.valueExists(section, u"FormSize"_s));
        EXPECT_EQ(ini.readString(section, u"order"_s), u"timeA DESC"_s);
        EXPECT_TRUE(ini.valueExists(section, u"pgc1"_s));
        EXPECT_FALSE(ini.keys(section + u"_cl"_s).isEmpty());
        auto again = make();
        // Shows that the stored state is applied and not merely written: the grid hidden in the
        // first list starts out hidden in the second.
        EXPECT_TRUE(again->w.DV.vgrid->isHidden());
        EXPECT_EQ(again->rows().size(), 1);
    };
    // Each list keeps its settings in a section of its own, with a companion section ending in
    // _cl, so both are run through the same check.
    check(u"zaform"_s, [] { return std::make_unique<ShownList<TEV_ZA_Form>>(); });
    check(u"zaeform"_s, [] { return std::make_unique<ShownList<TEV_ZAE_Form>>(); });
}
