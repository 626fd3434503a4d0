#pragma once

#include "SignedInAssets.h"
#include "dialogs/messages/uKVX_D_DBOX.h"

#include <QDateTime>

// The risk register's world: a user with the safety right, two machines and
// assessments and hazard lines made from a few columns.
class FemaFixture : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        orvo_set->U.safety = true;
        press = addMachine({{u"nazwa"_s, u"Prasa"_s},
                            {u"symbol"_s, u"P1"_s},
                            {u"n_fab"_s, u"F-77"_s},
                            {u"producent"_s, u"Hydromat"_s}});
        lathe = addMachine({{u"nazwa"_s, u"Tokarka"_s}, {u"symbol"_s, u"T1"_s}});
    }

    int assessment(const QString& numer, int machine, const QDateTime& data = QDateTime::currentDateTime())
    {
        return insert(u"insert into oryzyka (numer, id_m, data, osoby) values (:n, :m, :d, 'operator')"_s,
                      {numer, machine, data});
    }
    int line(int assessmentId, const QString& typ, int rpn, const QString& rs)
    {
        return insert(u"insert into oryzyka_lz (id_or, typ, zrodlo, skutki, w_p, w_z, w_w, rpn, rs, "
                      u"rozwiazaniak, rozwiazaniam) values (:o, :t, 'wał', 'uraz', 1, 2, 3, :r, :rs, "
                      u"'osłona', 'szkolenie')"_s,
                      {assessmentId, typ, rpn, rs});
    }

    // Answers the next message box; its text goes to `seen`.
    static void acknowledge(QString* seen)
    {
        ModalDriver::whenModal<TKVX_D_DBOX>([seen](TKVX_D_DBOX* box) {
            *seen = box->dset.tbody;
            QTest::mouseClick(box->firstButton(), Qt::LeftButton);
        });
    }

    int press = 0, lathe = 0;
};
