/*
 * Builds the select, insert and update texts of one table from an array of bound slots and carries
 * values between the slots and the database. A window makes its bindings first, fills them with
 * GetData and saves with OK; the first of these calls also sets the text limits, once, so later
 * bindings get none. loadSlot brings a column into its slot and slotValue takes it out again, for
 * the statement's parameters and for telling changed values from loaded ones. The mode field picks
 * the path: GetData and _Update share loadedRow for an edit, while new and cloned rows go through
 * _Insert. Both saves run inside write, so the row, its barcode and alsoWrite share one
 * transaction on Q.
 */
#include "editors/uKVXC_DBInsertEdit.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_LDICT.h"
#include "database/ColumnLimits.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/text/MiniHtml.h"
#include "phrases/uKVX_Lang.h"
#include "util/ColorValue.h"
#include "util/uKVXL.h"
#include "util/uKVXL_ean.h"
#include "windows/uKVXC_SForm.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kRequiredPhrase = 125;
constexpr TColor kMissingValueColor = 0x8C8CFF;
constexpr int kWarningTicks = 5;
// The limit of a blob memo whose window set none; LimitTexts does not ask the catalogue about blob
// slots.
constexpr int kBlobTextLimit = 100000;

} // namespace

TKVXC_DBInsertEdit::TKVXC_DBInsertEdit(QWidget* aForm, fb::Database& db)
    : validation_str(slang(kRequiredPhrase)), form(aForm)
{
    dialog_tool->FormPosition(0, aForm);
    // Qt hides a visible window when its flags change, so the engine has to be made before the
    // window is shown.
    aForm->setWindowFlag(Qt::Tool);
    const TKVX_DBTool& tool = *KVX->DBTool;
    tool.createDST(db, TRDS, DS);
    tool.createQT(db, TRQ, Q);
    tool.createDST(db, TRDS2, DS2);
    // Q2 runs on the transaction of Q, so it can only be made after createQT has filled TRQ.
    Q2 = std::make_unique<fb::Query>(&db, TRQ.get());
    TRQ2 = std::make_unique<fb::Transaction>(&db);
}

// The datasets and queries go before the transactions they run on.
TKVXC_DBInsertEdit::~TKVXC_DBInsertEdit()
{
    // The transactions are declared after the queries and datasets, so the default order of
    // destruction would end them first; these resets turn that order round.
    DS.reset();
    DS2.reset();
    Q.reset();
    Q2.reset();
}

// Bindings

int TKVXC_DBInsertEdit::bind(quint8 kind, const QString& field)
{
    // idx starts at -1 and names the last slot taken: the first binding gets slot 0, the 101st
    // slot 100, and the 102nd is refused with -1. Callers must test for -1 before they index C.
    if (idx >= MaxSlot) return -1;
    TCg& c = C[size_t(++idx)];
    c.use = true;
    c.mode = kind;
    c.field = field;
    return idx;
}

int TKVXC_DBInsertEdit::AddME(TMultiEdit* me, const QString& fieldName, const QString& aCaption,
                              const QString& sCaption)
{
    const int i = bind(cgEditor, fieldName);
    if (i < 0) return i;
    C[size_t(i)].me = me;
    // Both captions are looked up as phrases here, while AddMEwithDict and AddME_slid use the
    // caption exactly as the window passes it.
    C[size_t(i)].me_caption = KVX->LANG->frazaL(aCaption);
    if (!aCaption.isEmpty()) LabelForME(me, KVX->LANG->frazaL(aCaption), KVX->LANG->frazaL(sCaption));
    return i;
}

int TKVXC_DBInsertEdit::AddMEwithDict(TMultiEdit* me, const QString& fieldName, const QString& aCaption,
                                      int nrsl)
{
    const int i = bind(cgEditor, fieldName);
    if (i < 0) return i;
    C[size_t(i)].me = me;
    C[size_t(i)].me_caption = aCaption;
    if (!aCaption.isEmpty()) LabelForME(me, aCaption, QString());
    // The dictionary number is cast to quint8, so it has to lie within 0 to 255.
    KVX->DIC->ToMultiEditBind(quint8(nrsl), me);
    return i;
}

