#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class HtmlLabel;
class QLabel;
class QTimer;
class TXiButton;

// The timed message: a small borderless window on top of the others that
// hides itself after a number of 500 ms ticks.
class TKVX_D_MSG : public QWidget {
    Q_OBJECT
public:
    explicit TKVX_D_MSG(QWidget* parent = nullptr);

    // Shows msg in style styl (0..3; any other value keeps the last picture and
    // colour) for atime ticks, at master's top-left corner plus (30, 50) or,
    // without master, centred on the screen.
    void ShowTimed(const QString& msg, quint8 styl, int atime, bool smallFont, const QWidget* master);
    // One tick of Timer1: back on top, one tick less, hidden when none is left.
    void Timer1Timer();

    int count = 0; // ticks left

    QWidget* Shape1;
    HtmlLabel* HTMLabel1;
    QLabel* Image1;
    TXiButton* ButtonX;
    QTimer* Timer1;
};

// Created on first use and kept; empty until then.
extern QPointer<TKVX_D_MSG> KVX_D_MSG;
