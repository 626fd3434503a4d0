// The change log of the spare parts: a snapshot of the part when its editor
// opens and when it saves, written as one row of CZESCI_LG.

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB_rule.h"
#include "tools/uORVOS_Tools.h"

#include <QDateTime>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// One side of the snapshot, before or after the edit.
struct PartSide {
    qint32 TPartLogRecord::*ile;
    qint32 TPartLogRecord::*opt;
    qint32 TPartLogRecord::*min;
    double TPartLogRecord::*cena;
    double TPartLogRecord::*cena2;
    bool TPartLogRecord::*use;
    qint32 TPartLogRecord::*kat;
};

constexpr PartSide kBefore{&TPartLogRecord::b_ile,  &TPartLogRecord::b_opt,   &TPartLogRecord::b_min,
                           &TPartLogRecord::b_cena, &TPartLogRecord::b_cena2, &TPartLogRecord::b_use,
                           &TPartLogRecord::b_kat};
constexpr PartSide kAfter{&TPartLogRecord::a_ile,  &TPartLogRecord::a_opt,   &TPartLogRecord::a_min,
                          &TPartLogRecord::a_cena, &TPartLogRecord::a_cena2, &TPartLogRecord::a_use,
                          &TPartLogRecord::a_kat};

void Store(TPartLogRecord& r, const PartSide& side, bool use, int ile, int min, int opt, int idKat, double c1,
           double c2)
{
    r.*side.ile = ile;
    r.*side.min = min;
    r.*side.opt = opt;
    r.*side.kat = idKat;
    r.*side.cena = c1;
    r.*side.cena2 = c2;
    r.*side.use = use;
}

// The side's values in the order of its columns: ILE, IMIN, IOPT, CENA, CENA2, USE, KAT.
QVariantList ColumnValues(const TPartLogRecord& r, const PartSide& side)
{
    return {r.*side.ile,   r.*side.min,         r.*side.opt, r.*side.cena,
            r.*side.cena2, r.*side.use ? 1 : 0, r.*side.kat};
}

// CZESCI_LG.CR: the name and symbol of a long-named part pass it.
constexpr qsizetype kTextColumn = 200;

QString FitToColumn(const QString& text)
{
    QString cut = text.left(kTextColumn);
    // A character outside the basic plane is whole or not there.
    if (cut.size() < text.size() && !cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    return cut;
}

// The stock as q's transaction sees it after the save: another workstation's
// issue may have changed it since the editor read it. None when the part is
// not there (a delete, a refused insert).
std::optional<qint32> StoredStock(fb::Query& q, int cid)
{
    q.setSql(u"select ile from czesci where id = :id"_s);
    q.setParam(0, cid);
    q.execute();
    std::optional<qint32> stock;
    if (!q.eof()) stock = qint32(std::lround(q.value(0).toDouble()));
    q.close();
    return stock;
}

} // namespace

void TORVOS_Tools::PartLogAddBE(const QString& nazwa, bool use, int id, int ile, int min, int opt, int idKat,
                                double c1, double c2)
{
    PartLog.nazwa = nazwa;
    PartLog.cid = id;
    Store(PartLog, kBefore, use, ile, min, opt, idKat, c1, c2);
    Store(PartLog, kAfter, false, 0, 0, 0, 0, 0, 0);
}

void TORVOS_Tools::PartLogAddAE(const QString& nazwa, bool use, int id, int ile, int min, int opt, int idKat,
                                double c1, double c2)
{
    PartLog.nazwa = nazwa;
    PartLog.cid = id;
    Store(PartLog, kAfter, use, ile, min, opt, idKat, c1, c2);
}

void TORVOS_Tools::PartLogSave(int mode, int cid) const
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    if (!db) return;
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r = Run(tr, Access::Write, OnError::RollBack, [&] { PartLogWrite(q, mode, cid); });
    // The part is saved already: a log row that failed must not stop its editor.
    if (!r.ok())
        qCWarning(lcTools).noquote() << "part change log row for part" << cid
                                     << "not written:" << r.error->message();
}

void TORVOS_Tools::PartLogWrite(fb::Query& q, int mode, int cid) const
{
    const TKVX_USER& user = KVX->USR->CU;
    QVariantList after = ColumnValues(PartLog, kAfter);
    if (const std::optional<qint32> stock = StoredStock(q, cid)) after[0] = *stock;
    const QVariantList values =
        QVariantList{QDateTime::currentDateTime(), mode, user.zalogowany ? user.id : 0, cid} +
        ColumnValues(PartLog, kBefore) + after + QVariantList{FitToColumn(PartLog.nazwa)};
    q.setSql(
        u"insert into CZESCI_LG ( CZAS, MODE, ID_U, ID_C,  B_ILE, B_IMIN, B_IOPT, B_CENA, B_CENA2, B_USE, "
        u"B_KAT,  A_ILE, A_IMIN, A_IOPT, A_CENA, A_CENA2, A_USE, A_KAT, CR) values (:CZAS, :MODE, :ID_U, "
        u":ID_C,  :B_ILE, :B_IMIN, :B_IOPT, :B_CENA, :B_CENA2, :B_USE, :B_KAT,:A_ILE, :A_IMIN, :A_IOPT, "
        u":A_CENA, :A_CENA2, :A_USE, :A_KAT, :CR) "_s);
    for (int i = 0; i < values.size(); ++i)
        q.setParam(i, values[i]);
    q.execute();
}
