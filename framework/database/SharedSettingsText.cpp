/*
 * Loads and edits the ini text that all workstations share. Reading and changing both pass the
 * text through FirstMalformedLine, and a bad line stops either before the text is used or written
 * back. ChangeDatabaseSettings hands its work to ChangeDatabaseSettingsIf, which keeps the locked
 * read, the edit and the write in one transaction.
 */
#include "database/SharedSettingsText.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "database/uKVXL_FIB_rule.h"

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

const QString kTable = u"KP_SYSTEM"_s;
const QString kField = u"INI"_s;
constexpr int kRow = 1;

bool hasControlCharacters(const QString& line)
{
    // A tab is allowed. The carriage return of a Windows line end is removed by the caller before
    // this test.
    for (const QChar c : line)
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F) return true;
    return false;
}

// The stored bytes of a value read from the column: an older database keeps
// the text in a text blob, which the connection hands over as text.
QByteArray storedBytes(const QVariant& value)
{
    // UTF-8 here matches the useUTF8 flag set on the ini that loads these bytes.
    if (value.typeId() == QMetaType::QString) return value.toString().toUtf8();
    return value.toByteArray();
}

} // namespace

int FirstMalformedLine(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        if (i == 0 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
        const QString t = line.trimmed();
        // The position of '=' must be above 0, so "=5" fails for want of a key, and "[]" fails for
        // want of a name. "a=1" as the first line gives 1, while the same line after "[S]" is
        // sound.
        const bool sound =
            !hasControlCharacters(line) &&
            (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#') ||
             (t.size() > 2 && t.startsWith(u'[') && t.endsWith(u']')) || (inSection && t.indexOf(u'=') > 0));
        if (!sound) return int(i) + 1;
        if (t.startsWith(u'[')) inSection = true;
    }
    return 0;
}

DatabaseSettings ReadDatabaseSettings(fb::Database* db)
{
    DatabaseSettings settings;
    settings.ini.useUTF8 = true;
    if (!db) return settings;
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    settings.ini.LoadFromBlob(q, kRow, kTable, kField);
    tr.rollback();
    settings.badLine = FirstMalformedLine(settings.ini.text());
    // The text is emptied so that a caller does not work with settings read from a damaged source;
    // badLine tells this case from a missing row.
    if (settings.badLine > 0) settings.ini.setText(QString());
    return settings;
}

QString MalformedSettingsText(int badLine, const QString& what)
{
    // The caller's text goes in last, so a percent sign in it is not taken for a place to fill.
    return u"<b>Ustawienia wspólne bazy danych są uszkodzone</b><br><br>Tekst ustawień (tabela KP_SYSTEM, "
           u"wiersz 1) nie jest plikiem ustawień: błędna linia nr %1.<br>%2<br>Zapisany tekst pozostaje "
           u"bez zmian."_s.arg(badLine)
               .arg(what);
}

SettingsChange ChangeDatabaseSettings(fb::Database& db, const std::function<void(IniFile& ini)>& change)
{
    return ChangeDatabaseSettingsIf(db, [&](IniFile& ini) {
        change(ini);
        return true;
    });
}

SettingsChange ChangeDatabaseSettingsIf(fb::Database& db, const std::function<bool(IniFile& ini)>& change)
{
    SettingsChange result;
    fb::Transaction tr(&db);
    fb::Query q(&db, &tr);
    const Result run = Run(tr, Access::Write, OnError::RollBack, [&] {
        // The lock keeps another workstation from writing between our read and write.
        q.setSql(u"select %1 from %2 where id = :id with lock"_s.arg(kField, kTable));
        q.setParam(0, kRow);
        q.execute();
        const bool exists = !q.eof();
        TKVX_DBIniFile ini;
        ini.useUTF8 = true;
        if (exists) ini.LoadFromStream(storedBytes(q.value(0)));
        q.close();
        result.badLine = FirstMalformedLine(ini.text());
        // Leaving here or after a refusal by change keeps written false without an error.
        if (result.badLine > 0) return;
        if (!change(ini)) return;
        // Both statements name the text first and the id second, so the two positional bindings
        // below fit either. The cast keeps the bytes from being converted between character sets.
        q.setSql(exists ? u"update %2 set %1 = cast(:ini as blob sub_type binary) where id = :id"_s.arg(
                              kField, kTable)
                        : u"insert into %2 (%1, id) values (cast(:ini as blob sub_type binary), :id)"_s.arg(
                              kField, kTable));
        q.setParam(0, ini.SaveToStream());
        q.setParam(1, kRow);
        q.execute();
        result.written = true;
    });
    if (!run.ok()) {
        // The flag was set inside the work, so a failure while the transaction ends must take it
        // back.
        result.written = false;
        result.error = run.error;
    }
    return result;
}