int TKVXC_DBInsertEdit::AddME_join(TMultiEdit* ME, const QString& field, const QString& fieldj,
                                   const QString& aCaption)
{
    const int i = bind(cgEditor, field);
    if (i < 0) return i;
    TCg& c = C[size_t(i)];
    c.me = ME;
    c.me_caption = KVX->LANG->frazaL(aCaption);
    // The select reads both columns, but a save writes only this one, with the id kept in the
    // editor's Tag; the text of field is for display.
    c.field_join = fieldj;
    c.join = true;
    if (!aCaption.isEmpty()) LabelForME(ME, KVX->LANG->frazaL(aCaption), QString());
    return i;
}

int TKVXC_DBInsertEdit::AddME_join_withDict(TMultiEdit* ME, const QString& field, const QString& fieldj,
                                            const QString& aCaption, int nrsl)
{
    const int i = AddME_join(ME, field, fieldj, aCaption);
    if (i >= 0) KVX->DIC->ToMultiEditBind(quint8(nrsl), ME);
    return i;
}

int TKVXC_DBInsertEdit::AddME_slid(TMultiEdit* ME, const QString& field, const QString& aCaption, int ld_nr)
{
    const int i = bind(cgEditor, field);
    if (i < 0) return i;
    TCg& c = C[size_t(i)];
    c.me = ME;
    c.me_caption = aCaption;
    c.slist_id = true;
    if (!aCaption.isEmpty()) LabelForME(ME, aCaption, QString());
    // With ld_nr at 0 or below the list is not filled here and is left to the window.
    if (ld_nr > 0) KVX->LD->ToMultiedit(ld_nr, ME, QString());
    return i;
}

int TKVXC_DBInsertEdit::AddMemo(QPlainTextEdit* memo, const QString& field_name)
{
    const int i = bind(cgMemo, field_name);
    if (i >= 0) C[size_t(i)].memo = memo;
    return i;
}

int TKVXC_DBInsertEdit::AddADVMemo(QPlainTextEdit* memo, const QString& field_name)
{
    // Differs from AddADVMemoBlob in the slot kind alone, which decides whether the length limit
    // comes from the catalogue or from kBlobTextLimit.
    const int i = bind(cgRichMemo, field_name);
    if (i >= 0) C[size_t(i)].advmemo = memo;
    return i;
}

int TKVXC_DBInsertEdit::AddADVMemoBlob(QPlainTextEdit* memo, const QString& field_name)
{
    const int i = bind(cgBlobRichMemo, field_name);
    if (i >= 0) C[size_t(i)].advmemo = memo;
    return i;
}

int TKVXC_DBInsertEdit::AddVint(const QString& field_name)
{
    // The value starts at 0 and has no control; the window sets it through SetIntByName or the
    // slot itself, and GetData overwrites it when it loads a row.
    return bind(cgInteger, field_name);
}

int TKVXC_DBInsertEdit::AddVStr(const QString& field_name)
{
    return bind(cgText, field_name);
}

void TKVXC_DBInsertEdit::AddProgress(QProgressBar* b)
{
    // The bar goes to whichever slot was bound last, so call this straight after binding its memo
    // and before LimitTexts, which sets the bar's maximum.
    if (idx < 0) return;
    C[size_t(idx)].advmemo_progress = b;
    C[size_t(idx)].advmemo_progress_use = true;
}

// Statements

QList<int> TKVXC_DBInsertEdit::writtenSlots() const
{
    QList<int> chosen;
    for (int i = 0; i <= idx; ++i) {
        const TCg& c = C[size_t(i)];
        // Only an edit leaves columns out. With slots 0, 1 and 2, where slot 1 is only_changed and
        // still equals its loaded value, an update writes 0 and 2, while a clone writes all three.
        // The controls are read afresh at each call, so they must not change between building the
        // statement and setting its parameters. Without a GetData, loaded is an invalid QVariant,
        // which differs from any real value, and the column is written.
        if (mode == 1 && c.only_changed && slotValue(c) == c.loaded) continue;
        chosen << i;
    }
    return chosen;
}

