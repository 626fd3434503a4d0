#include "startup/uORVOS_KVX.h"

#include "core/uKVX_CORE.h"
#include "phrases/uKVX_Lang.h"

std::unique_ptr<tORVOS_KVX> orvo_kvx;

namespace {

const char* const kUserFolder = "velmorsoft/orvo_kelmar_plexa/";
constexpr int kTranslationVersion = 3;

// The installation's own default emergency password; without one, or with a
// blank one, the framework's default stays.
QString emergencyPassword(const TKVX_Config& cfg)
{
    if (!cfg.A.AppIniFile) return cfg.S.a_pass;
    const QString stored = cfg.A.AppIniFile->readString(kEmergencyPasswordSection, kEmergencyPasswordKey);
    return stored.trimmed().isEmpty() ? cfg.S.a_pass : stored;
}

} // namespace

bool tORVOS_KVX::init()
{
    TKVX_Config& cfg = *KVX->CFG;
    cfg.S.path_user_folder = QString::fromLatin1(kUserFolder);

    KVX->DB->Use_DataBase_Foto = true;
    KVX->DB->use_utf8 = true;
    KVX->DB->SetNewFotoBase();

    cfg.V.S.nr_db_table = QStringLiteral("KP_SYS");
    cfg.V.S.nr_db_field = QStringLiteral("key1");
    cfg.V.SetVer(QStringLiteral("ORVO Kelmar PLEXA"), 10, 1, 0);

    cfg.V.S.strona_doc = QStringLiteral(ORVO_HELP_URL);
    cfg.V.S.strona_doc_name = QStringLiteral("Centrum pomocy");
    cfg.V.S.strona_produktu_name = QStringLiteral("Strona produktu");
    cfg.V.S.strona_produktu = QStringLiteral(ORVO_PRODUCT_URL);

    // A network installation is one whose "serwer.ini" names the server's
    // database folder; otherwise the databases lie in the user folder.
    cfg.V.SetAppEnv(QString::fromLatin1(kUserFolder), !cfg.A.path_SerwerDataBase.isEmpty());
    cfg.S.a_pass = emergencyPassword(cfg);
    cfg.S.use_foto_repo = true;

    initPhrases();
    nlang->nr_ver = kTranslationVersion;
    nlang->not_use_text_file = true;
    KVX->LANG->AfterLoad();

    initCD();
    return KVX->Start(true);
}

void CreateConfigurator()
{
    if (!orvo_kvx) orvo_kvx = std::make_unique<tORVOS_KVX>();
}
