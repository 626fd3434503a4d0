#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <array>

// One task row of a control card.
struct TTPM_Card_rec_rec {
    bool use = false; // reserved
    QString kto;      // who performs: the name of a dictionary 41 entry
    int kto_id = 0;
    quint8 rodzaj = 0; // task kind 0..8
    quint8 kiedy = 0;  // timing kind 0..6
    bool bhp = false;  // needs safety attention
    QString nazwa;     // the task
    QString opis;
    bool check_ok = false; // not stored
    bool check_p = false;  // not stored
};

// Card-level settings of a control card.
struct TTPM_card_set {
    bool foto_use = false;
    int foto_id = 0;
    int period = 0; // 0 daily/shift, 1 weekly, 2 monthly
    bool uwagi_use = false;
    QString uwagi_caption;
    QString uwagi;
    int foto2_id = 0;
    int foto3_id = 0;
    bool foto2_use = false, foto3_use = false; // not stored
};

// One card slot to fill or acknowledge: zr 1..3 the shifts of day dz, 4..7
// the weeks of the month, 8 the month (dz 0 for both).
struct TTPM_Card_SetPar {
    quint16 rok = 0, mc = 0, dz = 0, zr = 0;
    QString js_config;
    int m_id = 0;
    QString m_name;
    int card_id = 0;
    quint8 period = 0;
};

constexpr int kTpmCardRows = 24;
using TTPM_Card_rows = std::array<TTPM_Card_rec_rec, kTpmCardRows + 1>; // rows 1..24 used

// Reading and writing the stored JSON texts. Reading is tolerant of what
// databases hold: a missing key reads as "", 0 or false; numbers stored as
// doubles or as numeric texts read as integers; 0/1 read as booleans; an
// empty or unreadable text reads as an object without keys, so a window that
// would write a text back first asks Readable and tells the user.
namespace TpmJson {
QJsonObject Parse(const QString& text);
// False for a text that is neither empty nor a JSON object.
bool Readable(const QString& text);
QString Text(const QJsonObject& o);
QString S(const QJsonObject& o, const QString& key);
int I(const QJsonObject& o, const QString& key);
bool B(const QJsonObject& o, const QString& key);
// key + n, as "name1".."name24".
QString K(const char* key, int n);

// Task rows 1..24 of a definition into rows (all 24; fields of rows beyond
// "urc" read as missing keys); the card-level keys into set. Gives "urc".
int ReadDefinition(const QJsonObject& o, TTPM_Card_rows& rows, TTPM_card_set& set);
void WriteRow(QJsonObject& o, int n, const TTPM_Card_rec_rec& row);
void WriteCardSet(QJsonObject& o, const TTPM_card_set& set, int urc);

// The fill state of confirmations: 3 when any NOK, else 1 when every row is
// OK (no rows too), else 2.
int FillState(const QList<bool>& ok, const QList<bool>& nok);
} // namespace TpmJson

Q_DECLARE_METATYPE(TTPM_Card_SetPar)
