#pragma once

// The MTTR and MTBF report: the base time of MTBF with its correction, the
// figures of failures, defects and both over the whole scope, and one line
// per object of the scope.

#include "core/uKVX_CORE.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class TORVO_HD;
class TORVO_HD_TOOLS;
class TfrxPreview;
class TfrxReport;
class TPreviewController;

class TREPORTS_D_MTBF : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    explicit TREPORTS_D_MTBF(QWidget* parent = nullptr);
    ~TREPORTS_D_MTBF() override;

    void FormBuild() override;
    // "refresh" computes and shows the report; "stop" keeps the objects choice.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return {}; }

    void raport();

    // The figures over the whole scope, in hours.
    double a_mttr1 = 0, a_mttr2 = 0, a_mtbf = 0;
    double u_mttr1 = 0, u_mttr2 = 0, u_mtbf = 0;
    double au_mttr1 = 0, au_mttr2 = 0, au_mtbf = 0;
    int a_c = 0, u_c = 0, au_c = 0;
    int c_maszyn = 0; // objects listed

    QCheckBox* CheckBox1; // leave out weight-0 failures and defects
    QCheckBox* CheckBox2; // leave out objects without failures and defects
    TfrxReport* frxReport1;
    TfrxPreview* frxPreview1;
    // One record per object listed (dataset "v" of the report).
    TORVO_HD_TOOLS& tools() const { return *m_tools; }

private:
    void keepChoice() const;

    QWidget* Panel_pv;
    TPreviewController* prv;
    std::unique_ptr<TORVO_HD> CHD;
    bool m_stopRequested = false; // the host sent "stop": a run ends after its object
    std::unique_ptr<TORVO_HD_TOOLS> m_tools;
};
