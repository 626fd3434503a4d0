/*
 * Helpers shared by the user windows: buttons, the checkable list of rights, the photo and the
 * common columns of user lists. The functions for rights depend on one rule: right n sits in row n
 * - 1, in the order FillRightsList() adds them.
 */
#include "users/uKVX_USR_parts.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB.h"
#include "lists/uKVXC_dataobject.h"
#include "look/text/RichTextDelegate.h"

#include <QBoxLayout>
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

// Refilling drops the earlier ticks. The delegate is set once and then kept, as names of rights
// marked reduce carry font markup that a plain item would show as text.
void FillRightsList(QListWidget* list, int last, const std::array<bool, 41>& flags)
{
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

// A number without a row counts as not granted, because item() returns null outside the list.
bool RightChecked(const QListWidget* list, int nr)
{
    const QListWidgetItem* item = list->item(nr - 1);
    return item && item->checkState() == Qt::Checked;
}

// A number without a row is ignored.
void SetRightChecked(QListWidget* list, int nr, bool on)
{
    if (QListWidgetItem* item = list->item(nr - 1)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void ShowUserPhoto(int id, QLabel* photo)
{
    // Without a database the label is emptied, so no earlier photo stays on view.
    fb::Database* db = KVX->DB->BaseDataBase.get();
    if (!db) {
        photo->clear();
        return;
    }
    // Declared before the query, so it is destroyed after it and outlives its use.
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    myFib->GetBlobAsImg(q, id, u"kp_users"_s, u"bl"_s, photo);
}

// ok and cancel are set here, so the caller can connect them only after this call.
void AddOkCancel(QWidget* parent, QBoxLayout* layout, TXiButton*& ok, TXiButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok = UserWindowButton(parent, u"OK"_s, "b_ok", csNeoGrass);
    cancel = UserWindowButton(parent, u"Anuluj"_s, "b_cancel", csNeoRose);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void AddUserColumns(TKVXC_DataObject& model, bool withStatus)
{
    model.Q_table = u"KP_USERS"_s;
    model.Q_alias = u"U"_s;
    model.DefaultSortField = u"nazwisko desc "_s;
    model.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    model.AddString(u"nazwisko"_s, u"Nazwisko^L84"_s, u"SLF"_s, 110, 0, 0);
    model.AddString(u"imie"_s, u"Imie^L85"_s, u"SLF"_s, 110, 0, 0);
    model.AddString(u"funkcja"_s, u"Funkcja^L86"_s, u"SLF"_s, 160, 0, 0);
    if (withStatus) model.AddCalcString(u"sStatus"_s, u"Status"_s, QString(), 150, 0, 0);
    model.AddString(u"profiln"_s, u"Profil^L89"_s, u"S"_s, 150, 0, 0);
    // The department column appears under the same setting that shows the department box in the
    // editor.
    if (KVX->USR->Cfg.wydzial_dic != 0) model.AddString(u"wydzial"_s, u"Wydział^L87"_s, u"S"_s, 150, 0, 0);
}
