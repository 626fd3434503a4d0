/*
 * Builds a row of drop-down lists for year, month, day and shift on a panel and turns their
 * positions into numbers, a date span and a text. create adds the lists that the mode asks for; a
 * choice in one of them runs cb_handler, which reads the positions again, recomputes the fields
 * and then calls onChange. The second part composes HTML captions of periods from numbered
 * phrases, today's date or the dates passed in. Both parts take month names from the same phrases.
 */
#include "dialogs/calendars/uKVX_D_Period.h"

#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/uKVX_VCL.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<TDTSelectorTools> DtStTool;

namespace {

// Marks the month list, so that cb_handler can tell that the day list needs refilling.
constexpr int MonthListTag = 9;
constexpr int ListGap = 5;
constexpr int ListHeight = 20;

QString monthName(int month)
{
    // Months 1 to 12 are phrases 30 to 41; a month outside that range would give some other
    // phrase.
    return slang(29 + month);
}

QString twoDigits(int n)
{
    return u"%1"_s.arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// ---- selector bar ----

TRMDZ::TRMDZ(Panel* p) : QObject(p), p_baza(p) {}

TRMDZ* TRMDZ::create(Panel* p, quint8 m, TColor bgcolor)
{
    auto* bar = new TRMDZ(p);
    p->setFixedSize(430, 28);
    FillBackground(p, bgcolor);
    p->setCaption(QString());
    p->setFrameStyle(QFrame::NoFrame);
    bar->mode = m;
    const QDate today = QDate::currentDate();
    // In 2024 the list runs from 2018 to 2025 and the current year stands at index 6. cb_handler
    // adds start_year to the index to get the year back.
    bar->start_year = today.year() - 6;

    // addList moves left on by the width and the gap: the year list at 3 is 66 wide, so the month
    // list starts at 74.
    int left = 3;
    bar->cbr = bar->addList(left, 66);
    for (int y = bar->start_year; y <= today.year() + 1; ++y)
        bar->cbr->addItem(QString::number(y));
    bar->cbr->setCurrentIndex(today.year() - bar->start_year);
    bar->year = today.year();

    if (m != 5) {
        bar->cbmc = bar->addList(left, 120);
        SetTag(bar->cbmc, MonthListTag);
        for (int month = 1; month <= 12; ++month)
            bar->cbmc->addItem(twoDigits(month) + u"  "_s + monthName(month));
        bar->cbmc->setMaxVisibleItems(12);
        bar->cbmc->setCurrentIndex(today.month() - 1);
    }
    if (m >= 1 && m <= 4) {
        bar->cbd = bar->addList(left, 50);
        // The month's position and year must be set by now, as SetDayCb counts the days from them.
        bar->SetDayCb();
        const int none = bar->dayListHasNone() ? 1 : 0;
        bar->cbd->setMaxVisibleItems(bar->cbd->maxVisibleItems() + none);
        // The 15th stands at index 14, or at 15 when "--" comes first.
        bar->cbd->setCurrentIndex(today.day() - 1 + none);
    }
    if (m == 3 || m == 4) {
        bar->cbz = bar->addList(left, 60);
        if (m == 4) bar->cbz->addItem(u"--"_s);
        bar->cbz->addItems({u"Z1"_s, u"Z2"_s, u"Z3"_s});
        bar->cbz->setCurrentIndex(0);
    }
    // With mode 0 left is 199 here, so the panel becomes 254 wide: the last gap goes and 60 are
    // added. The call with nullptr computes the starting choice without refilling the days;
    // onChange is not set yet, so nobody is notified. Mode 5 keeps the width of 430.
    if (m != 5) {
        p->setFixedWidth(left - ListGap + 60);
        bar->cb_handler(nullptr);
    }
    return bar;
}

QComboBox* TRMDZ::addList(int& left, int width)
{
    auto* cb = new QComboBox(p_baza);
    KVX->VCL->AdvComboBoxStyle(cb);
    QFont font = cb->font();
    font.setPointSize(10);
    cb->setFont(font);
    cb->setGeometry(left, 0, width, ListHeight);
    left += width + ListGap;
    // activated comes from the user's choice alone, so the setCurrentIndex calls in create and
    // SetDayCb do not run cb_handler again.
    connect(cb, &QComboBox::activated, this, [this, cb] { cb_handler(cb); });
    return cb;
}

void TRMDZ::SetDayCb()
{
    const int n = myTime->Dni_w_miesiacu(quint16(cbmc->currentIndex() + 1), quint16(year));
    // Read before clear, which would lose it. The 31st at position 30 does not fit April's 30
    // entries, so the choice falls back to the first entry: day 1, or "--" where the list has it.
    const int position = cbd->currentIndex();
    cbd->clear();
    if (dayListHasNone()) cbd->addItem(u"--"_s);
    for (int d = 1; d <= n; ++d)
        cbd->addItem(QString::number(d));
    cbd->setMaxVisibleItems(n + 1);
    cbd->setCurrentIndex(position >= 0 && position < cbd->count() ? position : 0);
}

void TRMDZ::cb_handler(QObject* Sender)
{
    // The year goes first because SetDayCb reads it for the length of the month.
    year = start_year + cbr->currentIndex();
    // A new month or year may lack the chosen day (29 February): the day list follows both.
    if (Sender && cbd && (GetTag(Sender) == MonthListTag || Sender == cbr)) SetDayCb();

    if (mode != 5) {
        mc = cbmc->currentIndex() + 1;
        const int dayPosition = cbd ? cbd->currentIndex() : -1;
        const int shiftPosition = cbz ? cbz->currentIndex() : -1;
        // A list that starts with "--" gives its position as the value, with 0 for none; a list
        // without it starts at 1, hence the + 1.
        switch (mode) {
        case 0:
            day = 0;
            zr = 0;
            break;
        case 1:
            day = dayPosition + 1;
            zr = 0;
            break;
        case 2:
            day = dayPosition;
            zr = 0;
            break;
        case 3:
            day = dayPosition + 1;
            zr = shiftPosition + 1;
            break;
        case 4:
            day = dayPosition;
            zr = shiftPosition;
            break;
        default:
            break;
        }
        // Day 0 takes the span of the whole month. The shift does not change dtStart or dtStop:
        // the owner reads it from zr. Mode 5 does not get here and leaves both dates as they were.
        if (day == 0) {
            dtStart = myTime->RokMcToDate(quint16(year), quint16(mc));
            dtStop = myTime->EncodeDateEnd(quint16(year), quint16(mc)).periodEnd();
        } else {
            dtStart = TDateTime::fromQDate(QDate(year, mc, day));
            dtStop = dtStart.periodEnd();
        }
    }

    rangeStr.clear();
    // Parts equal to 0 are left out, so a whole month without a shift shows just its year and
    // month.
    const std::pair<int, int> parts[] = {{23, year}, {24, mc}, {64, day}, {26, zr}};
    for (const auto& [phrase, value] : parts)
        if (value != 0) rangeStr += slang(phrase) + u": "_s + QString::number(value) + u"  "_s;

    for (QComboBox* cb : {cbr.data(), cbmc.data(), cbd.data(), cbz.data()})
        if (cb) cb->hidePopup();
    // The pending events run first, so that the closed list disappears before the owner starts its
    // work. They may deliver other input too, which is why the fields are complete by this point.
    if (onChange) {
        QCoreApplication::processEvents();
        onChange();
    }
}

// ---- period captions ----

TDTSelectorTools::TDTSelectorTools() : sind(u"<IND x=\"130\">"_s) {}

QString TDTSelectorTools::sico(bool date_only) const
{
    return date_only ? u"<IMG src=\"idx:36\" align=\"top\">  "_s : u"<IMG src=\"idx:37\" align=\"top\">  "_s;
}

QString TDTSelectorTools::caption_rok(bool date_only) const
{
    return sico(date_only) + slang(42) + u" <b>"_s + slang(23) + u"</b>"_s + sind + u"("_s +
           QString::number(QDate::currentDate().year()) + u")"_s;
}

QString TDTSelectorTools::caption_bmc(bool date_only) const
{
    const QDate today = QDate::currentDate();
    return sico(date_only) + slang(42) + u" <b>"_s + slang(24) + u"</b>"_s + sind + u"("_s +
           monthName(today.month()) + u" "_s + QString::number(today.year()) + u")"_s;
}

QString TDTSelectorTools::caption_bweek(bool date_only) const
{
    return sico(date_only) + slang(43) + u" <b>"_s + slang(29) + u"</b>"_s + sind + u"("_s +
           myTime->AsStr(TDateTime::today(), 0, true) + u")"_s;
}

QString TDTSelectorTools::caption_mc(bool date_only, quint8 nr, TDateTime sdt) const
{
    // nr has to be 1..12: 3 gives "03" and phrase 32.
    return sico(date_only) + u"<b>"_s + twoDigits(nr) + u"</b>  <i>"_s + monthName(nr) + u"</i>"_s + sind +
           u"("_s + QString::number(sdt.date().year()) + u")"_s;
}

QString TDTSelectorTools::caption_dt(bool date_only, TDateTime startdt, TDateTime stopdt) const
{
    return sico(date_only) + u"<b>od </b><font color=\"clgreen\">"_s + myTime->AsStr(startdt, 1, date_only) +
           u"</font>  <b>do</b> <font color=\"clred\">"_s + myTime->AsStr(stopdt, 1, date_only) +
           u"</font>"_s;
}

QString TDTSelectorTools::caption_roknp(bool date_only, bool nr, TDateTime) const
{
    // Seen from 2024 this is 2025 with nr and 2023 without it.
    const int year = QDate::currentDate().year() + (nr ? 1 : -1);
    return sico(date_only) + u"<b>"_s + slang(nr ? 45 : 44) + u"</b>"_s + sind + u"("_s +
           QString::number(year) + u")"_s;
}

void CreateDtStTool()
{
    // A repeated call keeps the existing object, so pointers to it stay valid.
    if (!DtStTool) DtStTool = std::make_unique<TDTSelectorTools>();
}
