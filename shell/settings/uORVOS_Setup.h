#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>

class IniFile;
class TKVX_USR;

// The right flags of the logged-in user, recomputed after every login and
// logout. Module windows test these, never the numbered rights.
struct TORVO_SUR {
    quint8 profil = 0; // stored profile number + 1; 0 before the first computation
    bool zalogowany = false;
    bool isAdmin = false;
    bool isAdminS = false; // administrator or chief
    bool add_za_zae = false;
    bool add_ev = false;
    bool planp_edit = false;
    bool file_execute = false;
    bool enable_raporty = false;
    bool parts_i = false;
    bool forum = false;
    bool historia_edit = false;
    bool historia_del = false;
    bool harmonogram_edit = false;
    bool harmonogram_del = false;
    bool harmonogram_seria = false;
    bool fpotwierdzenie = false;
    bool ppotwierdzenie = false;
    bool po_change = false;
    bool asset_edit = false;
    bool asset_delete = false;
    bool count_set = false;
    bool opomiarowanie_edit = false;
    bool tools = false;
    bool tools_har = false;
    bool safety = false;
    bool parts_edit = false;
    bool parts_delete = false;
    bool parts_rc_add = false;
    bool parts_rc_delete = false;
    bool zakupy = false;
    bool projekty = false;
    bool view_price = false;
    bool mail = false;
    bool mail_odbiorca = false;
    bool mail_nadawca = false;
    bool gen_doc_gen = false;
    bool tpm_karty = false;
    bool tpm_karty_audyt = false;
    bool tpm_kasowanie = false;
    bool tpm_kaizen = false;
    bool tpm_kaizen_edit = false;
};

// The application's settings for the whole run and the right flags of the
// user who is logged in. Settings come from the database-wide settings text
// (row 1 of KP_SYSTEM), the installation settings file and, for the resource
// folder of a network installation, "serwer.ini".
class TORVO_SetupClass : public QObject {
    Q_OBJECT
public:
    // Follows the logins and logouts of KVX->USR from now on.
    explicit TORVO_SetupClass(QObject* parent = nullptr);

    // Reads every setting; a missing one takes its default.
    void GetData();
    // The same with the database-wide settings from the text given.
    void ReadSettings(const IniFile& databaseSettings);
    // Recomputes U from KVX->USR's current user.
    void SetUprawnienia();

    // The second price of a first price.
    double przelicz(double value) const;
    // The rule of the second price; with dialog also shown in an information
    // box; with link (and not dialog) the factor is a link "CPED" that the
    // window answers through PriceLinkClicked.
    QString przelicz_info(bool dialog, bool link) const;
    // Lets the user change the factor and stores it in the database-wide settings.
    void zmien_przelicznik();
    // For a label showing przelicz_info with its link.
    void PriceLinkClicked(const QString& target);

    TORVO_SUR U;

    QString nazwa_firmy;
    QString snazwa_firmy1;
    QString snazwa_firmy2;
    QString snazwa_firmy3;
    QString snazwa_firmy4;
    QString stopka1;
    bool ci_off = false;
    QString cena1_unit;
    QString cena2_unit;
    QString cena2_nazwa;
    quint8 cena2_mode = 0; // 0 hidden, 1 computed, 2 editable, 3 editable with 0 computed
    int cg1 = 0;
    int cg2 = 0;
    int cg3 = 0;
    int cg4 = 0;
    int cg5 = 0;
    double cena_przelicznik = 0;
    quint8 cena_przelicznik_op = 0; // 0 divides by the factor, anything else multiplies
    bool zasoby = false;
    QString zasoby_path;
    QString d_potwierdzenieP;
    QString zakupy_nrp;
    QString zakupy_pl1;
    QString zakupy_pl2;
    QString zakupy_pl3;
    QString zakupy_pl4;
    QString zakupy_u1;
    QString zakupy_u2;
    QString zakupy_u3;
    QString zakupy_mp;
    QString zakupy_waluta;
    bool zakupy_ask = false;
    bool regal = false;
    QString regal_file;
    double parts_barcode_dev = 0;
    double koszt_gp = 0;
    std::array<QString, 7> forum_t; // topic kinds 1 to 6; 0 unused
    bool forum_off = false;
    bool tpm_terminal_use = false;
    bool tpm_f123 = false;
    bool tm_use = false;
    quint8 tm_f1_mode = 0;
    quint8 tm_f2_mode = 0;
    quint8 tm_f3_mode = 0;
    int tm_f1_id = 0;
    int tm_f2_id = 0;
    int tm_f3_id = 0;
    QString tm_f1_name;
    QString tm_f2_name;
    QString tm_f3_name;
    bool tm_no_zae = false;
    bool tm_no_print = false;
    int tm_day = 0;
    bool tm_no_potwierdzenie = false;
    bool tm_no_potwierdzenieP = false;
};

extern std::unique_ptr<TORVO_SetupClass> orvo_set;

// Creates orvo_set once at start-up, after the framework's objects.
void CreateSetup();
