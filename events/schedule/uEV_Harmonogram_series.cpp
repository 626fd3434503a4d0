// Serial planning of the schedule list: the clone of an order to a sequence
// of dates and the shift of an object's planned dates.

#include "schedule/uEV_Harmonogram_series.h"

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/calendars/uKVX_D_DTF.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "schedule/uEV_Harmonogram.h"
#include "schedule/uEV_Harmonogram_PP.h"
#include "schedule/uEV_Harmonogram_Seria2.h"
#include "schedule/uEV_Harmonogram_seria_shd.h"
#include "uORVOS_WF.h"
#include "util/uKVXL_time.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

TDateTime AddWholeDays(TDateTime t, int days)
{
    return TDateTime(t.days() + days);
}

int WholeDays(TDateTime before, TDateTime after)
{
    return int(std::trunc(after.days() - before.days()));
}

std::optional<TDateTime> PickSeriesDate(TDateTime start)
{
    return kvx_windows::GetDate(slang(22), start, true);
}

TXiButton* SeriesButton(QWidget* parent, const QString& caption, int width, TColorScheme scheme,
                        const QString& name)
{
    TXiButton* b = KVX->VCL->CreateXIButton(parent, scheme, width, -1, 0, 0, alNone, caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* SeriesSaveCancelRow(QWidget* parent, TXiButton*& ok, TXiButton*& cancel)
{
    ok = SeriesButton(parent, slangf(u"Zapisz^L148"_s), 100, csNeoGrass, u"XiButton_ok"_s);
    cancel = SeriesButton(parent, slangf(u"Anuluj^L4"_s), 100, csNeoSilver, u"XiButton_cancel"_s);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QString SeriesObjectAnchors()
{
    return u"<a href=\"OB\">info</a>   <a href=\"TO\">OT</a>"_s;
}

void SeriesObjectAnchor(const QString& anchor, int objectId)
{
    if (anchor == u"OB"_s)
        orvo_wf->W.Asset.QInfo(objectId);
    else if (anchor == u"TO"_s)
        orvo_wf->W.Asset.AnalizaTechniczna(objectId);
}

void PaintDaysToDateCell(TXDrawCell& cell, const QString& text)
{
    const bool overdue = text.contains(u'-');
    cell.FontColor = ToQColor(overdue ? clWhite : clBlack);
    cell.BrushColor = ToQColor(overdue ? TColor(0x0000FF) : clWhite);
}

void PaintSelectedCell(TXDrawCell& cell)
{
    if (!cell.Selected) return;
    cell.FontColor = ToQColor(cell.Focused ? clWhite : clBlack);
    cell.BrushColor = ToQColor(cell.Focused ? TColor(0xFF0000) : TColor(0xFFCCCC));
}

QString SeriesLogText(TDateTime planned)
{
    return u"Tn:"_s + (planned.time() == QTime(0, 0) ? DateText(planned) : DateTimeText(planned));
}

namespace {

// What the user is told when a serial clone stops at date `next`: how many
// of the planned clones were made, the database's reason, and the date the
// series goes on from.
QString SeriesStoppedText(int made, qsizetype planned, TDateTime next, const QString& reason)
{
    const QString day = u"<b>"_s + DateText(next) + u"</b>"_s;
    return u"Utworzono zleceń: <b>"_s + QString::number(made) + u"</b> z "_s + QString::number(planned) +
           u"<br>Nie utworzono zlecenia na dzień "_s + day +
           (reason.isEmpty() ? QString() : u":<br>"_s + reason) +
           u"<br>Aby dokończyć serię, zacznij ją od dnia "_s + day + u" (pozostało terminów: "_s +
           QString::number(planned - made) + u")."_s;
}

} // namespace

void TEV_Harmonogram::reloadAfterSeries(const QList<int>& rows, bool keepScroll)
{
    QScrollBar* bar = DV.dbgrid->verticalScrollBar();
    const int scroll = bar->value();
    ds1_getData(false, 0);
    for (const int id : rows)
        if (id != 0 && DV.DSA->LocateId(1, id)) break;
    if (keepScroll) bar->setValue(scroll);
    ds1_record_update();
    old_mi = 0;
    yearGraph();
}

void TEV_Harmonogram::Seria()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (!HRPP.CleoneEVValidate(dsa)) return;
    QList<TDateTime> dates;
    {
        TEV_Harmonogram_Seria2 w(this);
        w.EVR = &EVR;
        w.Build();
        w.exec();
        if (w.Tag == 10) dates = w.Dates();
    }
    const int kept = dsa.ID(1);
    if (dates.isEmpty()) return;

    // One clone with its log line at a time, each in its own transaction:
    // what was made before a refusal stays whole, and the user learns how
    // many there are and where to go on, so that a repeat does not double them.
    int made = 0;
    int last = 0;
    QString failure;
    for (const TDateTime date : dates) {
        QString why;
        const int id = HRPP.CloneEV(dsa, date, &why);
        if (id == 0) {
            failure = SeriesStoppedText(made, dates.size(), date, why);
            break;
        }
        ++made;
        last = id;
    }
    reloadAfterSeries({last, kept}, false);
    if (made != 0) orvo_wf->data_change_flag = true;
    if (!failure.isEmpty()) ShowMessage(MessageKind::Warning, failure);
}

void TEV_Harmonogram::SelectMove()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (!HRPP.CleoneEVValidate(dsa)) return;
    QList<Tthm> entries;
    {
        TEV_Harmonogram_seria_shd w(this);
        w.EVR = &EVR;
        w.build();
        w.exec();
        if (w.Tag == 10) entries = w.thm;
    }
    const int kept = dsa.ID(1);

    // Only the dates that changed are written, each committed on its own and
    // only while its order is as it was listed: one another workstation
    // changed meanwhile (closed it, say) is skipped and named. A refused one
    // stays as it was and the others are written.
    fb::Query& q = *dsa.A[1].Q;
    int changed = 0;
    int failed = 0;
    std::optional<fb::DbError> reason;
    QStringList skipped;
    for (const Tthm& e : entries) {
        if (!e.use || e.date == e.date2) continue;
        ++changed;
        LoadedRowCheck order(u"EV"_s);
        order.Loaded(e.id, e.version);
        const TransactionRule::Result r = TransactionRule::Run(
            *q.transaction(), TransactionRule::Access::Write, TransactionRule::OnError::RollBack, [&] {
                order.Update(q, u"update ev set timea =:da"_s,
                             [&] { q.setParam(u"da"_s, e.date.toQDateTime()); });
            });
        if (r.ok()) continue;
        const QString why = r.error->message();
        if (why == kRowChangedMeanwhile || why == kRowGone) {
            skipped << QString::number(e.id) + u" "_s + MiniHtml::Escape(e.name);
            continue;
        }
        ++failed;
        if (!reason) reason = r.error;
    }
    reloadAfterSeries({kept}, true);
    if (changed != failed + skipped.size()) orvo_wf->data_change_flag = true;
    QStringList told;
    if (!skipped.isEmpty())
        told << u"Pominięto zlecenia zmienione lub usunięte na innym stanowisku po otwarciu listy; ich "
                u"terminy zostały bez zmian (<b>"_s +
                    QString::number(skipped.size()) + u"</b> z "_s + QString::number(changed) + u"):<br>"_s +
                    skipped.join(u"<br>"_s);
    if (failed != 0)
        told << u"Nie zmieniono terminów zleceń: <b>"_s + QString::number(failed) + u"</b> z "_s +
                    QString::number(changed) + u"<br>"_s + SaveFailureText(*reason);
    if (!told.isEmpty()) ShowMessage(MessageKind::Warning, told.join(u"<br><br>"_s));
}
