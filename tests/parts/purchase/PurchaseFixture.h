#pragma once

#include "PartsFixture.h"

#include <QDateTime>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

// The purchase-order windows' world: the parts windows' one with the right
// to change orders, a user who orders, and orders and items made from a few
// columns (created now unless told, the dates of sending and completion not
// set).
class Purchases : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        orvo_set->U.zakupy = true;
        nowak = insert(u"insert into kp_users (nazwisko, imie) values ('Nowak', 'Anna')"_s, {});
    }

    int addOrder(const QString& nr, int status, const QVariantMap& more = {})
    {
        QVariantMap c{{u"nr"_s, nr},
                      {u"status"_s, status},
                      {u"tadd"_s, QDateTime::currentDateTime()},
                      {u"tbegin"_s, u"1899-12-30 00:00:00"_s},
                      {u"tend"_s, u"1899-12-30 00:00:00"_s},
                      {u"id_ud"_s, nowak},
                      {u"id_uz"_s, 0},
                      {u"zw"_s, 0},
                      {u"waluta"_s, u"PLN"_s}};
        c.insert(more);
        const QStringList names = c.keys();
        return insert(u"insert into czesci_z ("_s + names.join(u',') + u") values (:"_s +
                          names.join(u", :"_s) + u")"_s,
                      c.values());
    }
    int addItem(int order, const QString& name, double quantity, double price, const QString& symbol = {})
    {
        return insert(
            u"insert into czesci_zp (id_z, id_c, nazwa, symbol, ile, jm, cena) values (:z, 0, :n, :s, "
            u":i, 'szt.', :c)"_s,
            {order, name, symbol.isEmpty() ? u"S-"_s + name : symbol, quantity, price});
    }

    int nowak = 0;
};
