// The parts import on a real database: numbers with a decimal comma, each
// new part marked with the EAN-13 of its own id, a firm chosen above the
// grid, the paste refusing what the table cannot hold, no category and the
// register's import entry around it.

#include "MessageRecorder.h"
#include "PartsFixture.h"
#include "UserChoice.h"
#include "import/uPARTS_import.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "util/uKVXL_ean.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace test_parts_import {

// The heading line is row 1 of the sheet, so the first part is row 2 in the messages. Its sixteen
// captions stand in the same order as the fields that Line writes.
const QString kCaptions =
    u"Nazwa\tSymbol\tjm\tIlość\tcena\tcena2\tmin\topt\tProducent\tDostawca\tKod\tKod2\tLok\tOpis\t"
    u"ExID\tExIDSAP\r\n"_s;

// A line of a sheet: name, quantity, price, supplier; the rest empty or fixed.
QString Line(const QString& name, const QString& ile = u"1"_s, const QString& cena = u"2,5"_s,
             const QString& dostawca = u"Hurtownia"_s)
{
    // The minimum is "2,6" and the optimum after it is empty. Some tests replace that stretch,
    // tabs included, to plant a bad number, so a change here must keep it findable.
    return name + u"\tS-"_s + name + u"\tszt.\t"_s + ile + u'\t' + cena + u"\t\t2,6\t\tProd\t"_s + dostawca +
           u"\tK\tB\tL\tO\t7\tSAP\r\n"_s;
}

// The category is made once per test, and open puts it into the window after the paste.
class PartsImport : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        category = addDict(16, u"Łożyska"_s);
    }
    void open(TPARTS_import& w, const QString& sheet, bool withCategory = true)
    {
        w.show();
        // A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QGuiApplication::clipboard()->setText(sheet);
        click(w.XiButton_paste);
        if (withCategory) {
            // The tag carries the category's id and the text is what the user sees. The register's
            // test below sets the tag alone and its import still runs.
            SetTag(w.MultiEdit_kategoria, category);
            w.MultiEdit_kategoria->writevstring(u"Łożyska"_s);
        }
    }
    int category = 0;
};

TEST_F(PartsImport, AddsThePastedPartsMarkedWithTheCodeOfTheirOwnIdsAndCommaNumbers)
{
    TPARTS_import w;
    // Part B has an empty quantity and a price with a space between the thousands, which must be
    // read as 1000.25.
    open(w, kCaptions + Line(u"A"_s, u"2,5"_s) + Line(u"B"_s, QString(), u"1 000,25"_s));
    w.resize(1020, 740);
    ExpectWholeTexts(w);
    w.grab().save(QDir::temp().filePath(u"parts_import.png"_s));
    // The answer to the question is prepared before the click that asks it.
    answer(true);
    click(w.XiButton_run);
    // The rows are read in a transaction of their own, which is rolled back because it changes
    // nothing.
    fb::Transaction rt(&t.db());
    fb::Query rq(&t.db(), &rt);
    rt.start();
    rq.setSql(
        u"select nazwa, ile, cena, imin, m, not_use, id_foto, id_k, id_ean, id, dostawca, dostawca_id, exid "
        u"from czesci order by id"_s);
    rq.execute();
    QStringList rows;
    // The ids differ from run to run, so the category and the code are compared here and written
    // as "kat" and "ean". The three digits together are m, not_use and id_foto: 100 is a marked
    // part in use without a photo.
    for (; !rq.eof(); rq.next())
        rows << u"%1|%2|%3|%4|%5%6%7|%8|%9|%10|%11"_s.arg(rq.value(0).toString())
                    .arg(rq.value(1).toDouble())
                    .arg(rq.value(2).toDouble())
                    .arg(rq.value(3).toInt())
                    .arg(rq.value(4).toInt())
                    .arg(rq.value(5).toInt())
                    .arg(rq.value(6).toInt())
                    .arg(rq.value(7).toInt() == category ? u"kat"_s : u"?"_s)
                    .arg(rq.value(8).toString() == TCode_Ean().Ean13Create(rq.value(9).toInt()) ? u"ean"_s
                                                                                                : u"?"_s)
                    .arg(rq.value(10).toString() + u'/' + rq.value(11).toString())
                    .arg(rq.value(12).toInt());
    rt.rollback();
    // Minimum "2,6" is the whole number 3; an empty quantity is 0.
    EXPECT_EQ(rows, (QStringList{u"A|2.5|2.5|3|100|kat|ean|Hurtownia/0|7"_s,
                                 u"B|0|1000.25|3|100|kat|ean|Hurtownia/0|7"_s}));
    EXPECT_EQ(w.last_id, number(u"select max(id) from czesci"_s));
}

