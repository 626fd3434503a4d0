// The parts printouts over the register's filtered list, read back from PDF:
// each label layout's codes decode to the parts' stored codes, the tape pages
// have their sizes, the lists print the listed parts, and the export offers
// prices only with the price right.

#include "DecodedEan13.h"
#include "ExportedCsv.h"
#include "LaidOutLabels.h"
#include "ModalDriver.h"
#include "PartsFixture.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "ShownTexts.h"
#include "UserChoice.h"
#include "reports/LabelSheet.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uPart_form_PR.h"
#include "util/uKVXL_ean.h"

#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace test_part_form_pr {

// Stands in for the preview: the Show hook of the shared Part_form_PR saves each report to one PDF
// in a temporary folder and keeps its page count and barcode pictures. Tests start a printout and
// then read these, which describe the latest printout only.
class PartPrints : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        // Zero gives the enlarged code. One test switches it to 1 and compares the two sizes.
        orvo_set->parts_barcode_dev = 0;
        CreatePartPrints();
        // The ASSERT leaves only this lambda, not the test. After a failed save, shown has already
        // been raised while pages and pictures still belong to the printout before.
        Part_form_PR->Show = [this](TfrxReport& r) {
            ++shown;
            ASSERT_TRUE(SaveCheckedPdf(r, pdf()));
            pages = r.PagesCount();
            pictures.clear();
            // The pictures are named barcode, barcode2, barcode3 and so on. The loop ends at the
            // first name not found, so a gap in the numbering would hide the pictures after it.
            for (int i = 1;
                 const TfrxPictureView* p = r.FindPicture(i == 1 ? u"barcode"_s : u"barcode%1"_s.arg(i)); ++i)
                pictures << p->picture;
        };
        for (const QString& name : {u"Filtr"_s, u"Pasek"_s, u"Zawór"_s})
            parts << addCodedPart(name);
        // Withdrawn: the register's list leaves it out.
        addCodedPart(u"Stary"_s, {{u"not_use"_s, 1}});
    }
    // The hook holds this fixture's address, and Part_form_PR is reached through a global that
    // outlives the test. Without the reset a later printout would write into a destroyed object.
    void TearDown() override
    {
        Part_form_PR->Show = [](TfrxReport& r) { r.ShowReport(); };
        SignedInParts::TearDown();
    }

    // The amounts, prices and name set here replace the same keys in more; only a symbol given by
    // the caller is kept. The id is returned but not added to parts, so a caller that expects the
    // part in the printout must append it.
    int addCodedPart(const QString& name, const QVariantMap& more = {})
    {
        QVariantMap c = more;
        c.insert(u"imin"_s, 2);
        c.insert(u"iopt"_s, 6);
        c.insert(u"cena"_s, 12.5);
        c.insert(u"cena2"_s, 7.25);
        c.insert(u"nazwa"_s, name);
        if (!c.contains(u"symbol"_s)) c.insert(u"symbol"_s, u"S-"_s + name);
        const int id = addPart(c);
        // The code is made from the id, which is known only once the row is inserted, hence a
        // second statement.
        t.runStatement(t.db(), u"update czesci set id_ean = :e where id = :id"_s,
                       {TCode_Ean().Ean13Create(id), id});
        return id;
    }
    QString pdf() const { return dir.filePath(u"druk.pdf"_s); }
    QString printed() const { return PdfPageTexts(pdf()).join(u' '); }
    // Computed from the ids, not read from the database, so a test that changes a stored code must
    // correct this list itself. Both this and decoded() are sorted: the order on the sheet does
    // not matter, but a missing or repeated label does.
    QStringList codes() const
    {
        QStringList c;
        for (int id : parts)
            c << TCode_Ean().Ean13Create(id);
        c.sort();
        return c;
    }
    QStringList decoded() const
    {
        QStringList d;
        for (const QImage& p : pictures)
            d << DecodeEan13(p);
        d.sort();
        return d;
    }
    // The first page's size in the PDF, in millimetres.
    QSizeF pdfPageMm() const
    {
        QFile f(pdf());
        if (!f.open(QIODevice::ReadOnly)) return {};
        // The file is searched as plain bytes, and the first page box that starts at 0 0 counts.
        // Points are 1/72 inch, so 252 points give 252 * 25.4 / 72 = 88.9 mm. Without a match the
        // returned size is invalid (-1 by -1) and fails the comparisons.
        static const QRegularExpression box(u"/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"_s);
        const QRegularExpressionMatch m = box.match(QString::fromLatin1(f.readAll()));
        if (!m.hasMatch()) return {};
        return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
    }

    QTemporaryDir dir;
    QList<int> parts;
    int shown = 0;
    int pages = 0;
    QList<QImage> pictures;
};

