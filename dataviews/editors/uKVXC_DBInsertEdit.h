#pragma once

// The engine behind the record editors: a window binds its input controls to
// the columns of one table; the engine loads one row into them, tests the
// required fields and writes the row back with one insert or update built
// from the bindings, together with the row's EAN-13 code when the table keeps
// one. A write lands whole or not at all; a refused one leaves the controls as
// typed and says why.

#include "database/LoadedRowCheck.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QWidget;
class TMultiEdit;

namespace fb {
class Database;
class DataSet;
class DbError;
class Query;
class Transaction;
} // namespace fb

// The kinds of binding slot.
enum : quint8 {
    cgEditor = 0,       // a field editor, by its value kind
    cgMemo = 1,         // a memo, as text
    cgInteger = 3,      // no control: an integer value kept in vint
    cgRichMemo = 4,     // a rich memo on a text column
    cgText = 5,         // no control: a text value kept in vstr
    cgBlobRichMemo = 6, // a rich memo on a text blob
};

// One binding slot.
struct TCg {
    bool use = false;
    quint8 mode = cgEditor;
    QString field;      // the column, also the statement parameter's name
    QString field_join; // a join slot writes this id column instead of field
    bool join = false;  // the editor shows field and keeps the id in its Tag
    bool notnull = false;
    int vint = 0;
    QString vstr;
    int no_sl = 0;
    bool slist_id = false; // a list editor stores the chosen item's number
    TMultiEdit* me = nullptr;
    QString me_caption;
    QPlainTextEdit* memo = nullptr;
    QPlainTextEdit* advmemo = nullptr;
    // The characters a memo's column holds (LimitTexts); 0: no limit.
    int advmemo_maxlength = 0;
    QProgressBar* advmemo_progress = nullptr;
    bool advmemo_progress_use = false;
    QComboBox* cb = nullptr;
    // An update writes the column only when the value differs from the one
    // loaded: a column that other work changes meanwhile (a stock) stays as
    // that work left it unless the user changed it here.
    bool only_changed = false;
    QVariant loaded; // the value as GetData put it in
};

class TKVXC_DBInsertEdit {
public:
    static constexpr int MaxSlot = 100;

    // Centres aForm on the screen with a tool-window border; the queries and
    // datasets work on db, each in its own transaction.
    TKVXC_DBInsertEdit(QWidget* aForm, fb::Database& db);
    ~TKVXC_DBInsertEdit();
    TKVXC_DBInsertEdit(const TKVXC_DBInsertEdit&) = delete;
    TKVXC_DBInsertEdit& operator=(const TKVXC_DBInsertEdit&) = delete;

    // Bindings take the next slot and give its number; the first binding of a
    // window is a plain column. Past slot MaxSlot nothing is bound: -1.
    int AddME(TMultiEdit* me, const QString& fieldName, const QString& aCaption, const QString& sCaption);
    int AddMEwithDict(TMultiEdit* me, const QString& fieldName, const QString& aCaption, int nrsl);
    int AddME_join(TMultiEdit* ME, const QString& field, const QString& fieldj, const QString& aCaption);
    int AddME_join_withDict(TMultiEdit* ME, const QString& field, const QString& fieldj,
                            const QString& aCaption, int nrsl);
    int AddME_slid(TMultiEdit* ME, const QString& field, const QString& aCaption, int ld_nr);
    int AddMemo(QPlainTextEdit* memo, const QString& field_name);
    int AddADVMemo(QPlainTextEdit* memo, const QString& field_name);
    int AddADVMemoBlob(QPlainTextEdit* memo, const QString& field_name);
    int AddVint(const QString& field_name);
    int AddVStr(const QString& field_name);
    // A bar on the last bound slot whose maximum follows its length limit.
    void AddProgress(QProgressBar* b);

