#pragma once

#include "dialogs/uKVX_D_Tools.h"

#include <QDialog>
#include <functional>

class TXiButton;

// What both calculator windows share: the black display with green digits, the
// keys, "OK" and "Anuluj". The caller sets the caption and value, calls Build
// and shows the window; "OK" puts the result into value, "Anuluj" leaves it.
class CalculatorWindow : public QDialog {
    Q_OBJECT
public:
    // Opens at the mouse cursor showing value.
    virtual void Build();

    TKalkulator calc;
    double value = 0; // start value in, result out

    TXiButton* okButton() const { return m_ok; }
    TXiButton* cancelButton() const { return m_cancel; }

protected:
    struct Look {
        QSize clientSize;
        int displayHeight;
        int displayFontSize;
        int keyFontSize;
        int buttonHeight;
    };
    // onPress: whether a key acts when the mouse button goes down (else on a click).
    CalculatorWindow(const Look& look, const std::function<bool(const QString&)>& onPress, QWidget* parent);

    void OKClick();

private:
    TXiButton* m_ok;
    TXiButton* m_cancel;
};

// The small calculator, for the mouse. The start value is the running total.
class TKVX_D_CALC : public CalculatorWindow {
    Q_OBJECT
public:
    explicit TKVX_D_CALC(QWidget* parent = nullptr);
    void Build() override;

protected:
    // The keyboard is not used.
    void keyPressEvent(QKeyEvent* event) override;
};

// The large calculator, for touch screens and the keyboard. The start value
// only stands on the display: the total starts at 0.
class TKVX_D_CALC_BIG : public CalculatorWindow {
    Q_OBJECT
public:
    explicit TKVX_D_CALC_BIG(QWidget* parent = nullptr);

protected:
    // Digits, Backspace clears all, Enter "OK", Esc "Anuluj", '+' and '-'.
    void keyPressEvent(QKeyEvent* event) override;
};

// A calculation in the window captioned wn started at aStartValue: the result,
// aStartValue when cancelled.
namespace kvx_windows {
double MiniCalc(const QString& wn, double aStartValue);
double bigCalcFloat(const QString& wn, double aStartValue);
} // namespace kvx_windows

// A calculator result as an integer: the nearest, halves to the even neighbour;
// beyond the range of int the nearest bound.
int CalcResultToInt(double v);
