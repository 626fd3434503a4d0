/*
 * Lets the user move the dates of an object's coming planned orders, together or one by one. EVR
 * names the object and has to be set before the first show, which calls load to fill thm; AddDays
 * and ChangeEntry then change the dates in thm, and wpisz redraws the grid from it after each
 * change. Grid row r stands for thm[r - 1]. The database is only read here: the OK button closes
 * with Tag 10 and leaves the new dates in thm.
 */
#include "schedule/uEV_Harmonogram_seria_shd.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"
#include "schedule/uEV_Harmonogram_series.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sizes widths in the constructor and head in wpisz; a new column needs an entry in both.
constexpr int kColumns = 8;
constexpr TColor kLoadedDateColor = 0x00E9E9E9;
// Days to add: any number a date can take.
constexpr int kMaxDays = 36500;

} // namespace

TEV_Harmonogram_seria_shd::TEV_Harmonogram_seria_shd(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TEV_Harmonogram_seria_shd"_s);
    setModal(true);
    setWindowTitle(u"Seryjna zmiana dat"_s);
    // Laid out before any control is made: the house buttons otherwise give
    // the window an aligning layout of their own.
    auto* layout = new QVBoxLayout(this);

    HTMLabel1 = new HtmlLabel(this);
    HTMLabel1->setObjectName(u"HTMLabel1"_s);
    HTMLabel1->setWordWrap(true);
    HTMLabel1->setMinimumHeight(24);

    sg1 = new StringGrid(this);
    sg1->setObjectName(u"sg1"_s);
    sg1->SetColCount(kColumns);
    sg1->SetRowCount(1);
    sg1->SetFixedRows(1);
    sg1->SetFixedCols(0);
    const int widths[kColumns] = {20, 55, 99, 99, 109, 47, 47, 200};
    for (int c = 0; c < kColumns; ++c)
        sg1->SetColWidth(c, widths[c]);
    sg1->setSelectionBehavior(QAbstractItemView::SelectRows);

    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(u"SpinEdit1"_s);
    SpinEdit1->setRange(-kMaxDays, kMaxDays);
    SpinEdit1->setValue(0);
    SpinEdit1->setFixedWidth(80);
    auto* daysLabel = new QLabel(slang(789), this);
    XiButton_add = SeriesButton(this, slangf(u"Dodaj^L150"_s), 90, csNeoDesert, u"XiButton_add"_s);
    CheckBox2 = new QCheckBox(slang(785), this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setChecked(true);
    auto* tools = new QHBoxLayout;
    tools->addWidget(SpinEdit1);
    tools->addWidget(daysLabel);
    tools->addWidget(XiButton_add);
    tools->addSpacing(20);
    tools->addWidget(CheckBox2);
    tools->addStretch();

    // Makes both buttons, so it has to come before the connections to them below.
    QHBoxLayout* buttons = SeriesSaveCancelRow(this, XiButton_ok, XiButton_cancel);

    layout->addWidget(HTMLabel1);
    layout->addWidget(sg1, 1);
    layout->addLayout(tools);
    layout->addLayout(buttons);
    resize(820, 560);

    connect(XiButton_add, &QPushButton::clicked, this, [this] { AddDays(SpinEdit1->value()); });
    connect(sg1, &StringGrid::doubleClicked, this,
            [this](const QModelIndex& index) { editRow(index.row()); });
    connect(HTMLabel1, &HtmlLabel::linkClicked, this, [this](const QString& anchor) {
        if (EVR) SeriesObjectAnchor(anchor, EVR->f.maszyna_id);
    });
    connect(XiButton_ok, &QPushButton::clicked, this, [this] {
        // Set before accept(), so that code run by the closing already finds it.
        Tag = 10;
        accept();
    });
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    // thm is still empty, so this draws just the header row.
    wpisz();
}

void TEV_Harmonogram_seria_shd::build()
{
    const QString object = EVR ? EVR->f.maszyna_str : QString();
    // The object's name is plain text put into markup, so it is escaped; the anchors are markup
    // already and go in as they are.
    HTMLabel1->setMiniHtml(slang(754) + u":  "_s + MiniHtml::Escape(object) + u"<b></b>   "_s +
                           SeriesObjectAnchors());
}

void TEV_Harmonogram_seria_shd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show loads; a later one keeps the dates changed so far.
    if (!std::exchange(first, false)) return;
    load();
    wpisz();
}

