/*
 * Puts a label and three buttons on a panel and keeps them in step with the users service. Clicks
 * arrive at one handler by tag, which calls the service and adjusts the look. The owner's onChange
 * runs last, once the service has finished.
 */
#include "core/uKVX_USR_LPANEL.h"

#include "core/uKVX_CORE.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

TKVX_USR_LPANEL::TKVX_USR_LPANEL(Panel* p, bool use_tester) : b_panel(p), _use_tester(use_tester)
{
    p->setAutoFillBackground(true);
    p->setFixedHeight(27);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setStyleSheet(u"Panel { background-color: black; color: white; }"_s);
    p->setCaption(QString());

    f_label = new QLabel(slang(94), p);
    QFont font = f_label->font();
    font.setPointSize(11);
    f_label->setFont(font);
    f_label->setStyleSheet(u"color: white;"_s);
    f_label->move(170, 4);
    f_label->adjustSize();

    const TKVX_VCL& vcl = *KVX->VCL;
    f_button_log = vcl.CreateXIButton(p, csNeoDesert, 80, 35, 0, 0, alLeft, slang(78));
    f_button_logout = vcl.CreateXIButton(p, csNeoRose, 80, 0, 1, 0, alLeft, slang(79));
    f_button_info = use_tester ? vcl.CreateXIButton(p, csNeoRose, 50, 34, 2, 0, alRight, u"test"_s)
                               : vcl.CreateXIButton(p, csNeoSky, 20, 34, 2, 0, alRight, QString());
    f_button_logout->setEnabled(false);
    f_button_info->setEnabled(false);
    // Tags follow the list order: 0 log in, 1 log out, 2 info or test. Each lambda copies its own
    // number, but shares this, so the strip must outlive its buttons.
    int tag = 0;
    for (TXiButton* b : {f_button_log, f_button_logout, f_button_info})
        QObject::connect(b, &QAbstractButton::clicked, b, [this, t = tag++] { f_button_handler(t); });
}

void TKVX_USR_LPANEL::AutoLogin()
{
    // Success is read from CU; without a login the strip keeps its present look.
    KVX->USR->logowanie(2);
    if (KVX->USR->CU.zalogowany) loggedInLook();
    changed();
}

void TKVX_USR_LPANEL::logowanie()
{
    if (KVX->USR->logowanie(0))
        loggedInLook();
    else
        loggedOutLook();
    changed();
}

void TKVX_USR_LPANEL::f_button_handler(int tag)
{
    TKVX_USR& USR = *KVX->USR;
    switch (tag) {
    case 0:
        logowanie();
        break;
    case 1:
        // This look reads nothing from CU, so it may precede the logout; changed() must follow it,
        // so that onChange sees the new state.
        loggedOutLook();
        USR.wyloguj();
        changed();
        break;
    case 2:
        if (_use_tester) {
            USR.tester();
            changed();
        } else {
            USR.UserInfo(USR.CU.id);
        }
        break;
    default:
        break;
    }
}

void TKVX_USR_LPANEL::loggedInLook()
{
    f_button_log->setText(slang(19));
    f_button_logout->setEnabled(true);
    f_button_info->setEnabled(true);
    // CU must already hold the new user here.
    f_label->setText(KVX->USR->CU.user2);
    f_label->adjustSize();
}

void TKVX_USR_LPANEL::loggedOutLook()
{
    f_button_log->setText(slang(78));
    f_button_logout->setEnabled(false);
    f_button_info->setEnabled(false);
    f_label->setText(slang(94));
    f_label->adjustSize();
}

void TKVX_USR_LPANEL::changed()
{
    // Calling an empty std::function would throw.
    if (onChange) onChange();
}
