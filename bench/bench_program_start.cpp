// Speed of the program's start (offscreen): the real program in a local
// installation of its own, over a database of 100,000 objects and 1,000,000
// events of every kind, nobody logged in; each start a process of its own,
// timed from the moment it is started to the first paint of its main window
// ("okno główne pokazane") and to the first paint of the desktop with its
// data ("pulpit pokazany"), then ended as the session ends it. One start
// first, untimed, makes the user's settings files as the first start of an
// installation does; five timed starts follow. The summary checks the
// target; the exit status is 2 when it is missed.

#include "BenchEventFill.h"
#include "BenchProcess.h"
#include "FbDatabase.h"
#include "FbScript.h"
#include "TempDatabase.h"
#include "TempInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kStartTargetMs = 1000;
constexpr int kStarts = 5;
constexpr int kLimitMs = 120'000;
const QString kWindowShown = u"okno główne pokazane"_s;
const QString kDesktopShown = u"pulpit pokazany"_s;

// The departments, users and failure codes of the event benchmarks, 100,000
// objects in use over the departments, then 1,000,000 events of every kind
// over the objects and the last two years, a tenth of them still open.
const QString kFill = bench::EventFill(uR"(  i = 1;
  while (i <= 99500) do begin
    insert into maszyny (status, nazwa, symbol, symbol2, id_w, id_t)
      values (0, substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 30) + 8) || ' ' || :i,
        'N-' || lpad(:i, 6, '0'), 'S' || mod(:i, 977), :w0 + mod(:i, 40), :k);
    i = i + 1;
  end
  i = 1;
  while (i <= 1000000) do begin
    insert into ev (mode, ex, ok, id_m, timea, name, txt1, id_pw, id_po, a_kod, state, p_status)
    values (mod(:i, 9), iif(mod(:i, 9) = 3, 1 + mod(:i, 2), 0), iif(mod(:i, 10) = 0, 0, 1),
      :m0 + mod(:i * 7, 100000), dateadd(-mod(:i * 7, 1051200) minute to current_timestamp),
      substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 30) + 10),
      iif(mod(:i, 3) = 0, null, 'Opis ' || :i), :u0 + mod(:i, 50), :u0,
      iif(mod(:i, 5) = 0, :ka0 + mod(:i, 20), null), mod(:i, 4), mod(:i, 2));
    i = i + 1;
  end)"_s);

// The databases a first start would make, the main one filled.
bool placeDatabases(const TempInstallation& inst)
{
    const QString folder = inst.path(u"program/bazy/"_s);
    QDir().mkpath(folder);
    const std::pair<TempDatabase::Kind, QString> files[] = {{TempDatabase::Kind::Main, u"ORVO_PLEXA.FDB"_s},
                                                            {TempDatabase::Kind::Photo, u"foto_base.fdb"_s}};
    for (const auto& [kind, name] : files) {
        TempDatabase made(kind);
        made.db().disconnect();
        if (!QFile::copy(made.path(), folder + name)) return false;
    }
    fb::Database db(TempDatabase::params());
    db.setDatabaseName(folder + u"ORVO_PLEXA.FDB"_s);
    db.connect();
    fb::RunScript(db, u"SET TERM ^ ;\n"_s + kFill + u"^\nSET TERM ; ^\n"_s);
    db.disconnect();
    return true;
}

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// What one start took (milliseconds from the program's start; -1 when it
// did not come).
struct StartTimes {
    double window = -1;
    double desktop = -1;
    double cpu = -1; // the processor time the program had used by then, all its threads
};

// The processor time process pid has used (user and system, milliseconds);
// -1 when it cannot be read. On a busy machine it says more than the clock.
double cpuMs(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses: utime and
    // stime are the 12th and 13th of them.
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (f.size() < 13) return -1;
    return double(f[11].toLongLong() + f[12].toLongLong()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// One start of program, ended by SIGTERM once its desktop has shown.
StartTimes startOnce(const QString& program, const QProcessEnvironment& env, QString& log)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    StartTimes t;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QString seen;
    while (t.desktop < 0 && clock.elapsed() < kLimitMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        seen += QString::fromUtf8(process.readAll());
        if (t.window < 0 && seen.contains(kWindowShown)) t.window = msSince(clock);
        if (seen.contains(kDesktopShown)) {
            t.desktop = msSince(clock);
            t.cpu = cpuMs(process.processId());
        }
    }
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(10'000)) process.kill();
    log = seen + QString::fromUtf8(process.readAll());
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    bench::PrepareEmbeddedRun(folder);
    QCoreApplication app(argc, argv);
    TempInstallation inst;
    const QString program = inst.programFolder() + u"ORVO_Kelmar_Plexa"_s;
    // The user folder beside the program keeps the run inside its installation.
    inst.writeFile(u"program/serwer.ini"_s, "[local]\npath=APPLICATION\n");
    inst.writeFile(u"tmp/.keep"_s, {});
    QElapsedTimer fill;
    fill.start();
    try {
        if (!QFile::copy(QStringLiteral(ORVO_PROGRAM), program) || !placeDatabases(inst)) {
            std::fprintf(stderr, "the installation could not be made\n");
            return 1;
        }
    } catch (const fb::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("installation with 100,000 objects and 1,000,000 events made in %.0f s\n",
                double(fill.elapsed()) / 1e3);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"TMPDIR"_s, inst.path(u"tmp"_s));

    QString log;
    if (startOnce(program, env, log).desktop < 0) {
        std::fprintf(stderr, "the first start showed no desktop:\n%s\n", qPrintable(log));
        return 1;
    }
    std::vector<StartTimes> starts;
    for (int i = 0; i < kStarts; ++i) {
        starts.push_back(startOnce(program, env, log));
        if (starts.back().desktop < 0) {
            std::fprintf(stderr, "start %d showed no desktop:\n%s\n", i + 1, qPrintable(log));
            return 1;
        }
        std::printf("start %d: main window painted %.0f ms, desktop with its data painted %.0f ms after the "
                    "program's start, %.0f ms of processor time by then\n",
                    i + 1, starts.back().window, starts.back().desktop, starts.back().cpu);
    }
    const auto worst = std::max_element(starts.begin(), starts.end(), [](const auto& a, const auto& b) {
                           return a.desktop < b.desktop;
                       })->desktop;
    const auto best = std::min_element(starts.begin(), starts.end(), [](const auto& a, const auto& b) {
                          return a.desktop < b.desktop;
                      })->desktop;
    const bool met = worst < kStartTargetMs;
    std::printf("program start to the desktop shown, 100,000 objects and 1,000,000 events, nobody logged in: "
                "%.0f to %.0f ms over %d starts (target %.0f ms for the worst: %s)\n",
                best, worst, kStarts, kStartTargetMs, met ? "met" : "MISSED");
    std::printf("the last start's log:\n%s\n", qPrintable(log));
    return met ? 0 : 2;
}
