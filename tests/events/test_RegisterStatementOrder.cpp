// The registers that skip the sort in memory while the grid asks for their
// statement's order: each statement ends in that order, or the first screen
// would show rows in another order under the header's arrow.

#include "EventEditorsFixture.h"
#include "FbDataSet.h"
#include "history/uEV_Historia.h"
#include "lists/uKVXC_DSA.h"
#include "location/uASSET_TL_Log.h"
#include "reactive/uEV_ZA_Form.h"
#include "registers/RegisterList.h"
#include "schedule/uEV_Harmonogram.h"

using namespace Qt::Literals::StringLiterals;

namespace {

template <class Register> std::unique_ptr<TORVOS_RegisterForm> make()
{
    return std::make_unique<Register>();
}

} // namespace

TEST_F(EventEditors, EveryRegisterWithAStatementOrderEndsItsStatementInIt)
{
    const struct {
        const char* name;
        std::unique_ptr<TORVOS_RegisterForm> (*make)();
    } registers[] = {
        {"history", make<TEV_Historia>},
        {"schedule", make<TEV_Harmonogram>},
        {"failure requests", make<TEV_ZA_Form>},
        {"operation requests", make<TEV_ZAE_Form>},
        {"temporary location log", make<TAsset_tl_log>},
    };
    for (const auto& r : registers) {
        SCOPED_TRACE(r.name);
        const std::unique_ptr<TORVOS_RegisterForm> w = r.make();
        w->FormBuild();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_FALSE(w->statement_order.isEmpty());
        const QString sql = w->DV.DSA->FDS->selectSql();
        EXPECT_TRUE(register_list::StatementOrdersBy(sql, w->statement_order))
            << qPrintable(w->statement_order) << "\n"
            << qPrintable(sql.right(200));
        w->close();
    }
}
