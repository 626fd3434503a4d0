/*
 * Turns a list of captions into a pop-up menu and returns the slot of the chosen item, or -1 when
 * the menu is dismissed. Callers fill a table with TagPUAdd or pass plain names; both ways go
 * through addItem for each slot and end in run, which blocks until the menu closes.
 */
#include "dialogs/messages/uKVX_D_PUP.h"

#include "core/uKVX_CORE.h"
#include "look/ImageList.h"
#include "look/uKVX_RES_DM.h"

#include <QCursor>

void TTagPUP::addItem(const QString& caption, int slot, const QIcon& icon, bool enabled)
{
    if (caption.isEmpty()) return;
    // A separator keeps its slot: the answers count it.
    if (caption == QLatin1String("-")) {
        DPopMenu->addSeparator();
        return;
    }
    QAction* item = DPopMenu->addAction(icon, caption);
    item->setEnabled(enabled);
    // The slot travels with the item because its position in the menu may differ: with the
    // captions A, empty, "-", B the choice of B gives 3.
    item->setData(slot);
}

int TTagPUP::run()
{
    const QAction* chosen = DPopMenu->exec(QCursor::pos());
    // Read before the reset below, which deletes the menu together with its actions.
    const int aResult = chosen ? chosen->data().toInt() : -1;
    DPopMenu.reset();
    return aResult;
}

int TTagPUP::FireEx(const TTagPUPTable& itable, const ImageList* il)
{
    const ImageList* images = il ? il : &ResDM()->ImageList_icob;
    DPopMenu = std::make_unique<QMenu>();
    for (int slot = 0; slot < TTagPUPTable::Slots; ++slot)
        addItem(itable.ItemNames[slot], slot, images->icon(itable.ItemIcon[slot]), itable.ItemEnabled[slot]);
    return run();
}

int TTagPUP::Fire()
{
    DPopMenu = std::make_unique<QMenu>();
    for (int slot = 0; slot < PlainSlots; ++slot)
        addItem(ItemNames[slot], slot, QIcon(), true);
    return run();
}

namespace kvx_windows {

void TagPUAdd(TTagPUPTable& itable, const QString& aname, int ico, bool ienable)
{
    // A table has 101 slots; further items are dropped rather than written past its end.
    if (itable.idx < 0 || itable.idx >= TTagPUPTable::Slots) return;
    itable.ItemNames[itable.idx] = slangf(aname);
    itable.ItemIcon[itable.idx] = ico;
    itable.ItemEnabled[itable.idx] = ienable;
    ++itable.idx;
}

int TagPopUpEx(const TTagPUPTable& itable, const ImageList* il)
{
    TTagPUP chooser;
    return chooser.FireEx(itable, il);
}

int TagPopUp(const QStringList& aItemNames)
{
    TTagPUP chooser;
    // Slots left without a name stay empty, and addItem skips them.
    for (int i = 0; i < TTagPUPTable::Slots && i < aItemNames.size(); ++i)
        chooser.ItemNames[i] = aItemNames[i];
    return chooser.Fire();
}

} // namespace kvx_windows
