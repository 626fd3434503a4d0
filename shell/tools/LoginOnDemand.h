#pragma once

#include "settings/uORVOS_Setup.h"

// An action that needs a user asks for a login when nobody is logged in, and
// the user it logged in is logged out when the action ends, on every way out
// (a refused right, a cancelled window, an exception). On a shared shop-floor
// computer (EveryTime) each action asks whoever stands there, and nobody stays
// logged in after it.
class LoginOnDemand {
public:
    enum class Ask { WhenNobody, EveryTime };
    explicit LoginOnDemand(Ask ask = Ask::WhenNobody) : m_ask(ask) {}
    LoginOnDemand(const LoginOnDemand&) = delete;
    LoginOnDemand& operator=(const LoginOnDemand&) = delete;
    ~LoginOnDemand();

    // A logged-in user, asked for when needed; the right flags recomputed.
    // False when the login was refused.
    bool user();
    // A logged-in user with the right; the missing-right note otherwise.
    bool userWith(bool TORVO_SUR::*right);
    bool userWithCardRight() { return userWith(&TORVO_SUR::tpm_karty); }
    bool loggedHere() const { return m_loggedHere; }

private:
    Ask m_ask;
    bool m_loggedHere = false;
};
