// The live figures painted on the tiles. Painting only reads what the last
// load left in F.

#include "look/HouseFont.h"
#include "record/uORVOS_EVT.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_D_Menu.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTallHistoryLines = 24, kNormalHistoryLines = 12;
constexpr int kTallScheduleLines = 22, kNormalScheduleLines = 10;
constexpr int kLineTop = 110, kLineStep = 30, kLineHeight = 27;

// Text with its top-left corner at (x, y) in the current colour, at `size`
// points of the current family and weight.
void textAt(QPainter& cv, int x, int y, const QString& text, int size)
{
    QFont f = cv.font();
    f.setPointSize(size);
    cv.setFont(f);
    cv.drawText(QPoint(x, y + cv.fontMetrics().ascent()), text);
}

// Text at the largest size up to `points` at which it lies whole in `room`,
// its top-left corner at the room's.
void fittedTextAt(QPainter& cv, const QRect& room, const QString& text, int points)
{
    QFont f = cv.font();
    for (;; --points) {
        f.setPointSize(points);
        const QFontMetrics fm(f, cv.device());
        if (points <= 6 || (fm.horizontalAdvance(text) <= room.width() && fm.height() <= room.height()))
            break;
    }
    textAt(cv, room.left(), room.top(), text, points);
}

// A label and its value on one line: the value at valueX, or further right
// where the label needs the room; a value that would pass the tile's edge
// stands whole under its label.
void labelled(QPainter& cv, int x, int valueX, int y, const QString& label, qint64 value, int size)
{
    textAt(cv, x, y, label, size);
    const QString number = QString::number(value);
    const QFontMetrics fm = cv.fontMetrics();
    const int at = qMax(valueX, x + fm.horizontalAdvance(label) + 4);
    if (at + fm.horizontalAdvance(number) <= cv.device()->width())
        textAt(cv, at, y, number, size);
    else
        textAt(cv, x, y + fm.height(), number, size);
}

void plainFont(QPainter& cv)
{
    QFont f(HouseFontFamily());
    f.setPointSize(10);
    cv.setFont(f);
    cv.setPen(Qt::white);
}

void kindIcon(QPainter& cv, int kind, int x, int y)
{
    if (ORVOS_Res) cv.drawPixmap(x, y, ORVOS_Res->ImageList_evm.pixmap(kind));
}

void whiteFrame(QPainter& cv, int x, int y, int w, int h)
{
    cv.setPen(QPen(Qt::white, 1));
    cv.setBrush(Qt::NoBrush);
    cv.drawRect(x, y, w - 1, h - 1);
}

// One line of the history or schedule tile on its white ground; black texts.
void eventLine(QPainter& cv, const Tevarec& l, int y, int width, int symbolX, int iconX)
{
    constexpr int x = 10;
    cv.fillRect(x, y, width, kLineHeight, Qt::white);
    kindIcon(cv, l.mode, x + iconX, y + 1);
    cv.setPen(Qt::black);
    textAt(cv, x + symbolX, y + 8, l.oznaczenie, 11);
    textAt(cv, x + 89, y + 12, l.event, 8);
    textAt(cv, x + 89, y + 2, l.czas, 7);
}

} // namespace

void TORVOS_D_Menu::btn_ZA_draw(QPainter& cv) const
{
    textAt(cv, 220, 0, QString::number(F.c_za), 40);
}

void TORVOS_D_Menu::btn_ZAE_draw(QPainter& cv) const
{
    textAt(cv, 200, 28, QString::number(F.c_zae), 20);
}

void TORVOS_D_Menu::btn_mail_draw(QPainter& cv) const
{
    // Under the caption, within the tile's edges, however many digits.
    const QRect room(60, 30, cv.device()->width() - 64, cv.device()->height() - 32);
    if (F.c_mail != 0) fittedTextAt(cv, room, QString::number(F.c_mail), 25);
}

void TORVOS_D_Menu::btn_ic_draw(QPainter& cv) const
{
    textAt(cv, 60, 25, QString::number(F.ev_m[6]), 22);
}

