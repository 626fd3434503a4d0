/*
 * Checks that a full start of the core fills the global dialog function pointers and that the two
 * date pointers open a working window. The pointers are shared by the whole program, so the test
 * clears them before it starts the core twice.
 */
#include "ModalDriver.h"
#include "TempInstallation.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/UK_dialog_link.h"
#include "dialogs/calendars/uKVX_D_DTF.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(DialogFacade, FullStartPassGivesTheFieldEditorItsDialogs)
{
    TempInstallation inst;
    TKVXCore core;
    fget_integer_pointer = nullptr;
    fget_float_pointer = nullptr;
    fget_date_pointer = nullptr;
    fget_datetime_pointer = nullptr;

    ASSERT_TRUE(core.Start(false));
    // A start with false must leave the pointer null; only the second start, with true, fills all
    // four.
    EXPECT_EQ(fget_integer_pointer, nullptr);
    ASSERT_TRUE(core.Start(true));
    ASSERT_TRUE(fget_integer_pointer && fget_float_pointer && fget_date_pointer && fget_datetime_pointer);

    // The date functions open the date window; cancelled, they give the start value.
    const TDateTime day = TDateTime::fromQDate(QDate(2024, 2, 29));
    for (auto* pick : {fget_date_pointer, fget_datetime_pointer}) {
        ModalDriver::whenModal<TKVX_D_DTF1>([](TKVX_D_DTF1* w) {
            ExpectWholeTexts(*w);
            w->reject();
        });
        EXPECT_EQ(pick(u"Data"_s, day), day);
    }
}
