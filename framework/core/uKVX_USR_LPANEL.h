#pragma once

#include <QPointer>
#include <functional>

class Panel;
class QLabel;
class TXiButton;

// The login strip of the main window: who is logged in, and the buttons to
// log in, log out and see the user's card.
class TKVX_USR_LPANEL {
public:
    TKVX_USR_LPANEL(Panel* p, bool use_tester);

    void AutoLogin();
    void logowanie();
    void f_button_handler(int tag);

    QPointer<Panel> b_panel;        // the owner's panel
    std::function<void()> onChange; // after each login or logout through the strip
    QLabel* f_label = nullptr;
    TXiButton* f_button_log = nullptr;
    TXiButton* f_button_logout = nullptr;
    TXiButton* f_button_info = nullptr;
    bool _use_tester = false;

private:
    void loggedInLook();
    void loggedOutLook();
    void changed();
};
