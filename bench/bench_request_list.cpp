// Speed of the failure-request list over 100,000 active requests (offscreen):
// the list window itself in its opening view, with its joins, calculated
// columns and side grid, loaded as the window loads it, timed to its first
// painted screen and to its last row, beside the bare fetch of the same
// statement through the client library. The summary checks the first-screen
// target; the exit status is 2 when it is missed.

#include "BenchBareFetch.h"
#include "BenchListLoad.h"
#include "BenchProcess.h"
#include "EventWindows.h"
#include "FbDatabase.h"
#include "FbSchema.h"
#include "FbScript.h"
#include "FbSqlText.h"
#include "FbTransaction.h"
#include "TempInstallation.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "lists/uKVXC_dataView.h"
#include "look/grid/UKXDBGrid.h"
#include "phrases/uKVX_Lang.h"
#include "uEV_ZA_Form.h"
#include "uORVOS_KVX.h"
#include "uORVOS_Setup.h"
#include "uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/FormatSettings.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr int kRequests = 100'000;
constexpr double kFirstScreenTargetMs = 100;

// A few hundred objects over forty departments, a handful of reporting
// users and failure codes, and the requests on them: all active failure
// requests, reported over the last year, with descriptions of varied length.
const QString kFill = uR"(execute block as
  declare i integer;
  declare k integer;
  declare w0 integer; declare m0 integer; declare u0 integer; declare ka0 integer;
  declare words varchar(200);
begin
  i = 1;
  while (i <= 40) do begin
    insert into kp_dict (typ, kod, fraza, kolor) values (5, 'W' || :i, 'Wydział ' || :i, 0) returning id into :k;
    if (i = 1) then w0 = k;
    i = i + 1;
  end
  insert into maszyna_typ (nazwa) values ('Prasy') returning id into :k;
  i = 1;
  while (i <= 20) do begin
    insert into maszyna_typ_ka (id_t, kod, opis) values (:k, 'K' || :i, 'Kod awarii ' || :i) returning id into :ka0;
    i = i + 1;
  end
  ka0 = ka0 - 19;
  i = 1;
  while (i <= 500) do begin
    insert into maszyny (status, nazwa, symbol, symbol2, id_w, id_t)
      values (0, 'Obiekt ' || :i, 'M-' || :i, 'S' || :i, :w0 + mod(:i, 40), :k) returning id into :m0;
    i = i + 1;
  end
  m0 = m0 - 499;
  i = 1;
  while (i <= 50) do begin
    insert into kp_users (nazwisko, imie) values ('Nazwisko' || :i, 'Imię' || :i) returning id into :u0;
    i = i + 1;
  end
  u0 = u0 - 49;
  words = 'Wyciek oleju Stuk w przekładni Brak ciśnienia Przegrzanie silnika Zacięcie podajnika '
    || 'Uszkodzony czujnik Drgania wrzeciona Awaria sterownika Pęknięty pas Zanik zasilania';
  i = 1;
  while (i <= %1) do begin
    insert into ev (mode, ex, id_m, timea, ex_time, name, ex_name, txt1, txt3, ex_idp, id_pw, id_po,
      ex_pr, ex_pw, ex_pp, a_kod, ex_g, gorder)
    values (3, 1, :m0 + mod(:i, 500), dateadd(-mod(:i, 525600) minute to timestamp '2026-12-01 00:00:00'),
      dateadd(-mod(:i, 525600) minute to timestamp '2026-12-01 00:00:00'),
      substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 30) + 10),
      'Zgłoszenie ' || :i,
      iif(mod(:i, 3) = 0, null, 'Opis ' || :i || ': ' || substring(:words from mod(:i, 90) + 1 for 60)),
      null, :u0 + mod(:i, 50), :u0, :u0, mod(:i, 3), mod(:i, 6), iif(mod(:i, 4) = 0, 'mistrz', null),
      iif(mod(:i, 5) = 0, :ka0 + mod(:i, 20), null), iif(mod(:i, 11) = 0, 1, 0), 0);
    i = i + 1;
  end
end)"_s;

// The list as its launcher opens it, offscreen at the screen size the
// program is made for; showing it loads the list once.
struct RequestList {
    TEV_ZA_Form form;
    TKVXC_DataView& DV = form.DV;
    PaintWatch paints;

    RequestList()
    {
        form.resize(1024, 768);
        DV.dbgrid->viewport()->installEventFilter(&paints);
        form.show();
        QCoreApplication::processEvents();
    }

    // The list's own reload, as a filter change runs it.
    void load() { form.ds1_getData(true, 0); }
};

struct Summary {
    double bare = 0;
    double firstScreen = 0;
    double load = 0;
    qint64 bytes = 0;
};

// The list's load, each pass right after a bare fetch of its statement
// (the opening view has no parameters), so that both meet the machine as it
// is at that moment.
void loadList(benchmark::State& state, RequestList* w, Summary* s)
{
    const fb::DataSet& ds = *w->DV.DSA->FDS;
    const QByteArray sql = fb::ParseNamedParameters(ds.selectSql()).text.toUtf8();
    fb::Database& db = *KVX->DB->BaseDataBase;
    fb::Transaction tra(&db);
    tra.start();
    const auto fetch = [&] { return fetchBareStatement(db, tra, sql.constData(), {}); };
    fetch();
    double bareSum = 0;
    timeListLoads(
        state, w->paints, ds, [w] { w->load(); }, s->firstScreen, s->load,
        [&] {
            QElapsedTimer timer;
            timer.start();
            if (fetch() != kRequests) state.SkipWithError("the bare fetch missed requests");
            bareSum += msSince(timer);
        });
    tra.commit();
    s->bare = bareSum / double(state.iterations());
    s->bytes = ds.memoryUsed();
    if (ds.rowCount() != kRequests) state.SkipWithError("the list did not show every request");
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
    orvo_set = std::make_unique<TORVO_SetupClass>();
    orvo_wf = std::make_unique<TORVOS_MFactory>();
    RegisterEventWindows();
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
        db->setDatabaseName(folder.filePath(u"requests.fdb"_s));
        fb::CreateDatabaseFromScripts(*db, fb::MainSchemaScripts());
        fb::RunScript(*db, u"SET TERM ^ ;\n"_s + kFill.arg(kRequests) + u"^\nSET TERM ; ^\n"_s);
        KVX->DB->BaseDataBase = std::move(db);
        {
            RequestList w;
            benchmark::RegisterBenchmark("request_list/load", loadList, &w, &summary)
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
    std::printf("%d requests: first screen %.1f ms after the open (target %.0f ms: %s); whole load %.0f ms = "
                "%.2fx the bare fetch of %.0f ms; %.0f bytes per row\n",
                kRequests, summary.firstScreen, kFirstScreenTargetMs, firstOk ? "met" : "MISSED",
                summary.load, summary.load / summary.bare, summary.bare, double(summary.bytes) / kRequests);
    benchmark::Shutdown();
    return firstOk ? 0 : 2;
}
