/*
 * Reads one machine's month of card slots from tpm_pm, counts them per shift and paints them on
 * two grids, and keeps a year and month choice in two combo boxes. init hands over the grids,
 * sgm_size lays them out for year and mc, and GetData then carries the rows through SetSlot into
 * RM and RMW, CountSlots into count and sgm_update into the cells. After year or mc changes,
 * sgm_size has to run before GetData, which keeps a day_count that is not 0. Double clicks leave
 * through SGGEvent, combo changes through onChange.
 */
#include "grid/uTPM_toolSG.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "look/grid/StringGrid.h"
#include "tool/uTPM_tool.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr TColor kToday = RGBToColor(181, 230, 29);
constexpr TColor kWeekend = RGBToColor(255, 255, 0);
constexpr int kWarningTicks = 10; // 5 seconds

QDate today()
{
    return WallClockNow().date();
}

// A counter with its label: coloured when not 0, grey on white when 0.
QString badge(const QString& label, int n, const QString& background, bool underline = false)
{
    const QString shown = underline ? u"<u>"_s + label + u"</u>"_s : label;
    // The filled counter has an empty label and shows its bare number; with label OK and n = 3 the
    // text is "OK 3".
    const QString text = label.isEmpty() ? QString::number(n) : shown + u' ' + QString::number(n);
    if (n == 0) return u"<font color=\"#9B9B9B\" bgcolor=\"#FFFFFF\">"_s + shown + u" 0</font>"_s;
    return u"<font bgcolor=\""_s + background + u"\">"_s + text + u"</font>"_s;
}

// indents holds one entry per badge, six in all, and an entry of 0 writes no indent tag. cOff is
// counted but has no badge here.
QString countLine(const std::array<int, 7>& c, const QList<int>& indents, const QString& lead)
{
    const TTPMtool& t = *TPMtool;
    QString s = u"<b></b>"_s + lead;
    const QString badges[] = {badge({}, c[TTPMtoolSG::cFilled], u"#FFFFFF"_s),
                              badge(u"OK"_s, c[TTPMtoolSG::cOK], t.color_green_txt),
                              badge(u"NC"_s, c[TTPMtoolSG::cNC], t.color_yellow_txt),
                              badge(u"P"_s, c[TTPMtoolSG::cP], t.color_red_txt),
                              badge(u"A"_s, c[TTPMtoolSG::cAck], u"#FFFFFF"_s, true),
                              badge(u"C"_s, c[TTPMtoolSG::cCmt], u"#FFFFFF"_s)};
    for (int i = 0; i < 6; ++i) {
        if (indents[i] > 0) s += u"<ind=\""_s + QString::number(indents[i]) + u"\">"_s;
        s += badges[i];
    }
    return s;
}

} // namespace

TTPMtoolSG::TTPMtoolSG()
{
    CreateTpmTool();
}

// Call this once for a pair of grids, before sgm_size: a second call would connect the double
// clicks again and report each one twice.
void TTPMtoolSG::init(StringGrid* sg, StringGrid* sgw)
{
    sgm = sg;
    sgwm = sgw;
    sgm->setStyleSheet(
        u"QTableView { selection-background-color: rgb(121, 232, 232); selection-color: black; }"_s);
    connect(sgm, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { dayDoubleClicked(i.column(), i.row()); });
    connect(sgwm, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { weekDoubleClicked(i.column(), i.row()); });
}

