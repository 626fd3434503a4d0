#pragma once

#include "lists/uKVXC_DSA.h"

#include <QDialog>
#include <QString>
#include <memory>

class Panel;
class QLabel;
class ReportPreviewPane;
class TKVX_TitleBar;
class TfrxPreview;
class TfrxReport;

// How the parts store stands, as one report: the parts in use, those at zero
// or below it, below the minimum or the optimum or above the optimum, the
// whole stock's value split into six bands of unit price (the limits are the
// settings' cg1..cg5) and by category. Withdrawn parts count nowhere. Built
// when the window is first shown; it only reads.
class TPARTS_SZ_Preview : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    enum Slot { SlotCategories = 1, SlotTotals = 2 };
    static constexpr int Bands = 6;

    explicit TPARTS_SZ_Preview(QWidget* parent = nullptr);
    ~TPARTS_SZ_Preview() override;

    // Reads the figures and shows the report; false (and the reason in the
    // window) when a select was refused.
    bool BuildReport();
    // The label of price band nr (1..6) under the settings' limits.
    static QString BandLabel(int nr);

    int Tag = 0;
    QString ini_key = QStringLiteral("cstanr");

    std::unique_ptr<TKVX_TitleBar> title_bar;
    TKVXC_DSA dsa;
    std::unique_ptr<TfrxReport> frxReport1;
    std::unique_ptr<ReportPreviewPane> pane;
    Panel* Panel_titlebar;
    Panel* Panel2_pmenu; // the preview's buttons
    TfrxPreview* frxPreview1;
    QLabel* Label_failure; // why there is no report, in place of the preview

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    QString pageHtml(const TfrxReport& r) const;
};
