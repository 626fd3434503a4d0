/*
 * Puts up a modal calculator in a small or a large window and turns what was worked out into a
 * double. The helper calculate sets the caption and value, calls Build, which shows that value,
 * and runs the window; every key then acts on the shared calc object, which draws on the display
 * label. OKClick is the one place that writes a result back into value, so after a cancel value
 * still holds the start number. CalcResultToInt stands apart and narrows a result to int.
 */
#include "dialogs/entry/uKVX_D_CALC.h"

#include "dialogs/MessagePresenter.h"
#include "look/controls/XiButton.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The action is a plain function pointer, which works because the lambdas in the table capture
// nothing; they get the calculator as an argument.
struct Key {
    const char* caption;
    void (*act)(TKalkulator&);
};

// The key pad, row by row.
constexpr int KeyColumns = 4;
// The order is the layout: the constructor derives a key's row and column from its position here.
// The captions also count, since the small window picks keys by caption in its onPress test.
const Key Keys[] = {
    {"AC", [](TKalkulator& c) { c.reset(); }},      {"-1", [](TKalkulator& c) { c.DecKey(); }},
    {"+1", [](TKalkulator& c) { c.IncKey(); }},     {"/", [](TKalkulator& c) { c.OpKey(3); }},
    {"7", [](TKalkulator& c) { c.Digit(7); }},      {"8", [](TKalkulator& c) { c.Digit(8); }},
    {"9", [](TKalkulator& c) { c.Digit(9); }},      {"x", [](TKalkulator& c) { c.OpKey(2); }},
    {"4", [](TKalkulator& c) { c.Digit(4); }},      {"5", [](TKalkulator& c) { c.Digit(5); }},
    {"6", [](TKalkulator& c) { c.Digit(6); }},      {"-", [](TKalkulator& c) { c.OpKey(1); }},
    {"1", [](TKalkulator& c) { c.Digit(1); }},      {"2", [](TKalkulator& c) { c.Digit(2); }},
    {"3", [](TKalkulator& c) { c.Digit(3); }},      {"+", [](TKalkulator& c) { c.OpKey(0); }},
    {"0", [](TKalkulator& c) { c.Digit(0); }},      {".", [](TKalkulator& c) { c.DotKey(); }},
    {"- / +", [](TKalkulator& c) { c.SignKey(); }}, {"=", [](TKalkulator& c) { c.OKKey(); }},
};

const QString kTooLarge = QStringLiteral(
    "Liczba jest <b>za duża</b> dla kalkulatora.<br>Popraw obliczenie albo wyczyść je klawiszem AC.");

// The display: a number too long for its width is drawn in a smaller font,
// down to MinPointSize; one still too long shows its leading digits.
class CalculatorDisplay : public QLabel {
public:
    static constexpr int MinPointSize = 6;

    using QLabel::QLabel;

protected:
    // Draws the text itself instead of letting QLabel do it, so the smaller font is used for this
    // one painting and the label's own font stays at full size for the next number.
    void paintEvent(QPaintEvent*) override
    {
        const QRect area = contentsRect();
        const QString shown = text();
        QFont font = this->font();
        // Takes font by reference, so each call measures with the size reached so far.
        const auto fits = [&] { return QFontMetrics(font).horizontalAdvance(shown) <= area.width(); };
        // A font set in pixels reports a point size of -1, which ends the loop at once.
        while (!fits() && font.pointSize() > MinPointSize)
            font.setPointSize(font.pointSize() - 1);
        QPainter painter(this);
        painter.setFont(font);
        painter.setPen(palette().color(QPalette::WindowText));
        // A number still too wide is aligned left: aligned right it would lose its leading digits,
        // which matter most.
        painter.drawText(area, fits() ? alignment() : Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
};

void setPointSize(QWidget* w, int size, bool bold = false)
{
    QFont font = w->font();
    font.setPointSize(size);
    font.setBold(bold);
    w->setFont(font);
}

// Keys and buttons are worked by the mouse only: the keyboard, where a window
// uses it, goes to the window.
TXiButton* padButton(QWidget* parent, const QString& caption, int fontSize)
{
    auto* button = new TXiButton(parent);
    button->setText(caption);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setPointSize(button, fontSize);
    return button;
}

template <class Window> double calculate(const QString& wn, double aStartValue)
{
    Window window;
    window.setWindowTitle(wn);
    window.value = aStartValue;
    window.Build();
    window.exec();
    return window.value;
}

} // namespace

// The onPress test is asked once per key while the pad is built and is not kept. The sizes in look
// are fixed for the window's life.
CalculatorWindow::CalculatorWindow(const Look& look, const std::function<bool(const QString&)>& onPress,
                                   QWidget* parent)
    : QDialog(parent), calc(new CalculatorDisplay(this))
{
    setFixedSize(look.clientSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    QLabel* display = calc.entry;
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display->setFixedHeight(look.displayHeight);
    display->setContentsMargins(4, 0, 4, 0);
    setPointSize(display, look.displayFontSize, true);
    FillBackground(display, 0x000000);
    // The palette is read again after FillBackground and changed in one role only, so that the
    // green text colour does not undo other roles.
    QPalette pal = display->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 255, 0));
    display->setPalette(pal);
    column->addWidget(display);

