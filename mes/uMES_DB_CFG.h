#pragma once

// The MES add-on's whole configuration: one ini text in row 1 of CFG_CFG on
// the MES connection, mapped into the link's tables. A save writes the text
// back only over the version this workstation loaded.

#include "FbError.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVX_CORE_DB.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class TKMES_CFG_Set {
public:
    TKMES_CFG_Set() { masterini.useUTF8 = true; }

    // Reads the text and maps it; false when the text could not be read (the
    // reason in LoadFailure). A reload that fails maps nothing: the tables
    // keep what the last good load mapped.
    bool LoadConfig();
    // False when row 1 could not be read (the reason in LoadFailure). The
    // text of the last good load stays, with its guard against saving over
    // another workstation's save; before any, masterini stays empty and
    // cfgLoaded false, so that nothing is saved over the stored configuration.
    bool LoadMasteriniFromDB();
    // Maps masterini into the link's tables; what it had to skip is in
    // LoadWarnings.
    void LoadAllData();

    // Stamps the text and stores it; false when it was not stored (the reason
    // in SaveFailure), refused too when the text was not loaded or another
    // workstation saved it since.
    bool SaveMasterIniToDb();
    // SaveMasterIniToDb and LoadAllData; a refused save is told to the user
    // and maps nothing.
    bool K_SaveConfig();
    // One cfg_log row: mode 0 the session log, 1 "Station load", 2 "Station
    // REload"; idu 0 stands for the MES system. False when not stored (the
    // reason in SaveFailure).
    bool SaveCfgLog(int mode, int idu);
    // The configuration text as UTF-8 with its byte-order mark.
    bool SaveToFile(const QString& fn) const;
    // Copies the lines of Section into NewSection, in memory only.
    void cloneSection(const QString& Section, const QString& NewSection);
    void push_map();

    const std::optional<fb::DbError>& LoadFailure() const { return m_loadFailure; }
    const std::optional<fb::DbError>& SaveFailure() const { return m_saveFailure; }

    TKVX_DBIniFile masterini;
    QStringList mastermap;
    QString log_sesji;
    bool cfgLoaded = false;
    QString QuickInfo;
    QString lastDataStr;
    int inisize = 0;
    QStringList bak_mastermap;
    QStringList LoadWarnings;

private:
    void refreshMap();
    void setQuickInfo();

    LoadedRowCheck m_loaded{QStringLiteral("CFG_CFG")};
    std::optional<fb::DbError> m_loadFailure;
    std::optional<fb::DbError> m_saveFailure;
};

// The save stamp of [idata] stime: "yyyy-MM-dd hh:mm:ss", the date alone at
// exactly midnight.
QString MesSaveStamp(const QDateTime& at);

extern std::unique_ptr<TKMES_CFG_Set> MES_CFG_Set;
