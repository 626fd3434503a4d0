/*
 * Turns three lists, a menu and a free range window into one closed time interval with its texts.
 * Choices in the lists and most menu entries end in comboChange, which works out dtStart and
 * dtStop, refreshes the label and reports through raiseChange. useRange makes comboChange leave
 * the dates as the range window gave them, and range_disable tells the owner to ignore them. In
 * both states the menu button is stretched into a bar, and the next click on it ends the state.
 */
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "util/uKVXL.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// Marks the month list, so that comboChange can tell it from the other two by its tag.
constexpr int MonthListTag = 9;
constexpr int ListHeight = 20;
// The bar's place is fixed and does not follow the constructor's l. With l = 10 the lists end at
// 10 + 196 + 50 = 256, so the bar covers them.
constexpr int BarLeft = 10;
constexpr int BarWidth = 270;
// The ".." button ends where the bar does, wide enough for its caption
// within the house button's border and padding.
constexpr int ButtonWidth = 22;
// 10 + 270 - 22 = 258, just right of the day list when l is 10.
constexpr int ButtonLeft = BarLeft + BarWidth - ButtonWidth;
// A free range of whole days ends this far into its last day (23:59:59.914).
constexpr double RangeDayEnd = 0.999999;

// The values are menu slots, so they must keep the order in which menuClick adds the entries.
// RangeOff comes last because it is added only with useAll; in another place its absence would
// shift the rest.
enum MenuSlot { Today, Yesterday, ThisMonth, ThisYear, Range, RangeOff };

} // namespace

QComboBox* FilterComboBox(Panel* p, int left, int top, int width)
{
    auto* cb = new QComboBox(p);
    KVX->VCL->AdvComboBoxStyle(cb);
    QFont font = cb->font();
    font.setPointSize(10);
    cb->setFont(font);
    cb->setGeometry(left, top, width, ListHeight);
    return cb;
}

TKFRMD::TKFRMD(Panel* p, int m, int l, int t, int start_mode)
    : QObject(p), p_baza(p), mode(quint8(m)), m_top(t)
{
    onlyDate = m == 0 || m == 2;
    useAll = m == 2 || m == 3;
    const QDate today = QDate::currentDate();
    // Eight years starting six back: in 2024 the list runs from 2018 to 2025, with the current
    // year at index 6. The year ahead keeps SetState working when the window stays open over New
    // Year.
    year_base = quint16(today.year() - 6);

    cbr = FilterComboBox(p, l, t, 66);
    for (int i = 0; i < 8; ++i)
        cbr->addItem(QString::number(year_base + i));
    cbr->setCurrentIndex(today.year() - year_base);
    year = cbr->currentIndex() + year_base;

    cbmc = FilterComboBox(p, l + 66 + 5, t, 120);
    SetTag(cbmc, MonthListTag);
    cbmc->addItem(u"--"_s);
    for (int n = 1; n <= 12; ++n)
        cbmc->addItem(u"%1  "_s.arg(n, 2, 10, QLatin1Char('0')) + slang(29 + n));
    cbmc->setMaxVisibleItems(13);
    cbmc->setCurrentIndex(today.month());

    cbd = FilterComboBox(p, l + 66 + 5 + 120 + 5, t, 50);
    // Reads the year and month lists, so both must be filled and set by now. The day starts at
    // "--", the whole month.
    SetDayCb();

    // activated answers the user only. Code that sets an index has to call comboChange itself, as
    // chooseDay and SetState do.
    for (QComboBox* cb : {cbr, cbmc, cbd})
        connect(cb, &QComboBox::activated, this, [this, cb] { comboChange(cb); });

    lrange = new QLabel(p);
    QFont small = lrange->font();
    small.setPointSize(8);
    lrange->setFont(small);
    lrange->move(l + 6, t + 22);

    fbutton = new TXiButton(p);
    fbutton->setFocusPolicy(Qt::NoFocus);
    setButtonAsBar(false);
    connect(fbutton, &QPushButton::clicked, this, &TKFRMD::menuClick);

    // onChange is not yet assigned: the start state raises nothing.
    comboChange(nullptr);
    if (start_mode == 1 || start_mode == 2 || start_mode == 5) SetState(quint8(start_mode));
}

