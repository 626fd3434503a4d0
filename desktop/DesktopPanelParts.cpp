/*
 * Wires a dictionary filter's two buttons to a reload, and runs a panel's select from start to
 * clean-up within one call.
 */
#include "DesktopPanelParts.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "calendar/CalendarSelect.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "look/controls/UMultiFiltr.h"

namespace desktop_panel {

void BindDictionaryFilter(TMultiFiltr* f, int dictionary, QObject* context,
                          const std::function<void()>& reload)
{
    // With context as the receiver, the connection ends when context is destroyed; reload is
    // copied into the lambda.
    QObject::connect(f, &TMultiFiltr::OnB1Click, context, [f, dictionary, reload] {
        if (KVX->DIC->ToMultiFiltr(dictionary, f) != 0) reload();
    });
    QObject::connect(f, &TMultiFiltr::OnB2Click, context, [reload] { reload(); });
}

TransactionRule::Result ReadSelect(fb::Transaction& t, fb::Query& q, const TCalendarSelect& s,
                                   const std::function<void()>& read)
{
    using namespace TransactionRule;
    const Result r = Run(t, Access::Read, OnError::RollBack, [&] {
        s.applyTo(q);
        q.execute();
        read();
    });
    // Closed before the rollback, because the open cursor belongs to the transaction.
    q.close();
    if (t.active()) t.rollback();
    return r;
}

} // namespace desktop_panel
