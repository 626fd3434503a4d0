// Speed of the asset register's list over 100,000 objects (offscreen): the
// register's own statement with its joins, the companion's columns and
// calculated fields and its filter panel in the opening state, loaded as the
// register loads it, timed to its first painted screen and to its last row,
// beside the bare fetch of the same statement through the client library.
// The summary checks the two targets; the exit status is 2 when one is missed.

#include "AssetListSql.h"
#include "AssetWindows.h"
#include "BenchBareFetch.h"
#include "BenchListLoad.h"
#include "BenchProcess.h"
#include "FbDatabase.h"
#include "FbSchema.h"
#include "FbScript.h"
#include "FbSqlText.h"
#include "FbTransaction.h"
#include "TempInstallation.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/grid/UKXDBGrid.h"
#include "phrases/uKVX_Lang.h"
#include "uASSET_Form.h"
#include "uASSET_Form_PP.h"
#include "uORVOS_KVX.h"
#include "uORVOS_Setup.h"
#include "uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/FormatSettings.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr int kObjects = 100'000;
constexpr double kFirstScreenTargetMs = 100;
constexpr double kLoadTargetRatio = 1.3;

// The objects over a few hundred types and the places of the dictionaries:
// departments (5), locations (6), production lines (7) and temporary
// locations (38); every object in use (status 0), so that the register's
// opening filter keeps them all. Ids come from the generators: each group's
// first id is kept and the rest follow it.
const QString kFill = uR"(execute block as
  declare i integer;
  declare k integer;
  declare t0 integer; declare w0 integer; declare l0 integer; declare lp0 integer; declare tl0 integer;
  declare words varchar(200);
begin
  i = 1;
  while (i <= 300) do begin
    insert into maszyna_typ (nazwa, nazwa_c1, nazwa_c2, cmode)
      values ('Typ ' || :i, 'Cecha A', 'Cecha B', mod(:i, 3)) returning id into :k;
    if (i = 1) then t0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 40) do begin
    insert into kp_dict (typ, kod, fraza, kolor) values (5, 'W' || :i, 'Wydział ' || :i, 0) returning id into :k;
    if (i = 1) then w0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 200) do begin
    insert into kp_dict (typ, fraza, kolor) values (6, 'Hala ' || :i, 0) returning id into :k;
    if (i = 1) then l0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 60) do begin
    insert into kp_dict (typ, kod, fraza, kolor) values (7, 'L' || :i, 'Linia ' || :i, 0) returning id into :k;
    if (i = 1) then lp0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 30) do begin
    insert into kp_dict (typ, fraza, kolor) values (38, 'Warsztat ' || :i, 0) returning id into :k;
    if (i = 1) then tl0 = k;
    i = i + 1;
  end
  words = 'Prasa hydrauliczna Tokarka CNC Frezarka pionowa Sprężarka śrubowa Wózek widłowy Piec łukowy '
    || 'Suwnica bramowa Szlifierka kłowa Zgrzewarka punktowa Linia lakiernicza';
  i = 1;
  while (i <= %1) do begin
    insert into maszyny (status, nazwa, symbol, symbol2, opis, id_t, abc, id_w, id_l, id_lp, gmlp, id_tl,
      n_ewid, n_fab, n_udt, rok, producent, g_stat, g_t, k_s, k_w, k_dtz, iot, iothn, iotip)
    values (0,
      substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 40) + 8) || ' ' || :i,
      'M-' || lpad(:i, 6, '0'), 'S' || mod(:i, 977),
      iif(mod(:i, 3) = 0, null, 'Opis obiektu ' || :i || ', ' || substring(:words from mod(:i, 90) + 1 for 30)),
      :t0 + mod(:i, 300), mod(:i, 4),
      :w0 + mod(:i, 40), :l0 + mod(:i * 7, 200),
      iif(mod(:i, 5) = 0, null, :lp0 + mod(:i, 60)), iif(mod(:i, 97) = 0, 1, 0),
      iif(mod(:i, 20) = 0, :tl0 + mod(:i, 30), null),
      'E/' || :i, 'F' || (:i * 7919), iif(mod(:i, 4) = 0, 'UDT-' || :i, null),
      1990 + mod(:i, 35), 'Producent ' || mod(:i, 150),
      mod(:i, 2), dateadd(mod(:i, 3000) day to date '2018-01-01'), mod(:i, 3),
      mod(:i * 37, 10000000) / 100.0, dateadd(mod(:i, 4000) day to date '2012-01-01'),
      iif(mod(:i, 10) = 0, 1, 0), iif(mod(:i, 10) = 0, 'plc-' || :i, null),
      iif(mod(:i, 10) = 0, '10.1.' || mod(:i, 250) || '.' || mod(:i, 249), null));
    i = i + 1;
  end
end)"_s;

// The asset register as its launcher builds it, shown offscreen at the
// screen size the program is made for; showing it loads the list once.
struct AssetRegister {
    TASSET_Form form;
    TKVXC_DataView& DV = form.DV;
    TKVXC_Filtry* fc = form.fc;
    PaintWatch paints;

    AssetRegister()
    {
        form.FormBuild();
        form.resize(1024, 768);
        DV.dbgrid->viewport()->installEventFilter(&paints);
        form.show();
        QCoreApplication::processEvents();
    }