QStringList TKVXC_DBInsertEdit::writtenColumns() const
{
    QStringList names;
    for (const int i : writtenSlots())
        names << writtenName(C[size_t(i)]);
    return names;
}

// Every name a statement of the engine writes into its text.
void TKVXC_DBInsertEdit::requirePlainNames() const
{
    // Names cannot be passed as parameters and are joined into the SQL text, hence this test
    // before a statement is built. writtenColumns supplies the id column of a join and the loop
    // its displayed one.
    QStringList names = writtenColumns();
    for (int i = 0; i <= idx; ++i)
        names << C[size_t(i)].field;
    names << tabela;
    if (!id_key_field.isEmpty()) names << id_key_field;
    if (!barcode_field.isEmpty()) names << barcode_field;
    RequirePlainNames(names);
}

QString TKVXC_DBInsertEdit::selectSql() const
{
    // For a plain slot A and a join showing B with id column ID_B in table T this gives select
    // A,B,ID_B, then the version column, from T where id=:id. The version column is what
    // LoadedFrom needs in GetData.
    QStringList names;
    for (int i = 0; i <= idx; ++i) {
        names << C[size_t(i)].field;
        if (C[size_t(i)].join) names << C[size_t(i)].field_join;
    }
    names << LoadedRowCheck::VersionColumn();
    return u"select "_s + names.join(u',') + u" from "_s + tabela + u" where id=:id"_s;
}

QString TKVXC_DBInsertEdit::insertSql() const
{
    // Each column name doubles as its parameter name. With use_generator, slots A and B and parent
    // key P, the columns are ID, A, B, P and the values :ID, :A, :B, :P; _Insert and SetParams
    // must then fill the two extra parameters.
    QStringList names = writtenColumns();
    if (use_generator) names.prepend(u"ID"_s);
    if (!id_key_field.isEmpty()) names << id_key_field;
    return u"insert into "_s + tabela + u" ( "_s + names.join(u", "_s) + u")\nVALUES ( :"_s +
           names.join(u", :"_s) + u")"_s;
}

QString TKVXC_DBInsertEdit::updateSql() const
{
    // The text ends without a where clause, so it must not be executed as it stands: it would
    // change every row of the table. _Update hands it to loadedRow->Update together with the row's
    // check.
    QStringList pairs;
    for (const QString& name : writtenColumns())
        pairs << name + u" = :"_s + name;
    return u"update "_s + tabela + u" set "_s + pairs.join(u',');
}

// Gives the value in the form in which it is written: the Tag's id for a join, 1 or 0 for a bool,
// a date without its time, and for a list editor either the chosen item's number or its text.
// GetData stores the same form in loaded, so writtenSlots compares like with like.
QVariant TKVXC_DBInsertEdit::slotValue(const TCg& c) const
{
    switch (c.mode) {
    case cgEditor:
        if (c.join) return GetTag(c.me);
        switch (c.me->MeMode()) {
        case meString:
            return c.me->vString();
        case meInteger:
            return c.me->vInt();
        case meFloat:
            return c.me->vFloat();
        case meBool:
            return c.me->vBool() ? 1 : 0;
        case meDate:
            return c.me->vDate().date();
        case meDateTime:
            return c.me->vDateTime().toQDateTime();
        case meStringList:
            return c.slist_id ? QVariant(c.me->idd) : QVariant(c.me->vString());
        }
        return {};
    case cgMemo:
        return c.memo->toPlainText();
    case cgInteger:
        return c.vint;
    case cgRichMemo:
    case cgBlobRichMemo:
        return c.advmemo->toPlainText();
    case cgText:
        return c.vstr;
    default:
        return {};
    }
}

