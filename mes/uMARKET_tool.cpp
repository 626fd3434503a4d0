/*
 * Tells for a station whether the market is in use and active, and turns its component levels into
 * texts and cell colours. Use reads the station's configuration, Active and the alarm limits come
 * from market_crr, and the levels from mesBase, which must exist before a call.
 */
#include "uMARKET_tool.h"

#include "look/text/MiniHtml.h"

std::unique_ptr<TMarket_tools> Market_tools;

bool TMarket_tools::Use(int nrsv) const
{
    const TCFGSV* sv = mesBase->station(nrsv);
    return sv && sv->FC.use_market;
}

bool TMarket_tools::Active(int nrsv) const
{
    const TMarketCrr* m = MesRow(market_crr, nrsv);
    return m && m->id != 0;
}

QString TMarket_tools::statusStr(int nrsv) const
{
    if (!Use(nrsv)) return QStringLiteral("Market nie obsługiwany");
    if (Active(nrsv)) return QStringLiteral("Market: ") + market_crr[size_t(nrsv)].name;
    return QStringLiteral("Market nieaktywny");
}

TColor TMarket_tools::cColor(int nrsv, int nrk) const
{
    const TSVDataRec* d = MesRow(mesBase->SVData, nrsv);
    const TMarketCrr* m = MesRow(market_crr, nrsv);
    if (!d || !m || nrk < 1 || nrk > Components) return clWhite;
    // Levels count from 0 but limits from 1: component 3 has markets[2] and k[3].
    const qint32 level = d->markets[size_t(nrk - 1)];
    if (level == 0) return RGBToColor(255, 174, 174);
    // With an alarm of 5, level 4 is yellow and 5 is white; 0 was caught above whatever the limit.
    if (level < m->k[size_t(nrk)].alarm) return RGBToColor(255, 255, 132);
    return clWhite;
}

QString TMarket_tools::debugInfo(int nrsv) const
{
    // The status can contain a market name, so it is escaped before markup is added.
    QString s = MiniHtml::Escape(statusStr(nrsv));
    if (!Active(nrsv)) return s;
    s += QStringLiteral("<br><br>");
    const TSVDataRec* d = MesRow(mesBase->SVData, nrsv);
    for (int n = 1; n <= Components; ++n)
        s += QStringLiteral("komponent ") + QString::number(n) + QStringLiteral("<ind=\"120\">") +
             QString::number(d ? d->markets[size_t(n - 1)] : 0) + QStringLiteral("<br>");
    return s;
}