    // The register's own reload, as a filter change runs it.
    void load() { form.ds1_getData(true, 0); }
};

struct Summary {
    double bare = 0;
    double firstScreen = 0;
    double load = 0;
    qint64 bytes = 0;
};

// The register's statement as the server gets it, with the values of its
// parameters in marker order (the opening filters give whole numbers only).
struct BareStatement {
    QByteArray sql;
    std::vector<ISC_INT64> values;
};

BareStatement bareStatementOf(AssetRegister& w)
{
    fb::DataSet scratch(KVX->DB->BaseDataBase.get(), nullptr);
    asset_lists::SetObjectListSql(scratch, asset_lists::ObjectList::Register, w.DV, *w.fc);
    const fb::ParsedSql parsed = fb::ParseNamedParameters(scratch.selectSql());
    // The opening state filters on the status alone: objects in use.
    const QVariantHash opening{{u"status"_s, 0}};
    BareStatement b{parsed.text.toUtf8(), {}};
    for (const int p : parsed.markerToParam)
        b.values.push_back(opening.value(parsed.names[p].toLower()).toLongLong());
    return b;
}

// The register's load, each pass right after a bare fetch of its statement,
// so that both meet the machine as it is at that moment.
void loadRegister(benchmark::State& state, AssetRegister* w, Summary* s)
{
    const BareStatement bare = bareStatementOf(*w);
    fb::Database& db = *KVX->DB->BaseDataBase;
    fb::Transaction tra(&db);
    tra.start();
    const auto fetch = [&] { return fetchBareStatement(db, tra, bare.sql.constData(), bare.values); };
    fetch();
    double bareSum = 0;
    const fb::DataSet& ds = *w->DV.DSA->FDS;
    timeListLoads(
        state, w->paints, ds, [w] { w->load(); }, s->firstScreen, s->load,
        [&] {
            QElapsedTimer timer;
            timer.start();
            if (fetch() != kObjects) state.SkipWithError("the bare fetch missed objects");
            bareSum += msSince(timer);
        });
    tra.commit();
    s->bare = bareSum / double(state.iterations());
    s->bytes = ds.memoryUsed();
    if (ds.rowCount() != kObjects) state.SkipWithError("the register did not show every object");
    state.counters["bare_ms"] = s->bare;
}

// The framework configured over a throw-away installation, as the program
// has it once the main window started.
bool configure(const TempInstallation& inst)
{
    inst.writeFile(u"program/serwer.ini"_s, "[local]\npath=APPLICATION\n");
    CreateConfigurator();
    RecreatePhraseTable();
    KVX->CFG->S.path_user_folder = u"velmorsoft/orvo_kelmar_plexa/"_s;
    if (!KVX->Start(false) || !orvo_kvx->init()) {
        std::fprintf(stderr, "%s\n", qPrintable(KVX->StartError));
        return false;
    }
    CreateTools();
    // The settings and the module factory the register asks for its rights
    // and for the windows its menus lead to.
    orvo_set = std::make_unique<TORVO_SetupClass>();
    orvo_wf = std::make_unique<TORVOS_MFactory>();
    RegisterAssetWindows();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    bench::PrepareEmbeddedRun(folder);
    // Settings go to the run's folder, never to the real home.
    qputenv("HOME", QFile::encodeName(folder.filePath(u"home"_s)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(u"config"_s)));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(u"data"_s)));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    CreateFrameworkObjects();
    ApplyHouseFormats();
    SetMessagePresenter(
        [](MessageKind, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    Summary summary;
    TempInstallation inst;
    if (!configure(inst)) return 1;
    try {
        auto db =
            std::make_unique<fb::Database>(fb::ConnectionParams{u"SYSDBA"_s, u"masterkey"_s, u"UTF8"_s, 3});
        db->setDatabaseName(folder.filePath(u"assets.fdb"_s));
        fb::CreateDatabaseFromScripts(*db, fb::MainSchemaScripts());
        fb::RunScript(*db, u"SET TERM ^ ;\n"_s + kFill.arg(kObjects) + u"^\nSET TERM ; ^\n"_s);
        KVX->DB->BaseDataBase = std::move(db);
        {
            AssetRegister w;
            benchmark::RegisterBenchmark("asset_register/load", loadRegister, &w, &summary)
                ->Iterations(10)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RunSpecifiedBenchmarks();
        }
        KVX->DB->BaseDataBase.reset();
    } catch (const fb::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const bool firstOk = summary.firstScreen < kFirstScreenTargetMs;
    const bool loadOk = summary.load <= kLoadTargetRatio * summary.bare;
    std::printf("%d objects: first screen %.1f ms after the open (target %.0f ms: %s); whole load %.0f ms = "
                "%.2fx the bare fetch of %.0f ms (target %.1fx: %s); %.0f bytes per row\n",
                kObjects, summary.firstScreen, kFirstScreenTargetMs, firstOk ? "met" : "MISSED", summary.load,
                summary.load / summary.bare, summary.bare, kLoadTargetRatio, loadOk ? "met" : "MISSED",
                double(summary.bytes) / kObjects);
    benchmark::Shutdown();
    return firstOk && loadOk ? 0 : 2;
}
