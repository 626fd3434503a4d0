/*
 * Runs the dialog that plans a series of dates for the order in EVR. The form values become a
 * SeriesRule, SeriesDates turns the rule into dates, and these fill the entries in thm, which
 * Wpisz draws into the grid and which a double click can change. EVR has to be set before Build
 * and before the first show, because both read the order from it. The dialog writes no orders
 * itself: after save the caller finds Tag at 10 and takes the remaining dates from Dates().
 */
#include "schedule/uEV_Harmonogram_Seria2.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D.h"
#include "launchers/uORVOS_Window_EV.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "look/PlainTextLabels.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "record/uORVOS_EVR.h"
#include "registers/RegisterList.h"
#include "schedule/uEV_Harmonogram_PP.h"
#include "schedule/uEV_Harmonogram_series.h"
#include "uORVOS_WF.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kSaveAskPhrase = 758;
constexpr int kNoFirstDatePhrase = 759;
constexpr int kNoteTicks = 10; // five seconds

// Sunday-first: 1 Sunday .. 7 Saturday.
int weekdayOf(TDateTime d)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday becomes 7 % 7 + 1 = 1 and Saturday 6 + 1 =
    // 7.
    return d.date().dayOfWeek() % 7 + 1;
}

// The date plus the step, then forward to the weekday when one is asked.
TDateTime AddTx(int step, int in_day, TDateTime dx)
{
    // The search for the weekday adds at most six days; 0 or a number above 7 leaves the plain
    // step. With step 30 from a Wednesday the date falls on a Friday, and if Monday (2) is asked
    // for it moves on three more days, 33 in all.
    TDateTime next = AddWholeDays(dx, step);
    if (in_day >= 1 && in_day <= 7)
        while (weekdayOf(next) != in_day)
            next = AddWholeDays(next, 1);
    return next;
}

} // namespace

QList<TDateTime> SeriesDates(const SeriesRule& rule)
{
    QList<TDateTime> dates;
    // The first date is taken as given even when it is not on the weekday asked for, since AddTx
    // applies the weekday from the second date on. Zero repetitions give an empty list.
    TDateTime dx = rule.first;
    for (int n = 1; n <= rule.repetitions; ++n) {
        int korekta = 0;
        if (rule.skipWeekend) {
            // Saturday moves two days and so lands on Monday, which means the Sunday test cannot
            // apply as well and korekta is either 2 or 1. The skip comes after the weekday search,
            // so asking for Saturdays with the skip on gives Mondays from the second date on.
            if (weekdayOf(dx) == 7) {
                dx = AddWholeDays(dx, 2);
                korekta = 2;
            }
            if (weekdayOf(dx) == 1) {
                dx = AddWholeDays(dx, 1);
                korekta = 1;
            }
        }
        dates << dx;
        // The weekend shift is taken back before the next step, so it affects the stored date only
        // and does not add up. With step 10 from Saturday the 6th, the list gets Monday the 8th,
        // and the next date is the 16th, not the 18th.
        dx = AddWholeDays(dx, -korekta);
        dx = AddTx(rule.step, rule.weekday, dx);
    }
    return dates;
}

