/*
 * Edits one row of tpm_pm_cmt inside the shared header-row editor. The constructor lays out the
 * fields and ties each to its column through DIE, load fills them from the current user or from
 * the stored row, and valid gathers the reasons to refuse. The two marks and the date parts have
 * no bound field, so they are registered as plain integers, and beforeSave copies them into DIE.
 */
#include "comments/uTPM_SMT_Form_Edit.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "uORVOS_WF.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWidth = 620;
constexpr int kLeftX = 110; // the captions stand left of the fields
constexpr int kFieldWidth = 360;
constexpr int kMemoHeight = 260;

} // namespace

TTPM_SMT_Form_Edit::TTPM_SMT_Form_Edit(QWidget* parent) : HeaderRowEditor(parent, u"tpm_pm_cmt"_s, kWidth)
{
    setObjectName(u"TTPM_SMT_Form_Edit"_s);
    TKVXC_DBInsertEdit& d = *DIE;
    // The text shows the name while the tag holds the id for m_id. valid tests the tag, so a name
    // without an id does not count as a machine.
    ME_maszyna = fieldInRow(u"ME_maszyna"_s, 0, kLeftX, kFieldWidth);
    ME_maszyna->changeronly(true);
    d.AddME_join(ME_maszyna, u"maszyna"_s, u"m_id"_s, u"Obiekt"_s);
    connect(ME_maszyna, &TMultiEdit::OnButtonClick, this,
            [this] { orvo_wf->W.Asset.AssetGetToMultiEdit(ME_maszyna); });
    ME_czas = fieldInRow(u"ME_czas"_s, 1, kLeftX, 200, meDateTime);
    d.AddME(ME_czas, u"czas"_s, u"Czas"_s, QString());
    ME_dodal = fieldInRow(u"ME_dodal"_s, 2, kLeftX, kFieldWidth);
    d.AddME_join(ME_dodal, u"dodal"_s, u"u_id"_s, u"Dodał"_s);
    KVX->USR->ToMultiEditBind(ME_dodal, u"dodał"_s);
    // These columns have no input field bound to them. Registering them here lets load read k and
    // ck by name and lets beforeSave set all five.
    for (const char16_t* column : {u"k", u"ck", u"rok", u"mc", u"dz"})
        d.AddVint(QString::fromUtf16(column));

    CheckBox_k = new QCheckBox(u"Ważne"_s, this);
    CheckBox_k->setObjectName(u"CheckBox_k"_s);
    // The size has to be settled before the second box is placed, because that one starts 30
    // pixels right of this one's edge.
    CheckBox_k->adjustSize();
    CheckBox_k->move(kLeftX, rowTop(3));
    CheckBox_ck = new QCheckBox(u"Czerwona kartka"_s, this);
    CheckBox_ck->setStyleSheet(u"QCheckBox { color: red; }"_s);
    CheckBox_ck->setObjectName(u"CheckBox_ck"_s);
    CheckBox_ck->adjustSize();
    CheckBox_ck->move(CheckBox_k->geometry().right() + 30, rowTop(3));

    AdvMemo_note = finishWithMemoPage(4, kMemoHeight, u"AdvMemo_note"_s, u"Uwagi"_s, u"note"_s);
}

TTPM_SMT_Form_Edit::~TTPM_SMT_Form_Edit() = default;

void TTPM_SMT_Form_Edit::prepare()
{
    const QString caption = mode == 0 ? u"Dodaj"_s : u"Edytuj"_s;
    setWindowTitle(caption);
    showOwnHeader(caption, u"Komentarz TPM"_s, QString());
}

bool TTPM_SMT_Form_Edit::load()
{
    // A new comment reads no row: it starts with the present time and the logged-in user, and both
    // marks stay unticked. The user's id goes into the tag beside the displayed name.
    if (mode == 0) {
        ME_czas->writedatetime(TDateTime::now());
        ME_dodal->writevstring(KVX->USR->GetUserById(KVX->USR->CU.id));
        SetTag(ME_dodal, KVX->USR->CU.id);
        return true;
    }
    // The aliases dodal and maszyna match the names given to AddME_join. The left joins still
    // return a comment whose author or machine row cannot be found.
    if (!loadWith(u"select C.*,u1.nazwisko ||' '||  u1.imie as dodal, "_s +
                  LoadedRowCheck::VersionColumn(u"C"_s) +
                  u", m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna  from tpm_pm_cmt c "
                  u"left join kp_users U1 on u1.id = c.u_id "
                  u"left join maszyny M on m.id = c.m_id where c.id=:id"_s))
        return false;
    CheckBox_k->setChecked(DIE->GetIntByName(u"k"_s) == 1);
    CheckBox_ck->setChecked(DIE->GetIntByName(u"ck"_s) == 1);
    return true;
}

bool TTPM_SMT_Form_Edit::valid()
{
    // The reasons are collected and shown together, so an empty text and an unchosen machine give
    // one warning with two lines.
    QStringList refusals;
    if (AdvMemo_note->toPlainText().isEmpty()) refusals << u"brak uwag"_s;
    if (GetTag(ME_maszyna) == 0) refusals << u"Objekt jest wymagany"_s;
    // Stored whole or not at all.
    if (const QString tooLong = TooLongReason(u"Uwagi"_s, AdvMemo_note->toPlainText(), NoteLimit);
        !tooLong.isEmpty())
        refusals << tooLong;
    if (refusals.isEmpty()) return true;
    KVX->D->OK_Warning(refusals.join(u"<br>"_s));
    return false;
}

void TTPM_SMT_Form_Edit::beforeSave()
{
    // The date parts are derived again from the time at each save, since the month lists select by
    // rok and mc. A time on 5 March 2024 stores rok 2024, mc 3 and dz 5.
    const QDate day = ME_czas->vDateTime().date();
    DIE->SetIntByName(u"k"_s, CheckBox_k->isChecked() ? 1 : 0);
    DIE->SetIntByName(u"ck"_s, CheckBox_ck->isChecked() ? 1 : 0);
    DIE->SetIntByName(u"rok"_s, day.year());
    DIE->SetIntByName(u"mc"_s, day.month());
    DIE->SetIntByName(u"dz"_s, day.day());
}
