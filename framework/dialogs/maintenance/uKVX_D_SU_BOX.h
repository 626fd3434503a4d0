#pragma once

#include "dialogs/maintenance/UpdateScriptWindow.h"

class HtmlLabel;
class TXiButton;

// Shows a structure-update script with a notice of what to do first, and
// runs it on "RUN". After the run the log stays in view and "Cancel" becomes
// "Close". Tag 10 tells that the script was run, however the box is closed.
class TKVX_D_SU_BOX : public UpdateScriptWindow {
    Q_OBJECT
public:
    explicit TKVX_D_SU_BOX(fb::Query& q, QWidget* parent = nullptr);

    TXiButton* runButton() const { return m_run; }
    TXiButton* cancelButton() const { return m_cancel; }
    HtmlLabel* notice() const { return m_notice; }

    // Runs the commands; the number that failed.
    int goupdate();

    TUpdateCommands ucmd;
    bool first = false; // the script is split into ucmd

protected:
    bool event(QEvent* e) override;

private:
    void split();

    HtmlLabel* m_notice;
    TXiButton* m_run;
    TXiButton* m_cancel;
};