void TKFRMD::SetState(quint8 nr)
{
    const QDate today = QDate::currentDate();
    switch (nr) {
    case 1:
        // Goes through comboChange and so reports the change, as case 2 does.
        chooseDay(today, true);
        break;
    case 2:
        cbr->setCurrentIndex(today.year() - year_base);
        cbmc->setCurrentIndex(0);
        SetDayCb();
        comboChange(nullptr);
        break;
    case 5:
        // Reports nothing; menuClick raises the change itself after switchOff.
        switchOff();
        break;
    default:
        break;
    }
}

void TKFRMD::SetDayCb()
{
    const int count =
        myTime->Dni_w_miesiacu(quint16(cbmc->currentIndex()), quint16(year_base + cbr->currentIndex()));
    // Read before clear() loses it. On the first call the list is empty and its index is -1, which
    // becomes 0.
    const int previous = std::max(cbd->currentIndex(), 0);
    cbd->clear();
    cbd->addItem(u"--"_s);
    for (int d = 1; d <= count; ++d)
        cbd->addItem(QString::number(d));
    cbd->setMaxVisibleItems(count + 1);
    // Index equals day number because "--" holds 0. Going from March to April with the 31st chosen
    // gives 31 > 30, so the choice falls back to the whole month.
    cbd->setCurrentIndex(previous <= count ? previous : 0);
}

void TKFRMD::comboChange(QObject* Sender)
{
    // A free range keeps its dates; the texts are still rebuilt and the change is still reported
    // below.
    if (!useRange) {
        year = cbr->currentIndex() + year_base;
        // A new year can lack the chosen day as well as a new month can (29 February).
        if (Sender && (GetTag(Sender) == MonthListTag || Sender == cbr)) SetDayCb();
        if (cbmc->currentIndex() != 0) {
            cbd->show();
            mc = cbmc->currentIndex();
            day = cbd->currentIndex();
            // With no day chosen the interval starts on the 1st. For February 2024 and "--" it
            // runs from 1 to 29 February; with day 5 it covers the 5th alone.
            const TDateTime first = TDateTime::fromQDate(QDate(year, mc, std::max(day, 1)));
            dtStart = first;
            dtStop =
                day != 0 ? first.periodEnd() : myTime->EncodeDateEnd(quint16(year), quint16(mc)).periodEnd();
        } else {
            cbd->hide();
            mc = 0;
            day = 0;
            dtStart = TDateTime::fromQDate(QDate(year, 1, 1));
            dtStop = TDateTime::fromQDate(QDate(year, 12, 31)).periodEnd();
        }
    }

    rangeStr.clear();
    const std::pair<int, int> parts[] = {{23, year}, {24, mc}, {64, day}};
    // Parts that are 0 are left out: March 2024 without a day gives only the year and the month.
    for (const auto& [phrase, value] : parts)
        if (value != 0) rangeStr += slang(phrase) + u": "_s + QString::number(value) + u"  "_s;

    rangeStrR = myTime->CzasToStr(dtStart, 0) + u"   -   "_s + myTime->CzasToStr(dtStop, 0);
    lrange->setText(rangeStrR);
    lrange->adjustSize();

    hideLists();
    raiseChange();
}

// Year and month must be set before SetDayCb, which sizes the day list from them, and the day
// after it, since the rebuild could drop a day set earlier.
void TKFRMD::chooseDay(const QDate& d, bool wholeMonth)
{
    cbr->setCurrentIndex(d.year() - year_base);
    cbmc->setCurrentIndex(d.month());
    SetDayCb();
    cbd->setCurrentIndex(wholeMonth ? 0 : d.day());
    comboChange(nullptr);
}