void TKVXC_DBInsertEdit::SetParams()
{
    // Q must already hold the statement's text, since the parameters are set by name. The slots
    // come from writtenSlots, as the statement's columns do, which keeps the two in step.
    for (const int i : writtenSlots()) {
        const TCg& c = C[size_t(i)];
        if (c.mode > cgBlobRichMemo || c.mode == 2) continue;
        Q->setParam(writtenName(c), slotValue(c));
    }
    // insertSql alone names the parent key; an update has no such parameter.
    if (mode != 1 && !id_key_field.isEmpty()) Q->setParam(id_key_field, id_key);
}

bool TKVXC_DBInsertEdit::write(const std::function<void()>& statements)
{
    // The names are tested inside Run, ahead of the statements, so a bad name ends the save before
    // any SQL is executed and is reported like a database error.
    const Result r = Run(*Q->transaction(), Access::Write, OnError::RollBack, [&] {
        requirePlainNames();
        statements();
    });
    if (r.error) ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
    return r.ok();
}

void TKVXC_DBInsertEdit::writeBarcode(int id)
{
    if (barcode_field.isEmpty()) return;
    // This replaces the text of Q, so the row's own statement must be finished and its returned id
    // read beforehand. The code is computed from the id, which a new row has only after its
    // insert.
    Q->setSql(u"UPDATE %1 set %2= :ss \nWHERE id = :id"_s.arg(tabela, barcode_field));
    Q->setParam(0, Code_Ean->Ean13Create(id));
    Q->setParam(1, id);
    Q->execute();
}

int TKVXC_DBInsertEdit::_Insert()
{
    int id = 0;
    const bool saved = write([&] {
        // The row's id comes back from its own insert: another workstation may
        // insert into the table at the same moment.
        Q->setSql(insertSql() + u" RETURNING ID"_s);
        SetParams();
        if (use_generator) Q->setParam(u"ID"_s, idd);
        Q->execute();
        // Read now, because writeBarcode and alsoWrite reuse Q.
        id = Q->value(0).toInt();
        writeBarcode(id);
        if (alsoWrite) alsoWrite(*Q, id);
    });
    // id may already be set when the barcode or alsoWrite fails, and the row is then rolled back
    // with them; saved decides, not id.
    return saved ? id : 0;
}

bool TKVXC_DBInsertEdit::_Update()
{
    // A row saved without being loaded cannot be checked: it counts as changed.
    if (!loadedRow) {
        loadedRow.emplace(tabela);
        loadedRow->LoadedNone(idd);
    }
    return write([&] {
        // SetParams goes in as a callback because Q receives its text inside Update, and
        // parameters can only be set after that.
        loadedRow->Update(
            *Q, updateSql(), [this] { SetParams(); }, writtenColumns());
        writeBarcode(idd);
        if (alsoWrite) alsoWrite(*Q, idd);
    });
}

bool TKVXC_DBInsertEdit::memosFit() const
{
    // Only memos about to be written are tested: an unchanged only_changed memo cannot block an
    // edit. The first one that is too long ends the loop, so the user sees one message at a time,
    // named by the memo's accessible name or, without one, by its column.
    for (const int i : writtenSlots()) {
        const TCg& c = C[size_t(i)];
        if (c.mode != cgMemo && c.mode != cgRichMemo && c.mode != cgBlobRichMemo) continue;
        const QPlainTextEdit* memo = c.mode == cgMemo ? c.memo : c.advmemo;
        const QString caption = memo->accessibleName().isEmpty() ? c.field : memo->accessibleName();
        const QString tooLong = TooLongReason(caption, memo->toPlainText(), c.advmemo_maxlength);
        if (tooLong.isEmpty()) continue;
        ShowMessage(MessageKind::Stop, tooLong);
        return false;
    }
    return true;
}

// Does not test the required fields; the window calls ME_NotNullTest itself beforehand.
int TKVXC_DBInsertEdit::OK()
{
    // A window that never called GetData has no limits yet, and memosFit below compares against
    // them.
    LimitTexts();
    // A field showing what it does not hold would save its old value; a text
    // is stored whole or not at all.
    if (!FieldsHoldWhatTheyShow(*form) || !memosFit()) return 0;
    if (mode == 1) return _Update() ? idd : 0;
    return _Insert();
}

