#pragma once

#include "util/DateTimeValue.h"

#include <QString>
#include <array>

namespace fb {
class DataSet;
}

// One object (machine) as the object card shows it: the row's values and the
// texts made from them once, when the row is read.
struct Tasset_data_record {
    int id = 0;
    QString idstr;
    int status = 0;
    QString statusStr;
    QString typ;
    QString nazwa;
    QString oznaczenie; // the main symbol (column symbol)
    QString symbol;     // the second symbol (column symbol2)
    QString opis;
    QString nr_ewid;
    QString nr_fabr;
    QString nr_udt;
    int w_id = 0; // not read from the row
    QString wydzial;
    QString wydzial_html; // mini-HTML
    QString lokalizacja;
    QString linia;
    quint8 abc = 0;
    QString abc_str;
    QString abc_html; // mini-HTML
    int rok = 0;
    QString rokStr;
    QString stan_tech;
    QString producent;
    QString dostawca;
    int producent_id = 0; // 0: typed by hand, no firm of the register
    int dostawca_id = 0;
    QString www;
    double moc = 0;
    QString mocStr;
    QString zasilanie;
    double masa = 0;
    QString masaStr;
    QString wymiary;
    bool gwarancja = false;
    TDateTime gw_data; // null: no warranty end
    QString gw_uwagi;
    double k_kwota = 0;
    QString k_kwotaStr;
    QString k_dokument;
    TDateTime k_data;
    int k_status = 0;
    QString k_statusStr;
    QString k_uwagi;
    bool pojazd = false;
    QString p_vin;
    QString p_motor;
    double p_load = 0;
    QString p_loadStr;
    QString p_noc;
    QString p_nac;
    double p_pojemnosc = 0;
    QString p_pojStr;
    QString p_paliwo;
    std::array<QString, 9> cecha{};  // features 1 to 8
    std::array<QString, 9> cechan{}; // their names, from the object's type
    double licznik = 0;
    QString licznik_str;
    int licznik_mode = 0;
    QString licznik_mode_str;
    std::array<bool, 9> zg{}; // hazards 1 to 8
    QString clipbrd;
    QString clipbrd_simple;
    bool iot = false;
    QString iotip;
    QString iothn;
    QString iotst;
    QString iotmc;
    QString iotsn;
    QString iotsc;
    int id_th = 0; // temporary location, 0 when none
    QString id_th_string;
};

// The texts of the object card made from the current row of an object query:
// the title block, the basic-data and technical-data blocks (mini-HTML), the
// one-line head, the IoT box and the clipboard texts. Values from the row are
// escaped where they enter a mini-HTML block, so they show as typed.
class Tasset_data_rec {
public:
    Tasset_data_record dt;

    // Reads the current row of DS. The features, the counter and the
    // clipboard texts only with with_cw (the query then holds their columns);
    // without it they stay empty, not left over from an earlier row.
    void fromDS(const fb::DataSet& DS, bool with_cw);

    QString head() const;
    // Plain text: "[symbol]   name".
    QString mini_head() const;
    // The basic data; cena adds the accounting rows.
    QString d1(bool cena) const;
    QString d2() const;
    // Name, designation, inventory and factory numbers, comma-separated: what
    // the object windows copy to the clipboard.
    QString clipboard_text() const;
    // The IoT rows in an information box.
    void iotinfo() const;
    QString iotinfoText() const;
};