    auto* pad = new QGridLayout;
    pad->setSpacing(2);
    int index = 0;
    for (const Key& key : Keys) {
        const QString caption = QString::fromLatin1(key.caption);
        TXiButton* button = padButton(this, caption, look.keyFontSize);
        // The key is copied into the lambda, which outlives the loop variable; calc is reached
        // through this.
        const auto act = [this, key] { key.act(calc); };
        if (onPress(caption))
            connect(button, &TXiButton::pressed, this, act);
        else
            connect(button, &TXiButton::clicked, this, act);
        // Fills the grid row by row: "x" has index 7 and goes to row 1, column 3, while "=" with
        // index 19 goes to row 4, column 3.
        pad->addWidget(button, index / KeyColumns, index % KeyColumns);
        ++index;
    }
    column->addLayout(pad, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    m_ok = padButton(this, QString(), look.keyFontSize);
    m_cancel = padButton(this, QString(), look.keyFontSize);
    for (TXiButton* button : {m_ok, m_cancel}) {
        button->setFixedHeight(look.buttonHeight);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    connect(m_ok, &TXiButton::clicked, this, &CalculatorWindow::OKClick);
    connect(m_cancel, &TXiButton::clicked, this, &QDialog::reject);
}

// Kept apart from the constructor because value is known only after construction. Calling it is
// required: without it the two buttons have no captions and the display does not show the start
// value.
void CalculatorWindow::Build()
{
    dialog_tool->FormAtCursor(this);
    dialog_tool->SetYesNoButton(m_ok, m_cancel, true);
    calc.ShowNumber(value);
}

// A result beyond what a double holds (shown as INF) is refused: the window
// stays and the caller's value is kept.
void CalculatorWindow::OKClick()
{
    const double result = calc.EndCalc();
    if (!std::isfinite(result)) {
        ShowMessage(MessageKind::Warning, kTooLarge);
        return;
    }
    value = result;
    accept();
}

// Acting on the press makes 17 of the 20 keys respond at once; "=", "." and "- / +" wait for a
// full click, so they can still be abandoned by moving off the key.
TKVX_D_CALC::TKVX_D_CALC(QWidget* parent)
    : CalculatorWindow(
          {{160, 224}, 30, 14, 10, 28},
          [](const QString& key) {
              return key != QLatin1String("=") && key != QLatin1String(".") && key != QLatin1String("- / +");
          },
          parent)
{
}

// The total is set after the base Build has shown the number, so the first operator works on the
// start value.
void TKVX_D_CALC::Build()
{
    CalculatorWindow::Build();
    calc.Total = value;
}

// The event does not reach QDialog, so Esc does not close this window and Enter does not press a
// button.
void TKVX_D_CALC::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

TKVX_D_CALC_BIG::TKVX_D_CALC_BIG(QWidget* parent)
    : CalculatorWindow(
          {{364, 475}, 64, 28, 18, 56}, [](const QString&) { return true; }, parent)
{
}

// Digit keys have consecutive codes, so Key_7 minus Key_0 gives 7. Enter goes through OKClick and
// not straight to accept, so a result that is not finite is refused here just as with the mouse.
void TKVX_D_CALC_BIG::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        calc.Digit(key - Qt::Key_0);
    else if (key == Qt::Key_Backspace)
        calc.reset();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        OKClick();
    else if (key == Qt::Key_Escape)
        reject();
    else if (key == Qt::Key_Plus)
        calc.OpKey(0);
    else if (key == Qt::Key_Minus)
        calc.OpKey(1);
    else
        QDialog::keyPressEvent(event);
}

namespace kvx_windows {

double MiniCalc(const QString& wn, double aStartValue)
{
    return calculate<TKVX_D_CALC>(wn, aStartValue);
}

double bigCalcFloat(const QString& wn, double aStartValue)
{
    return calculate<TKVX_D_CALC_BIG>(wn, aStartValue);
}

} // namespace kvx_windows

// The clamp comes before the conversion because converting a double outside the range of int is
// undefined. So 2.5 gives 2, 3.5 gives 4 and 1e12 gives INT_MAX.
int CalcResultToInt(double v)
{
    // NaN is caught first: it compares false with both bounds, so the clamp would let it through
    // to the conversion.
    if (std::isnan(v)) return 0;
    // Rounds in the default mode: to nearest, halves to even.
    return int(std::nearbyint(std::clamp(v, double(INT_MIN), double(INT_MAX))));
}
