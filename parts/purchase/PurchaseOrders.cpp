/*
 * Builds the pieces that order windows share: the SQL of a header, the supplier block, the order
 * number and the amount text.
 */
#include "purchase/PurchaseOrders.h"

#include "uORVOS_WF.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

#include <QPlainTextEdit>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace purchase {

QString HeaderSql(const QString& extraColumns)
{
    // The left joins keep an order whose approver is not set; zatwierdzil is then null.
    return u"select "_s + extraColumns +
           u" P.*, u1.nazwisko ||' '||  u1.imie as dodal, u2.nazwisko ||' '||  u2.imie as zatwierdzil "
           u"from czesci_z P left join kp_users U1 on u1.id = P.id_ud left join kp_users U2 on u2.id = P.id_uz "_s;
}

QString SupplierBlock(const TRV& firm)
{
    QStringList lines{firm.rname, firm.adr1, firm.adr2};
    if (!firm.nip.isEmpty()) lines << u"NIP: "_s + firm.nip;
    lines << firm.adr3;
    return lines.join(u'\n');
}

bool ChooseSupplier(QPlainTextEdit& block, int& firm)
{
    // A successful choice is read from orvo_wf->RV, so the result must be tested first.
    if (!orvo_wf->W.Firmy_get(0)) return false;
    block.setPlainText(SupplierBlock(orvo_wf->RV));
    firm = orvo_wf->RV.rid;
    return true;
}

QString OrderNumber(const QString& prefix, qint64 counter, int year)
{
    // Prefix A, counter 12 and year 987 give A/12/0987.
    return prefix + u'/' + QString::number(counter) + u'/' + QString::number(year).rightJustified(4, u'0');
}

QString Amount(double value)
{
    return myStr->MyFormatFloat(u"# ##0.00"_s, value);
}

} // namespace purchase
