/*
 * Swaps the printouts module's Show hook for one that saves the report as a checked PDF in a
 * temporary directory and collects its barcode pictures. SetUp installs the hook and adds the
 * rows, so it has to run before a test prints. A test then issues parts, prints through pr and
 * reads back the PDF, the pictures and the count of reports.
 */
#pragma once

#include "EventRows.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "reports/uEV_PR.h"
#include "reports/uKVXC_FRX.h"

#include <QImage>
#include <QTemporaryDir>

// The event rows with a department on the object, a bare object, two parts,
// and a printouts module whose reports are written to a PDF file instead of
// being shown.
class EventPrintFixture : public EventRows {
protected:
    void SetUp() override
    {
        EventRows::SetUp();
        orvo_set->stopka1 = QStringLiteral("Zakład Północ");
        script(QStringLiteral("INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (40, 5, 'Tłocznia');\n"
                              "UPDATE MASZYNY SET ID_W = 40 WHERE ID = 5;\n"
                              "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (6, 'Regał', 'RG');\n"
                              "INSERT INTO CZESCI (ID, NAZWA) VALUES (1, 'Uszczelka');\n"
                              "INSERT INTO CZESCI (ID, NAZWA) VALUES (2, 'Filtr oleju');"));
        pr.Show = [this](TfrxReport& r) {
            ++shown;
            ASSERT_TRUE(SaveCheckedPdf(r, pdf()));
            barcodes.clear();
            // The first sheet's picture is "barcode", the second's "barcode2"; the search ends at
            // the first missing name, so barcodes has one entry for each sheet found.
            for (int i = 1; i <= 100; ++i) {
                const QString name = i == 1 ? QStringLiteral("barcode") : QStringLiteral("barcode%1").arg(i);
                const TfrxPictureView* p = r.FindPicture(name);
                if (!p) break;
                barcodes << p->picture;
            }
            barcode = barcodes.value(0);
        };
    }

    QString pdf() const { return dir.filePath(QStringLiteral("druk.pdf")); }

    void issue(int idEv, int idC, double ile, double cena)
    {
        script(QStringLiteral("INSERT INTO CZESCI_R (ID_EV, ID_C, ILE, CENA, DATA) VALUES (%1, %2, %3, %4, "
                              "'2026-03-03 10:00:00');")
                   .arg(idEv)
                   .arg(idC)
                   .arg(ile)
                   .arg(cena));
    }

    fb::DataSet& parts(int idd)
    {
        // Started only when idle, so a test may call this repeatedly within one transaction.
        if (!dsTr.active()) dsTr.start();
        EXPECT_TRUE(TEV_PR::OpenIssuedParts(partsDs, idd));
        return partsDs;
    }

    QTemporaryDir dir;
    TEV_PR pr;
    int shown = 0;
    QImage barcode;         // the first sheet's
    QList<QImage> barcodes; // each sheet's, in order
    fb::DataSet partsDs{mainDb.get(), &dsTr};
};
