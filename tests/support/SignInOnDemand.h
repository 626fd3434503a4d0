#pragma once

// The user who signs in when an action asks for a login (the TPM panel, the
// shop-floor terminal).

#include "FbDatabase.h"
#include "FbScript.h"
#include "ModalDriver.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "dialogs/entry/uKVX_D_Pass.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

namespace sign_in_on_demand {

// A user who signs in with "abc" and holds every right (the administrator's
// profile); nobody is logged in afterwards.
inline void AddAdministrator(fb::Database& db)
{
    fb::RunScript(db, QStringLiteral("INSERT INTO KP_USERS (ID, NAZWISKO, IMIE, PROFIL, STATUS, PASS) "
                                     "VALUES (9, 'Kowal', 'Ewa', 0, 0, 'abc');"));
    KVX->USR->HashPlainPasswords();
    KVX->USR->CU = TKVX_USER{};
}

// A worker (profile 4) who signs in with "xyz" and holds no right.
inline void AddWorkerWithoutRights(fb::Database& db)
{
    fb::RunScript(db, QStringLiteral("INSERT INTO KP_USERS (ID, NAZWISKO, IMIE, PROFIL, STATUS, PASS) "
                                     "VALUES (10, 'Wozny', 'Jan', 4, 0, 'xyz');"));
    KVX->USR->HashPlainPasswords();
    KVX->USR->CU = TKVX_USER{};
}

// The next sign-in box is answered with that password (the administrator's
// unless told); `during` runs while the box is open.
inline void SignIn(const QString& password = QStringLiteral("abc"), std::function<void()> during = {})
{
    ModalDriver::whenModal<TKVX_D_PASS>([password, during](TKVX_D_PASS* w) {
        if (during) during();
        QTest::keyClicks(w->findChild<QLineEdit*>("Edit1"), password);
        QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
    });
}

// The next sign-in box is closed without signing in.
inline void RefuseSignIn()
{
    ModalDriver::whenModal<TKVX_D_PASS>([](TKVX_D_PASS* w) { w->reject(); });
}

} // namespace sign_in_on_demand
