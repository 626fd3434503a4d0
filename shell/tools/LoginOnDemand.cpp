/*
 * Asks for a login through KVX->USR, has orvo_set recompute the right flags and then tests one of
 * them; m_loggedHere tells the destructor whether to log out.
 */
#include "tools/LoginOnDemand.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"

LoginOnDemand::~LoginOnDemand()
{
    if (m_loggedHere) KVX->USR->wyloguj();
}

bool LoginOnDemand::user()
{
    if (m_ask == Ask::EveryTime) {
        // Whatever the dialog's answer, nobody is left logged in afterwards.
        m_loggedHere = true;
        if (!KVX->USR->logowanie(0)) return false;
    } else if (!KVX->USR->CU.zalogowany) {
        if (!KVX->USR->logowanie(0)) return false;
        // Set after an accepted login only, so a user who was already logged in stays so.
        m_loggedHere = true;
    }
    orvo_set->SetUprawnienia();
    return true;
}

bool LoginOnDemand::userWith(bool TORVO_SUR::*right)
{
    if (!user()) return false;
    if (!(orvo_set->U.*right)) {
        KVX->USR->nie_masz_uprawnien_msg();
        return false;
    }
    return true;
}
