/*
 * Moves the add-on's configuration text between its database row and memory. A load fills
 * masterini, its line copy mastermap and the version held by m_loaded, and LoadAllData then maps
 * the text into the tables; a save goes the other way and stamps the text before writing it back.
 * cfgLoaded is the gate between the two: until one load has succeeded, a save is refused. Reads
 * and writes share the provider's tool query, while the reason for a failure is kept apart for
 * loads and saves.
 */
#include "uMES_DB_CFG.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "MesDbRead.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "uMES_BASE.h"
#include "uMES_DB.h"
#include "uMES_DB_TUTable.h"

#include <QFile>
#include <QSysInfo>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

std::unique_ptr<TKMES_CFG_Set> MES_CFG_Set;

namespace {

const QString kVersion = u"PRO2.7.4"_s;

fb::Query* mesQuery()
{
    // Asked for anew at each operation, because ConnectAllDatabase replaces the query and a stored
    // pointer would dangle after a reconnect.
    return MES_DB_Provider ? MES_DB_Provider->ToolQuery() : nullptr;
}

QStringList linesOf(const IniFile& ini)
{
    // A closing newline yields one empty piece too many: "a\nb\n" splits into "a", "b" and "".
    // Only that last piece is dropped, so a blank line before it stays.
    QStringList lines = ini.text().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// A write with nowhere to go fails as a lost connection would.
fb::DbError notConnected()
{
    return fb::DbError(fb::ErrorKind::Connect, u"brak połączenia z bazą MES"_s);
}

fb::DbError rowMissing()
{
    return fb::DbError(fb::ErrorKind::Other, u"w tabeli CFG_CFG bazy MES brak wiersza 1 z konfiguracją"_s);
}

// The defaults of a text never read would replace the stored configuration.
fb::DbError notLoaded()
{
    return fb::DbError(fb::ErrorKind::Other, u"konfiguracja nie została odczytana z bazy MES; odczytaj ją "
                                             u"ponownie przed zapisem"_s);
}

} // namespace

QString MesSaveStamp(const QDateTime& at)
{
    // The comparison counts milliseconds too: at 00:00:00.500 the time is still written, as
    // 00:00:00.
    return at.time() == QTime(0, 0) ? at.toString(u"yyyy-MM-dd"_s) : at.toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

bool TKMES_CFG_Set::LoadConfig()
{
    // Before the first good load the mapping runs even after a failure, on the emptied masterini,
    // so the tables get the keys' defaults.
    const bool read = LoadMasteriniFromDB();
    // A failed reload keeps the tables of the last good load.
    if (read || !cfgLoaded) LoadAllData();
    return read;
}

bool TKMES_CFG_Set::LoadMasteriniFromDB()
{
    m_loadFailure.reset();
    fb::Query* q = mesQuery();
    // The version column comes from the same select as the text, so the guard belongs to exactly
    // the text that was read. The casts to binary keep the server from converting the characters;
    // LoadFromStream decodes the bytes.
    const auto rows = q ? MesReadRows(*q,
                                      u"select cast(ini as blob sub_type binary) as ini, script_use, "
                                      u"cast(script as blob sub_type binary) as script, "_s +
                                          LoadedRowCheck::VersionColumn() + u" from CFG_CFG where id = 1"_s,
                                      {}, 1, &m_loadFailure)
                        : std::nullopt;
    // Without a query rows holds no value, so the next check cannot overwrite this reason.
    if (!q) m_loadFailure = notConnected();
    if (rows && rows->isEmpty()) m_loadFailure = rowMissing();
    if (m_loadFailure) {
        qCWarning(lcMes).noquote() << "Nie odczytano konfiguracji MES:" << m_loadFailure->message();
        // Nothing read is nothing to save over: the stored text stays as it is.
        if (!cfgLoaded) {
            masterini.setText(QString());
            mastermap.clear();
            m_loaded.LoadedNone(1);
        }
        return false;
    }
    const MesRecord& r = rows->first();
    const QByteArray ini = r.bytes(u"ini"_s);
    inisize = int(ini.size());
    masterini.LoadFromStream(ini);
    refreshMap();
    m_loaded.Loaded(1, qint64(r.f(LoadedRowCheck::VersionField)));
    cfgLoaded = true;
    lastDataStr = masterini.readString(u"idata"_s, u"stime"_s, u"---"_s);
    setQuickInfo();
    TMasterCFG& cfg = mesBase->masterCFG;
    cfg.script_use = r.i(u"script_use"_s) == 1;
    // Without script use cfg.script keeps what it held. The ini object serves only to decode the
    // UTF-8 bytes; the lines are then joined with CR LF.
    if (cfg.script_use) {
        TKVX_DBIniFile script;
        script.useUTF8 = true;
        script.LoadFromStream(r.bytes(u"script"_s));
        cfg.script = linesOf(script).join(u"\r\n"_s);
    }
    return true;
}

void TKMES_CFG_Set::refreshMap()
{
    mastermap = linesOf(masterini);
}

void TKMES_CFG_Set::setQuickInfo()
{
    QuickInfo = u"size: "_s + QString::number(inisize) + u"    lastSave: "_s + lastDataStr;
}

bool TKMES_CFG_Set::SaveMasterIniToDb()
{
    m_saveFailure.reset();
    fb::Query* q = mesQuery();
    if (!q) {
        m_saveFailure = notConnected();
        return false;
    }
    if (!cfgLoaded) {
        m_saveFailure = notLoaded();
        return false;
    }
    // The stamp and the version go into the text before SaveToStream, so the stored bytes carry
    // them. mastermap and QuickInfo are renewed to match.
    lastDataStr = MesSaveStamp(QDateTime::currentDateTime());
    masterini.writeString(u"idata"_s, u"stime"_s, lastDataStr);
    masterini.writeString(u"idata"_s, u"ver"_s, kVersion);
    refreshMap();
    setQuickInfo();
    const QByteArray bytes = masterini.SaveToStream();
    // Update and Saved run in one transaction: an error in either rolls back the write and ends up
    // in m_saveFailure.
    m_saveFailure =
        Run(*q->transaction(), Access::Write, OnError::RollBack, [&] {
            m_loaded.Update(*q, u"update CFG_CFG set ini = :blo"_s, [&] { q->setParam(u"blo"_s, bytes); });
            m_loaded.Saved(*q, 1);
        }).error;
    if (m_saveFailure)
        qCWarning(lcMes).noquote() << "Nie zapisano konfiguracji MES:" << m_saveFailure->message();
    return !m_saveFailure;
}

bool TKMES_CFG_Set::K_SaveConfig()
{
    // Every false return of SaveMasterIniToDb leaves m_saveFailure set, which the dereference
    // below relies on; a new exit there must do the same.
    if (!SaveMasterIniToDb()) {
        ShowMessage(MessageKind::Stop, SaveFailureText(*m_saveFailure));
        return false;
    }
    LoadAllData();
    return true;
}

bool TKMES_CFG_Set::SaveCfgLog(int mode, int idu)
{
    // The reason is shared with the configuration save, so logging after a refused save replaces
    // the reason for that refusal.
    m_saveFailure.reset();
    QString text;
    // The mode column gets 0 for the session log and 1 for everything else. An unlisted mode, say
    // 3, is stored as 1 with no text.
    int logged = 1;
    if (mode == 0) {
        text = log_sesji;
        logged = 0;
    } else if (mode == 1) {
        text = u"Station load"_s;
    } else if (mode == 2) {
        text = u"Station REload"_s;
    }
    if (idu == 0) idu = TMES_DB_TUTable::MesSystemUser;
    refreshMap();
    fb::Query* q = mesQuery();
    if (!q) {
        m_saveFailure = notConnected();
        return false;
    }
    m_saveFailure =
        RunStatement(*q, Access::Write, OnError::RollBack,
                     u"Insert into cfg_log (ctime,idu,ix,mode,ch,cname) Values "
                     u"( :ctime,:idu,:ix,:mode,:ch,:cname)"_s,
                     {QDateTime::currentDateTime(), idu, 0, logged, text, QSysInfo::machineHostName()})
            .error;
    return !m_saveFailure;
}

bool TKMES_CFG_Set::SaveToFile(const QString& fn) const
{
    QFile f(fn);
    // flush counts towards the result, because a buffered write can be accepted and still fail on
    // its way to the disk.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(masterini.SaveToStream()) >= 0 &&
           f.flush();
}

void TKMES_CFG_Set::cloneSection(const QString& Section, const QString& NewSection)
{
    for (const QString& line : masterini.sectionLines(Section)) {
        // Only the first "=" splits, so "a=b=c" becomes key "a" with value "b=c", and a line
        // without one becomes a key with an empty value. NewSection is not cleared first.
        const qsizetype eq = line.indexOf(u'=');
        masterini.writeString(NewSection, eq < 0 ? line : line.left(eq),
                              eq < 0 ? QString() : line.mid(eq + 1));
    }
    refreshMap();
}

void TKMES_CFG_Set::push_map()
{
    // The copy stands apart: a later refreshMap replaces mastermap and leaves this one alone.
    bak_mastermap = mastermap;
}
