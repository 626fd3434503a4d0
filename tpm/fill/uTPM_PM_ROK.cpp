/*
 * Counts the filled cards per shift and shows them as a table, one row per month for a single
 * machine or one row per machine for a group. The first show picks FillMonths or FillMachines by
 * mode, so mode and MD have to be set before it. Both pass a row's machine, year and month to
 * CountsText, which reloads the one shared sgbox_temp and turns it into markup. A row with a
 * non-empty text gets a button, and its click reaches openList, which adapts a copy of MD to that
 * row and opens the fill list with it.
 */
#include "fill/uTPM_PM_ROK.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "entry/uTPM_WF.h"
#include "grid/uTPM_toolSG.h"
#include "look/grid/StringGrid.h"
#include "tool/uTPM_tool.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// CountsText returns three lines, one per shift, so 48 leaves 16 pixels for a line.
constexpr int kRowHeight = 48;
constexpr int kButtonColumn = 4;

// A record counts as filled through any one of its three marks: status 0 without an
// acknowledgement but with a comment still makes the result true. RM and RMW are both searched.
bool AnyFilled(const TTPMtoolSG& sg)
{
    const auto filled = [](const TTPMtoolSGRMRec& r) { return r.status != 0 || r.ack || r.cmt; };
    return std::any_of(sg.RM.begin(), sg.RM.end(), filled) ||
           std::any_of(sg.RMW.begin(), sg.RMW.end(), filled);
}

// The card ids and the shifts a machine works, as the fill list needs them
// for a machine of the group other than the one the record was made for.
void ReadMachineCards(TTPM_MaszynyDB_Mdata& md)
{
    // The caller passes a copy of the group's record, so the old values are cleared first. If the
    // query finds no row, the ids stay 0 instead of pointing at another machine's cards.
    md.id_kkd = md.id_kkw = md.id_kkm = 0;
    md.z2off = md.z3off = false;
    fb::Query& q = TPMtool->Q();
    TransactionRule::Run(*q.transaction(), TransactionRule::Access::Read, TransactionRule::OnError::RollBack,
                         [&] {
                             // The columns are read by position below, so their order here must
                             // match value(0) to value(4).
                             q.setSql(u"select tpmdid, tpmwid, tpmmid, tpm2off, tpm3off from maszyny "
                                      u"where id=:id"_s);
                             q.setParam(0, md.id);
                             q.execute();
                             if (!q.eof()) {
                                 md.id_kkd = q.value(0).toInt();
                                 md.id_kkw = q.value(1).toInt();
                                 md.id_kkm = q.value(2).toInt();
                                 md.z2off = q.value(3).toInt() != 0;
                                 md.z3off = q.value(4).toInt() != 0;
                             }
                         });
    // The query belongs to TPMtool and has other users, so it is closed and its transaction ended
    // before returning.
    q.close();
    q.transaction()->rollback();
}

} // namespace

TTPM_PM_ROK::TTPM_PM_ROK(QWidget* parent) : QDialog(parent), sgbox_temp(std::make_unique<TTPMtoolSG>())
{
    setObjectName(u"TTPM_PM_ROK"_s);
    setModal(true);
    resize(620, 720);
    auto* layout = new QVBoxLayout(this);
    Panel_rm = new QWidget(this);
    Panel_rm->setObjectName(u"Panel_rm"_s);
    auto* rm = new QHBoxLayout(Panel_rm);
    rm->setContentsMargins(0, 0, 0, 0);
    combo_rok = new QComboBox(Panel_rm);
    combo_rok->setObjectName(u"combo_rok"_s);
    combo_mc = new QComboBox(Panel_rm);
    combo_mc->setObjectName(u"combo_mc"_s);
    rm->addWidget(combo_rok);
    rm->addWidget(combo_mc);
    rm->addStretch(1);
    layout->addWidget(Panel_rm);
    sg1 = new StringGrid(this);
    sg1->setObjectName(u"sg1"_s);
    layout->addWidget(sg1, 1);
    XiButton_ok = new QPushButton(slangf(u"OK^L3"_s), this);
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    XiButton_ok->setMinimumWidth(100);
    layout->addWidget(XiButton_ok, 0, Qt::AlignRight);
    connect(XiButton_ok, &QPushButton::clicked, this, &QDialog::accept);

    CreateTpmTool();
    sgbox_temp->simple_data = true;
    RMSelect = new TTPMtoolRM(combo_rok, combo_mc, true);
    // Assigned after the selector is constructed, so filling the combos in its constructor cannot
    // reach yearChanged.
    RMSelect->onChange = [this] { yearChanged(); };
    sg1->SetColCount(5);
    // One heading row and twelve months, so a row's number is also its month; FillMachines sets
    // its own count.
    sg1->SetRowCount(13);
    sg1->SetFixedRows(1);
    sg1->SetFixedCols(0);
    sg1->SetDefaultRowHeight(kRowHeight);
    sg1->SetRowHeight(0, 24);
    // Month number, name, counts, a narrow gap left empty, and the button in kButtonColumn.
    const int widths[] = {30, 154, 305, 6, 64};
    for (int c = 0; c < 5; ++c)
        sg1->SetColWidth(c, widths[c]);
    sg1->SetShowSelection(false);
    connect(sg1, &StringGrid::buttonClicked, this, [this](int, int row) { openList(row); });
}

