// Names typed with tags and entities show as typed in every schedule window
// that shows them: header labels, grids and the list's details.

#include "ScheduleShown.h"
#include "ShownTexts.h"
#include "look/controls/XiButton.h"
#include "schedule/uEV_Harmonogram_Seria2.h"
#include "schedule/uEV_Harmonogram_seria_shd.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Seeds an order and an object whose names hold markup characters, opens the schedule list, the
// serial clone and the date shift on that order, and looks for both names unchanged in each. A
// window that took the names for rich text would lose the tags or turn the entity into a bare
// ampersand.
const QString kOrder = u"Przegląd <b>x</b> & <i>y</i>"_s;
const QString kObject = u"Prasa &amp; <b>2</b>"_s;

} // namespace

class DataShownAsTyped : public ScheduleShown {
protected:
    void SetUp() override
    {
        ScheduleShown::SetUp();
        // Runs before showOn(), so the list loads the new name. The constant goes into a quoted
        // SQL literal and must hold no apostrophe.
        script(u"update MASZYNY set NAZWA = '"_s + kObject + u"' where ID = 1;"_s);
        id = order(kOrder, QDateTime(QDate::currentDate().addDays(3), QTime(8, 0)));
        showOn(id);
    }
    int id = 0;
};

TEST_F(DataShownAsTyped, ScheduleWindowsShowNamesAsTyped)
{
    CheckEachWindow({
        {"schedule list",
         [&] {
             ExpectShownAsTyped(*w, {kOrder, kObject});
         }},
        {"serial clone",
         [&] {
             TEV_Harmonogram_Seria2 clone;
             clone.EVR = &w->EVR;
             clone.Build();
             clone.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&clone));
             ExpectShownAsTyped(clone, {kOrder, kObject});
         }},
        {"serial date shift",
         [&] {
             // The checks run in the callback, so this flag proves that the window opened.
             // Cancelling it saves no shift.
             bool seen = false;
             ModalDriver::whenModal<TEV_Harmonogram_seria_shd>([&](TEV_Harmonogram_seria_shd* dialog) {
                 seen = true;
                 ExpectShownAsTyped(*dialog, {kOrder, kObject});
                 QTest::mouseClick(dialog->XiButton_cancel, Qt::LeftButton);
             });
             chooseFromMenu(4);
             w->DV.OnActionEvent(dvaMore);
             EXPECT_TRUE(seen);
         }},
    });
}
