/*
 * Stores a purchase order with its items in one write transaction and returns its id and number,
 * or the reason for the failure. The header goes in first because its id is needed for the bar
 * code and for linking the items; the number is added by an update, and the items follow. An error
 * at any step rolls everything back.
 */
#include "purchase/NewOrderSave.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "look/text/MiniHtml.h"
#include "purchase/PurchaseOrders.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL_ean.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace purchase {

namespace {

// Values are matched by position, not by name: in the update below nr is 0, ean 1 and id 2. The
// list must follow the order in which the parameters stand in the SQL.
void run(fb::Query& q, const QString& sql, const QVariantList& values)
{
    q.setSql(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.setParam(int(i), values[i]);
    q.execute();
}

} // namespace

NewOrderResult SaveNewOrder(const NewOrderHeader& h, const QList<NewOrderItem>& items)
{
    std::unique_ptr<fb::Transaction> tr;
    std::unique_ptr<fb::Query> q;
    KVX->DBTool->createQT(*KVX->DB->BaseDataBase, tr, q);
    NewOrderResult out;
    // Declared outside the block so that it still names the failed step after the rollback.
    QString step; // what the transaction is doing, for a refusal
    const QDateTime notSet = TDateTime().toQDateTime();
    const Result r = Run(*tr, Access::Write, OnError::RollBack, [&] {
        out = {};
        step = u"nagłówek zamówienia"_s;
        // The id comes back from the insert itself: another workstation may
        // be saving an order at the same moment.
        run(*q,
            u"insert into CZESCI_Z (NR, MODE, ZAM, ZAMP, DOSTAWCA, DOSTAWCA_ID, STATUS, TADD, TPLATN, "
            u"TBEGIN, "
            u"TEND, ID_UD, ID_UZ, ZW, ZATW, FVAT, TRANSPORT, UWAGID, UWAGIA, SPP, WALUTA) values (:NR, "
            u":MODE, "
            u":ZAM, :ZAMP, :DOSTAWCA, :DOSTAWCA_ID, :STATUS, :TADD, :TPLATN, :TBEGIN, :TEND, :ID_UD, :ID_UZ, "
            u":ZW, :ZATW, :FVAT, :TRANSPORT, :UWAGID, :UWAGIA, :SPP, :WALUTA) returning ID"_s,
            {QString(), 0,      h.zam,   h.zamp, h.dostawca, h.dostawca_id, 0,         h.created, h.created,
             notSet,    notSet, h.id_ud, 0,      0,          QString(),     QString(), QString(), h.uwagid,
             QString(), h.spp,  h.waluta});
        // Has to be read before the next run, which puts another statement into the same query.
        const int id = q->value(0).toInt();
        step = u"numer zamówienia"_s;
        // A generator works outside the transaction: two workstations cannot draw the same number,
        // but an order rolled back leaves a gap. The year in the number is that of the order's
        // creation.
        run(*q, u"select gen_id(PURCHASE_NR, 1) from rdb$database"_s, {});
        const QString nr = OrderNumber(h.prefix, q->value(0).toLongLong(), h.created.date().year());
        TCode_Ean ean;
        run(*q, u"update CZESCI_Z set NR = :nr, ID_EAN = :ean where ID = :id"_s,
            {nr, ean.Ean13Create(id), id});
        for (qsizetype i = 0; i < items.size(); ++i) {
            const NewOrderItem& it = items[i];
            // Counted from 1 for the user: the item at index 0 is reported as "pozycja 1" with its
            // name.
            step = u"pozycja %1 (%2)"_s.arg(i + 1).arg(it.nazwa);
            run(*q,
                u"insert into CZESCI_ZP (ID_Z, ID_C, NAZWA, SYMBOL, KOD, ILE, JM, CENA, UWAGI) values "
                u"(:ID_Z, "
                u":ID_C, :NAZWA, :SYMBOL, :KOD, :ILE, :JM, :CENA, :UWAGI)"_s,
                {id, it.id_c, it.nazwa, it.symbol, it.kod, it.ile, it.jm, it.cena, it.uwagi});
        }
        out.id = id;
        out.nr = nr;
    });
    if (!r.ok()) {
        // Clears id and number, so a failed save returns only the message. The step is escaped
        // because it may contain an item's name, while the message itself is markup.
        out = {};
        out.failure = u"Zamówienie nie zostało zapisane.<br>"_s + MiniHtml::Escape(step) + u": "_s +
                      SaveFailureReason(*r.error);
    }
    return out;
}

} // namespace purchase