// Loading

void TKVXC_DBInsertEdit::LimitTexts()
{
    // The flag is set before the work, so slots bound after the first call stay without limits.
    if (std::exchange(limited, true)) return;
    const ColumnLimits limits = ReadColumnLimits(*Q->database(), tabela);
    for (int i = 0; i <= idx; ++i) {
        TCg& c = C[size_t(i)];
        switch (c.mode) {
        case cgEditor:
            // A join is left out because its text is only displayed and its id is what gets
            // stored.
            if (!c.join && c.me->MeMode() == meString) c.me->limitText(limits.text(c.field));
            break;
        case cgMemo:
        case cgRichMemo:
            // A limit the window set itself stays.
            if (c.advmemo_maxlength == 0) c.advmemo_maxlength = limits.text(c.field);
            if (c.advmemo_progress_use) c.advmemo_progress->setMaximum(c.advmemo_maxlength);
            break;
        case cgBlobRichMemo:
            if (c.advmemo_maxlength == 0) c.advmemo_maxlength = kBlobTextLimit;
            break;
        default:
            break;
        }
    }
}

bool TKVXC_DBInsertEdit::GetData(bool external_select)
{
    // Comes before the mode test so that a new row's fields are limited too.
    LimitTexts();
    if (mode == 0) return true;
    if (!external_select) {
        try {
            requirePlainNames();
        } catch (const fb::DbError& e) {
            ShowMessage(MessageKind::Stop, MiniHtml::Escape(e.message()));
            return false;
        }
        if (!myFib->SelectSQL(*DS, selectSql(), {idd})) return false;
    }
    // With external_select nothing has been opened here, so this also catches a DS the window left
    // closed.
    if (!DS->active() || DS->isEmpty()) {
        ShowMessage(MessageKind::Warning, kRowGone);
        return false;
    }
    // The version read with the row guards an edit's save against another
    // workstation's change made after this load.
    if (mode == 1 && guard_written_values) {
        // The map is keyed by the columns a save writes, so a join contributes its id column. A
        // select opened by the window must therefore include those columns.
        QVariantMap values;
        for (int i = 0; i <= idx; ++i) {
            const QString& name = writtenName(C[size_t(i)]);
            values.insert(name, DS->field(name).value());
        }
        loadedRow.emplace(tabela).LoadedValues(idd, values);
    } else if (mode == 1 && !loadedRow.emplace(tabela).LoadedFrom(*DS, idd)) {
        // Without the reset a half-made check would stay behind; once it is empty, a later _Update
        // takes the LoadedNone path and the row counts as changed.
        loadedRow.reset();
        ShowMessage(
            MessageKind::Stop,
            u"Okno nie może zapisać tego wpisu: jego zapytanie nie odczytuje wersji wpisu (%1)."_s.arg(
                LoadedRowCheck::VersionField));
        return false;
    }
    // The controls are filled only after all checks have passed, so a failed load leaves them as
    // they were.
    for (int i = 0; i <= idx; ++i) {
        loadSlot(C[size_t(i)]);
        // Taken back from the slot rather than from DS, since the slot may hold the value in
        // another form. A bool column holding 5 loads as true and is remembered as 1; compared
        // with 5, it would look changed at the next save.
        C[size_t(i)].loaded = slotValue(C[size_t(i)]);
    }
    return true;
}