    // Every mode: the bound text fields and memos are limited to what their
    // columns hold, from the database's catalogue (once; GetData does it too).
    void LimitTexts();
    // Modes 1 and 2: loads row idd into the bound controls, through a select
    // of the bound columns or, with external_select, from the row the window
    // opened on DS itself (for an edit its select reads
    // LoadedRowCheck::VersionColumn of the edited table too). False, with a
    // message, when the row could not be read or is gone. Mode 0 loads nothing.
    bool GetData(bool external_select);
    // True when a required field editor is empty: those are marked and the
    // window is told validation_str.
    bool ME_NotNullTest();
    // Writes the row: mode 1 updates idd, modes 0 and 2 insert a new row;
    // nothing while a field of the window shows a text that is not its value
    // (FieldsHoldWhatTheyShow has said which) or a memo holds more than its
    // column (the message names it). The
    // id of the row written; 0 when the database refused it, or when another
    // workstation changed or deleted row idd after GetData loaded it, after a
    // message saying why (nothing of the write is kept).
    int OK();

    // The slot bound to a column (letter case ignored; the last one wins), -1
    // when none.
    int IndexByField(const QString& aFieldName) const;
    // The loaded row's value of a bound column; 0 in mode 0.
    int GetIntByName(const QString& aField) const;
    // Sets the value of an integer value slot; other slots stay.
    void SetIntByName(const QString& aField, int value);
    QString GetStrByName(const QString& aField) const;
    // A label c left of me and, when c2 is given, a smaller one right of it.
    void LabelForME(TMultiEdit* me, const QString& c, const QString& c2) const;
    void LabelForMemo(QPlainTextEdit* m, const QString& c) const;

    // The parts of OK: the named parameters of Q's statement from the slots,
    // and the statements themselves (false / 0 after the message).
    void SetParams();
    int _Insert();
    bool _Update();

    int mode = 0; // 0 new row, 1 edit row idd, 2 clone row idd into a new row
    int idd = 0;
    QString tabela;
    std::array<TCg, MaxSlot + 1> C;
    int id_key = 0;
    QString id_key_field;       // a parent-key column added to every insert; empty: none
    bool use_generator = false; // the new row takes idd as its id
    QString barcode_field;      // receives the row's EAN-13 code; empty: none
    // An edit's save is checked against the loaded values of the columns it
    // writes rather than the row's version: another workstation's change of
    // a column this save leaves alone does not refuse it. Set before GetData.
    bool guard_written_values = false;
    // Further statements of the same save, run on Q in the write's transaction
    // after the row and its code, with the row's id: they land with the row or
    // not at all. Empty: none.
    std::function<void(fb::Query& q, int id)> alsoWrite;
    std::unique_ptr<fb::Query> Q, Q2;
    std::unique_ptr<fb::DataSet> DS, DS2;
    int idx = -1; // the last slot bound
    QString validation_str;
    QWidget* const form; // the editor window, which owns this
    std::unique_ptr<fb::Transaction> TRDS, TRDS2, TRQ, TRQ2;

private:
    std::optional<LoadedRowCheck> loadedRow; // row idd as GetData loaded it
    bool limited = false;                    // LimitTexts has run
    // False after naming the first memo longer than its column.
    bool memosFit() const;
    int bind(quint8 kind, const QString& field);
    // The column a slot writes: its id column for a join.
    const QString& writtenName(const TCg& c) const { return c.join ? c.field_join : c.field; }
    // The slots a save writes: all but the unchanged only_changed ones of an update.
    QList<int> writtenSlots() const;
    QStringList writtenColumns() const;
    QVariant slotValue(const TCg& c) const;
    // Throws fb::DbError when a name the statements would carry is no plain identifier.
    void requirePlainNames() const;
    QString selectSql() const;
    QString insertSql() const;
    QString updateSql() const;
    void loadSlot(TCg& c);
    // The row's EAN-13 code into barcode_field, in the write's transaction.
    void writeBarcode(int id);
    // Runs a write on Q in one transaction; false after telling why.
    bool write(const std::function<void()>& statements);
};
