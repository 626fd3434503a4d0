#pragma once

#include "dialogs/maintenance/UpdateScriptWindow.h"

class TXiButton;

// Runs a structure-update script the application built. It closes only
// through its buttons: "wykonaj" runs the script (Tag 10), "zamknij" warns
// that the program may not work without the update (Tag 0).
class TKVX_CORE_DB_Updater : public UpdateScriptWindow {
    Q_OBJECT
public:
    explicit TKVX_CORE_DB_Updater(fb::Query& q, QWidget* parent = nullptr);

    TXiButton* runButton() const { return m_run; }
    TXiButton* closeButton() const { return m_close; }

    void compile();
    // The number of commands that failed.
    int execute();

    TUpdateCommands ucommands;

public slots:
    // Esc and the window system's close do nothing: the user has to choose.
    void reject() override {}

private:
    void run();
    void cancel();

    TXiButton* m_run;
    TXiButton* m_close;
};