void TKFRMD::menuClick()
{
    // The click itself ends a free range or "range off". If the menu is then dismissed, the
    // default branch takes the period from the lists again.
    if (useRange || range_disable) {
        setButtonAsBar(false);
        useRange = false;
        range_disable = false;
    }
    TTagPUPTable table;
    KVX->D->TagPUAdd(table, u"Dzisiaj^L28"_s, 36, true);
    KVX->D->TagPUAdd(table, u"Wczoraj^L48"_s, 36, true);
    KVX->D->TagPUAdd(table, slang(42) + u" "_s + slang(24).toLower(), 36, true);
    KVX->D->TagPUAdd(table, slang(42) + u" "_s + slang(23).toLower(), 36, true);
    KVX->D->TagPUAdd(table, u"Zakres^L169"_s, 37, true);
    if (useAll) KVX->D->TagPUAdd(table, u"Zakres czasu wyłączony^L170"_s, 37, true);

    const QDate today = QDate::currentDate();
    switch (KVX->D->TagPopUpEx(table, nullptr)) {
    case Today:
        chooseDay(today, false);
        break;
    case Yesterday:
        // On the 1st this is the last day of the month before (of the year before on 1 January).
        chooseDay(today.addDays(-1), false);
        break;
    case ThisMonth:
        chooseDay(today, true);
        break;
    case ThisYear:
        SetState(2);
        break;
    case Range: {
        TKVX_Dialog& d = *KVX->D;
        // Just after a free range dtStart and dtStop still hold it, because only the flags were
        // cleared above. If the window is dismissed, useRange stays false and comboChange returns
        // to the lists.
        const bool chosen = onlyDate ? d.GetDateZ(u"zakres"_s, dtStart, dtStop)
                                     : d.GetDateTimeZ(u"zakres"_s, dtStart, dtStop);
        if (chosen) {
            // Must be set before comboChange, or the lists would overwrite the chosen dates.
            useRange = true;
            setButtonAsBar(true);
            dtStart = d.DT_Return.startdt;
            // The end of a whole-day range is its last day's end, whatever time the window gave it.
            dtStop =
                onlyDate ? TDateTime(d.DT_Return.stopdt.dateOnly().days() + RangeDayEnd) : d.DT_Return.stopdt;
        }
        comboChange(nullptr);
        break;
    }
    case RangeOff:
        switchOff();
        raiseChange();
        break;
    default:
        comboChange(nullptr);
        break;
    }
}

// Leaves dtStart, dtStop and rangeStr as they were, so the owner has to test range_disable before
// using the interval.
void TKFRMD::switchOff()
{
    range_disable = true;
    setButtonAsBar(true);
    rangeStrR = slang(170);
    lrange->setText(rangeStrR);
    lrange->adjustSize();
    hideLists();
}

void TKFRMD::setButtonAsBar(bool bar)
{
    if (bar) {
        fbutton->setGeometry(BarLeft, m_top, BarWidth, ListHeight);
        fbutton->setText(u">>"_s);
        // Brings the bar above the lists, so they cannot be clicked while they do not decide the
        // period.
        fbutton->raise();
    } else {
        fbutton->setGeometry(ButtonLeft, m_top, ButtonWidth, ListHeight);
        fbutton->setText(u".."_s);
        fbutton->setColorScheme(csNeoSilver);
    }
}

// Does nothing until the owner has set onChange, which is why the constructor can run comboChange
// unheard.
void TKFRMD::raiseChange()
{
    if (!onChange) return;
    // The closing drop-down is painted before the owner reloads its data.
    QCoreApplication::processEvents();
    onChange(nullptr);
}

void TKFRMD::hideLists()
{
    for (QComboBox* cb : {cbr, cbmc, cbd})
        cb->hidePopup();
}
