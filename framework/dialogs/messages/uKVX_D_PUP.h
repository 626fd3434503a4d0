#pragma once

#include "dialogs/uKVX_D_Windows.h"

#include <QMenu>
#include <array>
#include <memory>

// Runs one pop-up choice menu at the mouse cursor and waits until it closes.
class TTagPUP {
public:
    // The menu of a table: every slot with a caption, in slot order.
    int FireEx(const TTagPUPTable& itable, const ImageList* il);
    // The plain menu of ItemNames, slots 0 to 31 only, without images.
    int Fire();

    std::array<QString, TTagPUPTable::Slots> ItemNames;

private:
    static constexpr int PlainSlots = 32;

    void addItem(const QString& caption, int slot, const QIcon& icon, bool enabled);
    int run();

    std::unique_ptr<QMenu> DPopMenu;
};
