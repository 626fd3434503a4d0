/*
 * Lets the user switch automatic login on or off and, if wanted, replace the stored password hash.
 * The constructor shows the current state, and save checks the hash against the working users
 * before it stores anything. The outcome is left in Tag (10 after saving, 0 after the cancel
 * button) and in autologin_state, which follows the check box as loaded and then as saved.
 */
#include "users/uKVX_USR_AutoLoginSet.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/uKVX_D.h"
#include "look/text/HtmlLabel.h"
#include "users/uKVX_USR_parts.h"
#include "util/HashMask.h"
#include "util/IniFile.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

const QString kSection = u"spec_sys_set"_s;

// Whether a working user logs in with the hash.
bool workingUserHas(const QString& hash)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    if (hash.isEmpty() || !db) return false;
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    // The hash may match either password column, but only a row with status 0 counts; one such row
    // is enough.
    return ReadFirst(q, u"select id from KP_USERS where (pass = :h or passa = :h) and status = 0"_s, {hash},
                     0)
        .has_value();
}

} // namespace

TKVX_USR_AutoLoginSet::TKVX_USR_AutoLoginSet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"Automatyczne logowanie"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    check = new QCheckBox(u"Loguj automatycznie po uruchomieniu programu"_s, this);
    check->setObjectName(u"check"_s);
    layout->addWidget(check);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"Hasło"_s, this));
    password = new QLineEdit(this);
    password->setObjectName(u"password"_s);
    MaskWithHash(password);
    row->addWidget(password, 1);
    layout->addLayout(row);
    layout->addWidget(new HtmlLabel(
        u"Załącz funkcję autologowania i wpisz swoje hasło<br>a program po uruchomieniu nie będzie Cię o nie "
        u"pytał.<br>Autologowanie stosuj tylko jeżeli jesteś jedynym<br> użytkownikiem <b>tego</b> "
        u"komputera.<br><br><b>Ustawienie dotyczy tylko tej kopii programu !"_s,
        this));
    AddOkCancel(this, layout, b_ok, b_cancel);
    connect(b_ok, &QPushButton::clicked, this, &TKVX_USR_AutoLoginSet::save);
    connect(b_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });

    check->setChecked(KVX->USR->AutoLoginTest());
    autologin_state = check->isChecked();
}

void TKVX_USR_AutoLoginSet::save()
{
    TKVX_USR& usr = *KVX->USR;
    const QString typed = password->text();
    // An empty box stands for the hash already stored, so the switch can be changed without typing
    // the password again.
    const QString hash = typed.isEmpty() ? usr.GetAutologin() : usr.PasswordHash(typed);
    // Only switching on needs a matching user. Switching off goes through even when the stored
    // hash belongs to nobody; a refusal leaves the dialog open with nothing written.
    if (check->isChecked() && !workingUserHas(hash)) {
        KVX->D->OK_Warning(u"nie ma takiego hasła w bazie danych"_s);
        return;
    }
    // With nothing typed only the switch is written, because passing the empty text to
    // StoreAutologin would treat it as a new password.
    if (typed.isEmpty()) {
        if (IniFile* ini = KVX->CFG->A.AppIniFile.get())
            ini->writeBool(kSection, u"dxskf"_s, check->isChecked());
    } else {
        usr.StoreAutologin(typed, check->isChecked());
    }
    autologin_state = check->isChecked();
    Tag = 10;
    accept();
}
