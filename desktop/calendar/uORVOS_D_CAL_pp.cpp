/*
 * Turns event rows into cards, paints them, writes their hover hints and keeps the sums per kind.
 * TPlanColumns looks up the field positions once per select, and DStoTC uses them to copy each row
 * into a place of a Tplan_data_a. From then on DrawCard and TCtoHint work from that copy alone,
 * without the database. The sums run beside the cards: sum_res, then sum_add per row or group,
 * then sum_draw.
 */
#include "uORVOS_D_CAL_pp.h"

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "graphics/uKVXG_CVHelper.h"
#include "look/text/MiniHtml.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "startup/uORVOS_Res.h"
#include "util/uKVXL.h"
#include "util/uKVXL_numberformat.h"
#include "util/uKVXL_time.h"

#include <QImage>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

// One object for the calendars, so its sums are shared: a load has to call sum_res before it
// counts, and sum_draw shows whatever was counted last.
Tplan_cal_tool caltool;

namespace {

constexpr TColor kCardGround = 0xF7F7F7;
constexpr TColor kRed = 0x0000FF;
// Goes between label and value in the hint lines, so that the values start at the same indent.
const QString kInd = u"<ind=\"100\">"_s;

// A field the select did not ask for has a negative position and reads as an empty value. This
// lets one set of columns serve selects with different fields.
QVariant at(const TPlanRow& ds, int column)
{
    return column >= 0 && size_t(column) < ds.size() ? ds[size_t(column)] : QVariant();
}

// A null number reads as 0.
int integer(const TPlanRow& ds, int column)
{
    const QVariant v = at(ds, column);
    return v.isValid() ? v.toInt() : 0;
}

float hours(const TPlanRow& ds, int column)
{
    const QVariant v = at(ds, column);
    return v.isValid() ? v.toFloat() : 0.0f;
}

QString text(const TPlanRow& ds, int column)
{
    return at(ds, column).toString();
}

// A null date-time reads as none.
QDateTime moment(const TPlanRow& ds, int column)
{
    const QVariant v = at(ds, column);
    return v.isValid() ? v.toDateTime() : QDateTime();
}

// A test by order, not a list: any kind with a code up to Modernisation counts and gets a clock
// time on its card.
bool reactive(int mode)
{
    return mode <= EventKind::Modernisation;
}

// Objects, tools and instruments show their symbol in brackets before the name; group, department
// and line give only a fixed text, without the name of the one meant. An unknown code shows as
// question marks.
QString subject(const TPlanRow& ds, const TPlanColumns& f)
{
    switch (integer(ds, f.p_podmiot)) {
    case PlannedSubject::Object:
        return u"["_s + text(ds, f.symbol) + u"] "_s + text(ds, f.maszyna);
    case PlannedSubject::Index:
        return u"p: Grupa"_s;
    case PlannedSubject::Department:
        return u"p: Wydzial"_s;
    case PlannedSubject::General:
        return u"zlecenie ogólne"_s;
    case PlannedSubject::Tool:
        return u"["_s + text(ds, f.tool_symbol) + u"] "_s + text(ds, f.tool_nazwa);
    case PlannedSubject::Instrument:
        return u"["_s + text(ds, f.op_symbol) + u"] "_s + text(ds, f.op_nazwa);
    case PlannedSubject::Line:
        return u"p: Linia"_s;
    default:
        return u"???"_s;
    }
}

// Reads mode, status, ok and p_state from the card, so DStoTC has to fill these first; only the
// request's two codes come from the row.
QString stateLine(const TPlanRow& ds, const TPlanColumns& f, const TPlan_data& d)
{
    switch (d.mode) {
    case EventKind::Failure:
    case EventKind::Defect:
        return evtools->StanAsString(d.status);
    case EventKind::Operation:
    case EventKind::Modernisation:
        return evtools->ExMoStanAsString(d.status);
    case EventKind::Warning:
        return evtools->OsStanAsString(d.ok);
    case EventKind::Request:
        // The codes are offsets into the texts: ex_pr 2 and ex_pw 1 give texts 542 and 551. A null
        // or unselected field counts as 0 and gives 540 or 550.
        return u"P:"_s + slang(540 + integer(ds, f.ex_pr)) + u"  "_s + slang(550 + integer(ds, f.ex_pw));
    default:
        return evtools->PPStanAsString(d.p_state);
    }
}

QString timeText(const QDateTime& t)
{
    return myTime->AsStr(TDateTime::fromQDateTime(t), 1, false);
}

QString hoursLine(const QString& label, double value)
{
    return label + kInd + FormatFloat(u"# ##0.00h"_s, value) + u"<br>"_s;
}

} // namespace

