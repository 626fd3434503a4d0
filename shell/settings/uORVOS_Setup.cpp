/*
 * Loads the program-wide settings into the fields of one shared object and ties that object to
 * logins. CreateSetup builds the object, and its constructor subscribes to login changes so that
 * SetUprawnienia recomputes the right flags. GetData fetches the database-wide settings, warns
 * about a malformed line and hands the parsed result to ReadSettings, which fills the fields from
 * three sources, each key with a default. KVX with its DB and CFG parts has to exist before
 * GetData is called, since the reading starts from them.
 */
#include "settings/uORVOS_Setup.h"

#include "core/uKVX_CORE.h"
#include "database/SharedSettingsText.h"
#include "dialogs/MessagePresenter.h"

using namespace Qt::Literals::StringLiterals;

// Null until CreateSetup has run; from then on it owns the settings object.
std::unique_ptr<TORVO_SetupClass> orvo_set;

namespace {

// Reads the keys of one settings source; a missing source gives every default.
class Source {
public:
    // Keeps the pointer without owning it, so the IniFile must outlive the Source. Null is allowed
    // and means that the source is missing.
    explicit Source(const IniFile* ini) : m_ini(ini) {}

    QString str(const QString& section, const QString& key, const QString& def) const
    {
        return m_ini ? m_ini->readString(section, key, def) : def;
    }
    int integer(const QString& section, const QString& key, int def) const
    {
        return m_ini ? m_ini->readInteger(section, key, def) : def;
    }
    quint8 byte(const QString& section, const QString& key, int def) const
    {
        // Keeps the low eight bits of the stored number: 3 stays 3, 256 becomes 0 and -1 becomes
        // 255.
        return quint8(integer(section, key, def));
    }
    bool boolean(const QString& section, const QString& key, bool def) const
    {
        return m_ini ? m_ini->readBool(section, key, def) : def;
    }
    double number(const QString& section, const QString& key, double def) const
    {
        return m_ini ? m_ini->readFloat(section, key, def) : def;
    }

private:
    const IniFile* m_ini;
};

} // namespace

TORVO_SetupClass::TORVO_SetupClass(QObject* parent) : QObject(parent)
{
    // Without the framework or its user part no connection is made, and U keeps its initial flags
    // until SetUprawnienia is called directly.
    if (KVX && KVX->USR)
        connect(&KVX->USR->loginChanges, &TKVX_USR_Notifier::loginChanged, this,
                &TORVO_SetupClass::SetUprawnienia);
}

void TORVO_SetupClass::GetData()
{
    const DatabaseSettings stored = ReadDatabaseSettings(KVX->DB->BaseDataBase.get());
    if (stored.badLine > 0)
        ShowMessage(MessageKind::Warning,
                    MalformedSettingsText(stored.badLine, u"Program używa ustawień domyślnych."_s));
    // Runs after the warning too, so the fields are filled in either case.
    ReadSettings(stored.ini);
}

