#pragma once

#include "util/ColorValue.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

// The fourteen basic station statuses (names, prefixes, colours) and the
// station's configurable extended "R" statuses. Status numbers outside 0..13
// and slots outside 0..24 give an empty name, base 0 and no colour.
class TStatusClassTool {
public:
    static constexpr int LastStatus = 13;

    // Names and prefixes from the add-on's phrases of this moment.
    TStatusClassTool();

    TColor getColor(int nr) const;
    TColor getBGColor(int nr) const;
    // With simple, every status above 5 is named as status 13.
    QString GetName(int nr, bool simple) const;
    QString GetPrefix(int nr) const;

    bool SRUse(int nrsv) const;
    QString getFullName(int nrsv, bool a) const;
    QString GetNRFulName(int nrsv, int nr) const;
    QString GetSRnameFromCfg(int nrsv, int nr) const;
    int GetSVBaseNr(int nrsv, int nr) const;
    int getSRBaseById(int id) const;
    QString getSRnameById(int id, bool baseName) const;

private:
    std::array<QString, LastStatus + 1> names;
    std::array<QString, LastStatus + 1> prefix;
    std::array<TColor, LastStatus + 1> colors{};
    std::array<TColor, LastStatus + 1> bgcolors{};
};

class TanyTool {
public:
    QString getKBNameById(int id) const;
};

// A station's cycle parameters (SVCyklParams) from its model, its own
// overrides and its current order.
class TSVPAramsCalc {
public:
    float GetKx(int nrsv) const;
    float GetTT(int nrsv) const;
    qint32 GetMP(int nrsv) const;
    // A station number outside the table, or a model number outside its own,
    // leaves the row as it was.
    void Calc(int nrsv) const;
};

// v to the nearest integer, halves to the even one (2.5 gives 2, 3.5 gives 4),
// held within the 32-bit range.
qint32 MesNearest(long double v);

struct TMesTool {
    TStatusClassTool Status;
    TanyTool AnyTool;
    TSVPAramsCalc SVPAramsCalc;
};

extern std::unique_ptr<TMesTool> MesTool;
