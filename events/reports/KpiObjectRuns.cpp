#include "reports/KpiObjectRuns.h"

#include "reports/uREPORTS_HD.h"

#include <QApplication>
#include <algorithm>

namespace {

// The hourglass for as long as it lives.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

bool RunPerObject(TORVO_HD& hd, bool noW0, const std::function<void(const tMaszyny_rec&)>& each)
{
    const WaitCursor hourglass;
    KryteriaGuard scope;
    // A copy: a callback that reaches the host may not change the list under the loop.
    const std::vector<tMaszyny_rec> objects(
        r_kryteria->maszyny.begin(),
        r_kryteria->maszyny.begin() +
            std::clamp<qsizetype>(r_kryteria->maszyn, 0, r_kryteria->maszyny.size()));
    for (const tMaszyny_rec& object : objects) {
        if (object.id == 0) continue;
        hd.rok_mc_dz_k();
        hd.idz = KpiObjectRow;
        hd.dOut.reset(KpiObjectRow);
        scope.ForObject(object.id);
        if (!hd.GetAll(noW0)) return false;
        each(object);
    }
    return true;
}
