/*
 * Counts one object's events of five years by month and draws them on a single image. The first
 * showing starts it: activate reads the object, then year after year into AT by month, while the
 * hours go straight to SR; Totals adds up the months and finds the highest ones, and Draw paints
 * the tables. The reads share fDS, so the object's fields are copied to mid, mname and the labels
 * before the next query replaces them. Totals must run once, after the last year, because it adds
 * to what SR holds.
 */
#include "uASSET_AT.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "look/AlignLayout.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_WF.h"
#include "util/ColorValue.h"

#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 497;
// Values of EV.mode: countRow sorts the rows by them and Draw picks the mode pictures with them.
constexpr int kFailure = 0;
constexpr int kDefect = 4;
constexpr int kPlannedOrder = 7;
// A month takes 16 pixels, 12 of bar and 4 of gap; twelve end at 11 * 16 + 12 = 188, inside the
// 190 pixel grid.
constexpr int kBarStep = 16;
constexpr int kBarWidth = 12;
// One pixel for each percent, so a percentage serves as the bar's height unchanged.
constexpr int kBarHeight = 100;
// A canvas of the window system: 96 dots per inch, so that a font's point
// size gives its usual pixel height.
constexpr int kDotsPerMeter = 3780;

// TColor keeps red in the low byte: 0x0000FF is red and 0xFF0000 blue.
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kMaroon = 0x000080;
constexpr TColor kLightBlue = 0xFCA854;

// kp_dict is joined three times, since location, production line and department are ids into the
// same table; the left joins keep an object that lacks one of them.
const QString kObjectSql =
    u"select M.* , mt.nazwa as TYP, s1.fraza as lokalizacja,s2.fraza as liniap, s2.kod as "
    u"kodlp, s3.fraza as wydzial, s3.kod as kodw from Maszyny M\n"
    u"left join maszyna_typ MT on mt.id = m.id_t\n"
    u"left join kp_dict S1 on s1.id = m.id_l\n"
    u"left join kp_dict S2 on s2.id = m.id_lp\n"
    u"left join kp_dict S3 on s3.id = m.id_w\n"
    u"where M.id=:idd"_s;
const QString kYearSql =
    u"select EV.id ,EV.mode, EV.state,EV.mc,EV.rok,EV.a_waga, EV.hwait, EV.hwork, EV.hdown, "
    u"EV.ok    \n"
    u"from EV\n"
    u"where ev.rok = :rok and ev.id_m=:idm"_s;

// Gives 0 for a year without events instead of dividing by zero; 7.5 hours over 3 events give 2.5.
double perEvent(double hours, int count)
{
    return count != 0 ? hours / count : 0;
}

// A month's share of the highest month, rounded: 3 of 8 is 37.5 and gives 38. Without events max
// is 0, and so is the result.
int percentOf(int count, int max)
{
    return count != 0 && max != 0 ? int(std::lround(count * 100.0 / max)) : 0;
}

QString hours(double h)
{
    return QString::number(h, 'f', 1) + u'h';
}

// Texts, lines and bars on the canvas, at the window system's coordinates:
// a text's cell has its top left corner at the point given.
class Canvas {
public:
    explicit Canvas(QImage& image) : p(&image) {}