// Resets only use, mode and id; the texts and times of the last load stay until DStoTC writes over
// them. Readers therefore have to test use before they show a card.
void Tplan_data_a::clear()
{
    for (TPlan_data& d : m_cards) {
        d.use = false;
        d.mode = 0;
        d.id = 0;
    }
}

// Build it once the query has been executed and before the row loop. The positions hold for that
// select only.
TPlanColumns::TPlanColumns(const fb::Query& ds)
    : id(ds.fieldIndex(u"ID"_s)), mode(ds.fieldIndex(u"MODE"_s)), ex(ds.fieldIndex(u"EX"_s)),
      ok(ds.fieldIndex(u"OK"_s)), state(ds.fieldIndex(u"STATE"_s)), name(ds.fieldIndex(u"NAME"_s)),
      p_podmiot(ds.fieldIndex(u"P_PODMIOT"_s)), p_status(ds.fieldIndex(u"P_STATUS"_s)),
      timeA(ds.fieldIndex(u"TIMEA"_s)), timeB(ds.fieldIndex(u"TIMEB"_s)), timeE(ds.fieldIndex(u"TIMEE"_s)),
      a_waga(ds.fieldIndex(u"A_WAGA"_s)), a_typ(ds.fieldIndex(u"A_TYP"_s)),
      kategoria(ds.fieldIndex(u"KATEGORIA"_s)), ex_pw(ds.fieldIndex(u"EX_PW"_s)),
      ex_pr(ds.fieldIndex(u"EX_PR"_s)), tool_nazwa(ds.fieldIndex(u"TOOL_NAZWA"_s)),
      tool_symbol(ds.fieldIndex(u"TOOL_SYMBOL"_s)), op_nazwa(ds.fieldIndex(u"OP_NAZWA"_s)),
      op_symbol(ds.fieldIndex(u"OP_SYMBOL"_s)), symbol(ds.fieldIndex(u"SYMBOL"_s)),
      maszyna(ds.fieldIndex(u"MASZYNA"_s)), abc(ds.fieldIndex(u"ABC"_s)), po(ds.fieldIndex(u"PO"_s)),
      p_index(ds.fieldIndex(u"P_INDEX"_s)), hdown(ds.fieldIndex(u"HDOWN"_s)),
      hwork(ds.fieldIndex(u"HWORK"_s)), hwait(ds.fieldIndex(u"HWAIT"_s)), hsusp(ds.fieldIndex(u"HSUSP"_s)),
      gorder(ds.fieldIndex(u"GORDER"_s))
{
}

// Fills the card at column c, row r. A place outside the set gives no card, and the row is dropped
// without an error.
void Tplan_cal_tool::DStoTC(const TPlanRow& ds, const TPlanColumns& f, Tplan_data_a& tc, int c, int r) const
{
    TPlan_data* d = tc.at(c, r);
    if (!d) return;
    d->use = true;
    // The codes are cut to one byte, so a value of 256 would become 0.
    d->mode = quint8(integer(ds, f.mode));
    d->ex = quint8(integer(ds, f.ex));
    d->status = quint8(integer(ds, f.state));
    d->ok = integer(ds, f.ok) != 0;
    d->p_state = quint8(integer(ds, f.p_status));
    // Stands after mode, status, ok and p_state, which stateLine reads from the card.
    d->txt2 = stateLine(ds, f, *d);
    d->id = integer(ds, f.id);
    d->timea = moment(ds, f.timeA);
    d->timeb = moment(ds, f.timeB);
    d->timee = moment(ds, f.timeE);
    d->timeASstr = reactive(d->mode) && d->timea.isValid() ? d->timea.toString(u"hh:mm"_s) : QString();
    d->hdown = hours(ds, f.hdown);
    d->hwait = hours(ds, f.hwait);
    d->hwork = hours(ds, f.hwork);
    d->hsusp = hours(ds, f.hsusp);
    d->nazwa = text(ds, f.name);
    d->waga = quint8(integer(ds, f.a_waga));
    // An inspection names no person, and its card carries the index in the place where others show
    // their subject.
    d->odpowiedzilny = d->mode == EventKind::Inspection ? QString() : text(ds, f.po);
    d->maszyna = d->mode == EventKind::Inspection ? text(ds, f.p_index) : subject(ds, f);
    d->abc = integer(ds, f.abc);
    d->a_typ = integer(ds, f.a_typ);
    d->dravo = integer(ds, f.kategoria) != 0;
    d->gorder = integer(ds, f.gorder);
}