// Imported quantities are kept at four decimals, as every stock is.
TEST_F(PartsImport, QuantitiesAreStoredAtFourDecimals)
{
    TPARTS_import w;
    // The two quantities round in different ways: 1,23456 goes up to 1.2346, and 4,70004 goes down
    // to 4.7.
    open(w, kCaptions + Line(u"A"_s, u"1,23456"_s) + Line(u"B"_s, u"4,70004"_s));
    answer(true);
    click(w.XiButton_run);
    EXPECT_EQ(t.firstValue(u"select ile from czesci where nazwa = 'A'"_s).toDouble(), 1.2346);
    EXPECT_EQ(t.firstValue(u"select ile from czesci where nazwa = 'B'"_s).toDouble(), 4.7);
}

TEST_F(PartsImport, AFirmChosenAboveTheGridReplacesTheSheetsNames)
{
    TPARTS_import w;
    open(w, kCaptions + Line(u"A"_s));
    SetTag(w.MultiEdit_dostawca, 42);
    w.MultiEdit_dostawca->writevstring(u"Dostawca Sp. z o.o."_s);
    answer(true);
    click(w.XiButton_run);
    // Only the supplier was chosen, so the producer's id stays 0. It must not be null, because
    // joining a null with || would make the whole text null.
    EXPECT_EQ(text(u"select dostawca || '/' || dostawca_id || '/' || producent_id from czesci"_s),
              u"Dostawca Sp. z o.o./42/0"_s);
}

TEST_F(PartsImport, BadInputIsRefusedWithItsRowAndNothingIsAdded)
{
    QString sheet = kCaptions;
    // The loop counts from 2 so that each name carries its row number in the sheet. Row 7 gets the
    // bad quantity and has good rows on both sides.
    for (int i = 2; i <= 8; ++i)
        sheet += Line(u"P%1"_s.arg(i), i == 7 ? u"abc"_s : u"1"_s);
    const QString longName = kCaptions + Line(u"A"_s) + Line(QString(300, u'n')) + Line(u"C"_s);
    // Each case gives the sheet, the part of the message that must appear, and whether a category
    // is chosen.
    const struct {
        QString sheet, fault;
        bool category;
    } cases[] = {
        {sheet, u"Wiersz 7, kolumna „Ilość”: „abc” nie jest liczbą."_s, true},
        {longName, u"Wiersz 3, kolumna „Nazwa”: tekst ma 300 znaków, kolumna mieści 200."_s, true},
        {kCaptions + Line(u"A"_s), slang(1116), false},
        // Whole numbers as the columns hold them: never wrapped, cut or negative.
        {kCaptions + Line(u"A"_s).replace(u"\t2,6\t\t"_s, u"\t99999999999\t\t"_s),
         u"Wiersz 2, kolumna „minimum”: „99999999999” jest poza zakresem kolumny (od 0 do 2147483647)."_s,
         true},
        {kCaptions + Line(u"A"_s).replace(u"\t2,6\t\t"_s, u"\t1e300\t\t"_s),
         u"Wiersz 2, kolumna „minimum”: „1e300” jest poza zakresem kolumny"_s, true},
        {kCaptions + Line(u"A"_s).replace(u"\t2,6\t\t"_s, u"\t2,6\t-1\t"_s),
         u"Wiersz 2, kolumna „optimum”: „-1” jest poza zakresem kolumny"_s, true},
        {kCaptions + Line(u"A"_s).replace(u"\t7\tSAP"_s, u"\t3000000000\tSAP"_s),
         u"Wiersz 2, kolumna „ExID”: „3000000000” jest poza zakresem kolumny"_s, true},
    };
    for (const auto& c : cases) {
        TPARTS_import w;
        // The recorder is set up before the paste, because some sheets are already refused there.
        MessageRecorder messages;
        open(w, c.sheet, c.category);
        // A sheet refused on pasting leaves no rows, so there is nothing to run. The other faults
        // show only when the import is started.
        if (w.imp.rows > 0) {
            answer(true);
            click(w.XiButton_run);
        }
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_TRUE(messages.shown.back().second.contains(c.fault))
            << qPrintable(messages.shown.back().second);
        // The good rows before a bad one must not be left in the table either.
        EXPECT_EQ(number(u"select count(*) from czesci"_s), 0);
        EXPECT_EQ(w.last_id, 0);
        w.close();
    }
}

