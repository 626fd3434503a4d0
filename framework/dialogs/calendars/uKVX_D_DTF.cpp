/*
 * Lets the user pick one date-time, or a start and a stop, in a modal window with one or two
 * calendar halves. GetDate() and GetDateRange() check the given values, run the window and return
 * its result, or nothing on cancel. Within a half the calendar's selected day is the master: the
 * month list and year field change it through showDate(), and calendarMoved() copies it back to
 * them with their signals blocked. Each window adds its halves, fills them with showValue() and
 * calls finish() last.
 */
#include "dialogs/calendars/uKVX_D_DTF.h"

#include "core/uKVX_CORE.h"
#include "dialogs/calendars/CalendarRange.h"
#include "dialogs/calendars/uKVX_D_YEAR.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "util/FormatSettings.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int WindowHeight = 379;
constexpr int DateOnlyHeight = 346; // without the time panel
constexpr int HalfWidth = 292;
constexpr int QuickListWidth = 20; // the arrow alone

// The quick list of a time field: a drop-down arrow beside the field. It
// shows no text of its own, so that the row reads as the time the fields hold;
// a chosen line sets step × its position.
QComboBox* quickList(QWidget* parent, QSpinBox* spin, int count, int step)
{
    auto* list = new QComboBox(parent);
    // The products must stay within the field's range: 24 hours by 1 end at 23, and 12 lines by 5
    // end at 55.
    for (int i = 0; i < count; ++i)
        list->addItem(QStringLiteral("%1").arg(i * step, 2, 10, QLatin1Char('0')));
    list->setCurrentIndex(-1);
    list->setFixedWidth(QuickListWidth);
    list->setFocusPolicy(Qt::NoFocus);
    // The activated signal comes only from the user's choice, so resetting the index below does
    // not call this again. Position 3 with step 5 sets 15.
    QObject::connect(list, &QComboBox::activated, spin, [list, spin, step](int i) {
        spin->setValue(i * step);
        list->setCurrentIndex(-1);
    });
    return list;
}

// Hours, minutes and seconds with two digits each, as a time is written.
class TimeSpin : public QSpinBox {
public:
    TimeSpin(QWidget* parent, int max) : QSpinBox(parent)
    {
        setRange(0, max);
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        setAlignment(Qt::AlignCenter);
    }

protected:
    // Pads to two digits, so 7 is shown as "07".
    QString textFromValue(int value) const override
    {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    }
};

QLabel* timeSeparator(QWidget* parent)
{
    auto* colon = new QLabel(QStringLiteral(":"), parent);
    colon->setAlignment(Qt::AlignCenter);
    return colon;
}

// Keeps the day when the target month has it, otherwise takes that month's last day: 31 moved to
// February 2023 gives the 28th. The month must be 1 to 12.
QDate clampedDay(int year, int month, int day)
{
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

} // namespace

