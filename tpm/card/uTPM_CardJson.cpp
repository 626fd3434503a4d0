#include "card/uTPM_CardJson.h"

#include "tool/uTPM_tool.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace TpmJson {

QJsonObject Parse(const QString& text)
{
    if (text.trimmed().isEmpty()) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

bool Readable(const QString& text)
{
    if (text.trimmed().isEmpty()) return true;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && doc.isObject();
}

QString Text(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Numbers become text in QString::number's default format, so 5.0 gives "5"; null, arrays and
// objects give an empty string.
QString S(const QJsonObject& o, const QString& key)
{
    const QJsonValue v = o.value(key);
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble());
    if (v.isBool()) return v.toBool() ? u"1"_s : u"0"_s;
    return {};
}

// Rounds to the nearest integer, halves away from zero: 2.5 and the text " 2.5 " both give 3. A
// text that is not a number gives 0.
int I(const QJsonObject& o, const QString& key)
{
    const QJsonValue v = o.value(key);
    if (v.isDouble()) return int(std::lround(v.toDouble()));
    if (v.isBool()) return v.toBool() ? 1 : 0;
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? int(std::lround(d)) : 0;
    }
    return 0;
}

// The word "true" counts in upper or lower case; other texts go through I, so "1" is true while
// "no" and "0.4" (rounded to 0) are false.
bool B(const QJsonObject& o, const QString& key)
{
    const QJsonValue v = o.value(key);
    if (v.isBool()) return v.toBool();
    if (v.isString()) {
        const QString s = v.toString().trimmed();
        if (s.compare(u"true"_s, Qt::CaseInsensitive) == 0) return true;
    }
    return I(o, key) != 0;
}

QString K(const char* key, int n)
{
    return QLatin1String(key) + QString::number(n);
}

int ReadDefinition(const QJsonObject& o, TTPM_Card_rows& rows, TTPM_card_set& set)
{
    // Clamping keeps the count within the array: a stored 30 gives 24 and -1 gives 0.
    const int urc = std::clamp(I(o, u"urc"_s), 0, kTpmCardRows);
    for (int n = 1; n <= kTpmCardRows; ++n) {
        // A fresh record per turn clears what the caller's array held. With urc 2, rows 3 to 24
        // end up with default values; index 0 is not touched.
        TTPM_Card_rec_rec r;
        if (n <= urc) {
            r.nazwa = S(o, K("name", n));
            r.opis = S(o, K("desp", n));
            r.kto_id = I(o, K("kt", n));
            r.kto = S(o, K("nkt", n));
            r.rodzaj = quint8(TTPMtool::TaskKind(I(o, K("rz", n))));
            r.kiedy = quint8(TTPMtool::TimingKind(I(o, K("kd", n))));
            r.bhp = B(o, K("bhp", n));
        }
        rows[n] = r;
    }
    set.foto_use = B(o, u"fotouse"_s);
    set.foto_id = I(o, u"fotoid"_s);
    set.foto2_id = I(o, u"foto2id"_s);
    set.foto3_id = I(o, u"foto3id"_s);
    set.period = I(o, u"period"_s);
    set.uwagi_use = B(o, u"uuse"_s);
    set.uwagi_caption = S(o, u"ucap"_s);
    set.uwagi = S(o, u"uw"_s);
    return urc;
}

void WriteRow(QJsonObject& o, int n, const TTPM_Card_rec_rec& row)
{
    o.insert(K("name", n), row.nazwa);
    o.insert(K("desp", n), row.opis);
    o.insert(K("kt", n), row.kto_id);
    o.insert(K("nkt", n), row.kto);
    o.insert(K("rz", n), int(row.rodzaj));
    o.insert(K("kd", n), int(row.kiedy));
    o.insert(K("bhp", n), row.bhp);
}

// urc has to cover the rows written with WriteRow, because ReadDefinition ignores the keys of
// higher rows. Inserting replaces a key of the same name and leaves the object's other keys alone.
void WriteCardSet(QJsonObject& o, const TTPM_card_set& set, int urc)
{
    o.insert(u"urc"_s, urc);
    o.insert(u"fotouse"_s, set.foto_use);
    o.insert(u"fotoid"_s, set.foto_id);
    o.insert(u"foto2id"_s, set.foto2_id);
    o.insert(u"foto3id"_s, set.foto3_id);
    o.insert(u"period"_s, set.period);
    o.insert(u"uuse"_s, set.uwagi_use);
    o.insert(u"ucap"_s, set.uwagi_caption);
    o.insert(u"uw"_s, set.uwagi);
}

int FillState(const QList<bool>& ok, const QList<bool>& nok)
{
    // NOK is tested first and wins over missing confirmations: ok {true, false} with nok {false,
    // true} gives P, and with nok {false, false} it gives NC.
    if (nok.contains(true)) return TpmState::P;
    return ok.contains(false) ? TpmState::NC : TpmState::OK;
}

} // namespace TpmJson
