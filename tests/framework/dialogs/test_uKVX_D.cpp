#include "TempInstallation.h"
#include "core/uKVX_CORE.h"
#include "dialogs/UK_dialog_link.h"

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
    EXPECT_EQ(fget_integer_pointer, nullptr);
    ASSERT_TRUE(core.Start(true));
    ASSERT_TRUE(fget_integer_pointer && fget_float_pointer && fget_date_pointer && fget_datetime_pointer);

    // Until the pickers exist every one answers as cancelled: the start value.
    const TDateTime day = TDateTime::fromQDate(QDate(2024, 2, 29));
    EXPECT_EQ(fget_date_pointer(u"Data"_s, day), day);
    EXPECT_EQ(fget_datetime_pointer(u"Data"_s, day), day);
}
