#pragma once

#include "FbError.h"
#include "FbFields.h"
#include "FbSqlText.h"

#include <QCollator>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace fb {

namespace detail {
class BlobsByKey;
}
class Database;
class Transaction;
class DataSet;

// Display formats a dataset gives its fields unless a field has its own
// (Qt's date spelling; numbers as the house number patterns).
struct DisplayFormats {
    QString dateTime;
    QString date;
    QString time;
    QString number; // numeric and floating-point fields
};

// A field of a dataset's current row.
class FieldRef {
public:
    FieldRef(const DataSet* ds, int column) : m_ds(ds), m_column(column) {}
    bool exists() const { return m_column >= 0; }
    QVariant value() const;
    bool isNull() const { return !value().isValid(); }
    QString asString() const; // dates and times in the house formats
    qint64 asInteger() const; // 0 for null or text that is no number
    double asFloat() const;
    QDateTime asDateTime() const; // a wall-clock reading; a date gives its midnight
    bool asBoolean() const;

private:
    const DataSet* m_ds;
    int m_column;
};

// The rows of a SELECT held in memory with typed fields: read once when the
// dataset opens, then searched, filtered and sorted without asking the
// database again. Rows are kept column by column so that a large list costs
// little more memory than its data. A blob of a table whose primary key the
// statement also selects is the exception: it is read by that key when a
// row's value is first asked for (then kept), so that a list's memos cost
// nothing until a row showing them is looked at; after the rows' transaction
// has ended that read sees what is committed then.
//
// A dataset made without a database is a table of the program's own: its
// fields are declared, it is created empty and filled row by row (append or
// edit, set the fields, post), and it is read like any other.
class DataSet : public QObject {
    Q_OBJECT
public:
    using Calculation = std::function<QVariant(const DataSet& ds, int physicalRow)>;
    using Filter = std::function<bool(const DataSet& ds, int physicalRow)>;
    struct SortKey {
        int column;
        bool descending = false;
    };

    DataSet(Database* db, Transaction* tra, QObject* parent = nullptr);
    ~DataSet() override;

    Database* database() const { return m_db; }
    Transaction* transaction() const { return m_tra; }

    void setSelectSql(const QString& sql);
    const QString& selectSql() const { return m_sql; }
    const QStringList& paramNames() const { return m_text.parsed().names; }
    void setParam(int index, const QVariant& value);
    void setParam(const QString& name, const QVariant& value);

    // Runs the SELECT in the transaction (which must be active) and reads every
    // row. Throws DbError; the dataset is then closed. Without a database it
    // is createDataSet.
    void open();
    // Opens as open does with the first firstRows rows only; the rest follow
    // in blocks from the event loop, each short enough to keep the window
    // responsive, and fetchFinished comes after the last. A long list thus
    // shows its first screen at once. The transaction stays in use until
    // then; with commitWhenFetched the dataset commits it after the last row
    // (and rolls it back when it is closed before). A dataset with a sort
    // reads every row here: its first screen needs them all.
    void openInBlocks(int firstRows, bool commitWhenFetched);
    // Rows are still to come from an open in blocks.
    bool fetching() const { return m_cursor != nullptr; }
    // Reads every row still to come now. What needs the whole list (sort,
    // filter, locate, the last row, walks past the rows read) calls it first.
    void fetchAll();
    void close();
    bool active() const { return m_active; }

    // A table without a database: the fields declared (kept across reopens),
    // then the table created open and empty. Integer, floating-point and text
    // fields are held; a field of a name already declared is not added again.
    bool addFieldDef(const QString& name, FieldType type, int size = 0);
    void createDataSet();
    // A new row, all null, that the field setters fill until post; edit makes
    // the current row the one they fill. Post puts the row in the list as the
    // filter and sort place it and makes it current.
    void append();
    void edit();
    void post();
    bool editing() const { return m_editRow >= 0; }
    // Sets a field of the row being appended or edited, converted to the
    // field's type (an empty text or an invalid value is null). False, and
    // nothing changes, when no row is being filled, no such field exists or
    // the value is not of the field's kind.
    bool setFieldValue(const QString& name, const QVariant& value);

    // A field computed from the row; defined before open, kept across reopens.
    // False (and nothing changes) when a calculated field of that name exists.
    bool addCalculatedField(const QString& name, FieldType resultType, Calculation calc);
    // One handler for calculated fields that leave their values to the window
    // that shows the list: it gets the row and the field's name.
    using CalcFields = std::function<QVariant(const DataSet& ds, int physicalRow, const QString& field)>;
    void setOnCalcFields(CalcFields handler) { m_onCalcFields = std::move(handler); }
    const CalcFields& onCalcFields() const { return m_onCalcFields; }