TEST_F(PartsImport, WhileItRunsItsControlsAreLockedAndAnotherWorkstationsPartsChangeNoCode)
{
    TPARTS_import w;
    open(w, kCaptions + Line(u"Imp 1"_s) + Line(u"Imp 2"_s) + Line(u"Imp 3"_s));
    const auto other = t.connectAgain();
    int pumped = 0;
    // The run lets pending events through after each row: this timer stands
    // for the user's clicks then, and for the other workstation's work.
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        // The timer may also fire before the first row, while the question is still open. An empty
        // progress text means that the import is not yet at work, so that tick is not counted.
        if (w.Label_progress->text().isEmpty()) return;
        ++pumped;
        for (QWidget* c : std::initializer_list<QWidget*>{w.XiButton_paste, w.XiButton_run, w.XiButton_cancel,
                                                          w.CheckBox_close, w.MultiEdit_kategoria,
                                                          w.MultiEdit_dostawca, w.XiButton_producentX})
            EXPECT_FALSE(c->isEnabled()) << qPrintable(c->objectName());
        // Escape must not close the window in the middle of the run.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        // An empty result means that the statement succeeded, so the other workstation can add
        // parts while the import is at work. Each one takes an id between the imported ones.
        EXPECT_EQ(TempDatabase::runStatement(*other,
                                             u"insert into czesci (nazwa, id_ean) values (:n, 'obcy')"_s,
                                             {u"Obca %1"_s.arg(pumped)}),
                  std::nullopt);
    });
    // A zero interval makes the timer fire whenever pending events are let through.
    during.start(0);
    answer(true);
    click(w.XiButton_run);
    during.stop();
    // Without this count the checks inside the timer could pass by never having run.
    EXPECT_GE(pumped, 2);
    EXPECT_TRUE(w.XiButton_run->isEnabled());
    QStringList wrong;
    int imported = 0;
    for (const QString& row :
         TempDatabase::rows(t.db(), u"select id, id_ean from czesci where nazwa starting 'Imp'"_s)) {
        ++imported;
        const QStringList f = row.split(u'|');
        // A code computed from a guessed next id would go wrong here, because the other
        // workstation takes ids in between.
        if (f[1] != TCode_Ean().Ean13Create(f[0].toInt())) wrong << row;
    }
    EXPECT_EQ(imported, 3);
    // The last part added is the import's own, not the other's later one.
    EXPECT_EQ(w.last_id, number(u"select max(id) from czesci where nazwa starting 'Imp'"_s));
    EXPECT_GT(number(u"select max(id) from czesci"_s), w.last_id);
    EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong.join(u", "_s));
    // The other's parts came between the imported ones and keep their codes.
    EXPECT_EQ(number(u"select count(*) from czesci where nazwa starting 'Obca' and id_ean = 'obcy' and id < "
                     u"(select max(id) from czesci where nazwa starting 'Imp')"_s),
              2);
}

TEST_F(PartsImport, TheRegistersImportLeavesExactlyTheImportedPartsMarked)
{
    // The old part is marked beforehand. The mark must be gone by the time the import window is
    // open, or it would be listed with the new parts at the end.
    addPart(u"Stara"_s, {{u"m"_s, 1}});
    orvo_set->U.isAdmin = true;
    ShownParts r;
    // The handlers are nested in the order the windows open: the one for the import window is set
    // while the menu is up, just before its item is clicked.
    ModalDriver::whenModal<QMenu>([&](QMenu* menu) {
        ModalDriver::whenModal<TPARTS_import>([&](TPARTS_import* w) {
            EXPECT_EQ(number(u"select count(*) from czesci where m <> 0"_s), 0);
            QGuiApplication::clipboard()->setText(kCaptions + Line(u"Nowa 1"_s) + Line(u"Nowa 2"_s));
            click(w->XiButton_paste);
            SetTag(w->MultiEdit_kategoria, category);
            answer(true);
            click(w->XiButton_run);
        });
        ClickMenuItem(menu, u"import"_s);
    });
    r.w.DV.OnActionEvent(dvaMore);
    // After the import the list stands on the last part added.
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"nazwa"_s), u"Nowa 2"_s);
    EXPECT_EQ(text(u"select list(nazwa, ',') from (select nazwa from czesci where m <> 0 order by nazwa)"_s),
              u"Nowa 1,Nowa 2"_s);
}

} // namespace test_parts_import
