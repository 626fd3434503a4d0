#include "reports/KpiObjectRuns.h"

#include "reports/uREPORTS_HD.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

// The scope of the shared criteria, put back when it goes out of scope.
class KeptScope {
public:
    KeptScope() : m_sqlwhere(r_kryteria->sqlwhere), m_selectId(r_kryteria->select_id) {}
    ~KeptScope()
    {
        r_kryteria->sqlwhere = m_sqlwhere;
        r_kryteria->select_id = m_selectId;
    }
    KeptScope(const KeptScope&) = delete;
    KeptScope& operator=(const KeptScope&) = delete;

private:
    QString m_sqlwhere;
    int m_selectId;
};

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
    const KeptScope kept;
    const WaitCursor hourglass;
    // A copy: a callback that reaches the host may not change the list under the loop.
    const std::vector<tMaszyny_rec> objects = r_kryteria->maszyny;
    for (const tMaszyny_rec& object : objects) {
        if (object.id == 0) continue;
        hd.rok_mc_dz_k();
        hd.idz = KpiObjectRow;
        hd.dOut.reset(KpiObjectRow);
        r_kryteria->sqlwhere = Tr_kryteria::ScopeCondition(0);
        r_kryteria->select_id = object.id;
        if (!hd.GetAll(noW0)) return false;
        each(object);
    }
    return true;
}