    void setDisplayFormats(const DisplayFormats& formats) { m_formats = formats; }
    const DisplayFormats& displayFormats() const { return m_formats; }
    void setFieldDisplayFormat(const QString& field, const QString& format);
    // The field's own format, or the dataset's for its type (empty: none).
    QString displayFormat(int column) const;

    int fieldCount() const { return int(m_defs.size()); }
    const FieldDef& fieldDef(int column) const { return m_defs.at(size_t(column)); }
    int fieldIndex(const QString& name) const; // letter case ignored; -1 when absent

    // Rows as filtered and sorted.
    int rowCount() const { return int(m_view.size()); }
    int physicalRowCount() const { return m_rows; }
    int physicalRow(int row) const { return m_view.at(size_t(row)); }
    QVariant value(int row, int column) const { return physicalValue(physicalRow(row), column); }
    QVariant physicalValue(int physicalRow, int column) const;

    // The current row.
    int recNo() const { return m_current; } // -1 when there is none
    void setRecNo(int row);
    void first() { setRecNo(0); }
    void last()
    {
        fetchAll();
        setRecNo(rowCount() - 1);
    }
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_view.empty(); }
    FieldRef field(const QString& name) const { return FieldRef(this, fieldIndex(name)); }
    FieldRef field(int column) const { return FieldRef(this, column); }

    // Moves to the first row whose field equals value; false (and no move)
    // when none does. Rows still to come are read when the rows shown hold none.
    bool locate(const QString& fieldName, const QVariant& value, bool caseInsensitive = false);

    // In-memory filter and sort; the current row stays on its record when it
    // is still shown. The sort orders rows by CompareValues, key after key,
    // rows that compare equal keeping their order; it reads each row's values
    // once per sort.
    void setFilter(Filter filter);
    void clearFilter() { setFilter(nullptr); }
    void sort(const std::vector<SortKey>& keys);
    // The statement's order again, without reading the rows still to come.
    void clearSort() { sort({}); }

    // Bytes held for the rows (for the benchmarks).
    qint64 memoryUsed() const;

signals:
    void aboutToReset();
    void reset();
    void currentRowChanged(int row);
    // Rows first..last of the view are coming at its end (an open in blocks).
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();
    void fetchFinished();

private:
    struct Column;
    struct Cursor;
    void openCursor();                           // fields described, no row read
    bool readRows(int maxRows, qint64 budgetNs); // false after the last row
    void appendBlock(int maxRows, qint64 budgetNs);
    void fetchStep();  // one block from the event loop
    void endFetch();   // after the last row: the columns shrunk, the transaction ended
    void abortFetch(); // the cursor dropped and the transaction ended early
    void failOpen(const DbError& e);
    void rebuildView();
    void finishOpen(); // fields complete, rows read: the dataset opens
    int currentPhysicalRow() const;
    // The view rebuilt; the current row on the first of the rows shown, else the first row.
    void rebuildKeeping(int preferred, int second = -1);
    void sortView(); // FbDataSet_sort.cpp
    void appendRow(const unsigned char* msg);
    void clearRows();

    Database* m_db;
    Transaction* m_tra;
    QString m_sql;
    StatementText m_text;
    std::vector<FieldDef> m_defs;
    std::vector<FieldDef> m_declared; // fields of a table without a database
    std::vector<std::unique_ptr<Column>> m_columns;
    std::unique_ptr<detail::BlobsByKey> m_blobs; // the blob columns read by their rows' keys
    struct CalculatedField {
        FieldDef def;
        Calculation calc;
    };
    std::vector<CalculatedField> m_calculated;
    CalcFields m_onCalcFields;
    DisplayFormats m_formats;
    int m_rows = 0;
    std::vector<int> m_view;
    Filter m_filter;
    std::vector<SortKey> m_sort;
    int m_current = -1;
    int m_editRow = -1; // physical row the field setters fill
    bool m_eof = true;
    bool m_bof = true;
    bool m_active = false;
    bool m_utf8 = true;
    std::unique_ptr<Cursor> m_cursor; // while rows are still to come
    bool m_commitWhenFetched = false;
    QTimer* m_fetchTimer;
};

// Orders two field values: nulls first, numbers by value, texts by the
// collation of the default language, dates by their clock reading.
int CompareValues(const QVariant& a, const QVariant& b);
// The collation texts are ordered by everywhere in the program.
const QCollator& TextCollator();

} // namespace fb
