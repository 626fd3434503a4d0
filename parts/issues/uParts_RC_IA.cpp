/*
 * Lets the user recount the parts of the register's list and saves each changed part in a
 * transaction of its own. GetData copies the flagged rows into m_xdata, enterRow changes a count
 * there, rowChanged compares it with the listed stock, and saveRow writes it. The grid just
 * displays m_xdata, and grid row n belongs to entry n - 1 throughout. The row saves share one
 * transaction object and one query, so each save has to end its transaction before the next
 * begins.
 */
#include "issues/uParts_RC_IA.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/uKVX_D.h"
#include "lists/uKVXC_DSA.h"
#include "look/grid/StringGrid.h"
#include "look/uKVX_VCL.h"
#include "util/Quantity.h"
#include "util/uKVXL_numberformat.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kStocktakingIssue = 3; // czesci_r.TYP
constexpr TColor kLowerColor = 0xCCCCFF;
constexpr TColor kHigherColor = 0x91FFCD;
const QString kStockFormat = u"# ### ##0.##"_s;
constexpr int kReasonLength = 400; // czesci_r.RPODMIOT

// Grid columns; 0, 4 and 7 only keep the others apart.
enum Column {
    ColId = 1,
    ColName = 2,
    ColSymbol = 3,
    ColListed = 5,
    ColCounted = 6,
    ColCalc = 8,
    ColCount = 9
};

QString stock(double v)
{
    return FormatFloat(kStockFormat, v).trimmed();
}

// A negative column, meaning the list lacks that field, counts as not flagged, and so does NULL,
// which toInt turns into 0.
bool flagged(const fb::DataSet& ds, int row, int column)
{
    return column >= 0 && ds.value(row, column).toInt() != 0;
}

} // namespace

TPARTS_RC_IA::TPARTS_RC_IA(QWidget* parent)
    : GridEntryWindow(ColName, ColSymbol, u"Nie zapisano stanu części:"_s, parent)
{
    setObjectName(u"TPARTS_RC_IA"_s);
    setWindowTitle(slangf(u"Rozchód części przez inwentaryzację^L951"_s));
    fb::Database* db = KVX->DB->BaseDataBase.get();
    m_tr = std::make_unique<fb::Transaction>(db);
    m_q = std::make_unique<fb::Query>(db, m_tr.get());

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(slangf(u"Rozchód na^L390"_s), this);
    label->setObjectName(u"Label_rpodmiot"_s);
    top->addWidget(label);
    Edit_rpodmiot = new QLineEdit(this);
    Edit_rpodmiot->setObjectName(u"Edit_rpodmiot"_s);
    // Limits the typed reason to the length of the column it is saved in, so a long text is
    // stopped here and not at the insert.
    Edit_rpodmiot->setMaxLength(kReasonLength);
    top->addWidget(Edit_rpodmiot, 1);
    body->insertLayout(0, top);

    sg1->SetColCount(ColCount);
    sg1->SetDefaultRowHeight(26);
    sg1->SetWheelStep(1);
    const int widths[ColCount] = {4, 64, 264, 146, 6, 95, 95, 4, 83};
    for (int col = 0; col < ColCount; ++col)
        sg1->SetColWidth(col, widths[col]);
    titles();
    resize(830, 640);
}

TPARTS_RC_IA::~TPARTS_RC_IA()
{
    m_q.reset(); // before its transaction
}

void TPARTS_RC_IA::titles()
{
    sg1->SetCell(ColId, 0, u"ID"_s);
    sg1->SetCell(ColName, 0, slangf(u"Nazwa^L210"_s));
    sg1->SetCell(ColSymbol, 0, slangf(u"Symbol^L262"_s));
    sg1->SetCell(ColListed, 0, slangf(u"Aktualny^L461"_s));
    sg1->SetCell(ColCounted, 0, slangf(u"Nowy^L460"_s));
}

void TPARTS_RC_IA::GetData()
{
    m_xdata.clear();
    sg1->BeginUpdate();
    sg1->ClearAll();
    sg1->SetRowCount(1);
    titles();
    struct Shown {
        QString name, symbol;
    };
    std::vector<Shown> shown;
    // Without a list the grid keeps just its title row, and m_xdata stays empty.
    if (dsa && dsa->FDS) {
        fb::DataSet& ds = *dsa->FDS;
        // The register shows its first rows while it reads on: every row counts.
        ds.fetchAll();
        const int id = ds.fieldIndex(u"id"_s), name = ds.fieldIndex(u"nazwa"_s),
                  symbol = ds.fieldIndex(u"symbol"_s), ile = ds.fieldIndex(u"ile"_s),
                  cena = ds.fieldIndex(u"cena"_s), me = ds.fieldIndex(u"me"_s), rpi = ds.fieldIndex(u"rpi"_s);
        for (int row = 0; row < ds.rowCount(); ++row) {
            if (!flagged(ds, row, me) && !flagged(ds, row, rpi)) continue;
            // The stock is kept twice: as a number for arithmetic and display, where NULL becomes
            // 0, and as the raw value, so that saveRow can still tell NULL from a real 0.
            const QVariant listed = ds.value(row, ile);
            m_xdata.push_back({ds.value(row, id).toInt(), listed.toDouble(), listed.toDouble(),
                               ds.value(row, cena).toDouble(), listed});
            shown.push_back({ds.value(row, name).toString(), ds.value(row, symbol).toString()});
        }
    }
    // Row 0 holds the titles, so three parts give maxr 4 and fill rows 1 to 3.
    maxr = int(m_xdata.size()) + 1;
    sg1->SetRowCount(maxr);
    for (int row = 1; row < maxr; ++row) {
        const txcdata& x = m_xdata[size_t(row - 1)];
        const Shown& s = shown[size_t(row - 1)];
        sg1->SetCell(ColId, row, QString::number(x.id));
        sg1->SetCell(ColName, row, s.name);
        sg1->SetCell(ColSymbol, row, s.symbol);
        sg1->SetCell(ColListed, row, stock(x.old));
        sg1->SetCellAlignment(ColListed, row, Qt::AlignRight | Qt::AlignVCenter);
        sg1->SetCellAlignment(ColCounted, row, Qt::AlignRight | Qt::AlignVCenter);
        sg1->SetCell(ColCounted, row, stock(x.counted));
        sg1->AddButton(ColCalc, row, u"CALC"_s, 30, 30, true);
    }
    sg1->EndUpdate();
}

