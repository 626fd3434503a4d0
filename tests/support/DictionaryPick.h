#pragma once

#include "ModalDriver.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "look/grid/UKXDBGrid.h"

#include <QTest>

// Answers the next dictionary picker by choosing the entry with this text, as
// a user does: a click on its row, then a double click.
inline void ChooseInDictionaryPicker(const QString& fraza)
{
    ModalDriver::whenModal<TKVX_DIC_FORM1>([fraza](TKVX_DIC_FORM1* w) {
        TKXDBGrid* g = w->XDBGrid1;
        const int column = g->findColumn(QStringLiteral("FRAZA"));
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            const QModelIndex i = g->model()->index(r, column);
            if (i.data().toString() != fraza) continue;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
            return;
        }
        ADD_FAILURE() << "no entry " << qPrintable(fraza);
        w->reject();
    });
}