void TORVOS_D_Menu::btn_parts_draw(QPainter& cv) const
{
    const struct {
        const char16_t* label;
        int value;
        int y;
    } rows[] = {{u"poniżej optimum^L950", F.c_parts_opt, 55},
                {u"poniżej minimum^L949", F.c_parts_min, 70},
                {u"w repozytorium^L394", F.c_parts_rep, 85}};
    // The three values in one column, right of the widest label.
    int valueX = 130;
    for (const auto& r : rows) {
        textAt(cv, 10, r.y, slangf(QString::fromUtf16(r.label)) + u": "_s, 9);
        valueX = qMax(valueX,
                      14 + cv.fontMetrics().horizontalAdvance(slangf(QString::fromUtf16(r.label)) + u": "_s));
    }
    for (const auto& r : rows)
        textAt(cv, valueX, r.y, QString::number(r.value), 9);
}

void TORVOS_D_Menu::btn_parts_p_draw(QPainter& cv) const
{
    labelled(cv, 10, 130, 55, slangf(u"oczekiwane^L948"_s) + u": "_s, F.c_z_zo, 9);
}

void TORVOS_D_Menu::btn_project_draw(QPainter& cv) const
{
    labelled(cv, 60, 150, 35, slangf(u"planowane^L600"_s), F.c_project_plan, 9);
    labelled(cv, 60, 150, 50, slangf(u"w toku^L581"_s), F.c_project_run, 9);
}

void TORVOS_D_Menu::btn_raporty_draw(QPainter& cv) const
{
    plainFont(cv);
    const struct {
        int kind, x, y;
    } boxes[] = {{0, 10, 60}, {4, 87, 60}, {2, 164, 60}, {1, 10, 90}, {5, 87, 90}};
    for (const auto& b : boxes) {
        kindIcon(cv, b.kind, b.x, b.y);
        whiteFrame(cv, b.x, b.y, 70, 23);
        cv.setPen(Qt::white);
        textAt(cv, b.x + 24, b.y + 4,
               QString::number(F.ev_m[size_t(b.kind)]) + u"/"_s + QString::number(F.ev_m_n[size_t(b.kind)]),
               10);
    }
}

void TORVOS_D_Menu::btn_historia_draw(QPainter& cv) const
{
    plainFont(cv);
    const struct {
        int kind, value, x;
    } counters[] = {
        {0, F.c_ev_a, 10}, {4, F.c_ev_u, 80}, {1, F.c_ev_e, 150}, {2, F.c_ev_o, 220}, {5, F.c_ev_m, 290}};
    for (const auto& c : counters) {
        kindIcon(cv, c.kind, c.x, 60);
        whiteFrame(cv, c.x, 60, 55, 23);
        cv.setPen(Qt::white);
        textAt(cv, c.x + 28, 62, QString::number(c.value), 13);
    }
    const int n = qMin(F.evai, form_big_height ? kTallHistoryLines : kNormalHistoryLines);
    for (int i = 0; i < n; ++i) {
        const Tevarec& l = F.eva[size_t(i)];
        const int y = kLineTop + kLineStep * i;
        eventLine(cv, l, y, 380, 12, 355);
        cv.fillRect(10, y, 9, kLineHeight, evtools ? ToQColor(evtools->modeColor(l.mode)) : QColor(Qt::gray));
    }
}

void TORVOS_D_Menu::btn_harmonogram_draw(QPainter& cv) const
{
    plainFont(cv);
    const int n = qMin(F.evhi, form_big_height ? kTallScheduleLines : kNormalScheduleLines);
    for (int i = 0; i < n; ++i) {
        const Tevarec& l = F.evh[size_t(i)];
        const int y = kLineTop + kLineStep * i;
        eventLine(cv, l, y, 340, 4, 315);
        cv.setPen(Qt::red);
        textAt(cv, 10 + 150, y + 2, l.czas2, 7);
    }
}