// Paints the card into an image of its own and then copies that into the cell. It does not test
// use, so the caller has to leave out empty places.
void Tplan_cal_tool::DrawCard(const Tplan_data_a& tc, int ac, int ar, QPainter& CANV,
                              const QRect& ARect) const
{
    const TPlan_data* d = tc.at(ac, ar);
    // A smaller cell would give an image of width or height 0, on which no painter can work.
    if (!d || ARect.width() < 2 || ARect.height() < 3) return;
    const bool failureRequest = d->mode == EventKind::Request && d->ex == EventOrigin::FailureRequest;
    const bool operationRequest = d->mode == EventKind::Request && d->ex == EventOrigin::OperationRequest;
    // Used only for the time in the coloured band; a failure request gets white there.
    const TColor textColour = failureRequest ? clWhite : clBlack;
    const TColor kindColour = evtools->modeColorEx(d->mode, d->ex);

    // One pixel narrower and two lower than the cell: 150 by 75 gives 149 by 73, and the rest
    // stays free as a gap between cards.
    QImage card(ARect.width() - 1, ARect.height() - 2, QImage::Format_RGB32);
    QPainter p(&card);
    TVelmorCanvasH cv(p);
    cv.K_ResetColor(kCardGround);
    cv.K_Frame(1, 1, CardWidth, CardHeight, clBlack, 1);
    cv.K_rectangle(2, 40, CardWidth - 1, 26, kindColour, kindColour);
    cv.K_Text(4, 2, 10, d->maszyna, clBlack);
    // The state line stands on the light card, never in the band's white.
    cv.K_Text(4, 20, 9, d->txt2, clBlack);
    // Marks an operation request with a red square behind the kind's picture; drawn after the
    // picture, it would cover it.
    if (operationRequest) cv.K_rectangle(2, 36, 38, 38, kRed, kRed);
    // Without the resources the card still shows its frame and texts, only no pictures.
    if (ORVOS_Res) {
        ORVOS_Res->DrawCLModeBmp(d->mode, 4, 38, p);
        // The done mark comes before the weight: a closed failure shows no weight. Open failures
        // and defects take the picture at waga + 1, so weight 0 uses picture 1.
        if (d->ok)
            p.drawPixmap(40, 38, ORVOS_Res->Image_ok);
        else if (d->mode == EventKind::Failure || d->mode == EventKind::Defect)
            p.drawPixmap(42, 43, ORVOS_Res->ImageList_waga2.pixmap(d->waga + 1));
    }
    cv.K_Text(85, 44, 12, d->timeASstr, textColour);
    if (ORVOS_Res) ORVOS_Res->DrawABC(d->abc, 131, 54, p);
    // The painter has to be finished before the image is read in the next line.
    p.end();
    CANV.drawImage(ARect.topLeft(), card);
}

