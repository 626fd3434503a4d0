/*
 * Edits the temporary location of one object and logs the edit. Open has to succeed before Save:
 * it reads the location together with the row's version and keeps that version in m_loaded.
 * Choosing or clearing a location only changes idtl; the database is written on OK, where LogFor
 * compares idtl with idtlold to find the log entry. A successful save drops m_loaded, so another
 * one needs a new Open.
 */
#include "location/uASSET_TL_Edit.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/ColumnLimits.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "forms/PanelButtons.h"
#include "forms/RefusedWrite.h"
#include "look/controls/UMultiEdit.h"
#include "util/DateTimeValue.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kLocationDictionary = 38;
constexpr int kFieldWidth = 300;

// The parent passed in owns the field, as usual for Qt widgets.
TMultiEdit* Field(QWidget* parent, const QString& name)
{
    auto* me = new TMultiEdit(parent);
    me->setObjectName(name);
    me->setFixedSize(kFieldWidth, TMultiEdit::FieldHeight);
    return me;
}

} // namespace

TAsset_tl_edit::TAsset_tl_edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TAsset_tl_edit"_s);
    setWindowTitle(slangf(u"Lokalizacja tymczasowa^L1475"_s));
    // The window's own layout first: the buttons then take no aligning one.
    auto* layout = new QVBoxLayout(this);

    MultiEdit_th = Field(this, u"MultiEdit_th"_s);
    MultiEdit_th->changeronly(true);
    XiButton_x = forms::PanelButton(this, u"X"_s, 0, alNone, csNeoSilver);
    XiButton_x->setObjectName(u"XiButton_x"_s);
    XiButton_x->setToolTip(u"Wyczyść"_s);
    MultiEdit1 = Field(this, u"MultiEdit1"_s);
    MultiEdit1->changebvisible(false);
    MultiEdit1->setAccessibleName(slangf(u"Uwagi^L352"_s));
    // Limits the typed remark to what the note column of the log can hold, so its length does not
    // make the insert fail.
    MultiEdit1->limitText(ReadColumnLimits(*KVX->DB->BaseDataBase, u"maszyna_tllog"_s).text(u"note"_s));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(slangf(u"Lokalizacja tymczasowa^L1475"_s), this), 0, 0);
    fields->addWidget(MultiEdit_th, 0, 1);
    fields->addWidget(XiButton_x, 0, 2);
    fields->addWidget(new QLabel(slangf(u"Uwagi^L352"_s), this), 1, 0);
    fields->addWidget(MultiEdit1, 1, 1);

    QHBoxLayout* buttons = forms::OkCancelRow(this, XiButton_ok, XiButton_cancel);

    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(MultiEdit_th, &TMultiEdit::OnButtonClick, this, &TAsset_tl_edit::choose);
    // Clears the choice in the window only; 0 stands for no location, and the object keeps its old
    // one until OK.
    connect(XiButton_x, &QAbstractButton::clicked, this, [this] {
        MultiEdit_th->writevstring(QString());
        idtl = 0;
    });
    connect(XiButton_ok, &QAbstractButton::clicked, this, [this] {
        if (Save()) accept();
    });
    connect(XiButton_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

TAsset_tl_edit::~TAsset_tl_edit() = default;

// With 5 loaded, choosing 7 gives {7, Change}, choosing 5 again gives {5, Placement} and clearing
// gives {5, Removal}. With nothing loaded, before falls back to the chosen id, so choosing 7 gives
// {7, Placement}.
TAsset_tl_edit::LogEntry TAsset_tl_edit::LogFor(int chosen, int loaded)
{
    const int location = chosen != 0 ? chosen : loaded;
    const int before = loaded != 0 ? loaded : chosen;
    if (chosen == 0) return {location, Removal};
    return {location, chosen == before ? Placement : Change};
}

void TAsset_tl_edit::choose()
{
    // A cancelled chooser leaves the field and the chosen location as they were.
    if (const int id = KVX->DIC->ToMultiEdit(kLocationDictionary, MultiEdit_th)) idtl = id;
}

bool TAsset_tl_edit::Open(int object)
{
    idm = object;
    idtl = idtlold = 0;
    // Filled locally and moved to m_loaded only once the object has been read, so a failed first
    // Open leaves Save refusing to write.
    auto loaded = std::make_unique<LoadedRowCheck>(u"maszyny"_s);
    QString name;
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    bool found = false;
    const Result r = Run(tr, Access::Read, OnError::RollBack, [&] {
        // The left join keeps an object without a location in the result; its NULL id_tl is read
        // as 0. The version comes from the same select, so it belongs to exactly the location
        // shown.
        q.setSql(u"select m.id_tl, s.fraza, %1 from maszyny m left join kp_dict s on s.id = m.id_tl "
                 u"where m.id = :id"_s.arg(LoadedRowCheck::VersionColumn(u"m"_s)));
        q.setParam(0, object);
        q.execute();
        // An empty result is not an error for Run; found keeps it apart so that the message can
        // say the row is gone.
        if (q.eof()) return;
        found = true;
        idtl = idtlold = q.value(0).toInt();
        name = q.value(1).toString();
        loaded->Loaded(object, q.value(2).toLongLong());
    });
    tr.rollback();
    if (!r.ok() || !found) {
        ShowMessage(MessageKind::Warning, u"Nie można odczytać obiektu z bazy danych:<br>"_s +
                                              (r.ok() ? kRowGone : SaveFailureReason(*r.error)));
        return false;
    }
    m_loaded = std::move(loaded);
    MultiEdit_th->writevstring(name);
    return true;
}

bool TAsset_tl_edit::Save()
{
    // Nothing is written without a loaded object.
    if (!m_loaded || !FieldsHoldWhatTheyShow(*this)) return false;
    const LogEntry entry = LogFor(idtl, idtlold);
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r = Run(tr, Access::Write, OnError::RollBack, [&] {
        // The text has no where clause of its own; tying it to the loaded row is left to m_loaded.
        // The update comes before the log insert in the same transaction, so an error in either
        // undoes both. A cleared location is stored as 0, which Open reads the same way as NULL.
        m_loaded->Update(q, u"update maszyny set id_tl = :id_tl"_s, [&] { q.setParam(0, idtl); });
        q.setSql(u"Insert into maszyna_tllog ( id_m,id_op, id_tl, mode, data, note  ) "
                 u"Values ( :id_m,:id_op, :id_tl , :mode, :data,:note )"_s);
        q.setParam(0, idm);
        q.setParam(1, KVX->USR->CU.id);
        // Not idtl: for a removal that is 0, while the log names the location that was removed.
        q.setParam(2, entry.location);
        q.setParam(3, int(entry.mode));
        q.setParam(4, TDateTime::now().toQDateTime());
        q.setParam(5, MultiEdit1->vString());
        q.execute();
    });
    if (r.error) {
        forms::ShowRefusedWrite(u"Lokalizacja tymczasowa nie została zapisana:"_s, *r.error);
        return false;
    }
    // One save per load: the window closes after it.
    m_loaded.reset();
    Tag = 10;
    return true;
}
