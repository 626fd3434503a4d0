#pragma once

#include <QDialog>

class HtmlLabel;
class TXiButton;

// What the moments and durations of a reactive event mean: a picture of the
// time line and the numbered list of its terms. OK closes it.
class TEV_legend : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TEV_legend(QWidget* parent = nullptr);

    int Tag = 0;
    HtmlLabel* HTMLabel1;
    TXiButton* XiButton1;
};