// The controls are children of the dialog and are deleted with it, while the list view of open
// orders is held by hrDV. The slots connected at the end use the members set on the way, so new
// controls belong before those connections.
TEV_Harmonogram_Seria2::TEV_Harmonogram_Seria2(QWidget* parent)
    : QDialog(parent), hrDV(std::make_unique<TKVXC_DataViewSimple>())
{
    setObjectName(u"TEV_Harmonogram_Seria2"_s);
    setModal(true);
    setWindowTitle(slang(755));
    // Laid out before any control is made: the house buttons otherwise give
    // the window an aligning layout of their own.
    auto* layout = new QVBoxLayout(this);

    const auto button = [this](const QString& caption, int width, TColorScheme scheme, const QString& name) {
        return SeriesButton(this, caption, width, scheme, name);
    };
    const auto label = [this](const QString& text, const QString& name = QString()) {
        auto* l = new QLabel(text, this);
        if (!name.isEmpty()) l->setObjectName(name);
        return l;
    };
    const auto spin = [this](int min, int max, int value, const QString& name) {
        auto* s = new QSpinBox(this);
        s->setObjectName(name);
        s->setRange(min, max);
        s->setValue(value);
        s->setFixedWidth(70);
        return s;
    };

    HTMLabel1 = new HtmlLabel(this);
    HTMLabel1->setObjectName(u"HTMLabel1"_s);
    HTMLabel1->setWordWrap(true);
    HTMLabel1->setMinimumHeight(64);

    // The form: first date with the quick dates after the order's own,
    // repetitions, step with its quick steps, weekday, weekend skip.
    auto* form = new QGridLayout;
    Label_first = label(slang(781), u"Label_first"_s);
    // Red until a date is given: the sequence needs it.
    Label_first->setStyleSheet(u"color: #800000"_s);
    MultiEdit1 = new TMultiEdit(this);
    MultiEdit1->setObjectName(u"MultiEdit1"_s);
    MultiEdit1->changemode(meDate);
    MultiEdit1->setFixedSize(120, TMultiEdit::FieldHeight);
    Label_db = label(QString(), u"Label_db"_s);
    XiButton_dateW = button(u"W"_s, 30, csNeoSky, u"XiButton_dateW"_s);
    XiButton_dateM = button(u"M"_s, 30, csNeoSky, u"XiButton_dateM"_s);
    XiButton_dateQ = button(u"Q"_s, 30, csNeoSky, u"XiButton_dateQ"_s);
    auto* firstRow = new QHBoxLayout;
    firstRow->addWidget(MultiEdit1);
    firstRow->addSpacing(8);
    firstRow->addWidget(Label_db);
    for (TXiButton* b : {XiButton_dateW, XiButton_dateM, XiButton_dateQ})
        firstRow->addWidget(b);
    firstRow->addStretch();
    form->addWidget(Label_first, 0, 0);
    form->addLayout(firstRow, 0, 1);

    SpinEdit_razy = spin(1, 100, 2, u"SpinEdit_razy"_s);
    form->addWidget(label(slang(782)), 1, 0);
    form->addWidget(SpinEdit_razy, 1, 1, Qt::AlignLeft);

    // The minimum of 1 keeps the sequence moving forward, since every date is reached by adding
    // this step.
    SpinEdit_d = spin(1, 9999, 30, u"SpinEdit_d"_s);
    XiButton_stepW = button(u"W"_s, 30, csNeoDesert, u"XiButton_stepW"_s);
    XiButton_stepM = button(u"M"_s, 30, csNeoDesert, u"XiButton_stepM"_s);
    XiButton_stepQ = button(u"Q"_s, 30, csNeoDesert, u"XiButton_stepQ"_s);
    auto* stepRow = new QHBoxLayout;
    stepRow->addWidget(SpinEdit_d);
    for (TXiButton* b : {XiButton_stepW, XiButton_stepM, XiButton_stepQ})
        stepRow->addWidget(b);
    stepRow->addStretch();
    form->addWidget(label(slang(65)), 2, 0);
    form->addLayout(stepRow, 2, 1);

    ComboBox_dt = new QComboBox(this);
    ComboBox_dt->setObjectName(u"ComboBox_dt"_s);
    // The entry's index is the weekday number, Sunday first.
    ComboBox_dt->addItem(u"-------"_s);
    ComboBox_dt->addItem(slang(56));
    // These six phrases take the indexes 2 to 7, Monday to Saturday, after Sunday at 1. Index 0
    // stands for no weekday, which AddTx ignores, so the index can go into the rule unchanged.
    for (int p = 50; p <= 55; ++p)
        ComboBox_dt->addItem(slang(p));
    ComboBox_dt->setMaxVisibleItems(8);
    ComboBox_dt->setCurrentIndex(0);
    form->addWidget(label(slang(64)), 3, 0);
    form->addWidget(ComboBox_dt, 3, 1, Qt::AlignLeft);

    CheckBox1 = new QCheckBox(slang(783), this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    form->addWidget(CheckBox1, 4, 1);

    XiButton_gen = button(slang(780), 160, csNeoGrass, u"XiButton_gen"_s);
    form->addWidget(XiButton_gen, 5, 1, Qt::AlignLeft);

    sg1 = new StringGrid(this);
    sg1->setObjectName(u"sg1"_s);
    sg1->SetColCount(5);
    // Row 0 holds the headings, so grid row v shows thm[v] and at most kEntries - 1 dates fit.
    // editRow relies on this match.
    sg1->SetRowCount(kEntries);
    sg1->SetFixedRows(1);
    sg1->SetFixedCols(0);
    const int widths[] = {20, 90, 107, 64, 64};
    int gridWidth = 0;
    for (int c = 0; c < 5; ++c) {
        sg1->SetColWidth(c, widths[c]);
        gridWidth += widths[c];
    }
    sg1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The columns add up to 345, so the grid is fixed at 369 wide and the list of open orders
    // takes the rest of the window.
    sg1->setFixedWidth(gridWidth + 24);

    Label9 = label(slang(784), u"Label9"_s);
    CheckBox2 = new QCheckBox(slang(785), this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setChecked(true);
    // The note and the option are about changing generated dates, so they stay hidden until
    // generate has produced some.
    Label9->hide();
    CheckBox2->hide();

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(MarkupLabel(u"<b>"_s + slang(787).toHtmlEscaped() + u"</b>"_s, this));
    left->addWidget(sg1, 1);
    left->addWidget(Label9);
    left->addWidget(CheckBox2);

    Panel_har_dv = new Panel(this);
    Panel_har_dv->setObjectName(u"Panel_har_dv"_s);
    Panel_har_dv->setFrameStyle(QFrame::NoFrame);
    Panel_har_dv->setCaption(QString());
    auto* right = new QVBoxLayout;
    right->addWidget(MarkupLabel(u"<b>"_s + slang(623).toHtmlEscaped() + u"</b>"_s, this));
    right->addWidget(Panel_har_dv, 1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addLayout(right, 1);

    QHBoxLayout* buttons = SeriesSaveCancelRow(this, XiButton_ok, XiButton_cancel);

    layout->addWidget(HTMLabel1);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(980, 680);

    // The object's open orders, the nearest first.
    hrDO.Q_table = u"EV"_s;
    hrDO.AddInteger(u"id"_s, u"id"_s, u"H"_s, 30);
    hrDO.AddDate(u"timea"_s, u"Data^L22"_s, QString(), 90);
    hrDO.AddCalcString(u"sZA"_s, u"Day"_s, QString(), 70, 0, 0);
    hrDO.AddString(u"name"_s, u"Zadanie^L529"_s, QString(), 280, 0, 0);
    hrDV->base_panel = Panel_har_dv;
    hrDV->DataO = &hrDO;
    hrDV->MakeView();
    // Bound after MakeView, through the view's DSA. The handler fills the calculated sZA column,
    // which the drawing code below reads.
    hrDV->DSA->BindCalcEvent(1, &TEV_Harmonogram_PP::calcfields);
    hrDV->dbgrid->setOnDrawColumnCell([view = hrDV.get()](TKXDBGrid&, TXDrawCell& cell) {
        const fb::DataSet& ds = *view->DSA->FDS;
        const bool days = cell.Column && cell.Column->FieldName.compare(u"sZA"_s, Qt::CaseInsensitive) == 0;
        // cell.Row is a row on display, and physicalRow translates it to the stored row before the
        // value is read. The range test comes first because the grid can ask to draw a cell when
        // the list has no such row.
        if (days && cell.Row >= 0 && cell.Row < ds.rowCount())
            PaintDaysToDateCell(
                cell, ds.physicalValue(ds.physicalRow(cell.Row), ds.fieldIndex(u"sZA"_s)).toString());
        PaintSelectedCell(cell);
    });
    TKVXC_DataViewSimple* view = hrDV.get();
    hrDV->OnActionEvent = [view](int nr) {
        if (nr == 1 && !view->DSA->NoRecord(1)) orvo_wf->W.EV.info(view->DSA->ID(1));
    };

    // The red is set only once, in this constructor, so the first change of the date removes it
    // for good.
    connect(MultiEdit1, &TMultiEdit::OnChangeV, this, [this] { Label_first->setStyleSheet(QString()); });
    const auto stepTo = [this](TXiButton* b, int days) {
        connect(b, &QPushButton::clicked, this, [this, days] { SpinEdit_d->setValue(days); });
    };
    stepTo(XiButton_stepW, 7);
    stepTo(XiButton_stepM, 30);
    stepTo(XiButton_stepQ, 90);
    const auto firstTo = [this](TXiButton* b, int days) {
        connect(b, &QPushButton::clicked, this, [this, days] {
            // Counted from the order's own date and not from the field, so pressing the same
            // button twice gives the same date. Without an order the buttons do nothing.
            if (EVR) MultiEdit1->writedate(AddWholeDays(EVR->f.timeA.dateOnly(), days));
        });
    };
    firstTo(XiButton_dateW, 7);
    firstTo(XiButton_dateM, 30);
    firstTo(XiButton_dateQ, 90);
    connect(XiButton_gen, &QPushButton::clicked, this, &TEV_Harmonogram_Seria2::generate);
    connect(sg1, &StringGrid::doubleClicked, this,
            [this](const QModelIndex& index) { editRow(index.row()); });
    connect(HTMLabel1, &HtmlLabel::linkClicked, this, &TEV_Harmonogram_Seria2::anchorClick);
    connect(XiButton_ok, &QPushButton::clicked, this, &TEV_Harmonogram_Seria2::save);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        // The counterpart of the 10 set by save, so that a Tag left from an earlier acceptance
        // does not survive a cancel.
        Tag = 0;
        reject();
    });
    // Draws the headings at once, before any sequence has been generated.
    Wpisz();
}

TEV_Harmonogram_Seria2::~TEV_Harmonogram_Seria2() = default;

void TEV_Harmonogram_Seria2::Build()
{
    if (!EVR) return;
    const TORVO_EVFHRec& f = EVR->f;
    const QString I = u"<ind=\"150\">"_s;
    // The order's name and the object's name are escaped, so characters such as < appear as text
    // and do not break the markup. The anchors added at the end come back through anchorClick.
    HTMLabel1->setMiniHtml(slang(786) + u":"_s + I + MiniHtml::Escape(f.nazwa) + u"<br>"_s + slang(22) +
                           u":"_s + I + DateText(f.timeA) + u"<br>"_s + slang(220) + u":"_s + I +
                           MiniHtml::Escape(f.maszyna_str) + u"<b></b>   <br>"_s + SeriesObjectAnchors());
    // Stands directly before the W, M and Q buttons and reads together with them as the base date
    // plus a period.
    Label_db->setText(u"baza: "_s + DateText(f.timeA) + u" +"_s);
}

void TEV_Harmonogram_Seria2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The open orders are loaded on the first show only; showing the dialog again keeps the list
    // it has.
    if (!std::exchange(first, false)) return;
    TKVXC_DSA& dsa = *hrDV->DSA;
    fb::DataSet& ds = *dsa.FDS;
    // Row events are held during the reload and released after it, as loadView does for the other
    // lists.
    dsa.Disable(1);
    ds.close();
    ds.setSelectSql(u"select H.*, u1.nazwisko ||' '||  u1.imie as po from EV H \n"
                    u"left join kp_users U1 on u1.id = h.id_po\n"
                    u"where h.id_m=:id_m  and h.mode =7 and h.p_status=0 and h.p_podmiot=0 \n"
                    u"order by h.timeA asc "_s);
    ds.setParam(u"id_m"_s, EVR ? EVR->f.maszyna_id : 0);
    OpenListOrTell(hrDO, ds);
    dsa.Enable(1, false);
}