// The reverse of slotValue: a new slot kind or editor mode has to be added to both, or it loads
// without being saved or the other way round.
void TKVXC_DBInsertEdit::loadSlot(TCg& c)
{
    const fb::FieldRef f = DS->field(c.field);
    switch (c.mode) {
    case cgEditor:
        switch (c.me->MeMode()) {
        case meString:
            c.me->writevstring(f.asString());
            break;
        case meDate:
            c.me->writedate(TDateTime::fromQDateTime(f.asDateTime()));
            break;
        case meDateTime:
            c.me->writedatetime(TDateTime::fromQDateTime(f.asDateTime()));
            break;
        case meBool:
            c.me->writevbool(f.asInteger() != 0);
            break;
        case meInteger:
            c.me->writevint(int(f.asInteger()));
            break;
        case meFloat:
            c.me->writevfloat(f.asFloat());
            break;
        case meStringList:
            if (c.slist_id)
                c.me->SetIDSList(int(f.asInteger()));
            else
                c.me->writevstring(f.asString());
            break;
        }
        // This id is what slotValue returns for a join, so a row saved without touching the editor
        // keeps its id.
        if (c.join) SetTag(c.me, int(DS->field(c.field_join).asInteger()));
        break;
    case cgMemo:
        c.memo->setPlainText(f.asString());
        break;
    case cgInteger:
        c.vint = int(f.asInteger());
        break;
    case cgText:
        c.vstr = f.asString();
        break;
    case cgRichMemo:
    case cgBlobRichMemo:
        c.advmemo->setPlainText(f.asString());
        break;
    default:
        break;
    }
}

bool TKVXC_DBInsertEdit::ME_NotNullTest()
{
    // The loop does not stop at the first gap, so all empty required editors are painted in one
    // pass. The result is true when something is missing, so a window saves on false.
    bool empty = false;
    for (int i = 0; i <= idx; ++i) {
        const TCg& c = C[size_t(i)];
        if (c.mode != cgEditor || !c.me->dbi_notnull()) continue;
        bool missing = false;
        switch (c.me->MeMode()) {
        case meString:
            missing = c.me->vString().isEmpty();
            break;
        case meDate:
            missing = c.me->vDate().isNull();
            break;
        case meDateTime:
            missing = c.me->vDateTime().isNull();
            break;
        case meFloat:
            // A float of 0 counts as not filled in.
            missing = c.me->vFloat() == 0;
            break;
        default:
            // Integer, bool and list editors are never reported missing, even when marked as
            // required.
            break;
        }
        if (!missing) continue;
        c.me->paintBox(ToQColor(kMissingValueColor));
        empty = true;
    }
    // An empty validation_str only silences the message; the result still tells the window that a
    // field is missing.
    if (empty && !validation_str.isEmpty()) KVX->D->MSG_Warning(validation_str, kWarningTicks);
    return empty;
}

// Reading the loaded row

int TKVXC_DBInsertEdit::IndexByField(const QString& aFieldName) const
{
    // The search runs on to the end, so with slots A, B, a the name A gives 2. It compares field
    // only: a join is found by its displayed column, not by its id column.
    int found = -1;
    for (int i = 0; i <= idx; ++i)
        if (C[size_t(i)].field.compare(aFieldName, Qt::CaseInsensitive) == 0) found = i;
    return found;
}

int TKVXC_DBInsertEdit::GetIntByName(const QString& aField) const
{
    // A new row has nothing loaded in DS to read from. In the other modes the value comes from DS,
    // not from the slot, so a number set with SetIntByName does not show up here.
    if (mode == 0) return 0;
    const int i = IndexByField(aField);
    return i < 0 ? 0 : int(DS->field(C[size_t(i)].field).asInteger());
}

void TKVXC_DBInsertEdit::SetIntByName(const QString& aField, int value)
{
    const int i = IndexByField(aField);
    if (i >= 0 && C[size_t(i)].mode == cgInteger) C[size_t(i)].vint = value;
}

QString TKVXC_DBInsertEdit::GetStrByName(const QString& aField) const
{
    // There is no mode 0 shortcut as in GetIntByName: for a bound column DS must already hold a
    // row.
    const int i = IndexByField(aField);
    return i < 0 ? QString() : DS->field(C[size_t(i)].field).asString();
}

void TKVXC_DBInsertEdit::LabelForME(TMultiEdit* me, const QString& c, const QString& c2) const
{
    LabelsBeside(me, c, c2);
}

// The memo bindings add no label of their own, so a window that wants one calls this.
void TKVXC_DBInsertEdit::LabelForMemo(QPlainTextEdit* m, const QString& c) const
{
    LabelsBeside(m, c, QString());
}