void TTPMtoolSG::sgm_size(bool big, bool ib, bool z2, bool z3)
{
    info_col = ib;
    z2off = z2;
    z3off = z3;
    big_screen = big;
    day_count = myTime->Dni_w_miesiacu(mc, year);
    // The side of a day cell in pixels; both grids take their fixed height from it, so they end
    // level.
    const int s = big ? 39 : 24;

    sgm->BeginUpdate();
    sgm->ClearAll();
    sgm->SetColCount(ib ? 33 : 32);
    sgm->SetRowCount(4);
    sgm->SetFixedRows(1);
    sgm->SetFixedCols(1);
    sgm->SetRowHeight(0, 20);
    for (int r = 1; r <= 3; ++r)
        sgm->SetRowHeight(r, s);
    sgm->SetColWidth(0, 50);
    sgm->SetCell(0, 0, u"zmiana"_s);
    for (int r = 1; r <= 3; ++r)
        sgm->SetCell(0, r, QString::number(r));
    const QDate now = today();
    const bool current = now.year() == year && now.month() == mc;
    for (int d = 1; d <= 31; ++d) {
        sgm->SetColWidth(d, s);
        for (int r = 0; r <= 3; ++r)
            sgm->SetCellAlignment(d, r, Qt::AlignCenter);
        // The grid keeps 31 day columns in every month; those past the month's end show ".." and
        // dayDoubleClicked ignores them.
        if (d > day_count) {
            sgm->SetCell(d, 0, u".."_s);
            continue;
        }
        sgm->SetCell(d, 0, QString::number(d));
        if (myTime->FreeDayYMD(year, mc, d)) sgm->SetCellColor(d, 0, kWeekend);
        // Today and the day before are marked, over the weekend colour if need be: on the 5th
        // columns 4 and 5, on the 1st column 1 alone.
        if (current && (d == now.day() || (now.day() != 1 && d == now.day() - 1)))
            sgm->SetCellColor(d, 0, kToday);
    }
    // Painted once here for all 31 columns; sgm_update skips these shifts, so the colour stays
    // until the next layout.
    for (int d = 1; d <= 31; ++d) {
        if (z2) sgm->SetCellColor(d, 2, TPMtool->color_off);
        if (z3) sgm->SetCellColor(d, 3, TPMtool->color_off);
    }
    if (ib) sgm->SetColWidth(32, 260);
    // With the small cells this is 24 * 31 + 60 = 804 pixels wide, 1064 with the info column.
    sgm->setFixedSize(s * 31 + 60 + (ib ? 260 : 0), s * 3 + 30);
    sgm->EndUpdate();

    sgwm->BeginUpdate();
    sgwm->ClearAll();
    sgwm->SetRowCount(5);
    sgwm->SetColCount(2);
    sgwm->SetFixedRows(0);
    sgwm->SetFixedCols(1);
    sgwm->SetDefaultRowHeight(big ? 25 : 19);
    sgwm->SetColWidth(0, 80);
    sgwm->SetColWidth(1, 30);
    for (int r = 0; r < 4; ++r)
        sgwm->SetCell(0, r, QString::number(r + 1) + u" tydzień"_s);
    sgwm->SetCell(0, 4, u"Miesiac"_s);
    for (int r = 0; r < 5; ++r)
        sgwm->SetCellAlignment(1, r, Qt::AlignCenter);
    sgwm->setFixedSize(116, s * 3 + 30);
    sgwm->EndUpdate();
}

void TTPMtoolSG::RMReset()
{
    RM.fill({});
    RMW.fill({});
    for (auto& row : count)
        row.fill(0);
}

void TTPMtoolSG::SetSlot(int dz, int zr, int state, int astate, int ccount)
{
    TTPMtoolSGRMRec* cell = nullptr;
    // Slots 4 to 8 are tested first and ignore dz. A day slot is packed four to a day: day 5,
    // shift 2 goes to 22, and day 31, shift 3 to 127, the last element of RM.
    if (zr >= 4 && zr <= 8)
        cell = &RMW[zr - 4];
    else if (zr >= 1 && zr <= 3 && dz >= 1 && dz <= 31)
        cell = &RM[dz * 4 + zr];
    if (!cell) return;
    cell->status = quint8(state);
    cell->ack = astate == 1;
    cell->cmt = ccount != 0;
}