void TEV_Harmonogram_Seria2::generate()
{
    if (MultiEdit1->vDate().isNull()) {
        KVX->D->MSG_Note(slang(kNoFirstDatePhrase), kNoteTicks);
        return;
    }
    // Clears the old entries first, because a shorter sequence would leave the tail of a longer
    // one: after ten dates, generating four would keep entries 5 to 10. Changes made by hand are
    // lost here too.
    for (Entry& e : thm)
        e.used = false;
    SetN();
    Label9->show();
    CheckBox2->show();
}

void TEV_Harmonogram_Seria2::SetN()
{
    const SeriesRule rule{MultiEdit1->vDate(), SpinEdit_razy->value(), SpinEdit_d->value(),
                          ComboBox_dt->currentIndex(), CheckBox1->isChecked()};
    const QList<TDateTime> dates = SeriesDates(rule);
    // Entry numbers start at 1 to match the grid rows, so entry n takes dates[n - 1]. Dates beyond
    // entry kEntries - 1 are dropped.
    for (int n = 1; n <= dates.size() && n < kEntries; ++n)
        thm[size_t(n)] = {dates[n - 1], true};
    Wpisz();
}

void TEV_Harmonogram_Seria2::Wpisz()
{
    // Counted anew on each redraw, and save depends on it, so every change of thm has to be
    // followed by this method.
    d_count = 0;
    sg1->BeginUpdate();
    sg1->ClearAll();
    const QString head[] = {u"no"_s, slang(22), slang(788), slang(65), slang(65)};
    for (int c = 0; c < 5; ++c)
        sg1->SetCell(c, 0, head[c]);
    const Entry* previous = nullptr;
    for (int v = 1; v < kEntries; ++v) {
        const Entry& e = thm[size_t(v)];
        if (!e.used) continue;
        sg1->SetCell(0, v, QString::number(v));
        sg1->SetCell(1, v, DateText(e.date));
        sg1->SetCell(2, v, myTime->DateToDzienT(e.date));
        if (v > 1 && previous) {
            // Column 3 measures from the used entry before this one, column 4 from the first
            // entry. Row 1 has neither.
            sg1->SetCell(3, v, QString::number(myTime->DniOdDo(previous->date, e.date)));
            sg1->SetCell(4, v, QString::number(myTime->DniOdDo(thm[1].date, e.date)));
        }
        previous = &e;
        ++d_count;
    }
    sg1->EndUpdate();
}

