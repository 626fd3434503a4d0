#pragma once

// The user of the TPM tests who signs in on demand.

#include "FbDatabase.h"
#include "FbScript.h"
#include "ModalDriver.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "dialogs/entry/uKVX_D_Pass.h"

#include <QLineEdit>
#include <QTest>

namespace tpm_sign_in {

// A user who signs in with "abc" and holds every right (the administrator's
// profile); nobody is logged in afterwards.
inline void AddAdministrator(fb::Database& db)
{
    fb::RunScript(db, QStringLiteral("INSERT INTO KP_USERS (ID, NAZWISKO, IMIE, PROFIL, STATUS, PASS) "
                                     "VALUES (9, 'Kowal', 'Ewa', 0, 0, 'abc');"));
    KVX->USR->HashPlainPasswords();
    KVX->USR->CU = TKVX_USER{};
}

// The next sign-in box is answered with that user's password.
inline void SignIn()
{
    ModalDriver::whenModal<TKVX_D_PASS>([](TKVX_D_PASS* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>("Edit1"), QStringLiteral("abc"));
        QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
    });
}

} // namespace tpm_sign_in
