#pragma once

// The lost-update guard of the editors. Several workstations share one
// database: a window that loaded a row and saves it later must not write over
// what another workstation saved in between. The window reads the row's
// version (Firebird's RDB$RECORD_VERSION: the transaction that wrote the
// record version it sees) in the same statement as the row, and its update
// carries that version in its WHERE, so the check and the write are one
// statement in the save's transaction. An update that meets no row tells
// whether the row was deleted or changed meanwhile.
//
// The other form of the guard compares the loaded values of the columns the
// save writes instead of the version: for a table whose rows other work
// changes all the time in columns an editor leaves alone (a part's stock by
// its issues), so that such a change does not refuse an editor's save.
//
// One save per load: after a save the window closes, or loads the row again
// before the next one.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace fb {
class DataSet;
class Query;
} // namespace fb

// The reason a save finds when another workstation deleted the row meanwhile.
extern const QString kRowGone;
// ... and when it changed the row after the window loaded it.
extern const QString kRowChangedMeanwhile;
// A save of a row the window did not load with its version: nothing tells
// whether it would write over another workstation's save.
extern const QString kRowNotLoaded;

class LoadedRowCheck {
public:
    // The name under which a read gives the version.
    static const QString VersionField;
    // The select-list item that reads the version with the row; alias names the
    // edited table in a select that joins others.
    static QString VersionColumn(const QString& alias = {});

    // table and idColumn must be plain identifiers (checked when a save runs).
    explicit LoadedRowCheck(QString table, QString idColumn = QStringLiteral("ID"));

    // What the window's read found of row id: its version, or no row.
    void Loaded(int id, qint64 version);
    void LoadedNone(int id);
    // From the current row of a dataset whose select read VersionColumn; no
    // row when the dataset is closed or empty. False (nothing remembered) when
    // the select did not read the version.
    bool LoadedFrom(const fb::DataSet& ds, int id);
    // The values form: the row's values as loaded, by column name (letter
    // case ignored).
    void LoadedValues(int id, const QVariantMap& values);
    bool rowLoaded() const { return m_version.has_value() || m_values.has_value(); }

    // In the save's transaction: runs setSql ("update <table> set ...") with
    // the loaded row's condition appended, after bindValues has bound the
    // statement's own values on q. Throws fb::DbError with kRowGone or
    // kRowChangedMeanwhile when the row is not as it was loaded (a row that
    // was not there at load is never written here).
    // In the values form the columns `written` (those setSql writes) are read
    // locked in the same transaction and compared with their loaded values
    // first.
    void Update(fb::Query& q, const QString& setSql, const std::function<void()>& bindValues,
                const QStringList& written = {}) const;
    // For a window that makes the row it did not find at load: throws
    // kRowChangedMeanwhile when another workstation made it meanwhile.
    void RequireStillAbsent(fb::Query& q) const;
    // In the save's transaction, after writing row id: the version the write
    // gave it, so the window's next save is checked against this one.
    void Saved(fb::Query& q, int id);

private:
    bool rowExists(fb::Query& q) const;
    // Throws kRowGone or kRowChangedMeanwhile when a written column of the
    // row no longer holds its loaded value; the row stays locked.
    void requireLoadedValues(fb::Query& q, const QStringList& written) const;

    QString m_table;
    QString m_idColumn;
    int m_id = 0;
    std::optional<qint64> m_version;
    std::optional<QVariantMap> m_values; // by upper-case column name
};