TEST_F(PartPrints, EachLabelLayoutPrintsOneDecodableLabelPerListedPartAndTapesHaveTheirPage)
{
    ShownParts r;
    const QStringList menu = TPart_form_PR::LabelMenu();
    ASSERT_EQ(menu.size(), TPart_form_PR::LabelLayouts);
    // One entry for each layout in menu order; a new layout needs its own here, since the loop
    // indexes this table by layout number.
    const struct {
        double widthMm, heightMm; // 0: A4
    } pagesOf[] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {89, 37}, {57.97, 32.54}, {56.91, 14.82}};
    for (int nr = 0; nr < TPart_form_PR::LabelLayouts; ++nr) {
        SCOPED_TRACE(menu[nr].toStdString());
        // Registered before the call, because czesci_barcode() opens the menu and waits in it for
        // the choice.
        ModalDriver::whenModal<QMenu>([&](QMenu* m) {
            EXPECT_EQ(MenuCaptions(m), menu);
            ClickMenuItem(m, menu[nr]);
        });
        Part_form_PR->czesci_barcode();
        // Exactly one printout for each choice. If none came, the PDF and pictures of the layout
        // before would be checked again, so the test stops here.
        ASSERT_EQ(shown, nr + 1);
        EXPECT_EQ(decoded(), codes());
        for (const int id : parts)
            EXPECT_TRUE(printed().contains(u"ID: %1"_s.arg(id)));
        const QSizeF page = pdfPageMm();
        if (pagesOf[nr].widthMm == 0) {
            EXPECT_NEAR(page.width(), 210, 0.5);
        } else {
            // The PDF states its page in whole points (0.35 mm).
            EXPECT_NEAR(page.width(), pagesOf[nr].widthMm, 0.18);
            // Rounding to a whole point shifts a side by at most half a point, 0.176 mm, just
            // inside the 0.18 allowed. For example, 57.97 mm is 164.33 points, stored as 164,
            // which reads back as 57.86 mm.
            EXPECT_NEAR(page.height(), pagesOf[nr].heightMm, 0.18);
            EXPECT_EQ(pages, 3) << "one label a page";
        }
    }
}

TEST_F(PartPrints, ThePartsCodeIsEnlargedUnlessTheSettingSaysOtherwiseAndAPartWithoutACodePrintsNone)
{
    // The setting is read on each call to Label(), so the same layout is asked for once before and
    // once after the switch.
    const LabelLayout enlarged = TPart_form_PR::Label(0);
    orvo_set->parts_barcode_dev = 1;
    const LabelLayout designed = TPart_form_PR::Label(0);
    EXPECT_EQ(enlarged.symbolWidth, qRound(designed.symbolWidth * 1.5));
    EXPECT_EQ(enlarged.symbolHeight, qRound(designed.symbolHeight * 1.5));

    // Not a valid EAN-13. The label still has its picture, but that picture decodes to an empty
    // text, which sorts first; hence the empty string put at the front of the expected list.
    t.runStatement(t.db(), u"update czesci set id_ean = 'x12' where id = :id"_s, {parts[0]});
    ShownParts r;
    ModalDriver::whenModal<QMenu>([](QMenu* m) { ClickMenuItem(m, TPart_form_PR::LabelMenu()[5]); });
    Part_form_PR->czesci_barcode();
    QStringList expected = codes();
    expected.removeOne(TCode_Ean().Ean13Create(parts[0]));
    expected.prepend(QString());
    EXPECT_EQ(decoded(), expected);
}