TTPM_PM_ROK::~TTPM_PM_ROK() = default;

void TTPM_PM_ROK::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (std::exchange(m_shown, true)) return;
    if (mode == 0) {
        setWindowTitle(u"Lista kart kontrolnych dla "_s + MD.nazwa);
        // The selector starts on the year the table shows (the opener's), so
        // that the two never disagree; a year outside its list leaves it as is.
        const int year = int(MD.rok) - RMSelect->year_base;
        // The combo index is the distance from year_base: with a base of 2020, year 2023 selects
        // index 3.
        if (year >= 0 && year < combo_rok->count()) {
            // Without the blocker the index change could run yearChanged and fill the table once
            // more before FillMonths below. For the same reason the selector's year is then set by
            // hand.
            const QSignalBlocker quiet(combo_rok);
            combo_rok->setCurrentIndex(year);
            RMSelect->year = MD.rok;
        }
        FillMonths();
    } else {
        Panel_rm->hide();
        setWindowTitle(u"Lista kart kontrolnych dla grupy maszyn"_s);
        FillMachines();
    }
}

QString TTPM_PM_ROK::CountsText(int mid, int rok, int mc)
{
    TTPMtoolSG& s = *sgbox_temp;
    s.m_id = mid;
    s.year = quint16(rok);
    s.mc = quint16(mc);
    s.day_count = 0; // each month counts its own days
    s.GetData();
    // The empty text is what tells both fillers to leave out the button.
    if (!AnyFilled(s)) return {};
    QString text = u"<b></b>"_s;
    for (int z = 1; z <= 3; ++z)
        text += s.getShiftCountZR(z) + u"<br>"_s;
    return text;
}

void TTPM_PM_ROK::FillMonths()
{
    sg1->ClearAll();
    sg1->SetRowCount(13);
    // Every month needs its own load through CountsText, so one fill costs twelve of them.
    for (int m = 1; m <= 12; ++m) {
        sg1->SetCell(0, m, QString::number(m));
        sg1->SetCell(1, m, myTime->MonthAsStr(quint8(m)));
        const QString counts = CountsText(MD.id, MD.rok, m);
        sg1->SetMarkupCell(2, m, counts);
        if (!counts.isEmpty()) sg1->AddButton(kButtonColumn, m, u"Lista"_s, 0, 0, true);
    }
}

void TTPM_PM_ROK::FillMachines()
{
    sg1->ClearAll();
    // The smaller of the stated count and the real list length, so that indexing stays inside the
    // list: a count of 5 with 3 entries gives 3 rows.
    const int n = std::min<int>(MD.id_list_count, int(MD.id_list.size()));
    sg1->SetRowCount(n + 1);
    sg1->BeginUpdate();
    for (int i = 0; i < n; ++i) {
        const TTPM_MaszynyDB_idlist& m = MD.id_list[i];
        sg1->SetCell(1, i + 1, m.nazwa);
        const QString counts = CountsText(m.id, MD.rok, MD.mc);
        sg1->SetMarkupCell(2, i + 1, counts);
        if (!counts.isEmpty()) sg1->AddButton(kButtonColumn, i + 1, u"Lista"_s, 0, 0, true);
    }
    sg1->EndUpdate();
}

void TTPM_PM_ROK::yearChanged()
{
    // In group mode the rows are machines, and refilling with months would overwrite them.
    if (mode != 0) return;
    MD.rok = RMSelect->year;
    FillMonths();
}

void TTPM_PM_ROK::openList(int row)
{
    // Changes go to a copy, so MD keeps the opener's machine and month for the next click.
    TTPM_MaszynyDB_Mdata md = MD;
    if (mode == 0) {
        if (row < 1 || row > 12) return;
        md.mc = quint16(row);
    } else {
        // The same limit as in FillMachines. Row 0 is the heading, so row 3 stands for id_list[2].
        if (row < 1 || row > std::min<int>(MD.id_list_count, int(MD.id_list.size()))) return;
        md.id = MD.id_list[row - 1].id;
        md.nazwa = MD.id_list[row - 1].nazwa;
        // Has to follow the change of md.id, which the query uses as its parameter.
        ReadMachineCards(md);
    }
    // Tag is not reset here, so one changed list is enough even if lists opened later change
    // nothing.
    if (CreateTpmWF().PM_List(md) == 10) Tag = 10;
}
