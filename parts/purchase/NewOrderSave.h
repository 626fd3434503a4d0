#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The new-order wizard's save: the order's header, its number, its bar code
// and every item in one transaction, so that an order lands whole or not at
// all.
namespace purchase {

struct NewOrderHeader {
    QString prefix; // of the order number
    QString zam, zamp, dostawca;
    int dostawca_id = 0; // 0 for a block typed by hand
    int id_ud = 0;       // the ordering person
    QString uwagid, spp, waluta;
    QDateTime created; // TADD and TPLATN; its year numbers the order
};

struct NewOrderItem {
    int id_c = 0; // the part the item was made from
    QString nazwa, symbol, kod;
    int ile = 0;
    QString jm;
    double cena = 0;
    QString uwagi;
};

struct NewOrderResult {
    int id = 0; // 0 when nothing was saved
    QString nr;
    // Why the database refused the save, naming the step (mini-HTML); empty
    // after a save.
    QString failure;
};

// The counter of the number comes from generator PURCHASE_NR; a value taken
// by a refused save is not given again, so numbers may have gaps.
NewOrderResult SaveNewOrder(const NewOrderHeader& header, const QList<NewOrderItem>& items);

} // namespace purchase
