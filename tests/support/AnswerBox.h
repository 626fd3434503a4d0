#pragma once

#include "ModalDriver.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/controls/XiButton.h"

#include <QString>
#include <QTest>

// Answers the next question or message box with its first button (yes, OK) or
// its second (no); `seen` gets its text.
inline void AnswerBox(bool yes, QString* seen = nullptr)
{
    ModalDriver::whenModal<TKVX_D_DBOX>([yes, seen](TKVX_D_DBOX* box) {
        if (seen) *seen = box->dset.tbody;
        QTest::mouseClick(yes ? box->firstButton() : box->secondButton(), Qt::LeftButton);
    });
}
