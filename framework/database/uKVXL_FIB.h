#pragma once

// One-call database operations: each runs one statement on the query (or
// dataset) the caller passes, in that object's own transaction, under one rule
// (see uKVXL_FIB_rule.h). Table and column names must be plain identifiers; a
// name that is not gives the operation's failure value without running
// anything. Values always go through parameters.

#include "FbError.h"
#include "util/DateTimeValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace fb {
class DataSet;
class Query;
} // namespace fb

class TmyFibDataBase {
public:
    // When true the two SelectSQL operations neither show nor record errors.
    bool Hide_error = false;

    // Reads of column 2 of "select id, <field> ... where id = :id"; the value
    // in brackets is what a missing row, a bad name or an error gives. Texts
    // give dates and times in the house formats ("yyyy-MM-dd hh:mm:ss").
    int GetInteger(fb::Query& IBQ, int idd, const QString& tabela, const QString& fieldstr);      // -1
    QString GetString(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldstr);    // ""
    double GetFloat(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldFloat);    // 0
    TDateTime GetDateTime(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldDT); // 0
    // These three let errors (and a bad name, as fb::DbError) reach the caller.
    QString GetStrOnID(fb::Query& IBQ, int id, const QString& field, const QString& tabela);
    QString GetStrOnIDEx(fb::Query& IBQ, int id, const QString& tabela, const QString& field,
                         const QString& fieldid);
    int FindID(fb::Query& IBQ, const QString& find_str, const QString& tabela, const QString& fieldstr);
    // The highest id; 0 for an empty table. Not for finding a new row's id:
    // InsertReturningID gives that.
    int GetMaxId(fb::Query& IBQ, const QString& tabela);
    int GetGenerator(fb::Query& IBQ, const QString& generator, int ic);
    int AllRecordInTable(fb::Query& IBQ, const QString& tabela);
    bool IsIDinTable(fb::Query& IBQ, int id, const QString& tabela);
    bool IsIntInTable(fb::Query& IBQ, int id, const QString& tabela, const QString& idfield);
    bool IsTxtInTable(fb::Query& IBQ, const QString& tabela, const QString& sx, const QString& fieldsx);
    bool IsIdAndIdInTable(fb::Query& IBQ, int id1, int id2, const QString& tabela, const QString& fieldid1,
                          const QString& fieldid2);

    // Writes: true when the statement ran and was committed. They show
    // nothing: the caller tells the user why with ShowSaveFailure or
    // ShowDeleteFailure, which take the reason the last write gave.
    bool UpdateInt(fb::Query& IBQ, int idd, const QString& tabela, const QString& fieldstr, int x);
    bool UpdateTime(fb::Query& IBQ, int idd, const QString& tabela, const QString& fieldstr, TDateTime x);
    bool UpdateFloat(fb::Query& IBQ, int idd, double x, const QString& tabela, const QString& fieldnum);
    bool UpdateString(fb::Query& IBQ, int idd, const QString& txt, const QString& tabela,
                      const QString& pole);
    bool UpdateStringOnId(fb::Query& IBQ, int idd, const QString& txt, const QString& tabela,
                          const QString& pole, const QString& poleid);
    // Writes x into fieldnum and today's date into fielddata.
    bool UpdateNumWithData(fb::Query& IBQ, int idd, int x, const QString& tabela, const QString& fieldnum,
                           const QString& fielddata);
    bool InsertStringAndInteger(fb::Query& IBQ, int idd, const QString& txt, const QString& tabela,
                                const QString& fieldstr, const QString& fieldid);
    bool InsertIntegerAndInteger(fb::Query& IBQ, int id1, int id2, const QString& tabela,
                                 const QString& fieldid1, const QString& fieldid2);
    // Runs insertSql (an INSERT with ":name" parameters, values bound by
    // position) with " RETURNING ID" appended, commits, and returns the new
    // row's id; -1 on failure.
    int InsertReturningID(fb::Query& IBQ, const QString& insertSql, const QVariantList& values);
    // Deletes tell the user why a row was not deleted themselves (a row still
    // referenced elsewhere with a stop message).
    bool DeleteRecords(fb::Query& IBQ, int idd, const QString& tabela);
    bool DeleteRecordsEx(fb::Query& IBQ, int idd, const QString& tabela, const QString& id_field);
    bool DeleteRecordsIdId(fb::Query& IBQ, int id1, int id2, const QString& tabela, const QString& id_field1,
                           const QString& id_field2);
    // Whole statements of the program, with no, one or two values.
    bool CommandSQL(fb::Query& IBQ, const QString& txt);
    bool CommandSQL_ID(fb::Query& IBQ, const QString& txt, int idd);
    bool CommandSQL_ID_ID(fb::Query& IBQ, const QString& txt, int id1, int id2);

    // Why the last write (any of the above, UpdateBlob or UpdateBlobRTF) gave
    // false: the database's error, or one naming a name that is no plain
    // identifier; empty after a write that ran.
    const std::optional<fb::DbError>& WriteFailure() const { return m_writeFailure; }
    // Tell the user why the last write gave false (SaveFailureText, or for a
    // delete DeleteFailureText); nothing when it did not.
    void ShowSaveFailure() const;
    void ShowDeleteFailure() const;

    // s becomes the blob's bytes; true when the row was read (s is left as it was otherwise).
    bool GetBlob(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldblob, QByteArray& s);
    bool UpdateBlob(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldblob,
                    const QByteArray& s);
    // 0 becomes 1, anything else 0; false when the row is missing.
    bool InverseValue(fb::Query& IBQ, int idd, const QString& tabela, const QString& fieldstr);

    // Open a select and leave its transaction open for the caller to read.
    bool SelectSQL(fb::Query& IBQ, const QString& txt);
    bool SelectSQL(fb::DataSet& IBds, const QString& txt);
    // The same with ":name" parameters, values bound by position.
    bool SelectSQL(fb::DataSet& IBds, const QString& txt, const QVariantList& values);
    // A select whose parameters are bound by name (keys in lower case), for
    // statements put together from parts that may or may not name one.
    bool SelectSQL(fb::Query& IBQ, const QString& txt, const QVariantHash& named);

    // The blob as a picture on img; an empty blob clears it.
    void GetBlobAsImg(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldblob, QLabel* img);
    // Stores the lines as one text, each line ended by a line feed.
    bool UpdateBlobRTF(fb::Query& IBQ, int id, const QString& tabela, const QString& fieldblob,
                       const QStringList& aLines);

    bool LocateTable(fb::DataSet& IBds, int idd);
    void DefaultsDataSet(fb::DataSet& IBds);
    bool fieldExists(const fb::DataSet& ds, const QString& fname) const;
    // 0/1 flag columns.
    static bool SQLBool(int B);
    static int SQLBool(bool B);
    // s with every pr (letter case ignored) replaced by the number v.
    QString SQL_SR(const QString& s, int v, const QString& pr) const;
    // White when empty; light green when something was found, light red when not.
    void FiltrEditColor(int rcount, QLineEdit* ed) const;

private:
    // Runs one write when every name is a plain identifier and keeps why it
    // failed.
    bool write(fb::Query& IBQ, const QStringList& names, const QString& sql, const QVariantList& values);
    bool deleteRows(fb::Query& IBQ, const QStringList& names, const QString& sql, const QVariantList& values);

    std::optional<fb::DbError> m_writeFailure;
};

extern std::unique_ptr<TmyFibDataBase> myFib;

// Creates myFib; a second call changes nothing.
void CreateQueryHelpers();