QList<TDateTime> TEV_Harmonogram_Seria2::Dates() const
{
    // The dates come in entry order and are not sorted, so an entry moved by hand past its
    // neighbours stays in its place.
    QList<TDateTime> dates;
    for (int n = 1; n < kEntries; ++n)
        if (thm[size_t(n)].used) dates << thm[size_t(n)].date;
    return dates;
}

void TEV_Harmonogram_Seria2::ChangeEntry(int r, TDateTime date)
{
    if (r < 1 || r >= kEntries || !thm[size_t(r)].used) return;
    // The shift has to be measured before the old date is overwritten, and it is negative when the
    // entry moves to an earlier day. With entries on the 1st, 8th and 15th, moving the second to
    // the 10th gives 2, and the third becomes the 17th if CheckBox2 is on. Entries before r stay,
    // and the weekday and weekend rules are not applied again.
    const int c = WholeDays(thm[size_t(r)].date, date);
    thm[size_t(r)].date = date;
    if (CheckBox2->isChecked())
        for (int n = r + 1; n < kEntries; ++n)
            if (thm[size_t(n)].used) thm[size_t(n)].date = AddWholeDays(thm[size_t(n)].date, c);
    Wpisz();
}

void TEV_Harmonogram_Seria2::editRow(int r)
{
    // A double click on the heading row or on an empty row is ignored. When no date is chosen in
    // the picker, the entry stays as it was.
    if (r < 1 || r >= kEntries || !thm[size_t(r)].used || thm[size_t(r)].date.isNull()) return;
    if (const std::optional<TDateTime> chosen = PickSeriesDate(thm[size_t(r)].date)) ChangeEntry(r, *chosen);
}

void TEV_Harmonogram_Seria2::save()
{
    // With no dates generated the dialog simply stays open.
    if (d_count == 0) return;
    // The repetitions asked for decide, not the dates left after the edits.
    if (SpinEdit_razy->value() > kAskAbove && !KVX->D->YesNo(slang(kSaveAskPhrase), false)) return;
    Tag = 10;
    accept();
}

void TEV_Harmonogram_Seria2::anchorClick(const QString& anchor)
{
    // The link works on the order's object, so without an order a click has no effect.
    if (EVR) SeriesObjectAnchor(anchor, EVR->f.maszyna_id);
}