// The signals are connected at the end, so filling the lists and setting the ranges runs no
// handler. No date is chosen here; the owning window must call showValue() to bring the fields in
// line with the calendar.
DateHalf::DateHalf(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);

    calendar = new QCalendarWidget(this);
    calendar->setLocale(CalendarLocale());
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setNavigationBarVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // The same limits that AcceptDay() checks, so a start value that passed there can be shown
    // here.
    calendar->setDateRange(calendar_range::firstDay(), calendar_range::lastDay());
    grid->addWidget(calendar, 0, 0, 1, 3);

    months = new QListWidget(this);
    dialog_tool->SetMounthList(months);
    months->setFixedWidth(112);
    months->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    months->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(months, 0, 3, 2, 1);

    grid->addWidget(new QLabel(dialog_tool->glang(23), this), 1, 0);
    yearField = new QSpinBox(this);
    yearField->setRange(calendar_range::FirstYear, calendar_range::LastYear);
    grid->addWidget(yearField, 1, 1);
    todayButton = new TXiButton(this);
    todayButton->setText(QStringLiteral("dzisiaj"));
    todayButton->setAutoDefault(false);
    todayButton->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(todayButton, 1, 2);

    years = new QListWidget(this);
    years->setFlow(QListView::LeftToRight);
    years->setWrapping(true);
    years->setFixedHeight(42);
    years->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int thisYear = QDate::currentDate().year();
    // Ten shortcuts around the current year: in 2025 they run from 2018 to 2027. Other years are
    // typed into the year field.
    for (int year = thisYear - 7; year <= thisYear + 2; ++year)
        years->addItem(QString::number(year));
    grid->addWidget(years, 2, 0, 1, 4);

    timePanel = new QWidget(this);
    auto* time = new QHBoxLayout(timePanel);
    time->setContentsMargins(0, 0, 0, 0);
    time->setSpacing(1);
    hour = new TimeSpin(timePanel, 23);
    minute = new TimeSpin(timePanel, 59);
    second = new TimeSpin(timePanel, 59);
    hourList = quickList(timePanel, hour, 24, 1);
    minuteList = quickList(timePanel, minute, 12, 5);
    secondList = quickList(timePanel, second, 12, 5);
    clearTime = new QToolButton(timePanel);
    clearTime->setText(QStringLiteral("x"));
    // hh:mm:ss, each field followed by its quick list.
    for (QWidget* w :
         std::initializer_list<QWidget*>{hour, hourList, timeSeparator(timePanel), minute, minuteList,
                                         timeSeparator(timePanel), second, secondList})
        time->addWidget(w);
    time->addStretch();
    time->addWidget(clearTime);
    grid->addWidget(timePanel, 3, 0, 1, 4);
    grid->setRowStretch(0, 1);

    // Rows count from 0 and months from 1. Row -1 means that no line is current.
    connect(months, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) chooseMonth(row + 1);
    });
    // The first click of the pair may already have moved the calendar to that month; the double
    // click then sets the day and time to the month's start or end.
    connect(months, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { pickWholeMonth(months->row(item) + 1); });
    connect(yearField, &QSpinBox::valueChanged, this, &DateHalf::yearTyped);
    connect(yearField, &QSpinBox::editingFinished, this, &DateHalf::yearEditFinished);
    // One action may raise both signals. The second does no harm, because setting a spin box to
    // the value it already has emits nothing.
    for (auto chosen : {&QListWidget::itemClicked, &QListWidget::itemActivated})
        connect(years, chosen, this,
                [this](QListWidgetItem* item) { yearField->setValue(item->text().toInt()); });
    connect(calendar, &QCalendarWidget::selectionChanged, this, &DateHalf::calendarMoved);
    connect(todayButton, &TXiButton::clicked, this, &DateHalf::todayClicked);
    connect(clearTime, &QToolButton::clicked, this, [this] { setTime(0, 0, 0); });
}

void DateHalf::showValue(TDateTime value)
{
    showDate(value.date());
    dialog_tool->SpiTime(hour, minute, second, value);
}

// With onlyDate the time fields are hidden and whatever they hold is ignored: the result is
// midnight of the selected day.
TDateTime DateHalf::value(bool onlyDate) const
{
    const QTime time = onlyDate ? QTime(0, 0) : QTime(hour->value(), minute->value(), second->value());
    return TDateTime::fromDateAndTime(calendar->selectedDate(), time);
}

void DateHalf::showDate(const QDate& day)
{
    calendar->setSelectedDate(day);
    // The page is moved explicitly so that the selected day's month is the one in view.
    calendar->setCurrentPage(calendar->selectedDate().year(), calendar->selectedDate().month());
    // Called directly because the calendar signals only a changed selection. A new calendar
    // already has today selected, so a start value of today would otherwise leave the year field
    // at its minimum, 1753.
    calendarMoved();
}

void DateHalf::setTime(int h, int m, int s)
{
    hour->setValue(h);
    minute->setValue(m);
    second->setValue(s);
}

// Changes only the month and, where needed, the day; the time fields stay as they are. The year
// can be taken from the field because calendarMoved() keeps it equal to the calendar's.
void DateHalf::chooseMonth(int month)
{
    showDate(clampedDay(yearField->value(), month, calendar->selectedDate().day()));
}

