/*
 * Shared building blocks of the user windows: a styled button, a checkable list of rights and the
 * display of a user's photo. The three functions for rights rely on one layout, in which right n
 * stands in row n - 1.
 */
#include "uKVX_USR_parts.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB.h"
#include "look/RichTextDelegate.h"

#include <QLabel>
#include <QListWidget>

using namespace Qt::Literals::StringLiterals;

TXiButton* UserWindowButton(QWidget* parent, const QString& caption, const char* name, TColorScheme scheme)
{
    auto* b = new TXiButton(parent);
    b->setText(slangf(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setColorScheme(scheme);
    return b;
}

void FillRightsList(QListWidget* list, int last, const std::array<bool, 41>& flags)
{
    // A list widget starts with a standard delegate, so testing for null alone is not enough; the
    // font markup of the names below needs RichTextDelegate. A refill keeps the one already
    // installed.
    if (!list->itemDelegate() || !dynamic_cast<RichTextDelegate*>(list->itemDelegate()))
        list->setItemDelegate(new RichTextDelegate(list));
    list->clear();
    const TKVX_USR_SET& cfg = KVX->USR->Cfg;
    for (int n = 1; n <= last && n <= kMaxRights; ++n) {
        const TKVX_USR_UPR& r = cfg.uprawnienia[n];
        auto* item = new QListWidgetItem(
            r.reduce ? u"<font color=\"clRed\">"_s + r.name + u"</font>"_s : r.name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(flags[n] ? Qt::Checked : Qt::Unchecked);
    }
}

bool RightChecked(const QListWidget* list, int nr)
{
    // A number outside the list yields a null item, which counts as not checked.
    const QListWidgetItem* item = list->item(nr - 1);
    return item && item->checkState() == Qt::Checked;
}

void SetRightChecked(QListWidget* list, int nr, bool on)
{
    if (QListWidgetItem* item = list->item(nr - 1)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void ShowUserPhoto(int id, QLabel* photo)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    if (!db) {
        // Without a database the previous user's picture must not stay visible.
        photo->clear();
        return;
    }
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    myFib->GetBlobAsImg(q, id, u"kp_users"_s, u"bl"_s, photo);
}
