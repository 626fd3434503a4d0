#pragma once

#include "core/uKVX_USR.h"

// The rights and profiles the users tests work with: rights 1 and 3 grant,
// 2 and 4 take away; profile 0 is the administrator, 1 an operator.
inline void AddTestRightsAndProfiles(TKVX_USR& usr)
{
    using namespace Qt::Literals::StringLiterals;
    usr.Cfg.llp = 4;
    usr.AddUP(u"Edycja"_s, u"ED"_s, false);
    usr.AddUP(u"Tylko podgląd"_s, u"RO"_s, true);
    usr.AddUP(u"Druk"_s, u"PR"_s, false);
    usr.AddUP(u"Bez usuwania"_s, u"ND"_s, true);
    usr.AddProfil(u"Administrator"_s);
    usr.AddProfil(u"Operator"_s);
}