TEST_F(PartPrints, EveryLabelLayoutKeepsItsBandWithLongTextsOverFullPages)
{
    // Sixty parts, all but the first three with texts as long as their
    // columns take, one of them without a code: more than a page of every sheet.
    const QString longName =
        (u"Łożysko 6204-2RS "_s + u"kulkowe zwykłe jednorzędowe "_s.repeated(7)).left(190);
    // Each name is 186 characters of longName, a space and a three-digit number: 190 in all, and
    // different for every part. The symbol comes to 100 characters, the location to 195 and the
    // description to 396.
    for (int i = 0; i < 57; ++i)
        parts << addCodedPart(longName.left(186) + u' ' + QString::number(i).rightJustified(3, u'0'),
                              {{u"symbol"_s, u"SYM-"_s.repeated(25)},
                               {u"lokalizacja"_s, u"Hala B regał "_s.repeated(15).left(200)},
                               {u"opis"_s, u"do przekładni głównej "_s.repeated(18).left(400)}});
    t.runStatement(t.db(), u"update czesci set id_ean = '' where id = :id"_s, {parts[10]});
    // Both arrays are indexed by layout number, like the menu, and need an entry for every layout.
    const double bands[] = {57.1, 98.49, 98.49, 98.49, 121.2, 121.2, 45.17};
    const int columns[] = {3, 3, 2, 2, 1, 1, 1};
    ShownParts r;
    for (int nr = 0; nr < TPart_form_PR::LabelLayouts; ++nr) {
        SCOPED_TRACE(TPart_form_PR::LabelMenu()[nr].toStdString());
        LaidOutLabels sheet;
        // Replaces the fixture's hook, so no PDF is written and shown, pages and pictures stay as
        // they were. It refers to this turn's sheet and must be set anew in each turn.
        Part_form_PR->Show = [&sheet](TfrxReport& report) { sheet = LayOutLabels(report); };
        ModalDriver::whenModal<QMenu>([nr](QMenu* m) { ClickMenuItem(m, TPart_form_PR::LabelMenu()[nr]); });
        Part_form_PR->czesci_barcode();

        // Every label carries its id, and a long name is cut, never wrapped.
        for (const int id : parts)
            EXPECT_TRUE(sheet.text.contains(u"ID: %1"_s.arg(id))) << id;
        EXPECT_FALSE(sheet.text.contains(longName.left(186)));
        // 57 is the number of parts added above; the three from SetUp have other names. Layouts 5
        // and 6 print no name, so the count there must be 0.
        EXPECT_EQ(sheet.text.count(u"Łożysko 6204-2RS"_s), nr >= 5 ? 0 : 57)
            << "the labels with a name show its start";
        ExpectBandKept(sheet, bands[nr], columns[nr], int(parts.size()), nr >= 4);
    }
}