// An empty place gives an empty text. The first lines are common to the kinds; the switch adds the
// times and hours, and planned kinds end up with the common lines alone.
QString Tplan_cal_tool::TCtoHint(const Tplan_data_a& tc, int c, int r) const
{
    const TPlan_data* d = tc.at(c, r);
    if (!d || !d->use) return {};
    const bool task = d->mode == EventKind::Inspection || d->mode == EventKind::PlannedOrder;
    QString s =
        slang(task ? 529 : 530) + kInd + u"<b>"_s + evtools->ModeAsStringEx(d->mode, d->ex) + u"</b><br>"_s;
    s += u"ID"_s + kInd + u"<b>"_s + QString::number(d->id) + u"</b><br>"_s;
    // What users typed is shown as typed, never read as markup.
    s += slang(351) + kInd + u"<b>"_s + MiniHtml::Escape(d->maszyna) + u"</b><br>"_s;
    s += slang(270) + kInd + u"<b>"_s + MiniHtml::Escape(d->nazwa) + u"</b><br>"_s;
    // DStoTC leaves the person empty for inspections, so the line would have no value.
    if (d->mode != EventKind::Inspection)
        s += slang(578) + kInd + u"<b>"_s + MiniHtml::Escape(d->odpowiedzilny) + u"</b><br><br>"_s;
    switch (d->mode) {
    case EventKind::Failure:
    case EventKind::Operation:
    case EventKind::Defect:
    case EventKind::Modernisation:
        s += u"TA"_s + kInd + timeText(d->timea) + u"<br>"_s;
        if (d->timeb.isValid()) s += u"TB"_s + kInd + timeText(d->timeb) + u"<br>"_s;
        if (d->timee.isValid()) s += u"TE"_s + kInd + timeText(d->timee) + u"<br>"_s;
        if (d->hwait != 0) s += hoursLine(u"Twait"_s, d->hwait);
        // Work includes the suspended time: hwork 5 and hsusp 1.5 give Tserv 5, Twork 3.5 and,
        // below, Tsusp 1.5. Hours of 0 get no line.
        if (d->hwork != 0) {
            s += hoursLine(u"Tserv"_s, d->hwork);
            s += hoursLine(u"Twork"_s, double(d->hwork) - double(d->hsusp));
        }
        if (d->hsusp != 0) s += hoursLine(u"Tsusp"_s, d->hsusp);
        if (d->hdown != 0) s += hoursLine(u"Ttotal"_s, d->hdown);
        break;
    case EventKind::Warning:
        s += timeText(d->timea) + u"<br>"_s;
        break;
    case EventKind::Request:
        // txt2 was put together when the card was loaded; it is escaped here like the typed texts
        // above.
        s += MiniHtml::Escape(d->txt2) + u"<br><br>"_s + timeText(d->timea);
        break;
    default:
        break;
    }
    return s;
}

void Tplan_cal_tool::sum_res()
{
    suma.fill(0);
    suma_n.fill(0);
}

// count lets a caller add a whole group at once. suma takes all events, suma_n only those not ok:
// 4 done and 3 open give 7 and 3. A kind outside the array is left out.
void Tplan_cal_tool::sum_add(int mode, bool ok, int count)
{
    if (mode < 0 || mode >= int(suma.size())) return;
    suma[size_t(mode)] += count;
    if (!ok) suma_n[size_t(mode)] += count;
}

// Draws ten boxes in two columns. The right one ends at 130 + 110 = 240 and the lowest row at 170
// + 31 = 201, so the target has to be at least that large.
void Tplan_cal_tool::sum_draw(QPainter& cv) const
{
    struct Box {
        int kind, x, y;
    };
    // Requests have no box: they are counted where they are handled.
    static constexpr Box boxes[] = {{0, 3, 10},   {4, 3, 50},   {1, 3, 90},   {5, 3, 130},    {2, 3, 170},
                                    {7, 130, 10}, {8, 130, 50}, {9, 130, 90}, {10, 130, 130}, {6, 130, 170}};
    TVelmorCanvasH c(cv);
    c.K_ResetColor(clWhite);
    for (const Box& b : boxes) {
        if (ORVOS_Res) ORVOS_Res->DrawCLModeBmp(b.kind, b.x, b.y, cv);
        c.K_Frame(b.x, b.y, 110, 31, clBlack, 1);
        QString figure = QString::number(suma[size_t(b.kind)]);
        // The open events follow only if there are any: "7 / 3" with 3 open, plain "7" with none.
        if (suma_n[size_t(b.kind)] != 0) figure += u" / "_s + QString::number(suma_n[size_t(b.kind)]);
        c.K_Text(b.x + 40, b.y + 10, 13, figure, clBlack);
    }
}
