/*
 * Gives names, prefixes and colours for station statuses. Basic statuses index arrays that the
 * constructor fills once, so later changes to the phrases do not reach an existing object.
 * Extended statuses are looked up in mesBase at each call, either by slot in the station's model
 * or by id in the shared definitions, and each leads back to a basic status. Table lookups by
 * number go through MesRow, whose null result becomes an empty value or clNone.
 */
#include "uMES_Status.h"

#include "MesPhrases.h"
#include "uMES_BASE.h"

// Empty until it is created elsewhere; GetSV tests it and skips the calculation when it is.
std::unique_ptr<TMesTool> MesTool;

namespace {

struct StatusColours {
    TColor text;
    TColor background;
};

// The position of a row is the status number, so rows must not be reordered. A new status needs
// its row here as well as a higher LastStatus.
constexpr std::array<StatusColours, TStatusClassTool::LastStatus + 1> kStatusColours{{
    {RGBToColor(192, 192, 192), RGBToColor(216, 216, 216)},
    {RGBToColor(255, 117, 37), RGBToColor(255, 159, 102)},
    {RGBToColor(0, 102, 255), RGBToColor(185, 185, 255)},
    {RGBToColor(249, 0, 249), RGBToColor(255, 183, 255)},
    {RGBToColor(0, 128, 128), RGBToColor(179, 206, 196)},
    {RGBToColor(255, 0, 0), RGBToColor(255, 128, 128)},
    {RGBToColor(181, 230, 29), RGBToColor(181, 230, 29)},
    {RGBToColor(255, 255, 0), RGBToColor(255, 255, 0)},
    {RGBToColor(255, 255, 255), RGBToColor(255, 255, 255)},
    {RGBToColor(255, 202, 202), RGBToColor(255, 202, 202)},
    {RGBToColor(239, 239, 239), RGBToColor(239, 239, 239)},
    {RGBToColor(0, 77, 191), RGBToColor(255, 183, 255)},
    {RGBToColor(159, 0, 159), RGBToColor(255, 183, 255)},
    {RGBToColor(0, 183, 0), RGBToColor(0, 225, 0)},
}};

// Status 13 is named by phrase 236; 0..12 by 210 + n, prefixed by 223 + n.
constexpr int kNamePhrase = 210;
// 210 + 13 would be 223, already the prefix of status 0, so the last name needs a number of its
// own. The prefixes run up to 235, just below it.
constexpr int kLastNamePhrase = 236;
constexpr int kPrefixPhrase = 223;

template <class T, std::size_t N> T valueAt(const std::array<T, N>& a, qint64 i)
{
    const T* v = MesRow(a, i);
    return v ? *v : T{};
}

// Extended "R" statuses are in use under the model's status control modes
// that extend the basic set.
bool extendedStatusMode(int tryb)
{
    return tryb == 2 || tryb == 6 || tryb == 7 || tryb == 8 || tryb == 10;
}

} // namespace

TStatusClassTool::TStatusClassTool()
{
    for (int n = 0; n <= LastStatus; ++n) {
        names[size_t(n)] = mslang(n == LastStatus ? kLastNamePhrase : kNamePhrase + n);
        // Status 13 has no prefix phrase, so its prefix stays empty.
        if (n < LastStatus) prefix[size_t(n)] = mslang(kPrefixPhrase + n);
        colors[size_t(n)] = kStatusColours[size_t(n)].text;
        bgcolors[size_t(n)] = kStatusColours[size_t(n)].background;
    }
}

TColor TStatusClassTool::getColor(int nr) const
{
    const TColor* c = MesRow(colors, nr);
    return c ? *c : clNone;
}

TColor TStatusClassTool::getBGColor(int nr) const
{
    const TColor* c = MesRow(bgcolors, nr);
    return c ? *c : clNone;
}

QString TStatusClassTool::GetName(int nr, bool simple) const
{
    // With simple, 5 keeps its own name while 6 takes that of status 13, and so does a number
    // beyond the table such as 99. Negative numbers are not redirected and give an empty name.
    return valueAt(names, simple && nr > 5 ? LastStatus : nr);
}

QString TStatusClassTool::GetPrefix(int nr) const
{
    return valueAt(prefix, nr);
}

bool TStatusClassTool::SRUse(int nrsv) const
{
    const TCFGModel* m = mesBase->modelOf(nrsv);
    return m && extendedStatusMode(m->status.tryb);
}

QString TStatusClassTool::getFullName(int nrsv, bool a) const
{
    const TSVDataRec* d = MesRow(mesBase->SVData, nrsv);
    if (!d) return {};
    // The parts are joined as basic name, "[A]" when a is set, then " : " and the extended name
    // when the model uses extended statuses.
    QString s = GetName(d->NrStatus, true);
    if (a) s += QStringLiteral("[A]");
    if (SRUse(nrsv)) s += QStringLiteral(" : ") + GetSRnameFromCfg(nrsv, d->NrStatusR);
    return s;
}

QString TStatusClassTool::GetNRFulName(int nrsv, int nr) const
{
    if (!SRUse(nrsv)) return GetName(nr, true);
    // Here nr is an extended slot, so it is first mapped to its basic status; the capitals set
    // that name apart from the extended one after it.
    return GetName(GetSVBaseNr(nrsv, nr), true).toUpper() + QStringLiteral(" : ") +
           GetSRnameFromCfg(nrsv, nr);
}

QString TStatusClassTool::GetSRnameFromCfg(int nrsv, int nr) const
{
    const TCFGModel* m = mesBase->modelOf(nrsv);
    return m ? valueAt(m->status.sr_name, nr) : QString();
}

int TStatusClassTool::GetSVBaseNr(int nrsv, int nr) const
{
    if (!SRUse(nrsv)) return nr;
    // The model can be used without a null check because SRUse is true only when there is one. A
    // slot outside the table gives base 0.
    return valueAt(mesBase->modelOf(nrsv)->status.sr_base, nr);
}

namespace {

const Tcfg_status_r_def* statusRDefById(int id)
{
    // Slot 0 is skipped. A definition not in use is passed over even if its id matches, and the
    // first match wins.
    for (int i = 1; i <= MesStatusRDefs; ++i) {
        const Tcfg_status_r_def& d = mesBase->Cfg_StatusR_def[size_t(i)];
        if (d.use && d.id == id) return &d;
    }
    return nullptr;
}

} // namespace

int TStatusClassTool::getSRBaseById(int id) const
{
    const Tcfg_status_r_def* d = statusRDefById(id);
    // An unknown id gives 0, which a caller cannot tell from a definition whose base is 0.
    return d ? d->sbase : 0;
}

QString TStatusClassTool::getSRnameById(int id, bool baseName) const
{
    const Tcfg_status_r_def* d = statusRDefById(id);
    if (!d) return {};
    return baseName ? d->sBaseName : d->aName;
}

QString TanyTool::getKBNameById(int id) const
{
    for (int i = 1; i <= MesKbDefs; ++i) {
        const Tcfg_kb_r_def& d = mesBase->Cfg_KB_def[size_t(i)];
        if (d.use && d.id == id) return d.aName;
    }
    return {};
}
