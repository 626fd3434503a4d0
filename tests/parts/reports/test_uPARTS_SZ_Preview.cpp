// The stock summary on a real database: the price bands (half-open, at the
// settings' limits), the counts below, at and above the thresholds, withdrawn
// parts and parts without a price, read from the report's rows and back from
// its PDF; a refused select told in the window; the launcher's window at
// 1024 x 768.

#include "FbQuery.h"
#include "FbTransaction.h"
#include "ModalDriver.h"
#include "PartsFixture.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "WholeTexts.h"
#include "issues/uParts_RCV.h"
#include "launchers/uORVOS_Window.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uPARTS_SZ_Preview.h"
#include "uORVOS_WF.h"
#include "util/FormatSettings.h"

#include <QLabel>
#include <QTemporaryDir>

namespace test_parts_sz_preview {

using PrintBands::RowFloat;
using PrintBands::RowInt;

class StockSummary : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        orvo_set->stopka1 = u"Zakład Północ"_s;
        TORVO_SetupClass& set = *orvo_set;
        set.cg1 = 10;
        set.cg2 = 50;
        set.cg3 = 100;
        set.cg4 = 200;
        set.cg5 = 500;
    }

    std::unique_ptr<TPARTS_SZ_Preview> open()
    {
        auto w = std::make_unique<TPARTS_SZ_Preview>();
        w->show();
        QApplication::processEvents();
        return w;
    }

    static const fb::DataSet& totals(const TPARTS_SZ_Preview& w)
    {
        return *w.dsa.A[TPARTS_SZ_Preview::SlotTotals].DS;
    }

    QTemporaryDir dir;
};

TEST_F(StockSummary, APriceAtALimitStartsTheNextBand)
{
    struct Case {
        double price;
        int band; // 0: the lowest
    };
    const Case cases[] = {{9.99, 0},  {10, 1},  {49.99, 1}, {50, 2},  {100, 3},
                          {199.5, 3}, {200, 4}, {500, 5},   {7000, 5}};
    for (const Case& c : cases)
        addPart(u"Część %1"_s.arg(c.price), {{u"cena"_s, c.price}, {u"ile"_s, 2}});
    // Without a price: counted as a part, in no band and of no value.
    addPart(u"Bez ceny"_s, {{u"ile"_s, 3}, {u"cena"_s, QVariant()}});
    // Withdrawn: nowhere at all.
    addPart(u"Wycofana"_s, {{u"cena"_s, 50}, {u"ile"_s, 1000}, {u"not_use"_s, 1}});

    auto w = open();
    ASSERT_TRUE(w->frxReport1->Prepared());
    const fb::DataSet& ds = totals(*w);
    const char16_t* columns[] = {u"p20", u"p100", u"p500", u"p1000", u"p3000", u"p0"};
    int counted = 0;
    for (int band = 0; band < TPARTS_SZ_Preview::Bands; ++band) {
        int count = 0;
        double value = 0;
        for (const Case& c : cases)
            if (c.band == band) {
                ++count;
                value += 2 * c.price;
            }
        const QString column = QString::fromUtf16(columns[band]);
        EXPECT_EQ(RowInt(ds, 0, column), count) << qPrintable(column);
        EXPECT_NEAR(RowFloat(ds, 0, column + u's'), value, 1e-9) << qPrintable(column);
        counted += count;
    }
    EXPECT_EQ(counted, int(std::size(cases)));
    EXPECT_EQ(RowInt(ds, 0, u"pozycji"_s), int(std::size(cases)) + 1);

    EXPECT_EQ(TPARTS_SZ_Preview::BandLabel(1), u"Cena do 10"_s);
    EXPECT_EQ(TPARTS_SZ_Preview::BandLabel(3), u"Cena od 50 do 100"_s);
    EXPECT_EQ(TPARTS_SZ_Preview::BandLabel(6), u"Cena od 500"_s);
}

