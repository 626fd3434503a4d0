// The MES configuration load: the user waits for LoadAllData (with the parse
// of the text it maps) each time the link loads or reloads the add-on's
// configuration. A full configuration of 500 stations, 100 machine models,
// 512 assistants and 100 groups should map well under 100 ms.

#include "BenchUtilityMain.h"
#include "uMES_BASE.h"
#include "uMES_DB_CFG.h"
#include "uMES_Status.h"
#include "uMes_shift.h"

#include <QStringList>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keys written into each machine model's section. The model's name and its numbered keys (sri,
// srin, kbid, isnn and the like) are not here, because fullConfiguration appends those itself. The
// loops take the length from std::size, so a key added here reaches the text without another
// change.
const char* const kModelKeys[] = {
    "fton",     "ftof",    "ftb",     "timemode", "timett",    "mpmode",    "mpk",        "mptime",
    "mtg",      "pwyd",    "ppwyd",   "pxtime",   "ice",       "icmin",     "iclim",      "kodis",
    "kras",     "opmode",  "opcop",   "licznp",   "krmode",    "krkx",      "krprec",     "kr_man",
    "kr_man_c", "hpb",     "hpbpp",   "stmode",   "stcmt",     "pt1",       "pt1n",       "pt2",
    "pt2n",     "srpp",    "srwk",    "sazm",     "sazc",      "sazct",     "uuop",       "uuur",
    "uuset",    "brakm",   "brako",   "brakonr",  "brakt",     "brakp1",    "brakw",      "brakks",
    "brakkz",   "spc",     "tumode",  "tkmode",   "tkgen",     "tktarget",  "tktool",     "tkntool",
    "tkmdz",    "tkgr",    "tkpak",   "tkok",     "tknd",      "tknnd",     "tkcode",     "tkncode",
    "tdui",     "tkcocc",  "tkcgram", "tkczam",   "tkckr",     "tksuspend", "tkdm",       "tfp",
    "tcsv",     "sipr",    "oeep",    "oeetp",    "oeeu",      "oeetu",     "oeecv",      "oeel1",
    "oeel2",    "oeenlmp", "oeenlpt", "evp_sat",  "evp_sat_t", "evp_spnt",  "evp_spnt_t", "evp_wz",
    "evp_wz_t", "evp_kz",  "evp_kzt", "an_mode",  "an_l",      "an_u1",     "an_u2",      "an_u1n",
    "an_u2n",   "an_pz1",  "an_pz2",  "marketm",  "marketid",  "texm",      "ins_u"};

// Keys of a station's section. value() gives use, model, name, namea and opis a form of their own;
// the rest, ipt1n and ingn included, get a small number.
const char* const kStationKeys[] = {
    "use",   "model",  "kat",    "name",   "namea",   "opis",    "ingk",    "ingk2", "ing",    "ingn",
    "instn", "ina",    "inb",    "inc",    "ind",     "ipt1",    "ipt2",    "ipt1n", "ipt2n",  "ain1",
    "ain2",  "ain3",   "ain4",   "ain5",   "ainR",    "mico",    "miconr",  "ast1m", "ast1sv", "ast1as",
    "ast2m", "ast2sv", "ast2as", "mailu",  "mailon",  "fton",    "ftof",    "ftb",   "timett", "mptime",
    "krkx",  "sazc",   "orvoid", "orvomg", "orvozas", "orvozaa", "orvopaz", "kas",   "sgnr"};

const char* const kAssistantKeys[] = {"use",  "name", "asv",     "mode",   "fton",  "ftof",   "ftb",
                                      "on0",  "on0n", "on1",     "on1n",   "onrw",  "ingk",   "ing",
                                      "ingn", "kwhp", "kwinuse", "kwint",  "bkuse", "bknr",   "bkt",
                                      "bkk",  "bkx",  "p_gx",    "p_mode", "ssnr",  "ssimode"};

// Every key with a small number; names where a key is a name.
QString value(const QString& key, int n)
{
    // Built once, as this runs for every key of every section. The match is on the whole key, case
    // included.
    static const QStringList names{u"name"_s,    u"namea"_s,  u"opis"_s,   u"pt1n"_s, u"pt2n"_s, u"tknnd"_s,
                                   u"tkncode"_s, u"an_u1n"_s, u"an_u2n"_s, u"on0n"_s, u"on1n"_s};
    if (names.contains(key)) return u"Nazwa %1"_s.arg(n);
    // Spreads the stations over models 1 to 100, never 0: station 99 gets 100, station 100 gets 1,
    // station 250 gets 51.
    if (key == u"model") return QString::number(1 + n % 100);
    // Without this line n % 3 would write use=0 in every third section.
    if (key == u"use") return u"1"_s;
    // The number depends on the section alone, so its plain keys all share it: 1 throughout V250,
    // 0 throughout V3.
    return QString::number(n % 3);
}

