#pragma once

#include "util/IniFile.h"

#include <QString>
#include <functional>
#include <memory>

class TKVX_Config;

// Help topic callback of help mode 3.
using TOnHelpExecute = std::function<void(int i)>;

struct TappVersionS {
    QString AppName;       // the program's name, also the application title
    QString splash_info;   // maker line of the splash and about windows
    QString spalsh_info_c; // notice line of the splash and about windows
    int nrVersion = 0;
    int nrSubVersion = 0;
    int nrCompile = 0;
    QString nr_db_table; // table and column holding the database structure number
    QString nr_db_field;
    int nr_db_read = 0; // the structure number read after connecting
    QString HtmlPColor;
    QString strona_produktu;
    QString strona_doc;
    QString strona_produktu_name;
    QString strona_doc_name;
};

// The program's name, version and the identification texts built from them.
class TappVersion {
public:
    explicit TappVersion(TKVX_Config& owner);

    void SetVer(const QString& appName, int nrV, int nrSV, int nrC);
    void SetAppEnv(const QString& user_path, bool as_net);

    TappVersionS S;
    QString ProgramId;      // " v.s.c", shown after "ID:"
    QString ProgramIDShort; // "v.s.c"
    QString ProgramIDhtml;
    QString ProgramIDhtml_full;
    QString ProgramVer; // the version's display name

private:
    TKVX_Config& m_owner;
};

// What the application sets before start-up.
struct TKVX_ConfigSet {
    QString path_user_folder; // relative to a special folder, ending with '/'
    bool path_user_ini_controll = false;
    // The emergency password until an administrator stores another (README):
    // a password, or its hash as the users service makes it ("A2:...").
    QString a_pass = QStringLiteral("Awaria247");
    bool use_console = false;
    QString serwer_ini_name;
    QString set_serwer_path;
    quint8 help_mode = 0; // 0 none, 1 PDF file, 2 numbered HTML pages, 3 callback
    QString help_pdf;
    TOnHelpExecute help_run_execute;
    QString FastHelpFileKP;
    bool use_foto_repo = false;
};

// What the start pass works out.
struct TKVX_ConfigAfter {
    bool network = false;
    QString path_user_folder; // always ending with '/'
    QString path_exe;
    QString path_bin;
    QString path_temp_directory;
    QString FileNameNoExt;
    bool console_active = false;
    std::unique_ptr<IniFile> AppIniFile;
    std::unique_ptr<IniFile> AppLIniFile;
    QString SerwerIniFileName;
    QString path_SerwerDataBase;
    QString SetIniFile;
    QString SetIniFileEx;
    QString SetLIniFile;
    QString SetLIniFileEx;
    std::unique_ptr<IniFile> SerwerIni;
    QString local_database_path;
    bool dbg_lock_splash = false;
    bool dbg_1stdatabase_test = false;
    std::unique_ptr<IniFile> dbg_inifile;
};

class TKVX_Config {
public:
    TKVX_Config();

    TappVersion V;
    TKVX_ConfigSet S;
    TKVX_ConfigAfter A;
};
