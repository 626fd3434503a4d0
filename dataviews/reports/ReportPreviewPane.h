#pragma once

#include <QString>
#include <memory>

class Panel;
class QLabel;
class QWidget;
class TPreviewController;
class TfrxPreview;
class TfrxReport;

// A report shown inside its window: a bar at the top with the preview's
// buttons (print, page set-up, PDF, pages and zoom; Ctrl and the wheel zoom
// too), the preview below it, and in its place, when the report cannot be
// made, a plain-text label that says why. The report prints the settings'
// footer text at the left of every page and "page z pages" at the right.
// The controls belong to the window; lay the window's other parts out first.
class ReportPreviewPane {
public:
    // buttonsName names the buttons' panel.
    ReportPreviewPane(QWidget* window, TfrxReport& report, const QString& buttonsName);
    ~ReportPreviewPane();

    // The report laid out anew in the preview, which takes the label's place.
    void ShowReport();
    // The label with text in place of the preview, its buttons disabled.
    void ShowFailure(const QString& text);

    Panel* buttons;
    TfrxPreview* preview;
    QLabel* failure;
    std::unique_ptr<TPreviewController> controller;
};
