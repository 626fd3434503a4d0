#pragma once

#include "core/uKVX_CORE.h"
#include "grid/uTPM_toolSG.h"
#include "machines/uTPM_MaszynyDB.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class HtmlLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class StringGrid;
class TMultiFiltr;
struct TORVO_SUR;

// The TPM desktop panel: the TPM machines on the left; on the right the
// current machine's header, state, month grid of its control cards,
// comment counters, accident line, hazards and photos, and a button for
// every TPM action (each through tpmwf). The right pane scrolls sideways
// when the desktop is narrower than its layout.
class TORVOS_D_TPM : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    explicit TORVOS_D_TPM(QWidget* parent = nullptr);
    ~TORVOS_D_TPM() override;

    void FormBuild() override;
    // "refresh" and "time_refresh" reload the grid and the counters.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return {}; }

    void GetAll(bool gc);
    void SetGrids();
    void GetCount();
    void disableElements(bool d);
    void change_screen(bool first);
    void timechange();
    void ggcevent(int mode, int cfg, int acol, int arow);
    // The accident line of a group.
    static QString AccidentLine(int count, const QDate& last, const QDate& today);

    std::unique_ptr<TTPM_MaszynyDB> mview;
    std::unique_ptr<TTPMtoolSG> sgbox1;
    TTPMtoolRM* RMSelect = nullptr;
    bool pl_slide = false;
    bool no_resize = true;
    bool big_scr = false;
    bool not_ready = true;
    std::function<QDate()> today;

    QWidget* Panel_left;
    QLineEdit* Edit1;
    TMultiFiltr* MultiFiltr_w;
    TMultiFiltr* MultiFiltr_index;
    TMultiFiltr* MultiFiltr_l;
    QPushButton* XiButton_slide;
    QWidget* Panel_m;
    QScrollArea* ScrollRight;
    QWidget* Panel2;
    HtmlLabel* HTMLabel3;
    QLineEdit* MultiEdit_status;
    QPushButton* XiButton_status;
    QLabel* Label_stan_time;
    QComboBox* combo_rok;
    QComboBox* combo_mc;
    StringGrid* tpm_grid;
    StringGrid* tpm_grid2;
    HtmlLabel* HTMLabel2;
    QLabel* Label_pm_id;
    QWidget* Panel_f1;
    QWidget* Panel_f2;
    QPushButton* XiButton_awaria;
    QPushButton* XiButton_eksploatacja;
    QPushButton* XiButton_info;
    QPushButton* XiButton_ppr;
    QPushButton* XiButton_ppr_print;
    QPushButton* XiButton_rmpm;
    QPushButton* XiButton_lista;
    QPushButton* XiButton_rok;
    QPushButton* XiButton_grupa;
    QPushButton* XiButton_pliki;
    QPushButton* XiButton_kaizen_add;
    QPushButton* XiButton_wnioski;
    QPushButton* XiButton_cmt_add;
    QPushButton* XiButton_cmt_mc;
    QPushButton* XiButton_cmt_gr;
    QPushButton* XiButton_cmt_rl;
    QPushButton* XiButton_bhp;
    QLabel* Panel_mc1;
    QLabel* Panel_mc2;
    QLabel* Panel_mc3;
    QLabel* Panel_gc1;
    QLabel* Panel_gc2;
    QLabel* Panel_gc3;
    QLabel* HTMLabel_wm;
    QLabel* Image_bhp;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void scrolled();
    void timer();
    void slide();
    void setRights();
    // Runs action unless one runs already: a handler that shows windows or
    // notes is not entered a second time by a second click meanwhile.
    void once(const std::function<void()>& action);
    // The action after a login on demand and the right check.
    void withRight(bool TORVO_SUR::*right, const std::function<void()>& action);
    void reloadAfter(int result);
    void request(bool failure);
    void addComment();
    void commentView(int mode);
    void files();

    bool m_running = false;
};