// Counts the day slots only, from cells already set; weeks and the month in RMW are left out. Row
// 4 of count stays 0.
void TTPMtoolSG::CountSlots()
{
    for (auto& row : count)
        row.fill(0);
    const int days = std::min(day_count, 31);
    for (int z = 1; z <= 3; ++z)
        for (int d = 1; d <= days; ++d) {
            const TTPMtoolSGRMRec& r = RM[d * 4 + z];
            auto& c = count[z];
            if (r.status != 0) ++c[cFilled];
            if (r.status == TpmState::OK) ++c[cOK];
            if (r.status == TpmState::NC) ++c[cNC];
            if (r.status == TpmState::P) ++c[cP];
            if (r.status == TpmState::Off) ++c[cOff];
            if (r.ack) ++c[cAck];
            if (r.cmt) ++c[cCmt];
        }
    for (int i = 0; i < 7; ++i)
        count[0][i] = count[1][i] + count[2][i] + count[3][i];
}

bool TTPMtoolSG::GetData()
{
    RMReset();
    fb::Query& q = TPMtool->Q();
    const auto result = TransactionRule::Run(
        *q.transaction(), TransactionRule::Access::Read, TransactionRule::OnError::RollBack, [&] {
            q.setSql(u"select k.rok, k.mc, k.dz, k.zr,  k.state, k.astate, k.ccount from tpm_pm K "
                     u"where k.m_id=:idm and  k.rok=:rok and k.mc=:mc "_s);
            q.setParam(0, m_id);
            q.setParam(1, int(year));
            q.setParam(2, int(mc));
            q.execute();
            while (!q.eof()) {
                SetSlot(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt(),
                        q.value(6).toInt());
                q.next();
            }
        });
    q.close();
    q.transaction()->rollback();
    // A read that fails midway may have set some cells, so they are emptied again; counting and
    // painting still follow, which clears the former month from the screen.
    if (!result.ok()) RMReset();
    // Covers a caller that wants only the counters and never laid out the grids; without it
    // CountSlots would visit no day.
    if (day_count == 0) day_count = myTime->Dni_w_miesiacu(mc, year);
    CountSlots();
    if (!simple_data) sgm_update();
    return result.ok();
}

QString TTPMtoolSG::CellMark(const TTPMtoolSGRMRec& r)
{
    // An off slot hides its audit and comment marks. Otherwise both marks give "AC" with the A
    // underlined, and neither leaves the cell with its colour alone.
    if (r.status == TpmState::Off) return u"off"_s;
    return u"<b>"_s + (r.ack ? u"<u>A</u>"_s : QString()) + (r.cmt ? u"C"_s : QString()) + u"</b>"_s;
}

void TTPMtoolSG::sgm_update()
{
    // Without init there is nothing to paint, and GetData can still fill the cells and counters.
    if (!sgm || !sgwm) return;
    sgm->BeginUpdate();
    for (int z = 1; z <= 3; ++z) {
        if (shiftOff(z)) continue;
        for (int d = 1; d <= std::min(day_count, 31); ++d) {
            const TTPMtoolSGRMRec& r = RM[d * 4 + z];
            sgm->SetCellColor(d, z, TPMtool->state_color(r.status));
            sgm->SetMarkupCell(d, z, CellMark(r));
        }
    }
    if (info_col) {
        sgm->SetMarkupCell(32, 0, getShiftCount(0));
        sgm->SetMarkupCell(32, 1, getShiftCount(1));
        for (int z = 2; z <= 3; ++z)
            sgm->SetMarkupCell(32, z, shiftOff(z) ? QString() : getShiftCount(z));
    }
    sgm->EndUpdate();
    sgwm->BeginUpdate();
    for (int i = 0; i < 5; ++i) {
        sgwm->SetCellColor(1, i, TPMtool->state_color(RMW[i].status));
        sgwm->SetMarkupCell(1, i, CellMark(RMW[i]));
    }
    sgwm->EndUpdate();
}

// The colours are written out here and not taken from TPMtool, so a change of the state colours
// there has to be repeated here.
QString TTPMtoolSG::htmllegend() const
{
    auto label = [](const QString& color, const QString& text) {
        return u"<font bgcolor=\""_s + color + u"\">   "_s + text + u"  </font>"_s;
    };
    return QStringList{label(u"#79FF79"_s, u"OK - karta kompletna"_s),
                       label(u"#FFFF00"_s, u"NC - karta niekompletne"_s),
                       label(u"#FFC6C6"_s, u"P - karta z problemami"_s), label(u"#FFFFFF"_s, u"A - Audyt"_s),
                       label(u"#FFFFFF"_s, u"C - Komentarze"_s)}
        .join(u"   "_s);
}

