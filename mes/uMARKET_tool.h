#pragma once

#include "uMES_BASE.h"
#include "util/ColorValue.h"

#include <QString>
#include <array>
#include <memory>

struct Tmarket_rec {
    bool use = false;
    QString name;
    qint32 start = 0;
    qint32 alarm = 0;
    qint32 onCycle = 0;
};

// One station's market (its component supply point); components 1..10.
struct TMarketCrr {
    qint32 id = 0;
    QString name;
    bool use = false;
    std::array<Tmarket_rec, 11> k;
};

// Market state of a station: whether it handles markets, its status text, the
// colour of a component's stock level and a short mini-HTML report. Station
// numbers outside the table read as a station without market handling.
class TMarket_tools {
public:
    static constexpr int Components = 10;

    MesStationTable<TMarketCrr> market_crr;

    bool Use(int nrsv) const;
    bool Active(int nrsv) const;
    QString statusStr(int nrsv) const;
    // Component nrk (1..10): its level is SVData's markets[nrk - 1], its alarm
    // level the market's k[nrk]. Empty at 0, short below the alarm, else white.
    TColor cColor(int nrsv, int nrk) const;
    QString debugInfo(int nrsv) const;
};

extern std::unique_ptr<TMarket_tools> Market_tools;
