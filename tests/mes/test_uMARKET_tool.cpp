/*
 * Checks the texts and colours made from a station's market. Whether the station handles a market
 * is a flag in its own configuration, the market's name and alarm levels are in Market_tools, and
 * the current levels are in the station's data, so each test fills these separately.
 */
#include "MesFixture.h"

using MarketTools = MesFixture;

TEST_F(MarketTools, StatusTextFollowsMarketHandlingThenTheMarket)
{
    TMarketCrr& crr = Market_tools->market_crr[3];
    crr.id = 5;
    crr.name = "Regał A";
    EXPECT_EQ(Market_tools->statusStr(3), "Market nie obsługiwany");
    EXPECT_FALSE(Market_tools->Use(3));
    sv(3).FC.use_market = true;
    EXPECT_EQ(Market_tools->statusStr(3), "Market: Regał A");
    // Id 0 means no active market, although the name is still filled in.
    crr.id = 0;
    EXPECT_EQ(Market_tools->statusStr(3), "Market nieaktywny");
    EXPECT_EQ(Market_tools->debugInfo(3), "Market nieaktywny");
    // A station number past the table gets the same answer as one that handles no market.
    EXPECT_EQ(Market_tools->statusStr(9999), "Market nie obsługiwany");
}

TEST_F(MarketTools, ComponentColourComparesItsLevelWithItsOwnAlarm)
{
    struct Case {
        qint32 level;
        qint32 alarm;
        TColor colour;
    };
    const Case cases[] = {
        {0, 0, RGBToColor(255, 174, 174)},  // empty, even with no alarm level
        {0, 10, RGBToColor(255, 174, 174)}, // empty
        {4, 10, RGBToColor(255, 255, 132)}, // short
        {10, 10, clWhite},                  // at the alarm level
        {11, 10, clWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // component 3: level at index 2, alarm in k[3]; the neighbours differ
        mesBase->SVData[1].markets = {99, 99, c.level, 99, 99, 99, 99, 99, 99, 99};
        Market_tools->market_crr[1].k = {};
        Market_tools->market_crr[1].k[3].alarm = c.alarm;
        // Reading the alarm one place too low would find 1000 and turn the levels of 10 and 11
        // into the short colour.
        Market_tools->market_crr[1].k[2].alarm = 1000;
        EXPECT_EQ(Market_tools->cColor(1, 3), c.colour);
    }
    // Components count from 1 to 10; numbers on either side give white instead of reading past the
    // arrays.
    EXPECT_EQ(Market_tools->cColor(1, 0), clWhite);
    EXPECT_EQ(Market_tools->cColor(1, 11), clWhite);
}

TEST_F(MarketTools, DebugInfoListsTheTenLevelsOfAnActiveMarket)
{
    sv(2).FC.use_market = true;
    Market_tools->market_crr[2].id = 1;
    Market_tools->market_crr[2].name = "<M1>";
    mesBase->SVData[2].markets[0] = 17;
    mesBase->SVData[2].markets[9] = 3;
    const QString s = Market_tools->debugInfo(2);
    // The text is markup, so the brackets in the market's name must come out escaped.
    EXPECT_TRUE(
        s.startsWith("Market: &lt;M1&gt;<br><br>komponent 1<ind=\"120\">17<br>komponent 2<ind=\"120\">0<br>"))
        << s.toStdString();
    EXPECT_TRUE(s.endsWith("komponent 10<ind=\"120\">3<br>"));
}
