#pragma once

#include "SignedInAssets.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "util/uKVXL_ean.h"

#include <QDate>
#include <QVariantMap>

// The instrument windows' world: a user logged in without any right flag (the
// instruments need none), a press to use the cards on, and cards and their
// tasks made from a few columns.
class MeterCards : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        TORVO_SUR& U = orvo_set->U;
        U.isAdmin = U.isAdminS = U.po_change = U.enable_raporty = false;
        orvo_set->stopka1 = u"Zakład Północ"_s;
        press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
    }

    // A card with these columns; its id.
    int card(const QString& nazwa, QVariantMap columns = {})
    {
        columns.insert(u"nazwa"_s, nazwa);
        const QStringList names = columns.keys();
        return insert(u"insert into pp_karta ("_s + names.join(u',') + u") values (:"_s +
                          names.join(u", :"_s) + u")"_s,
                      columns.values());
    }
    // A calibration task of the card; its id.
    int task(int card, const QString& name, bool done, const QDate& planned, const QDate& completed = {})
    {
        return insert(u"insert into ev (mode, id_op, name, ok, timea, timee, p_podmiot, uwagiw) "
                      u"values (10, :c, :n, :ok, :a, :e, 5, :w)"_s,
                      {card, name, done ? 1 : 0, QDateTime(planned, QTime(8, 0)),
                       completed.isValid() ? QVariant(QDateTime(completed, QTime())) : QVariant(),
                       u"wynik "_s + name});
    }
    QString cardValue(int id, const QString& column)
    {
        return text(u"select %1 from pp_karta where id = %2"_s.arg(column).arg(id));
    }
    static QString Ean(int id) { return TCode_Ean().Ean13Create(id); }

    int press = 0;
};