    void text(int x, int y, const QString& s, TColor color, int size)
    {
        QFont f = p.font();
        f.setPointSize(size);
        // Plain pixels in the text's own colour, as the window system draws.
        f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        p.setPen(ToQColor(color));
        // The rectangle anchors the text at x, y and is made far larger than the texts, so that it
        // does not cut them.
        p.drawText(QRect(x, y, 4000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    }
    // The label in black and, `indent` pixels to its right, the value.
    void pair(int x, int y, int indent, const QString& label, const QString& value, TColor color = kBlue,
              int size = 9)
    {
        text(x, y, label, clBlack, size);
        text(x + indent, y, value, color, size);
    }
    // From x1 up to x2, x2 itself left out, as the window system draws a line.
    void hline(int x1, int x2, int y, TColor color)
    {
        p.setPen(QPen(ToQColor(color), 0));
        p.drawLine(x1, y, x2 - 1, y);
    }
    // The foot of the bar is at by + 100 and it grows upwards, so 38 percent starts at by + 62.
    // The number k stands below the foot. At 0 percent a black line takes the place of the bar.
    void bar(int bx, int by, int k, TColor color, int percent)
    {
        text(bx, by + kBarHeight + 1, QString::number(k), clBlack, 8);
        const int h = std::min(percent, kBarHeight);
        if (h > 0)
            p.fillRect(QRect(bx, by + kBarHeight - h, kBarWidth, h), ToQColor(color));
        else
            hline(bx, bx + kBarWidth, by + kBarHeight, clBlack);
    }
    // The silver grid of a chart and its twelve monthly bars.
    void chart(int x, int y, const std::function<int(int month)>& percent, TColor color)
    {
        // Lines at 0, 20, 40, 60 and 80 pixels from the top mark 100 down to 20 percent. They are
        // drawn first so that the bars cover them.
        for (int line = 0; line < 5; ++line)
            hline(x, x + 190, y + 20 * line, kSilver);
        for (int i = 0; i < 12; ++i)
            bar(x + kBarStep * i, y, i + 1, color, percent(i + 1));
    }
    // The year's count and, when there is one, its weights 2 and 3 beside it.
    void count(int x, int y, int total, const std::array<int, 4>& weights)
    {
        pair(x, y, 45, slangf(u"suma^L498"_s), QString::number(total));
        if (total == 0) return;
        pair(x + 100, y, 23, u"w3:"_s, QString::number(weights[2]), kMaroon);
        pair(x + 140, y, 23, u"w4:"_s, QString::number(weights[3]), kRed);
    }

    QPainter p;
};

} // namespace

TASSET_AT::TASSET_AT(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TASSET_AT"_s);
    setModal(true);
    setWindowTitle(slang(kTitlePhrase));
    KVX->DBTool->createDST(*KVX->DB->BaseDataBase, TfDS, fDS);

    HTMLabel1 = new HtmlLabel(this);
    HTMLabel1->setObjectName(u"HTMLabel1"_s);
    HTMLabel1->setWordWrap(true);
    HTMLabel2 = new HtmlLabel(this);
    HTMLabel2->setObjectName(u"HTMLabel2"_s);
    auto* head = new QHBoxLayout;
    head->addWidget(HTMLabel1, 1);
    head->addWidget(HTMLabel2, 0, Qt::AlignTop);

    // The charts keep their size; a smaller screen scrolls them.
    Image1 = new QLabel;
    Image1->setObjectName(u"Image1"_s);
    Image1->setFixedSize(CanvasSize);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"ScrollBox1"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(Image1);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(u"Panel_buttons"_s);
    XiButton_pdm = KVX->VCL->CreateXIButton(buttons, csNeoSilver, 110, -1, 0, 0, alLeft, u"CBM / PdM"_s);
    XiButton_pdm->setObjectName(u"XiButton_pdm"_s);
    // Keeps Enter from opening the examinations: a push button in a QDialog is otherwise a
    // candidate for the default button.
    XiButton_pdm->setAutoDefault(false);
    XiButton_ok = KVX->VCL->CreateXIButton(buttons, csNeoGrass, 90, -1, 0, 0, alRight, u"OK"_s);
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    buttons->setFixedHeight(XiButton_ok->sizeHint().height() + 4);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    resize(1000, 700);

    connect(XiButton_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(XiButton_pdm, &QPushButton::clicked, this, [this] { orvo_wf->W.EV.PdM(mid, mname); });
    // Needs the PdM window to be registered; activate turns the button off later if no object is
    // found.
    XiButton_pdm->setEnabled(orvo_wf && orvo_wf->W.windows.Registered(ModuleWindow::TEV_PdM));
}

TASSET_AT::~TASSET_AT()
{
    // The data set goes before the transaction it was created with, which is destroyed with the
    // members after this body.
    fDS.reset();
}

void TASSET_AT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A second activate would add the same rows to AT and SR again.
    if (std::exchange(first, false)) activate();
}

void TASSET_AT::activate()
{
    // Lets the window paint itself before the queries hold up the event loop.
    QCoreApplication::processEvents();
    // Set even if no object is found, as GetData and Draw both work out their years from it.
    aRok = QDate::currentDate().year();
    if (GetDataM()) {
        // Year 1 is aRok - 4 and year 5 is aRok: for 2024, the years 2020 to 2024. A failed read
        // ends the loop, and the years read so far are still drawn.
        for (int n = 1; n < Years; ++n)
            if (!GetData(n)) break;
        Totals();
    }
    // Without an object the examinations would be those of every object.
    if (mid == 0) XiButton_pdm->setEnabled(false);
    Image1->setPixmap(QPixmap::fromImage(Draw()));
}

// Looks up id_m and takes mid from the row found; on failure mid stays 0, which activate tests.
bool TASSET_AT::GetDataM()
{
    fb::DataSet& ds = *fDS;
    if (!myFib->SelectSQL(ds, kObjectSql, {id_m})) return false;
    // Events without an object carry id_m 0: an object not found has none.
    if (ds.isEmpty()) return false;
    ds.first();
    const auto field = [&](const char* name) { return ds.field(QLatin1String(name)).asString(); };
    mid = int(ds.field(u"id"_s).asInteger());
    mname = field("nazwa") + u" ["_s + field("symbol") + u"]"_s;
    // Escaping keeps a < or & in the data from being taken for markup.
    HTMLabel1->setMiniHtml(u"<font size=\"18\">"_s + MiniHtml::Escape(field("symbol")) +
                           u"    <font size=\"12\">"_s + MiniHtml::Escape(field("nazwa")) + u"</font><br>"_s +
                           MiniHtml::Escape(field("opis")));
    HTMLabel2->setMiniHtml(slangf(u"Rok prodkcji^L274"_s) + u"<ind=\"110\" >"_s +
                           MiniHtml::Escape(field("rok")) + u"<br>"_s + slangf(u"Stan techniczny^L278"_s) +
                           u"<ind=\"110\" >"_s + MiniHtml::Escape(field("stant")));
    return true;
}

bool TASSET_AT::GetData(int n)
{
    fb::DataSet& ds = *fDS;
    if (!myFib->SelectSQL(ds, kYearSql, {aRok - 5 + n, mid})) return false;
    ds.fetchAll();
    for (ds.first(); !ds.eof(); ds.next())
        countRow(n);
    return true;
}

void TASSET_AT::countRow(int n)
{
    const fb::DataSet& ds = *fDS;
    const int m = int(ds.field(u"mc"_s).asInteger());
    // A NULL month is skipped, but month 0 is kept in slot 0: Totals adds it to the year, though
    // it gets no bar and does not affect the scale.
    if (ds.field(u"mc"_s).isNull() || m < 0 || m >= Months) return;
    Tm_data& month = AT[size_t(n)][size_t(m)];
    Tr_data& year = SR[size_t(n)];
    // A weight not given is no weight 0.
    const bool weighed = !ds.field(u"a_waga"_s).isNull();
    const qint64 weight = ds.field(u"a_waga"_s).asInteger();
    const auto byWeight = [&](std::array<int, 4>& counts) {
        if (weighed && weight >= 0 && weight <= 3) ++counts[size_t(weight)];
    };
    // Hours are summed for the year alone; the charts show counts only.
    const auto add = [&](double& wait, double& work, double& down) {
        wait += ds.field(u"hwait"_s).asFloat();
        work += ds.field(u"hwork"_s).asFloat();
        down += ds.field(u"hdown"_s).asFloat();
    };
    switch (ds.field(u"mode"_s).asInteger()) {
    case kFailure:
        ++month.cawarii;
        byWeight(month.wa);
        add(year.a_hwait, year.a_hwork, year.a_hdown);
        break;
    case kDefect:
        ++month.custerek;
        byWeight(month.wu);
        add(year.u_hwait, year.u_hwork, year.u_hdown);
        break;
    case kPlannedOrder:
        // A planned order counts only when its ok is 1.
        if (ds.field(u"ok"_s).asInteger() == 1) ++month.pm;
        break;
    default:
        break;
    }
}

void TASSET_AT::Totals()
{
    aw_max = u_max = 0;
    // Each maximum spans all five years, so that bars can be compared from column to column.
    // Months start at 1 to leave slot 0 out.
    for (int n = 1; n < Years; ++n)
        for (int m = 1; m < Months; ++m) {
            aw_max = std::max(aw_max, AT[size_t(n)][size_t(m)].cawarii);
            u_max = std::max(u_max, AT[size_t(n)][size_t(m)].custerek);
        }
    for (Tr_data& year : SR) {
        // The position of year in SR is also its index in AT.
        const auto n = size_t(&year - SR.data());
        for (const Tm_data& month : AT[n]) {
            year.cawarii += month.cawarii;
            year.custerek += month.custerek;
            year.pm += month.pm;
            for (size_t w = 0; w < 4; ++w) {
                year.wa[w] += month.wa[w];
                year.wu[w] += month.wu[w];
            }
        }
        // Only now, as the divisors are the year counts summed just above.
        year.a_mttr1 = perEvent(year.a_hwork, year.cawarii);
        year.a_mttr2 = perEvent(year.a_hdown, year.cawarii);
        year.u_mttr1 = perEvent(year.u_hwork, year.custerek);
        year.u_mttr2 = perEvent(year.u_hdown, year.custerek);
    }
}

QImage TASSET_AT::Draw() const
{
    QImage image(CanvasSize, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    Canvas cv(image);
    // The counts that stand for 100 percent, right of the last column, whose grid ends at 920 +
    // 190 = 1110.
    cv.text(1120, 30, QString::number(aw_max), clBlack, 10);
    cv.text(1120, 250, QString::number(u_max), clBlack, 10);
    if (ORVOS_Res) {
        // Level with what they mark: the failure chart (10 + 30), the defect chart (10 + 250) and
        // the planned orders line (10 + 370 + 70).
        ORVOS_Res->DrawCLModeBmp(kFailure, 10, 40, cv.p);
        ORVOS_Res->DrawCLModeBmp(kDefect, 10, 260, cv.p);
        ORVOS_Res->DrawCLModeBmp(kPlannedOrder, 10, 450, cv.p);
    }
    for (int n = 1; n < Years; ++n) {
        // The columns start at 80, 290, 500, 710 and 920.
        const int x = FirstColumnX + ColumnStep * (n - 1);
        const int y = ColumnY;
        const auto& months = AT[size_t(n)];
        const Tr_data& sr = SR[size_t(n)];
        cv.text(x, y, slangf(u"rok^L23"_s) + u": "_s + QString::number(aRok - 5 + n), clBlack, 10);

        cv.chart(
            x, y + 30, [&](int m) { return percentOf(months[size_t(m)].cawarii, aw_max); }, kRed);
        // The chart's foot is at y + 130 with the month numbers under it, so the totals begin at y
        // + 150.
        int yy = y + 150;
        cv.count(x, yy, sr.cawarii, sr.wa);
        if (sr.cawarii != 0) {
            cv.pair(x, yy + 20, 45, u"Twait"_s, hours(sr.a_hwait));
            cv.pair(x, yy + 35, 45, u"Twork"_s, hours(sr.a_hwork));
            cv.pair(x + 100, yy + 35, 40, u"MTTR"_s, hours(sr.a_mttr1));
            cv.pair(x, yy + 50, 45, u"Ttotal"_s, hours(sr.a_hdown));
            cv.pair(x + 100, yy + 50, 40, u"MTTR"_s, hours(sr.a_mttr2));
        }

        cv.chart(
            x, y + 250, [&](int m) { return percentOf(months[size_t(m)].custerek, u_max); }, kLightBlue);
        yy = y + 370;
        cv.count(x, yy, sr.custerek, sr.wu);
        if (sr.custerek != 0) {
            cv.pair(x, yy + 20, 45, u"Twait"_s, hours(sr.u_hwait));
            cv.pair(x, yy + 35, 45, u"Twork"_s, hours(sr.u_hwork));
            cv.pair(x + 100, yy + 35, 40, u"MTTR"_s, hours(sr.u_mttr1));
        }
        cv.pair(x, yy + 70, 100, slangf(u"przeglądy PM^L499"_s), QString::number(sr.pm), kBlue, 11);
    }
    return image;
}
