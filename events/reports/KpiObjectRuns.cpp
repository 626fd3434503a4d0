#include "reports/KpiObjectRuns.h"

#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "reports/uREPORTS_HD.h"
#include "util/WaitCursor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs shorter than this end before anything is shown.
constexpr qint64 kQuietMs = 400;
// The progress is told no more often than this: drawing it costs more than a small object's run.
constexpr qint64 kStepMs = 100;

// How far the run is, with its stop button. Application-modal: while it is up
// nothing else can start a report or change the criteria under the loop.
std::unique_ptr<QProgressDialog> progressWindow(int total)
{
    auto window =
        std::make_unique<QProgressDialog>(QString(), u"Przerwij"_s, 0, total, QApplication::activeWindow());
    window->setWindowTitle(u"Obliczanie wskaźników"_s);
    window->setWindowModality(Qt::ApplicationModal);
    window->setMinimumDuration(0);
    window->setAutoClose(false);
    window->setAutoReset(false);
    window->show();
    return window;
}

// The planner takes the object-and-period index for one object's events only
// when the figures of the event indexes say how selective they are; they stay
// as they were when the table was made (empty) until refreshed. Without them a
// per-object run reads the whole period. Refreshed once a run of the program.
void refreshEventIndexFigures()
{
    static bool done = false;
    if (std::exchange(done, true)) return;
    fb::Database* db = KVX->DB->BaseDataBase.get();
    try {
        fb::Transaction tr(db);
        fb::Query q(db, &tr);
        tr.start();
        for (const QString& index : {u"EV_ID_M_TIMEA"_s, u"EV_ID_M"_s, u"EV_TIMEA_DESC"_s, u"EV_MODE"_s}) {
            q.setSql(u"SET STATISTICS INDEX "_s + index);
            q.execute();
        }
        tr.commit();
    } catch (const fb::DbError& e) {
        // Only slower without them: the reports go on.
        qCWarning(lcDb).noquote() << "Nie odświeżono statystyk indeksów zdarzeń:" << e.message();
    }
}

} // namespace

bool RunPerObject(TORVO_HD& hd, bool noW0, const bool& stopRequested,
                  const std::function<void(const tMaszyny_rec&)>& each)
{
    const WaitCursor hourglass;
    refreshEventIndexFigures();
    KryteriaGuard scope;
    // A copy: a callback that reaches the host may not change the list under the loop.
    const std::vector<tMaszyny_rec> objects(
        r_kryteria->maszyny.begin(),
        r_kryteria->maszyny.begin() +
            std::clamp<qsizetype>(r_kryteria->maszyn, 0, r_kryteria->maszyny.size()));
    const int total = int(objects.size());
    std::unique_ptr<QProgressDialog> progress;
    QElapsedTimer clock, shown;
    clock.start();
    shown.start();
    for (int n = 0; n < total; ++n) {
        const tMaszyny_rec& object = objects[size_t(n)];
        if (object.id == 0) continue;
        hd.rok_mc_dz_k();
        hd.idz = KpiObjectRow;
        hd.dOut.reset(KpiObjectRow);
        scope.ForObject(object.id);
        if (!hd.GetAll(noW0)) return false;
        each(object);
        if (!progress && clock.elapsed() >= kQuietMs) progress = progressWindow(total);
        if (progress && shown.elapsed() >= kStepMs) {
            shown.start();
            progress->setLabelText(u"Obiekt %1 z %2: %3"_s.arg(n + 1).arg(total).arg(object.oznaczenie));
            progress->setValue(n + 1); // a modal progress lets its events through here
            if (progress->wasCanceled()) return false;
        }
        if (stopRequested) return false;
    }
    return true;
}
