#pragma once

#include <QPoint>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QRect;
class QScrollArea;
class QWidget;
class TCalendarGrid;
class TMultiFiltr;
class Tplan_data_a;

// The pieces both calendar panels are made of.
namespace CalendarPanel {

inline constexpr int LeftWidth = 257;

// The left panel's surface, in a scroll area that scrolls it upright when the
// tab is lower than its controls.
QScrollArea* makeLeftPanel(QWidget* parent, QWidget*& surface, int height);
// Widens the left panel where the house font needs more room than the
// layout gave a caption; call once its controls are placed.
void fitLeftPanel(QScrollArea* scroll);
// A button whose caption is shown whole, at least `width` wide.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect at);
// A one-value filter at `at`, captioned with the phrase marker `caption`.
TMultiFiltr* makeFilter(QWidget* parent, const char* name, const QString& caption, QPoint at);
// A ticked box showing the kind's picture.
QCheckBox* makeKindBox(QWidget* parent, const char* name, int kind, QPoint at);
// The only-open box.
QCheckBox* makeOnlyOpenBox(QWidget* parent, QPoint at);
// The line over a grid that says why the last load failed; hidden after a good one.
QLabel* makeErrorLine(QWidget* parent);
void showError(QLabel* line, const QString& why);
// The sums of the last load, drawn into the image.
void paintSums(QLabel* image);
// The double click on a card: after a saved change every panel reloads, the
// main window's refresh count starts again and the cell is current again.
void cardDoubleClicked(TCalendarGrid* grid, const Tplan_data_a& tc, int col, int row, bool shift);

} // namespace CalendarPanel

// Sets a flag for a scope, and clears it however the scope ends.
class TScopedFlag {
public:
    explicit TScopedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~TScopedFlag() { m_flag = false; }
    TScopedFlag(const TScopedFlag&) = delete;
    TScopedFlag& operator=(const TScopedFlag&) = delete;

private:
    bool& m_flag;
};
