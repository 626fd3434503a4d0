/*
 * Checks how the simple print fits its columns to a page width and publishes them as report
 * variables. Columns count from 1, and TableWidth runs before GenerateVariable so that the
 * variables carry the final widths.
 */
#include "reports/uKVXC_FRX.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SimplePrint, LastColumnTakesWhatTheOthersLeaveAndVariablesFollowTheColumns)
{
    TKVX_FRX_SP sp;
    sp.ccount = 3;
    sp.cc[1] = {u"NAZWA"_s, u"Nazwa"_s, 200, 0};
    sp.cc[2] = {u"ILOSC"_s, u"Ilość"_s, 150, 1};
    sp.cc[3] = {u"OPIS"_s, u"O'pis"_s, 10, 0};
    sp.header = u"Lista"_s;
    sp.TableWidth(692);
    // The 10 set above is overwritten: 692 - 200 - 150 = 342.
    EXPECT_EQ(sp.cc[3].width, 342);

    sp.GenerateVariable();
    EXPECT_EQ(sp.variable(u"C_COUNT"_s), u"3"_s);
    EXPECT_EQ(sp.variable(u"k2_f"_s), u"ILOSC"_s);
    EXPECT_EQ(sp.variable(u"k2_S"_s), u"1"_s);
    EXPECT_EQ(sp.variable(u"k3_L"_s), u"O'pis"_s);
    EXPECT_EQ(sp.variable(u"k3_W"_s), u"342"_s);
    EXPECT_EQ(sp.variable(u"v_header"_s), u"Lista"_s);
    EXPECT_EQ(sp.variable(u"v_header2"_s), QString());
}

TEST(SimplePrint, ColumnsWiderThanThePageShrinkInProportionToFitIt)
{
    TKVX_FRX_SP sp;
    sp.ccount = 3;
    sp.cc[1] = {u"CZAS"_s, u"Czas"_s, 400, 0};
    sp.cc[2] = {u"CR"_s, u"Część"_s, 400, 0};
    sp.cc[3] = {u"PO"_s, u"Po operacji"_s, 200, 0};
    // The widths add up to 1000, twice the page, so each is halved, the last included.
    sp.TableWidth(500);
    EXPECT_EQ(sp.cc[1].width, 200);
    EXPECT_EQ(sp.cc[2].width, 200);
    EXPECT_EQ(sp.cc[3].width, 100);
}