// Appends one header and its keys. Nothing closes the section, so lines the caller adds next still
// belong to it until another header follows.
void section(QStringList& lines, const QString& name, int n, const char* const* keys, size_t count)
{
    lines << u'[' + name + u']';
    for (size_t k = 0; k < count; ++k)
        lines << QString::fromLatin1(keys[k]) + u'=' + value(QString::fromLatin1(keys[k]), n);
}

QString fullConfiguration()
{
    QStringList lines{QStringLiteral("[gbl]"), QStringLiteral("fma=Zakład"), QStringLiteral("shift=1"),
                      QStringLiteral("[dsr]")};
    // These lines fall under [dsr], the last header opened. The sb values cycle through 0 to 13: n
    // = 13 gives 13, n = 14 gives 0.
    for (int n = 1; n <= 60; ++n)
        lines << QStringLiteral("id%1=%2").arg(n).arg(100 + n) << QStringLiteral("sb%1=%2").arg(n).arg(n % 14)
              << QStringLiteral("n%1=Status %1").arg(n);
    for (int m = 1; m <= MesModels; ++m) {
        section(lines, QStringLiteral("M%1").arg(m), m, kModelKeys, std::size(kModelKeys));
        lines << QStringLiteral("name=Model %1").arg(m);
        // sri0 to sri9 get 101 to 110, the remaining fifteen get 0, and srin is 1 for all.
        for (int q = 0; q <= 24; ++q)
            lines << QStringLiteral("sri%1=%2").arg(q).arg(q < 10 ? 101 + q : 0)
                  << QStringLiteral("srin%1=1").arg(q);
        for (int q = 0; q <= 19; ++q)
            lines << QStringLiteral("kbid%1=0").arg(q);
        for (int k = 1; k <= 12; ++k)
            lines << QStringLiteral("isnn%1=Punkt %1").arg(k) << QStringLiteral("isnf%1=1").arg(k)
                  << QStringLiteral("isnw%1=2").arg(k) << QStringLiteral("isnr%1=0").arg(k);
    }
    for (int n = 1; n <= MesStationLoop; ++n)
        section(lines, QStringLiteral("V%1").arg(n), n, kStationKeys, std::size(kStationKeys));
    for (int n = 1; n <= MesAssistants; ++n)
        section(lines, QStringLiteral("AS%1").arg(n), n, kAssistantKeys, std::size(kAssistantKeys));
    // The three listax numbers are 100 apart, so no number occurs in two groups: group 1 lists
    // 1,101,201 and group 100 lists 100,200,300. listab carries as many entries as listax.
    for (int g = 1; g <= 100; ++g)
        lines << QStringLiteral("[G%1]").arg(g) << QStringLiteral("use=1")
              << QStringLiteral("name=Grupa %1").arg(g)
              << QStringLiteral("listax=%1,%2,%3").arg(g).arg(g + 100).arg(g + 200)
              << QStringLiteral("listab=1,0,1");
    // join puts separators only between lines, so the last one gets its line end here.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The library may call this function several times while it settles the iteration count, so each
// call replaces the global objects and starts from fresh ones. They and the text are made before
// the loop and stay out of the measured time.
void LoadAllDataOfAFullConfiguration(benchmark::State& state)
{
    mesBase = std::make_unique<TMesBase>();
    MesTool = std::make_unique<TMesTool>();
    mes_shift = std::make_unique<TMes_shift>();
    TKMES_CFG_Set store;
    const QString text = fullConfiguration();
    for (auto _ : state) {
        store.masterini.setText(text); // as a load from the database: parsed anew, looked up cold
        store.LoadAllData();
        benchmark::DoNotOptimize(mesBase->cfg_sv[250].nazwa);
    }
    // Every line ends in a line feed, the last included, so this count is the number of lines
    // loaded per iteration.
    state.counters["lines"] = double(text.count(u'\n'));
}
BENCHMARK(LoadAllDataOfAFullConfiguration)->Unit(benchmark::kMillisecond);

} // namespace

// The BENCHMARK macro has registered the case during static initialisation, before main runs.
int main(int argc, char** argv)
{
    return RunWithUtilityObjects(argc, argv);
}