void TEV_Harmonogram_seria_shd::load()
{
    using namespace TransactionRule;
    // Cleared before Run as well, so that a failure ahead of the callback leaves no old entries.
    thm.clear();
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r = Run(tr, Access::Read, OnError::RollBack, [&] {
        thm.clear();
        // Orders already past are left out, and the ascending order lets ChangeEntry take the
        // entries after k as the later ones.
        q.setSql(u"select H.id, H.timeA, H.name, "_s + LoadedRowCheck::VersionColumn(u"H"_s) +
                 u" from EV H \n"
                 u"where h.id_m=:id_m  and h.mode =:mode and h.p_status=:st and h.p_podmiot=:sub \n"
                 u"and h.timeA>= current_timestamp \n"
                 u"order by h.timeA asc "_s);
        q.setParam(u"id_m"_s, EVR ? EVR->f.maszyna_id : 0);
        q.setParam(u"mode"_s, EventKind::PlannedOrder);
        q.setParam(u"st"_s, PlannedStatus::Planned);
        q.setParam(u"sub"_s, PlannedSubject::Object);
        q.execute();
        for (; !q.eof(); q.next()) {
            // Both dates of an entry start out equal: the edits change date, while date2 keeps the
            // loaded one for the shaded column.
            const TDateTime at = TDateTime::fromQDateTime(q.value(1).toDateTime());
            thm.append({q.value(0).toInt(), at, at, true, q.value(2).toString(), q.value(3).toLongLong()});
        }
    });
    tr.rollback(); // a read: nothing to keep
    idx = int(thm.size());
    if (!r.ok()) ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
}

void TEV_Harmonogram_seria_shd::wpisz()
{
    d_count = 0;
    sg1->BeginUpdate();
    sg1->ClearAll();
    sg1->SetRowCount(int(thm.size()) + 1);
    const QString head[kColumns] = {
        u"nr"_s, u"ID"_s, u"o. "_s + slang(22), slang(22), slang(788), slang(65), slang(65), slang(210)};
    for (int c = 0; c < kColumns; ++c)
        sg1->SetCell(c, 0, head[c]);
    const TDateTime today = TDateTime::today();
    const Tthm* previous = nullptr;
    for (int k = 0; k < thm.size(); ++k) {
        const Tthm& e = thm[k];
        // An unused entry leaves its row blank instead of closing the gap, so that row k + 1 still
        // belongs to thm[k], as editRow expects.
        if (!e.use) continue;
        const int v = k + 1;
        sg1->SetCell(0, v, QString::number(v));
        sg1->SetCell(1, v, QString::number(e.id));
        sg1->SetCell(2, v, DateText(e.date2));
        sg1->SetCellColor(2, v, kLoadedDateColor);
        sg1->SetCell(3, v, DateText(e.date));
        sg1->SetCell(4, v, myTime->DateToDzienT(e.date));
        sg1->SetCell(5, v, QString::number(myTime->DniOdDo(today, e.date)));
        // The gap is counted from the last used entry, so the first one shown has none.
        if (previous) sg1->SetCell(6, v, QString::number(myTime->DniOdDo(previous->date, e.date)));
        sg1->SetCell(7, v, e.name);
        previous = &e;
        ++d_count;
    }
    sg1->EndUpdate();
}

void TEV_Harmonogram_seria_shd::AddDays(int days)
{
    // Counted from the current dates, not the loaded ones: adding 7 and then 7 again moves an
    // order by 14 days. A negative number moves the orders back.
    for (Tthm& e : thm)
        if (e.use) e.date = AddWholeDays(e.date, days);
    wpisz();
}

void TEV_Harmonogram_seria_shd::ChangeEntry(int k, TDateTime date)
{
    if (k < 0 || k >= thm.size() || !thm[k].use) return;
    // Taken before the date is replaced, or the difference would be 0. With entries on 1, 8 and 15
    // March and the box checked, moving the second to 10 March gives 2: the third goes to 17 March
    // and the first stays.
    const int c = WholeDays(thm[k].date, date);
    thm[k].date = date;
    if (CheckBox2->isChecked())
        for (int n = k + 1; n < thm.size(); ++n)
            if (thm[n].use) thm[n].date = AddWholeDays(thm[n].date, c);
    wpisz();
}

void TEV_Harmonogram_seria_shd::editRow(int r)
{
    const int k = r - 1;
    // A double click on the header row gives k = -1 and ends here.
    if (k < 0 || k >= thm.size() || !thm[k].use) return;
    if (const std::optional<TDateTime> chosen = PickSeriesDate(thm[k].date)) ChangeEntry(k, *chosen);
}