// A half marked as month end takes the last second of the month, any other half the first. For
// February 2024, 28 days are added to the 1st, giving the 29th at 23:59:59.
void DateHalf::pickWholeMonth(int month)
{
    const QDate first(yearField->value(), month, 1);
    if (m_monthEnd) {
        showDate(first.addDays(first.daysInMonth() - 1));
        setTime(23, 59, 59);
    } else {
        showDate(first);
        setTime(0, 0, 0);
    }
}

// Keeps month and day where possible: 29 February 2024 with the year set to 2023 becomes 28
// February 2023.
void DateHalf::yearTyped(int year)
{
    const QDate day = calendar->selectedDate();
    showDate(clampedDay(year, day.month(), day.day()));
}

// An emptied or unfinished year goes back to the calendar's year.
void DateHalf::yearEditFinished()
{
    // The field only takes over what the calendar already shows, so yearTyped() has no need to
    // run.
    const QSignalBlocker block(yearField);
    yearField->setValue(calendar->selectedDate().year());
}

// The year field and the month list follow the calendar, also when its keys
// move it to another month.
void DateHalf::calendarMoved()
{
    const QDate day = calendar->selectedDate();
    // Unblocked, these two changes would lead through yearTyped() and chooseMonth() back into
    // showDate() while it is still at work.
    const QSignalBlocker blockYear(yearField);
    const QSignalBlocker blockMonths(months);
    if (yearField->value() != day.year()) yearField->setValue(day.year());
    months->setCurrentRow(day.month() - 1);
}