TEST_F(PartPrints, LabelsAndListsPrintNamesAndSymbolsAsTyped)
{
    const QString name = u"Filtr "_s + TypedTags;
    const QString symbol = u"F"_s + TypedEntity + u"1"_s;
    // The description gets the tagged name too. The other two parts keep plain texts, so what is
    // looked for can come only from this one.
    t.runStatement(t.db(), u"update czesci set nazwa = :n, symbol = :s, opis = :n where id = :id"_s,
                   {name, symbol, parts[0]});
    ShownParts r;
    QString text;
    Part_form_PR->Show = [&](TfrxReport& report) {
        ASSERT_TRUE(report.PrepareReport());
        text = report.Document()->toPlainText().replace(QChar::Nbsp, u' ');
    };
    const QStringList menu = TPart_form_PR::LabelMenu();
    // The numbers after the last label layout stand for the lists: LabelLayouts becomes print(0)
    // and LabelLayouts + 1 becomes print(1).
    for (int nr = 0; nr < TPart_form_PR::LabelLayouts + 2; ++nr) {
        const bool label = nr < TPart_form_PR::LabelLayouts;
        SCOPED_TRACE(label ? menu[nr].toStdString()
                           : "list " + std::to_string(nr - TPart_form_PR::LabelLayouts));
        // A printout that never reaches the hook then fails on an empty text instead of passing on
        // the one before.
        text.clear();
        if (label) {
            ModalDriver::whenModal<QMenu>([&](QMenu* m) { ClickMenuItem(m, menu[nr]); });
            Part_form_PR->czesci_barcode();
        } else {
            Part_form_PR->print(nr - TPart_form_PR::LabelLayouts);
        }
        // Each printout shows the name or the symbol; neither rendered nor escaped twice.
        EXPECT_TRUE(text.contains(name) || text.contains(symbol)) << qPrintable(text);
        // The first two appear if the typed text is taken as markup, the last two if it is escaped
        // once too often.
        for (const QString& wrong : {u"Filtr x & y"_s, u"F&1"_s, u"&lt;"_s, u"&amp;amp;"_s})
            EXPECT_FALSE(text.contains(wrong)) << qPrintable(wrong) << "\n" << qPrintable(text);
    }
}

TEST_F(PartPrints, TheListsPrintTheListedPartsAndAnyOtherNumberPrintsNothing)
{
    orvo_set->stopka1 = u"Zakład Północ"_s;
    ShownParts r;
    for (const int nr : {TPart_form_PR::Stocktaking, TPart_form_PR::Demand}) {
        SCOPED_TRACE(nr);
        Part_form_PR->print(nr);
        const QString text = printed();
        EXPECT_TRUE(PdfTextHas(text, slang(nr == 0 ? 368 : 956)));
        EXPECT_TRUE(PdfTextHas(text, u"Zakład Północ"_s));
        for (const QString& name : {u"Filtr"_s, u"Pasek"_s, u"Zawór"_s})
            EXPECT_TRUE(PdfTextHas(text, name)) << qPrintable(name);
        EXPECT_FALSE(PdfTextHas(text, u"Stary"_s));
    }
    // Neither list has this number, so the count stays at the two printouts made in the loop.
    Part_form_PR->print(2);
    EXPECT_EQ(shown, 2);
}

TEST_F(PartPrints, TheExportOffersPricesOnlyWithThePriceRight)
{
    orvo_set->cena2_mode = 1; // the stored second price is exported all the same
    ShownParts r;
    for (const bool prices : {false, true}) {
        SCOPED_TRACE(prices);
        // The flag becomes 0 or 1 in the name, so the second export cannot be mistaken for the
        // first one's file.
        const QString file = dir.filePath(u"eksport%1.csv"_s.arg(prices));
        const QStringList lines =
            ExportedCsv(file, [&] { Part_form_PR->export1(prices); }).split(u"\r\n"_s, Qt::SkipEmptyParts);
        // A caption line and the three listed parts; the withdrawn part is left out here as well.
        ASSERT_EQ(lines.size(), 4);
        const QStringList captions = lines[0].split(u';');
        // The price right adds two columns to the 19.
        EXPECT_EQ(captions.size(), prices ? 21 : 19);
        EXPECT_EQ(captions.contains(slang(389)), prices);
        if (prices) {
            // Every part has 7.25 as its second price, so any data line would do, whatever the
            // order.
            EXPECT_TRUE(lines[1].contains(u"7.25"_s)) << qPrintable(lines[1]);
        }
    }
}

} // namespace test_part_form_pr