QString TTPMtoolSG::getShiftCount(int zr) const
{
    if (zr < 0 || zr > 4) return {};
    return countLine(count[zr], {0, 40, 80, 130, 170, 210}, {});
}

// The same counters led by "Z" and the shift number, so each badge starts 40 further right than in
// getShiftCount.
QString TTPMtoolSG::getShiftCountZR(int zr) const
{
    if (zr < 0 || zr > 4) return {};
    return countLine(count[zr], {40, 80, 130, 170, 210, 250}, u"Z "_s + QString::number(zr));
}

void TTPMtoolSG::dayDoubleClicked(int col, int row)
{
    // The upper bound also shuts out the info column, 32. Today itself passes the date test below.
    if (col < 1 || col > day_count || row < 1 || row > 3 || shiftOff(row)) return;
    if (QDate(year, mc, col) > today()) {
        KVX->D->MSG_Warning(u"Dzień z przyszłości"_s, kWarningTicks);
        return;
    }
    const int cfg = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier ? 10 : 1;
    if (SGGEvent) SGGEvent(0, cfg, col, row);
}

void TTPMtoolSG::weekDoubleClicked(int col, int row)
{
    if (col < 1 || row < 0 || row > 4) return;
    const QDate now = today();
    // Only year and month are compared, so a week still to come in the current month can be
    // opened. The row passed on is the index into RMW: row 2 is slot 6.
    if (year > now.year() || (year == now.year() && mc > now.month())) {
        KVX->D->MSG_Warning(slang(1593), kWarningTicks);
        return;
    }
    const int cfg = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier ? 10 : 1;
    if (SGGEvent) SGGEvent(1, cfg, 1, row);
}

// The year combo becomes the parent and deletes this object with itself. Both signals are
// connected after the lists are filled and preset, so building them does not call changed.
TTPMtoolRM::TTPMtoolRM(QComboBox* cr, QComboBox* cm, bool mc_hide)
    : QObject(cr), mchide(mc_hide), combo_rok(cr), combo_mc(cm)
{
    const QDate now = today();
    KVX->VCL->AdvComboBoxStyle(cr);
    // Seven years are offered: in 2024 the base is 2018, and index 6 gives 2024 back in changed.
    year_base = now.year() - 6;
    for (int y = year_base; y <= now.year(); ++y)
        cr->addItem(QString::number(y));
    cr->setCurrentIndex(cr->count() - 1);
    year = quint16(now.year());
    if (mc_hide) {
        cm->hide();
        mc = 0;
    } else {
        for (int m = 1; m <= 12; ++m)
            cm->addItem(QStringLiteral("%1  ").arg(m, 2, 10, QLatin1Char('0')) +
                        myTime->MonthAsStr(quint8(m)));
        cm->setMaxVisibleItems(12);
        cm->setCurrentIndex(now.month() - 1);
        mc = quint16(now.month());
        KVX->VCL->AdvComboBoxStyle(cm);
        connect(cm, &QComboBox::currentIndexChanged, this, &TTPMtoolRM::changed);
    }
    connect(cr, &QComboBox::currentIndexChanged, this, &TTPMtoolRM::changed);
}

void TTPMtoolRM::changed()
{
    // The values come from the positions, not the texts, so the items must stay in unbroken
    // ascending order. With the month combo hidden, mc stays 0.
    year = quint16(combo_rok->currentIndex() + year_base);
    if (!mchide) mc = quint16(combo_mc->currentIndex() + 1);
    if (onChange) {
        // Pending events, repaints among them, are handled before onChange, which may take long;
        // year and mc are already set by then.
        QCoreApplication::processEvents();
        onChange();
    }
}