void TPARTS_RC_IA::showCount(int row)
{
    const txcdata& x = m_xdata[size_t(row - 1)];
    sg1->SetCell(ColCounted, row, stock(x.counted));
    // The sign is that of the count minus the listed stock: 7 counted against 10 listed is below
    // zero and takes the lower colour, 12 takes the higher one.
    const int change = QuantitySign(QuantityDifference(x.counted, x.old));
    if (change < 0)
        sg1->SetCellColor(ColCounted, row, kLowerColor);
    else if (change > 0)
        sg1->SetCellColor(ColCounted, row, kHigherColor);
}

void TPARTS_RC_IA::enterRow(int row)
{
    sg1->selectRow(row);
    txcdata& x = m_xdata[size_t(row - 1)];
    // The calculator is given the listed stock, not a count typed earlier. The result is rounded
    // before it is kept, so the comparison, the display and the save all work on the same figure.
    x.counted = RoundQuantity(KVX->D->bigCalcFloat(sg1->CellPlainText(ColName, row), x.old));
    showCount(row);
}

// Compares the numbers in m_xdata, not the cell texts. After a save, or after saveRow has taken
// over a newer stock, both are equal and the row no longer counts as changed.
bool TPARTS_RC_IA::rowChanged(int row) const
{
    const txcdata& x = m_xdata[size_t(row - 1)];
    return !SameQuantity(x.counted, x.old);
}

// Returns an empty string when the part was saved, otherwise the reason to show. The update is
// checked against the stock as it was listed, so a count based on an outdated figure is not
// written over a newer one.
QString TPARTS_RC_IA::saveRow(int row)
{
    txcdata& x = m_xdata[size_t(row - 1)];
    fb::Query& q = *m_q;
    LoadedRowCheck check(u"czesci"_s);
    check.LoadedValues(x.id, {{u"ile"_s, x.listed}});
    // The new stock and the issue of the shortfall land together or not at all.
    const Result r = Run(*m_tr, Access::Write, OnError::RollBack, [&] {
        check.Update(q, u"update czesci set ile = :ile"_s,
                     [&] { q.setParam(u"ile"_s, RoundQuantity(x.counted)); }, {u"ile"_s});
        // With 10 listed and 7 counted, the stock becomes 7 and an issue of 3 is added. With 12
        // counted the difference is -2, so the body ends here with the stock update alone and no
        // issue.
        const double shortfall = QuantityDifference(x.old, x.counted);
        if (shortfall <= 0) return;
        q.setSql(u"insert into CZESCI_R (TYP, ID_C, ID_M, ID_EV, IDO, ILE, DATA, CENA, RPODMIOT) "
                 "values (:TYP, :ID_C, :ID_M, :ID_EV, :IDO, :ILE, :DATA, :CENA, :RPODMIOT)"_s);
        // Bound by position, so the order must follow the column list of the insert above.
        const QVariant values[] = {kStocktakingIssue,
                                   x.id,
                                   0,
                                   0,
                                   KVX->USR->CU.id,
                                   shortfall,
                                   QDateTime::currentDateTime(),
                                   x.cena,
                                   Edit_rpodmiot->text()};
        for (int i = 0; i < int(std::size(values)); ++i)
            q.setParam(i, values[i]);
        q.execute();
    });
    if (r.ok()) {
        // Saved: the count is now the listed stock, so another save leaves it.
        x.listed = x.counted;
        x.old = x.counted;
        sg1->SetCell(ColListed, row, stock(x.old));
        sg1->SetCellColor(ColCounted, row, clNone);
        wrote = true;
        return QString();
    }
    // Other failures leave the count and the listed stock untouched, so the row still counts as
    // changed and can be saved again.
    if (r.error->message() != kRowChangedMeanwhile) return SaveFailureReason(*r.error);
    // An issue or a count booked on another workstation since the list was
    // read: the count may have been made before or after it, so the part
    // stands at its present stock until it is counted again.
    const std::optional<QVariant> present =
        ReadFirst(q, u"select ile from czesci where id = :id"_s, {x.id}, 0, OnError::RollBack);
    // The read used the transaction that the next row's save needs, so it is ended here.
    m_tr->rollback();
    if (!present) return SaveFailureReason(*r.error);
    // Built before x.old is overwritten below, since the text needs both figures: with 10 listed
    // and 8 now stored it says the stock was 10 and is 8.
    const QString reason = u"stan zmienił się na innym stanowisku po otwarciu okna: był %1, jest %2; "
                           u"policz ponownie"_s.arg(stock(x.old), stock(present->toDouble()));
    x.listed = *present;
    // Drops the typed count, so a repeated save passes over this part until a new count is
    // entered.
    x.old = x.counted = present->toDouble();
    sg1->SetCell(ColListed, row, stock(x.old));
    sg1->SetCell(ColCounted, row, stock(x.counted));
    sg1->SetCellColor(ColCounted, row, clNone);
    return reason;
}