void TORVO_SetupClass::ReadSettings(const IniFile& databaseSettings)
{
    const TKVX_ConfigAfter& A = KVX->CFG->A;
    // This source is built from a reference and so has a file behind it; the two below may hold
    // null, and then their keys take the defaults.
    const Source db(&databaseSettings);
    const Source inst(A.AppIniFile.get());
    const Source server(A.SerwerIni.get());

    nazwa_firmy = db.str(u"names"_s, u"fn1"_s, QString());
    snazwa_firmy1 = db.str(u"names"_s, u"fsn1"_s, u"Nazwa firmy"_s);
    snazwa_firmy2 = db.str(u"names"_s, u"fsn2"_s, u"00-000 Miejscowość"_s);
    snazwa_firmy3 = db.str(u"names"_s, u"fsn3"_s, u"ul. Przykładowa 1"_s);
    snazwa_firmy4 = db.str(u"names"_s, u"fsn4"_s, u"tel. 00 000 00 00"_s);
    ci_off = inst.boolean(u"set"_s, u"dci"_s, false);
    zakupy_pl1 = db.str(u"ph"_s, u"fp1"_s, u"Nazwa firmy"_s);
    zakupy_pl2 = db.str(u"ph"_s, u"fp2"_s, u"00-000 Miejscowość"_s);
    zakupy_pl3 = db.str(u"ph"_s, u"fp3"_s, u"ulica jaka taka"_s);
    zakupy_pl4 = db.str(u"ph"_s, u"fp4"_s, u"NIP:500-00-00-000"_s);
    cena1_unit = db.str(u"cp"_s, u"c1p"_s, u"zł"_s);
    cena2_unit = db.str(u"cp"_s, u"c2p"_s, u"EU"_s);
    cena2_nazwa = db.str(u"cp"_s, u"c2n"_s, u"cena2"_s);
    cena2_mode = db.byte(u"cp"_s, u"c2m"_s, 0);
    cg1 = db.integer(u"cp"_s, u"cg1"_s, 20);
    cg2 = db.integer(u"cp"_s, u"cg2"_s, 100);
    cg3 = db.integer(u"cp"_s, u"cg3"_s, 500);
    cg4 = db.integer(u"cp"_s, u"cg4"_s, 1000);
    cg5 = db.integer(u"cp"_s, u"cg5"_s, 3000);
    // With the defaults, factor 4.0 and operation 0, which divides, a first price of 100 gives a
    // second price of 25.
    cena_przelicznik = db.number(u"cp"_s, u"prz"_s, 4.0);
    cena_przelicznik_op = db.byte(u"cp"_s, u"przo"_s, 0);
    zakupy_u1 = db.str(u"ph"_s, u"u1"_s, u"podane ceny są cenami netto"_s);
    zakupy_u2 = db.str(u"ph"_s, u"u2"_s, u"preferowana dostawa DHL"_s);
    zakupy_u3 = db.str(u"ph"_s, u"u3"_s, u"i jeszcze jakiś inny komentarz"_s);
    zakupy_nrp = db.str(u"ph"_s, u"nrp"_s, u"DT"_s);
    zakupy_mp = db.str(u"ph"_s, u"mp"_s, u"Przelew 14 dni"_s);
    zakupy_waluta = db.str(u"ph"_s, u"wt"_s, u"PLN"_s);
    zakupy_ask = db.boolean(u"ph"_s, u"ask"_s, false);
    regal = inst.boolean(u"set"_s, u"regal"_s, false);
    regal_file = inst.str(u"set"_s, u"regalf"_s, QString());
    koszt_gp = db.number(u"pmrm"_s, u"koszth"_s, 100.0);
    d_potwierdzenieP = db.str(u"pmrm"_s, u"pp_name"_s, QString());
    stopka1 = db.str(u"names"_s, u"stopka1"_s, u"Wydruk z systemu utrzymania ruchu"_s);
    // The one key whose source depends on the kind of installation. If the chosen file is missing,
    // the path is empty.
    zasoby_path = (A.network ? server : inst).str(u"zasoby"_s, u"folder"_s, QString());
    // Derived from the path instead of read from a key, so the flag and the path agree after each
    // load.
    zasoby = !zasoby_path.isEmpty();
    const QString topics[] = {u"Praca"_s,         u"Zaopatrzenie"_s, u"Pracownicze"_s,
                              u"Organizacyjne"_s, u"Pomysły"_s,      u"Inne"_s};
    // The keys count from 1 and the array from 0: n = 3 reads "t3" and falls back to topics[2],
    // "Pracownicze". forum_t[0] is left untouched.
    for (int n = 1; n <= 6; ++n)
        forum_t[n] = db.str(u"forum"_s, u"t%1"_s.arg(n), topics[n - 1]);
    tm_use = inst.boolean(u"tm"_s, u"use"_s, false);
    tm_f1_mode = inst.byte(u"tm"_s, u"f1_mode"_s, 0);
    tm_f1_id = inst.integer(u"tm"_s, u"f1_id"_s, 0);
    tm_f1_name = inst.str(u"tm"_s, u"f1_name"_s, QString());
    tm_f2_mode = inst.byte(u"tm"_s, u"f2_mode"_s, 0);
    tm_f2_id = inst.integer(u"tm"_s, u"f2_id"_s, 0);
    tm_f2_name = inst.str(u"tm"_s, u"f2_name"_s, QString());
    tm_f3_mode = inst.byte(u"tm"_s, u"f3_mode"_s, 0);
    tm_f3_id = inst.integer(u"tm"_s, u"f3_id"_s, 0);
    tm_f3_name = inst.str(u"tm"_s, u"f3_name"_s, QString());
    forum_off = inst.boolean(u"forum"_s, u"off"_s, false);
    tm_no_zae = inst.boolean(u"tm"_s, u"no_zae"_s, false);
    tm_no_print = inst.boolean(u"tm"_s, u"no_print"_s, false);
    tm_no_potwierdzenie = inst.boolean(u"tm"_s, u"no_ack"_s, false);
    tm_no_potwierdzenieP = inst.boolean(u"tm"_s, u"no_ackp"_s, false);
    tm_day = inst.integer(u"tm"_s, u"day"_s, 4);
    tpm_terminal_use = inst.boolean(u"tpm"_s, u"use"_s, false);
    tpm_f123 = inst.boolean(u"tpm"_s, u"f123"_s, true);
    parts_barcode_dev = inst.number(u"pbc"_s, u"bcd"_s, 0.0);
}

void CreateSetup()
{
    // A second call keeps the existing object with its settings and its connection. No settings
    // are read here; GetData has to be called for that.
    if (!orvo_set) orvo_set = std::make_unique<TORVO_SetupClass>();
}
