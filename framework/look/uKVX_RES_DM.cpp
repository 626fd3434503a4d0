/*
 * Makes the one shared resource module on first request and publishes it through a global pointer,
 * which the constructor sets before loading pictures and the destructor clears again.
 */
#include "look/uKVX_RES_DM.h"

#include "phrases/uKVX_Lang.h"

#include <QApplication>

TKVX_RES_DM* KVX_RES_DM = nullptr;

TKVX_RES_DM::TKVX_RES_DM(QObject* owner)
    : QObject(owner), ImageList_icob(QSize(16, 16)), ImageList_sico(QSize(16, 16)),
      ImageList_info_box(QSize(16, 16))
{
    KVX_RES_DM = this;
    loadImages();
    initMemoMenu();
}

TKVX_RES_DM::~TKVX_RES_DM()
{
    if (nlang) nlang->OnSetLangAdvMemo = nullptr;
    KVX_RES_DM = nullptr;
}

TKVX_RES_DM* ResDM()
{
    // The result of new is not kept here: the constructor stores it in KVX_RES_DM, and qApp owns
    // it.
    if (!KVX_RES_DM) new TKVX_RES_DM(qApp);
    return KVX_RES_DM;
}
