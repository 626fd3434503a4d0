// The one-row windows of the modules keep their fields on the shared base:
// the launchers set and read them by name, the windows by member, and both
// must reach the same field (a window that declared its own idd again would
// read a value nobody set).

#include "EventEditorsFixture.h"
#include "inspections/uEV_IC_Add.h"
#include "inspections/uEV_IC_Go.h"
#include "meter/uASSET_METER_Har_Edit.h"
#include "reactive/uEV_ExMd.h"
#include "record/uEV_FPEdit.h"
#include "safety/uSAFETY_FEMA_Edit_LZ.h"
#include "schedule/uEV_Harmonogram_Edit.h"
#include "types/uASSET_TYP_Edit.h"

template <class W> class RowWindowFields : public EventEditors {
};

using RowWindows =
    ::testing::Types<TASSET_TYP_Edit, TASSET_TYP_KA_Edit, TSAFETY_FEMA_Edit_LZ, TASSET_METER_Har_Edit,
                     TEV_ExMd, TEV_FPEdit, TEV_Harmonogram_Edit, TEV_IC_Go, TEV_IC_Add>;
TYPED_TEST_SUITE(RowWindowFields, RowWindows);

TYPED_TEST(RowWindowFields, ReachTheSameFieldByNameAndByMember)
{
    TypeParam w;
    EXPECT_TRUE(w.first) << "until the first showing";
    EXPECT_EQ(w.idd_out, 0);

    // setProperty is true only for a declared property, not a dynamic one.
    EXPECT_TRUE(w.setProperty("Tag", 10));
    EXPECT_TRUE(w.setProperty("mode", 2));
    EXPECT_TRUE(w.setProperty("idd", 31));
    EXPECT_EQ(w.Tag, 10);
    EXPECT_EQ(w.mode, 2);
    EXPECT_EQ(w.idd, 31);

    w.idd_out = 77;
    EXPECT_EQ(w.property("idd_out").toInt(), 77);
}
