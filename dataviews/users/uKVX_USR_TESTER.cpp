/*
 * Copies the current user's profile and rights from usr.CU into the controls and, on OK, back
 * again. Cancel changes nothing. No statement is sent to the database.
 */
#include "users/uKVX_USR_TESTER.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "users/uKVX_USR_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TKVX_USR_TESTER::TKVX_USR_TESTER(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"Test uprawnień"_s);
    setModal(true);
    resize(420, 560);
    auto* layout = new QVBoxLayout(this);
    profile = new QComboBox(this);
    profile->setObjectName(u"profile"_s);
    layout->addWidget(profile);
    rights = new QListWidget(this);
    rights->setObjectName(u"rights"_s);
    layout->addWidget(rights, 1);
    AddOkCancel(this, layout, b_ok, b_cancel);
    connect(b_ok, &QPushButton::clicked, this, &TKVX_USR_TESTER::apply);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Filling at each show replaces ticks left over from a cancelled round with the rights in force.
void TKVX_USR_TESTER::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fill();
}

void TKVX_USR_TESTER::fill()
{
    const TKVX_USR& usr = *KVX->USR;
    profile->clear();
    profile->addItems(usr.Cfg.profil);
    profile->setCurrentIndex(usr.CU.profil);
    FillRightsList(rights, kRights, usr.CU.uprawnienia);
}

void TKVX_USR_TESTER::apply()
{
    TKVX_USR& usr = *KVX->USR;
    // Profile and rights are taken over separately: picking another profile does not alter the
    // ticks. fill() gave the list rows 1 to kRights, so each number read here has its row.
    usr.CU.profil = profile->currentIndex();
    for (int n = 1; n <= kRights; ++n)
        usr.CU.uprawnienia[n] = RightChecked(rights, n);
    accept();
}