// Builds the parts both windows share: caption, an empty row for the halves, and the buttons. The
// row stays empty until the derived constructor calls addHalf(). What OK and the year button do is
// left to confirm() and chooseFromYear() of the derived windows.
DateWindow::DateWindow(const QString& wn, bool onlyDate, QWidget* parent)
    : QDialog(parent, Qt::Tool), only_date(onlyDate)
{
    setWindowTitle(wn);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    captionLabel = new HtmlLabel(wn, this);
    column->addWidget(captionLabel);

    m_halves = new QWidget(this);
    auto* halves = new QHBoxLayout(m_halves);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(8);
    column->addWidget(m_halves, 1);

    auto* bar = new QHBoxLayout;
    yearButton = new TXiButton(this);
    yearButton->setText(dialog_tool->glang(23));
    okButton = new TXiButton(this);
    cancelButton = new TXiButton(this);
    dialog_tool->SetYesNoButton(okButton, cancelButton, true);
    bar->addWidget(yearButton);
    bar->addStretch();
    // Keeps Enter, pressed in one of the fields, from clicking a button, and leaves the keyboard
    // focus in the fields when a button is clicked.
    for (TXiButton* button : {yearButton, okButton, cancelButton}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    bar->addWidget(okButton);
    bar->addWidget(cancelButton);
    column->addLayout(bar);

    connect(yearButton, &TXiButton::clicked, this, [this] { chooseFromYear(); });
    connect(okButton, &TXiButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &TXiButton::clicked, this, &QDialog::reject);
}

// Halves appear from left to right in the order they are added. The time panel is hidden rather
// than left out, so its fields exist and can be set in a date-only window too.
DateHalf* DateWindow::addHalf()
{
    auto* half = new DateHalf(m_halves);
    half->timePanel->setVisible(!only_date);
    m_halves->layout()->addWidget(half);
    return half;
}

// Call it at the end of the derived constructor, when the contents are complete: the size is fixed
// from then on, and the window is then placed using that size.
void DateWindow::finish(int width)
{
    setFixedSize(width, only_date ? DateOnlyHeight : WindowHeight);
    dialog_tool->FormAtCursor(this);
}

TKVX_D_DTF1::TKVX_D_DTF1(const QString& wn, TDateTime start, bool onlyDate, QWidget* parent)
    : DateWindow(wn, onlyDate, parent), start_DateTime(start)
{
    half = addHalf();
    half->showValue(start);
    // Today keeps the start value's time.
    connect(half, &DateHalf::todayClicked, this, [this] {
        half->showValue(TDateTime::fromDateAndTime(QDate::currentDate(), start_DateTime.time()));
    });
    finish(HalfWidth);
}

// The result is written only here, so it has meaning only after the window was accepted.
void TKVX_D_DTF1::confirm()
{
    ret_dateTime = half->value(only_date);
    accept();
}

// Only moves the half to the first date of the chosen period and leaves the window open for OK.
// The time goes back to that of the start value, replacing one set meanwhile; a cancelled choice
// changes nothing.
void TKVX_D_DTF1::chooseFromYear()
{
    const auto chosen = kvx_windows::GetFromYear(dialog_tool->glang(23), QDate::currentDate().year(), false);
    if (chosen) half->showValue(TDateTime::fromDateAndTime(chosen->first.date(), start_DateTime.time()));
}

TKVX_D_DTF2::TKVX_D_DTF2(const QString& wn, TDateTime start, TDateTime stop, bool onlyDate, QWidget* parent)
    : DateWindow(wn, onlyDate, parent), start_DateTime(start), stop_DateTime(stop)
{
    startHalf = addHalf();
    stopHalf = addHalf();
    // Makes a double-clicked month in the right half mean its end, so the same month
    // double-clicked in both halves selects all of it.
    stopHalf->setMonthEnd(true);
    startHalf->showValue(start);
    stopHalf->showValue(stop);
    // Unlike the single-date window, today here brings the current time as well; each half changes
    // only itself.
    for (DateHalf* half : {startHalf, stopHalf})
        connect(half, &DateHalf::todayClicked, this, [half] { half->showValue(TDateTime::now()); });
    finish(2 * HalfWidth + 12);
}

// A stop before the start shows a warning and keeps the window open with the entries intact. Equal
// values pass, so a date-only range may be a single day.
void TKVX_D_DTF2::confirm()
{
    const TDateTime start = startHalf->value(only_date);
    const TDateTime stop = stopHalf->value(only_date);
    if (stop < start) {
        KVX->D->OK_Warning(only_date
                               ? QStringLiteral("Data końcowa jest <b>mniejsza</b> od daty początkowej ")
                               : QStringLiteral("Czas końcowy jest <b>mniejszy</b> od czasu początkowego "));
        return;
    }
    ret_start_dateTime = start;
    ret_stop_dateTime = stop;
    accept();
}

// Ends the window at once, without a click on OK. The results come straight from the chosen period
// and are not read back through value(), so confirm() plays no part.
void TKVX_D_DTF2::chooseFromYear()
{
    const auto chosen = kvx_windows::GetFromYear(dialog_tool->glang(23), QDate::currentDate().year(), true);
    if (!chosen) return;
    ret_start_dateTime = chosen->first.dateOnly();
    ret_stop_dateTime = chosen->second.periodEnd();
    startHalf->showValue(ret_start_dateTime);
    stopHalf->showValue(ret_stop_dateTime);
    accept();
}

namespace kvx_windows {

// Returns nothing both when the user cancels and when the start value is outside the calendar's
// range; in the second case the warning is shown and no window opens.
std::optional<TDateTime> GetDate(const QString& wn, TDateTime start, bool onlyDate)
{
    if (!calendar_range::AcceptDay(start)) return std::nullopt;
    TKVX_D_DTF1 window(wn, start, onlyDate);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.ret_dateTime;
}

std::optional<std::pair<TDateTime, TDateTime>> GetDateRange(const QString& wn, TDateTime start,
                                                            TDateTime stop, bool onlyDate)
{
    // The stop value is checked only if the start passed, so at most one warning appears.
    if (!calendar_range::AcceptDay(start) || !calendar_range::AcceptDay(stop)) return std::nullopt;
    TKVX_D_DTF2 window(wn, start, stop, onlyDate);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return std::pair{window.ret_start_dateTime, window.ret_stop_dateTime};
}

} // namespace kvx_windows
