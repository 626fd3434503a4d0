/*
 * Remembers what a window knew of one row at load and lets a later write through only while the
 * row still matches. The Loaded methods and Saved set that memory; Update reads it and uses the
 * loaded values when there are any, else the version, else it writes nothing and throws. The same
 * query object serves the check, the write and the existence test in turn, so each of them
 * replaces the statement before it.
 */
#include "database/LoadedRowCheck.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "FbQuery.h"
#include "database/uKVXL_FIB_rule.h"

using namespace Qt::Literals::StringLiterals;

const QString kRowGone = u"rekordu nie ma już w bazie danych"_s;
const QString kRowChangedMeanwhile = u"wpis został zmieniony na innym stanowisku po otwarciu okna.\nZamknij "
                                     u"okno i otwórz wpis ponownie, aby zobaczyć zmiany."_s;
const QString kRowNotLoaded = u"wpis nie został odczytany z bazy danych przed zapisem.\nZamknij okno i "
                              u"otwórz wpis ponownie."_s;

const QString LoadedRowCheck::VersionField = u"ROW_VERSION"_s;

QString LoadedRowCheck::VersionColumn(const QString& alias)
{
    // With alias "p" the item is "p.RDB$RECORD_VERSION AS ROW_VERSION".
    const QString prefix = alias.isEmpty() ? QString() : alias + u'.';
    return prefix + u"RDB$RECORD_VERSION AS "_s + VersionField;
}

LoadedRowCheck::LoadedRowCheck(QString table, QString idColumn)
    : m_table(std::move(table)), m_idColumn(std::move(idColumn))
{
}

void LoadedRowCheck::Loaded(int id, qint64 version)
{
    m_id = id;
    m_version = version;
}

void LoadedRowCheck::LoadedNone(int id)
{
    m_id = id;
    m_version.reset();
    m_values.reset();
}

void LoadedRowCheck::LoadedValues(int id, const QVariantMap& values)
{
    m_id = id;
    m_version.reset();
    QVariantMap upper;
    // Keys go to upper case because requireLoadedValues looks columns up that way.
    for (auto it = values.begin(); it != values.end(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    m_values = std::move(upper);
}

bool LoadedRowCheck::LoadedFrom(const fb::DataSet& ds, int id)
{
    if (!ds.active() || ds.isEmpty()) {
        LoadedNone(id);
        return true;
    }
    const int column = ds.fieldIndex(VersionField);
    if (column < 0) return false;
    Loaded(id, ds.field(column).asInteger());
    return true;
}

void LoadedRowCheck::Update(fb::Query& q, const QString& setSql, const std::function<void()>& bindValues,
                            const QStringList& written) const
{
    // Table and column names cannot be bound as parameters; they become part of the SQL text, so
    // they are checked first.
    RequirePlainNames({m_table, m_idColumn});
    if (m_values) {
        requireLoadedValues(q, written);
        // arg works on the appended literal alone, so a percent sign in setSql stays as it is. The
        // row id is bound by name because the number of parameters setSql has of its own is not
        // known here.
        q.setSql(setSql + u"\nWHERE %1 = :row_id"_s.arg(m_idColumn));
        bindValues();
        q.setParam(u"row_id"_s, m_id);
        q.execute();
        if (q.rowsAffected() > 0) return;
    } else if (m_version) {
        // The version in the WHERE: the check and the write are one statement.
        q.setSql(setSql + u"\nWHERE %1 = :row_id and RDB$RECORD_VERSION = :row_version"_s.arg(m_idColumn));
        bindValues();
        q.setParam(u"row_id"_s, m_id);
        q.setParam(u"row_version"_s, *m_version);
        q.execute();
        if (q.rowsAffected() > 0) return;
    }
    // Reached when the update met no row or nothing was loaded. Example: version 500 was loaded
    // and the row now has 512, so the WHERE matches nothing; rowExists finds the id, and the
    // reason is a change, not a deletion.
    throw fb::DbError(fb::ErrorKind::Other, rowExists(q) ? kRowChangedMeanwhile : kRowGone);
}

void LoadedRowCheck::RequireStillAbsent(fb::Query& q) const
{
    RequirePlainNames({m_table, m_idColumn});
    if (rowExists(q)) throw fb::DbError(fb::ErrorKind::Other, kRowChangedMeanwhile);
}

void LoadedRowCheck::Saved(fb::Query& q, int id)
{
    RequirePlainNames({m_table, m_idColumn});
    q.setSql(u"select RDB$RECORD_VERSION from %1 where %2 = :id"_s.arg(m_table, m_idColumn));
    q.setParam(0, id);
    q.execute();
    if (q.eof())
        LoadedNone(id);
    else
        Loaded(id, q.value(0).toLongLong());
    q.close();
}

void LoadedRowCheck::requireLoadedValues(fb::Query& q, const QStringList& written) const
{
    QStringList columns;
    // A written column that was not among the loaded values has nothing to be compared with and is
    // left out. When none remains, only the row's existence is checked.
    for (const QString& c : written)
        if (m_values->contains(c.toUpper())) columns << c.toUpper();
    if (columns.isEmpty()) {
        if (!rowExists(q)) throw fb::DbError(fb::ErrorKind::Other, kRowGone);
        return;
    }
    RequirePlainNames(columns);
    // Locked: no other workstation writes these columns between the check
    // and the update.
    q.setSql(u"select %1 from %2 where %3 = :id with lock"_s.arg(columns.join(u','), m_table, m_idColumn));
    q.setParam(0, m_id);
    q.execute();
    if (q.eof()) {
        q.close();
        throw fb::DbError(fb::ErrorKind::Other, kRowGone);
    }
    bool same = true;
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant now = q.value(i);
        const QVariant loaded = m_values->value(columns[i]);
        // Two NULLs are equal whatever types their variants carry. A NULL against a value, even an
        // empty text, counts as a change.
        if (now.isNull() && loaded.isNull()) continue;
        if (now.isNull() != loaded.isNull() || now != loaded) same = false;
    }
    q.close();
    if (!same) throw fb::DbError(fb::ErrorKind::Other, kRowChangedMeanwhile);
}

bool LoadedRowCheck::rowExists(fb::Query& q) const
{
    q.setSql(u"select 1 from %1 where %2 = :id"_s.arg(m_table, m_idColumn));
    q.setParam(0, m_id);
    q.execute();
    const bool exists = !q.eof();
    q.close();
    return exists;
}
