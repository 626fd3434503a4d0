/*
 * Fills the function slots of KVX->USR->windows, through which the user dialogs are opened. Each
 * call creates its dialog on the stack and blocks in exec() until it is closed.
 */
#include "users/uKVX_USR_Windows.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "users/uKVX_USR_AutoLoginSet.h"
#include "users/uKVX_USR_GET.h"
#include "users/uKVX_USR_LIST.h"
#include "users/uKVX_USR_TESTER.h"
#include "users/uKVX_USR_Uinfo.h"

void RegisterUserWindows()
{
    TKVX_USR_Windows& w = KVX->USR->windows;
    w.usersList = [](const QString& wname) {
        TKVX_USR_LIST list(wname);
        list.exec();
    };
    w.userPicker = [](const QString& caption, int ku) {
        TKVX_USR_GET picker(caption);
        picker.k_up = ku;
        picker.exec();
        // The result is read while the picker still exists; 0 means nothing was picked.
        return picker.Tag == 10 ? picker.ret_id : 0;
    };
    w.userInfo = [](int id) {
        TKVX_USR_Uinfo card(id);
        card.exec();
    };
    w.autoLoginSet = [] {
        TKVX_USR_AutoLoginSet settings;
        settings.exec();
    };
    w.tester = [] {
        TKVX_USR_TESTER tester;
        tester.exec();
    };
}
