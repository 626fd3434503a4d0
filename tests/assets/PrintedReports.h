#pragma once

#include "DecodedEan13.h"
#include "ExportedCsv.h"
#include "LaidOutLabels.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "SignedInAssets.h"
#include "UserChoice.h"
#include "exports/uKVXC_Export_Form.h"
#include "reports/uASSET_Form_PR.h"
#include "reports/uKVXC_FRX.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

// The asset printouts module with its preview replaced: each report shown is
// written to a PDF and the pictures of its bar codes are kept; exports are
// written to a CSV file and read back.
class PrintedReports : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        orvo_set->U.enable_raporty = true;
        orvo_set->stopka1 = u"Zakład Północ"_s;
        CreateAssetPrints();
        ASSET_Form_PR->Show = [this](TfrxReport& r) {
            ++shown;
            frozen = listFrozen ? listFrozen() : -1;
            ASSERT_TRUE(SaveCheckedPdf(r, pdf()));
            pictures.clear();
            for (int i = 1;
                 const TfrxPictureView* p = r.FindPicture(i == 1 ? u"barcode"_s : u"barcode%1"_s.arg(i)); ++i)
                pictures << p->picture;
        };
    }
    void TearDown() override
    {
        ASSET_Form_PR->Show = {};
        SignedInAssets::TearDown();
    }

    QString pdf() const { return dir.filePath(u"druk.pdf"_s); }
    QString printed() const { return PdfPageTexts(pdf()).join(u' '); }

    // The digits of the bar codes the last report showed, in their order.
    QStringList decodedPictures() const
    {
        QStringList decoded;
        for (const QImage& p : pictures)
            decoded << DecodeEan13(p);
        return decoded;
    }

    // Chooses the entry of the next popup menu.
    static void choose(const QString& entry)
    {
        ModalDriver::whenModal<QMenu>([entry](QMenu* m) { ClickMenuItem(m, entry); });
    }

    // The label sheet that print lays out for the entry chosen from its menu.
    LaidOutLabels laidOutLabels(const QString& entry, const std::function<void()>& print)
    {
        LaidOutLabels sheet;
        const std::function<void(TfrxReport&)> shownBefore = ASSET_Form_PR->Show;
        ASSET_Form_PR->Show = [&sheet](TfrxReport& r) { sheet = LayOutLabels(r); };
        choose(entry);
        print();
        ASSET_Form_PR->Show = shownBefore;
        return sheet;
    }

    // The lines of the CSV file the export window that run opens writes.
    QStringList exported(const std::function<void()>& run)
    {
        const QString file = dir.filePath(u"eksport%1.csv"_s.arg(++exports));
        return ExportedCsv(file, run).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    int shown = 0;
    int frozen = -1; // the list's open Disable calls while a report was shown
    std::function<int()> listFrozen;
    QList<QImage> pictures;

private:
    int exports = 0;
};
