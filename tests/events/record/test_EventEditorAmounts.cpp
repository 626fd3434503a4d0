// Costs and hours through the event editors: an event opened and saved
// unchanged keeps them to the last cent, as the database holds them.

#include "EventEditorsFixture.h"
#include "look/controls/XiButton.h"
#include "reactive/uEV_ExMd.h"
#include "schedule/uEV_EHAR_CFP.h"
#include "schedule/uEV_Harmonogram_Edit.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the answer to a modal editor. Calling the returned function registers with ModalDriver a
// click on the button that the member pointer names. Editor is deduced from that pointer, so each
// case below names its window class once.
template <class Editor> std::function<void()> pressOk(TXiButton* Editor::*ok)
{
    // The pointer is captured by value because the function runs long after pressOk has returned.
    return [ok] {
        ModalDriver::whenModal<Editor>([ok](Editor* w) { QTest::mouseClick(w->*ok, Qt::LeftButton); });
    };
}

} // namespace

TEST_F(EventEditors, AnEventOpenedAndSavedKeepsItsAmountsToTheLastCent)
{
    const struct {
        const char* editor;
        QString columns, values; // of EV beyond ID and NAME
        std::function<void()> answer;
        std::function<int(int)> edit;
        QStringList amounts; // columns holding an amount, with its value
    } cases[] = {
        {"failure",
         u"MODE, STATE, OK, ID_M, ID_PO, ID_PW, TIMEA, TIMEB, TIMEE, HSUSP, KOSZT"_s,
         u"0, 8, 1, 1, 8, 8, timestamp '2024-05-06 08:00:00', timestamp '2024-05-06 09:00:00', "
         u"timestamp '2024-05-06 10:00:00', 0.1, 1234567.89"_s,
         pressOk(&TEV_ExMd::XiButton1),
         [](int id) { return orvo_wf->W.EV.EVEVEdit(0, 0, 1, id); },
         {u"HSUSP=0.1"_s, u"KOSZT=1234567.89"_s}},
        {"planned order",
         u"MODE, P_STATUS, OK, P_PODMIOT, ID_M, ID_PO, ID_PW, TIMEA, HDOWN, HWORK, HSUSP, KOSZT"_s,
         u"7, 0, 0, 0, 1, 8, 8, timestamp '2024-06-03 08:00:00', 1234567.89, 99999.99, 0.1, 1234567.89"_s,
         pressOk(&TEV_Harmonogram_Edit::XiButton_ok),
         [](int id) { return orvo_wf->W.EV.HR_Z_Edit(1, id); },
         {u"HDOWN=1234567.89"_s, u"HWORK=99999.99"_s, u"HSUSP=0.1"_s, u"KOSZT=1234567.89"_s}},
        {"formal-legal activity",
         u"MODE, P_STATUS, OK, GORDER, ID_M, ID_PO, ID_PW, TIMEA, KOSZT"_s,
         u"8, 0, 0, 30, 1, 8, 8, timestamp '2024-05-06 08:00:00', 1234567.89"_s,
         pressOk(&TEV_EHAR_CFP::XiButton_ok),
         [](int id) { return orvo_wf->W.EV.HR_CFP_Edit(1, id); },
         {u"KOSZT=1234567.89"_s}},
    };
    // Incremented before use, so the three rows get ids 101, 102 and 103.
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        script(u"INSERT INTO EV (ID, NAME, %1) VALUES (%2, 'Przegląd', %3);"_s.arg(c.columns).arg(++id).arg(
            c.values));
        // Registered before the edit call, because the editor is opened and answered inside it.
        c.answer();
        // An edit that was not saved would leave the inserted amounts in place and pass the checks
        // below, so the returned id has to match first.
        ASSERT_EQ(c.edit(id), id);
        for (const QString& amount : c.amounts) {
            const QString column = amount.section(u'=', 0, 0);
            // Both sides are compared as exact doubles. Passed through single precision,
            // 1234567.89 would become 1234567.875 and fail, even if then rounded to 1234567.88.
            EXPECT_EQ(value(u"SELECT %1 FROM EV WHERE ID = %2"_s.arg(column).arg(id)).toDouble(),
                      amount.section(u'=', 1).toDouble())
                << qPrintable(column);
        }
    }
}