TEST_F(StockSummary, StockThresholdsAndNegativeStockCountAsTheyShould)
{
    // stock, minimum, optimum, price
    addPart(u"Zero"_s, {{u"ile"_s, 0}, {u"imin"_s, 0}, {u"iopt"_s, 0}, {u"cena"_s, 5}});
    addPart(u"Ujemna"_s, {{u"ile"_s, -2}, {u"imin"_s, 0}, {u"iopt"_s, 0}, {u"cena"_s, 20}});
    addPart(u"Pod minimum"_s, {{u"ile"_s, 1}, {u"imin"_s, 2}, {u"iopt"_s, 5}, {u"cena"_s, 1}});
    addPart(u"Nad optimum"_s, {{u"ile"_s, 9}, {u"imin"_s, 2}, {u"iopt"_s, 5}, {u"cena"_s, 1}});
    addPart(u"Bez optimum"_s, {{u"ile"_s, 9}, {u"imin"_s, 0}, {u"iopt"_s, 0}, {u"cena"_s, 1}});
    addPart(u"Wycofana ujemna"_s,
            {{u"ile"_s, -50}, {u"imin"_s, 5}, {u"iopt"_s, 8}, {u"cena"_s, 1}, {u"not_use"_s, 1}});

    auto w = open();
    const fb::DataSet& ds = totals(*w);
    EXPECT_EQ(RowInt(ds, 0, u"pozycji"_s), 5);
    EXPECT_EQ(RowInt(ds, 0, u"pzero"_s), 1);
    EXPECT_EQ(RowInt(ds, 0, u"pminus"_s), 1);
    // The negative stock with no minimum is below it too.
    EXPECT_EQ(RowInt(ds, 0, u"pmin"_s), 2);
    EXPECT_EQ(RowInt(ds, 0, u"popt"_s), 2);
    // Optimum 0 is none: never above it.
    EXPECT_EQ(RowInt(ds, 0, u"pwopt"_s), 1);
    // The negative stock lowers the value: 0 - 40 + 1 + 9 + 9.
    EXPECT_DOUBLE_EQ(RowFloat(ds, 0, u"cwartosc"_s), -21);
}

// A stock issued down to nothing is at zero, not below it: 0.3 - 0.1 - 0.2
// as doubles would be -2.8e-17.
TEST_F(StockSummary, AStockIssuedToNothingCountsAtZero)
{
    const int part = addPart(u"Smar"_s, {{u"ile"_s, 0.3}});
    fb::Transaction tr(&t.db());
    fb::Query q(&t.db(), &tr);
    tr.start();
    LowerStock(q, part, 0.1);
    LowerStock(q, part, 0.2);
    tr.commit();
    auto w = open();
    EXPECT_EQ(RowInt(totals(*w), 0, u"pzero"_s), 1);
    EXPECT_EQ(RowInt(totals(*w), 0, u"pminus"_s), 0);
}

TEST_F(StockSummary, TheReportPrintsTheFiguresBandsAndCategories)
{
    const int belts = addDict(16, u"Pasy"_s);
    addPart(u"Pas A"_s, {{u"id_k"_s, belts}, {u"cena"_s, 1234.5}, {u"ile"_s, 10}});
    addPart(u"Pas B"_s, {{u"id_k"_s, belts}, {u"cena"_s, 60}, {u"ile"_s, 1}});
    addPart(u"Luźna"_s, {{u"cena"_s, 5}, {u"ile"_s, 1}});

    auto w = open();
    ExpectWholeTexts(*w);
    const QString pdf = dir.filePath(u"stan.pdf"_s);
    ASSERT_TRUE(SaveCheckedPdf(*w->frxReport1, pdf));
    const QString text = PdfPageTexts(pdf).join(u' ');
    const QString thousands = FormatSettings.ThousandSeparator;
    for (const QString& s :
         {u"Analiza stanu części"_s, u"Ilość dostępnych pozycji 3"_s,
          u"Ilość dostępnych pozycji o stanie zerowym 0"_s,
          u"Uwaga. Zestawienie nie dotyczy pozycji oznaczonych jako wycofane"_s,
          u"Calkowita wartość zasobów części i materiałów 12"_s + thousands + u"410.00"_s,
          u"Cena do 10 1 5.00"_s, u"Cena od 50 do 100 1 60.00"_s,
          u"Cena od 500 1 12"_s + thousands + u"345.00"_s, u"Pasy 2 12"_s + thousands + u"405.00"_s,
          u"Podział wartości dostępnych części w/g kategorii"_s, u"Zakład Północ"_s, u"1 z 1"_s})
        EXPECT_TRUE(PdfTextHas(text, s)) << qPrintable(s) << "\n" << qPrintable(text);
    EXPECT_FALSE(text.contains(u"^L"_s));
}

TEST_F(StockSummary, ARefusedSelectIsToldInTheWindow)
{
    // A value past the floating-point range: the server refuses the sums.
    addPart(u"Za droga"_s, {{u"cena"_s, 1e300}, {u"ile"_s, 1e300}});
    auto w = open();
    ExpectWholeTexts(*w);
    EXPECT_FALSE(w->frxPreview1->isVisible());
    EXPECT_FALSE(w->Panel2_pmenu->isEnabled());
    ASSERT_TRUE(w->Label_failure->isVisible());
    EXPECT_TRUE(w->Label_failure->text().contains(u"Powód: "_s)) << qPrintable(w->Label_failure->text());
}

TEST_F(StockSummary, TheRegistersLauncherOpensIt)
{
    bool built = false;
    ModalDriver::whenModal<TPARTS_SZ_Preview>([&built](TPARTS_SZ_Preview* w) {
        built = w->frxReport1->Prepared();
        ExpectWholeTexts(*w);
        w->close();
    });
    orvo_wf->W.Parts.SumaStanu();
    EXPECT_TRUE(built);
}

} // namespace test_parts_sz_preview
