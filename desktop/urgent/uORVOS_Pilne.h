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

// What needs attention now, as one printable report: unconfirmed failure
// requests, open failures and defects, orders in progress, tasks due in the
// next days, orders past their counter, overdue tasks, parts below their
// minimum stock and expired staff qualifications. Built when the window is
// first shown; it only reads.
class TORVOS_Pilne : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // The tasks due are those of the next this many days.
    static constexpr int DaysAhead = 10;
    // A report section: its list's slot in the dataset array.
    enum Slot {
        SlotNA = 1,
        SlotH = 2,
        SlotHP = 3,
        SlotHT = 4,
        SlotZA = 5,
        SlotCMIN = 6,
        SlotU = 7,
        SlotCC = 8
    };

    explicit TORVOS_Pilne(QWidget* parent = nullptr);
    ~TORVOS_Pilne() override;

    // Reads the eight lists and shows the report in the preview. When a list
    // cannot be read the window says so, with the reason, in place of the
    // preview (an empty report would read as "nothing urgent"); false then.
    bool BuildReport();
    // What a planned order is for, by its subject kind, from the row of the
    // planned-order select.
    static QString Podmiot(const fb::DataSet& ds, int physicalRow);

    int Tag = 0;
    QString ini_key = QStringLiteral("orvop");

    std::unique_ptr<TKVX_TitleBar> title_bar;
    TKVXC_DSA dsa;
    std::unique_ptr<TfrxReport> frxReport1;
    std::unique_ptr<ReportPreviewPane> pane;
    Panel* Panel_titlebar;
    Panel* Panel_pv; // the preview's buttons
    TfrxPreview* frxPreview1;
    QLabel* Label_failure; // why there is no report, in place of the preview

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void showFailure(const QString& section, const QString& reason);
};
