// The object register's printouts read back from PDF, its labels' symbols
// decoded from their pictures, its exports' written columns and its print
// menu.

#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "PrintedReports.h"
#include "SignedInAssets.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "dialogs/FramedDialog.h"
#include "dialogs/entry/uKVX_D_GetText.h"
#include "dialogs/uKVX_D_Windows.h"
#include "editors/uKVXC_filtry.h"
#include "exports/uKVXC_Export_Form.h"
#include "register/uASSET_Form.h"
#include "reports/uASSET_Form_PR.h"
#include "reports/uKVXC_FRX.h"
#include "util/uKVXL_ean.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// The register as its launcher shows it, loaded on the objects in use.
struct ShownPrintRegister {
    ShownPrintRegister()
    {
        // The form is built before it is shown, in the order a caller has to keep.
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        ExpectWholeTexts(w);
    }
    ~ShownPrintRegister() { w.close(); }
    // The reference points into w, so it is valid only as long as this struct lives.
    TKVXC_DSA& dsa() { return *w.DV.DSA; }
    TASSET_Form w;
};

// The EAN-13 code made from an object's id, which the prints carry when the object has no valid
// code of its own.
QString Ean(int id)
{
    return TCode_Ean().Ean13Create(id);
}

} // namespace

// Stores three listed objects and a scrapped one, with values spread so that each report has
// something of its own to find. The counters and the menu choices come from the base fixture.
class AssetPrints : public PrintedReports {
protected:
    void SetUp() override
    {
        PrintedReports::SetUp();
        // Rights are set before any register is opened, so the accounting prints are available
        // unless a test changes this.
        orvo_set->U.view_price = true;
        // The place and the type come first because the objects below refer to their ids.
        hall = addDictCode(5, u"Hala A"_s, u"HA"_s);
        press = addType(u"Prasa hydrauliczna"_s);
        // Has a stored barcode that is a valid EAN-13: the weighted sum of the first twelve digits
        // is 17 + 3 * 22 = 83, so the check digit is 7.
        prasa1 = object(u"Prasa 1"_s, 0,
                        {{u"symbol"_s, u"PR-1"_s},
                         {u"symbol2"_s, u"S-11"_s},
                         {u"n_ewid"_s, u"EW/1"_s},
                         {u"id_w"_s, hall},
                         {u"id_t"_s, press},
                         {u"k_w"_s, 1234.5},
                         {u"k_dz"_s, u"FV 7/2020"_s},
                         {u"p_vin"_s, u"VIN123"_s},
                         {u"barcode"_s, u"5901234123457"_s}});
        prasa2 = object(u"Prasa 2"_s, 0,
                        {{u"symbol"_s, u"PR-2"_s},
                         {u"n_fab"_s, u"F-222"_s},
                         {u"id_t"_s, press},
                         {u"opis"_s, u"Prasa <b>krawędziowa</b>"_s},
                         {u"c1"_s, u"200 t"_s},
                         {u"rok"_s, 2004}});
        // The barcode 123 is no EAN-13, so the labels must fall back to the code made from the id.
        wozek = object(u"Wózek"_s, 0, {{u"symbol"_s, u"WZ"_s}, {u"barcode"_s, u"123"_s}});
        object(u"Złom"_s, 5);
    }
    // The map is taken by value, so the caller's copy is untouched. insert() replaces an existing
    // key, so the arguments win over a nazwa or status already in columns.
    int object(const QString& nazwa, int status, QVariantMap columns = {})
    {
        columns.insert(u"nazwa"_s, nazwa);
        columns.insert(u"status"_s, status);
        return addMachine(columns);
    }

    int hall = 0, press = 0, prasa1 = 0, prasa2 = 0, wozek = 0;
};

TEST_F(AssetPrints, RegisterReportsHoldExactlyTheListedRowsAndKeepNothingOfTheList)
{
    struct Case {
        int nr;
        QString title;
        QStringList texts; // of the rows' columns
    };
    // Each list mixes values of different objects, for example F-222 of Prasa 2 beside PR-1 of
    // Prasa 1, so one printed row is not enough. The amount 1234.5 is expected with two decimals.
    const Case cases[] = {
        {TASSET_Form_PR::Equipment, slang(345), {u"PR-1"_s, u"S-11"_s, u"EW/1"_s, u"Hala A"_s, u"F-222"_s}},
        {TASSET_Form_PR::Accounting, slang(347), {slang(294), u"1234.50"_s, u"FV 7/2020"_s, u"EW/1"_s}},
        {TASSET_Form_PR::Vehicles, slang(344), {slang(287), u"VIN123"_s, u"PR-2"_s}},
    };
    {
        ShownPrintRegister r;
        // Lets the fixture read, while a report is being shown, how often the list is disabled. It
        // must be 1 then and 0 again after the prints.
        listFrozen = [&r] { return r.dsa().A[1].disabled; };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nr);
            // Counts are reset for each report, so the expectation of 1 below holds for every
            // case.
            shown = 0;
            ASSERT_TRUE(ASSET_Form_PR->maszyna_print(r.dsa(), c.nr));
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(frozen, 1);
            const QString text = printed();
            for (const QString& t : QStringList{c.title, u"Prasa 1"_s, u"Prasa 2"_s, u"Wózek"_s,
                                                u"Zakład Północ"_s, u"1 z 1"_s} +
                                        c.texts)
                EXPECT_TRUE(PdfTextHas(text, t)) << qPrintable(t) << " in " << qPrintable(text);
            // The scrapped object is not in the list the register shows.
            EXPECT_FALSE(text.contains(u"Złom"_s));
            EXPECT_FALSE(text.contains(u"^L"_s));
        }
        EXPECT_EQ(r.dsa().A[1].disabled, 0);
        // The callback refers to r, which is destroyed at the end of this block, so it is dropped
        // first.
        listFrozen = nullptr;
    }
    // The register is gone: its reports hold nothing that would read its list.
    for (TfrxReport* report : {ASSET_Form_PR->frxReport_ewidencja.get(), ASSET_Form_PR->frxReport_ek.get(),
                               ASSET_Form_PR->frxReport_pojazd.get()})
        EXPECT_FALSE(report->PrepareReport());
}

TEST_F(AssetPrints, CardAndBoardsPrintTheCurrentRowOnly)
{
    // The caption of the extra field belongs to the type, while its value, 200 t, belongs to the
    // object. The card has to join the two.
    script(u"update maszyna_typ set nazwa_c1 = 'Nacisk' where id = %1;"_s.arg(press));
    ShownPrintRegister r;
    // The card and the boards print the current row, so this selects what is expected below.
    r.dsa().LocateId(1, prasa2);
    ASSERT_TRUE(ASSET_Form_PR->maszyna_print(r.dsa(), TASSET_Form_PR::Card));
    QString text = printed();
    // The description is expected with its tags as typed: markup in the data is printed, not
    // applied.
    for (const QString& t : {u"Prasa 2"_s, u"PR-2"_s, u"F-222"_s, u"Prasa <b>krawędziowa</b>"_s, u"Nacisk"_s,
                             u"200 t"_s, u"2004"_s, u"Prasa hydrauliczna"_s, slang(311)})
        EXPECT_TRUE(text.contains(t)) << qPrintable(t) << " in " << qPrintable(text);
    for (const QString& t : {u"Prasa 1"_s, u"Wózek"_s, u"PR-1"_s})
        EXPECT_FALSE(text.contains(t)) << qPrintable(t);
    ASSERT_EQ(pictures.size(), 1);
    // Prasa 2 has no stored barcode, so its single picture must decode to the code made from its
    // id.
    EXPECT_EQ(DecodeEan13(pictures[0]), Ean(prasa2));

    for (int board : {1, 2}) {
        SCOPED_TRACE(board);
        shown = 0;
        // The menu answer is set before the call that opens the menu; the entry's caption ends in
        // the board number, 1 or 2.
        choose(slang(913) + u" %1"_s.arg(board));
        ASSET_Form_PR->tablica(r.dsa());
        ASSERT_EQ(shown, 1);
        text = printed();
        for (const QString& t : {slang(345), u"Prasa 2"_s, u"PR-2"_s, u"F-222"_s, u"2004"_s,
                                 QString::number(prasa2), u"Zakład Północ"_s})
            EXPECT_TRUE(text.contains(t)) << qPrintable(t) << " in " << qPrintable(text);
        EXPECT_FALSE(text.contains(u"Prasa 1"_s));
    }
    // Without a row there is nothing to print.
    r.w.fc->ob[1].combo->setCurrentIndex(5);
    QTest::mouseClick(r.w.DV.fbutton_action_refresh, Qt::LeftButton);
    // Makes sure the changed filter really emptied the list, so that the refused print below has
    // that cause.
    ASSERT_TRUE(r.dsa().NoVisibleRecord(1));
    shown = 0;
    EXPECT_FALSE(ASSET_Form_PR->maszyna_print(r.dsa(), TASSET_Form_PR::Card));
    EXPECT_EQ(shown, 0);
}

TEST_F(AssetPrints, CheckListAsksItsTitleAndAnEmptyOnePrintsNothing)
{
    ShownPrintRegister r;
    // Arms an answer for the next title dialog. The text is captured by value because the dialog
    // opens only after this helper has returned.
    const auto title = [](const QString& typed) {
        ModalDriver::whenModal<TKVX_D_GetText>([typed](TKVX_D_GetText* w) {
            ExpectWholeTexts(*w);
            auto* edit = w->findChild<QLineEdit*>();
            // The dialog opens with a proposed title, so the field is cleared before typing;
            // otherwise the typed text would be mixed with it.
            EXPECT_EQ(edit->text(), slang(421));
            edit->clear();
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    };
    // An empty title ends the print: the call returns false and no report is shown.
    title(QString());
    EXPECT_FALSE(ASSET_Form_PR->maszyna_print(r.dsa(), TASSET_Form_PR::CheckList));
    EXPECT_EQ(shown, 0);

    // The bracketed word must come out as typed and not be evaluated into a page number.
    title(u"Obchod hali [Page]"_s);
    EXPECT_TRUE(ASSET_Form_PR->maszyna_print(r.dsa(), TASSET_Form_PR::CheckList));
    EXPECT_EQ(shown, 1);
    const QString text = printed();
    for (const QString& t : {u"Obchod hali [Page]"_s, u"Prasa 1"_s, u"S-11"_s, u"Wózek"_s, u"WZ"_s})
        EXPECT_TRUE(text.contains(t)) << qPrintable(t) << " in " << qPrintable(text);
}

TEST_F(AssetPrints, TpmSheetsListTheTypesActivitiesAndATypeWithoutThemIsToldOf)
{
    // Stored in reverse alphabetical order, so a sheet that merely kept the order of insertion
    // would fail the check of names below.
    for (const QString& activity : {u"Smarowanie"_s, u"Czyszczenie"_s})
        insert(u"insert into maszyna_typ_tpm (idt, ids) values (:t, :s)"_s, {press, addDict(28, activity)});
    // A type without activities. The < and & in the two names show whether the message escapes
    // them.
    const int bare = addType(u"Regał <i>"_s);
    const int shelf = object(u"Regał & półka"_s, 0, {{u"symbol"_s, u"RG"_s}, {u"id_t"_s, bare}});
    ShownPrintRegister r;

    r.dsa().LocateId(1, prasa2);
    // Texts that mark each of the three sheets, indexed in the order of their menu entries, slang
    // 910 to 912.
    const QStringList boxes[] = {{u"OK"_s}, {u"III"_s}, {u"Pn"_s, u"Nd"_s}};
    for (int sheet = 0; sheet < 3; ++sheet) {
        SCOPED_TRACE(sheet);
        shown = 0;
        choose(slang(910 + sheet));
        ASSET_Form_PR->tpm(r.dsa());
        ASSERT_EQ(shown, 1);
        const QString text = printed();
        for (const QString& t :
             QStringList{u"TPM"_s, u"Prasa 2"_s, u"PR-2"_s, u"Zakład Północ"_s} + boxes[sheet])
            EXPECT_TRUE(text.contains(t)) << qPrintable(t) << " in " << qPrintable(text);
        // In the order of their names.
        EXPECT_LT(text.indexOf(u"Czyszczenie"_s), text.indexOf(u"Smarowanie"_s));
    }

    r.dsa().LocateId(1, shelf);
    MessageRecorder messages;
    shown = 0;
    ASSET_Form_PR->tpm(r.dsa());
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The bold tags belong to the message, while the characters from the data arrive escaped: <i>
    // becomes &lt;i&gt; and & becomes &amp;.
    EXPECT_EQ(messages.shown[0].second,
              u"Dla typu <b>Regał &lt;i&gt;</b> do którego należy obiekt <b>Regał &amp; półka [RG] </b><br>"
              "nie zdefiniowano listy czynności obsługi codziennej TPM"_s);
}

TEST_F(AssetPrints, EveryLabelLayoutCarriesEachListedRowsSymbol)
{
    ShownPrintRegister r;
    // The expected codes are read in the list's own order, so the comparison also catches labels
    // printed in another order.
    const fb::DataSet& list = *r.dsa().FDS;
    QStringList expected; // in the list's order: a stored valid code, else the id's
    for (int row = 0; row < list.rowCount(); ++row) {
        const int id = list.value(row, list.fieldIndex(u"id"_s)).toInt();
        expected << (id == prasa1 ? u"5901234123457"_s : Ean(id));
    }
    // Three rows, since the scrapped object is not listed; an empty list would make the
    // comparisons below meaningless.
    ASSERT_EQ(expected.size(), 3);
    const QStringList sizes = {u" 53 x 11 mm"_s, u" 53 x 23 mm"_s,      u" 75 x 23 mm"_s,
                               u" 88 x 36 mm"_s, u" 89 x 37 mm tape"_s, u" 58 x 33 mm tape"_s};
    for (const QString& size : sizes) {
        SCOPED_TRACE(qPrintable(size));
        shown = 0;
        choose(slang(399) + size);
        ASSET_Form_PR->maszyny_barcode(r.dsa());
        ASSERT_EQ(shown, 1);
        // Compares the whole sequence, so a missing, doubled or swapped symbol fails.
        EXPECT_EQ(decodedPictures(), expected);
        const QString text = printed();
        for (const QString& t : {u"Prasa 1"_s, u"PR-2"_s, u"Wózek"_s})
            EXPECT_TRUE(text.contains(t)) << qPrintable(t) << " in " << qPrintable(text);
        EXPECT_FALSE(text.contains(u"Złom"_s));
        // The tape labels carry the id.
        EXPECT_EQ(text.contains(u"ID: %1"_s.arg(wozek)), size.endsWith(u"tape"_s));
    }
}

TEST_F(AssetPrints, EveryLabelLayoutKeepsItsBandWithLongTextsOverFullPages)
{
    // Sixty objects, all but three with texts as long as their columns take:
    // more than a page of every sheet.
    const QString longName = (u"Prasa "_s + u"krawędziowa hydrauliczna "_s.repeated(8)).left(196);
    for (int i = 0; i < 57; ++i)
        object(longName + u' ' + QString::number(i).rightJustified(3, u'0'), 0,
               {{u"symbol"_s, u"SYM-"_s.repeated(25)},
                {u"symbol2"_s, u"DRUGI-"_s.repeated(16).left(100)},
                {u"opis"_s, u"do linii tłoczenia "_s.repeated(21).left(400)}});
    ShownPrintRegister r;
    // The sheets carry two or three labels side by side, the tapes one. Band and column count go
    // to ExpectBandKept together with the number of rows.
    const struct {
        QString size;
        double band;
        int columns;
    } layouts[] = {{u" 53 x 11 mm"_s, 57.1, 3},       {u" 53 x 23 mm"_s, 98.49, 3},
                   {u" 75 x 23 mm"_s, 98.49, 2},      {u" 88 x 36 mm"_s, 98.49, 2},
                   {u" 89 x 37 mm tape"_s, 121.2, 1}, {u" 58 x 33 mm tape"_s, 121.2, 1}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(qPrintable(l.size));
        const LaidOutLabels sheet =
            laidOutLabels(slang(399) + l.size, [&r] { ASSET_Form_PR->maszyny_barcode(r.dsa()); });
        // A long name is cut, never wrapped, and every label shows its start.
        EXPECT_FALSE(sheet.text.contains(longName));
        // The phrase occurs once per generated object. Prasa 2 does not add to the count, because
        // tags split the words in its description.
        EXPECT_EQ(sheet.text.count(u"Prasa krawędziowa"_s), 57);
        ExpectBandKept(sheet, l.band, l.columns, r.dsa().FDS->rowCount(), false);
    }
}

TEST_F(AssetPrints, EachExportVariantWritesItsColumns)
{
    // Ten columns, at positions 0 to 9, so whatever a variant adds starts at 10.
    const QStringList common = {u"ID"_s,    slang(220), slang(261), slang(23),  slang(209),
                                slang(262), slang(264), slang(266), slang(259), slang(267)};
    const QStringList place = {slang(268), slang(309), slang(270)};
    const QList<QStringList> variants = {
        common + place,
        common + QStringList{slang(291), slang(292), slang(293), slang(294), slang(295)},
        common + QStringList{slang(284), slang(287), slang(288), slang(285), slang(286)},
        common + place + QStringList{slang(278), slang(271), slang(272)},
    };
    ShownPrintRegister r;
    // Variants are numbered from 1 and the expected lists from 0, hence nr - 1 below.
    for (int nr = 1; nr <= 4; ++nr) {
        SCOPED_TRACE(nr);
        const QStringList lines = exported([&] { ASSET_Form_PR->export1(r.dsa(), nr); });
        ASSERT_EQ(lines.size(), 4); // the captions and the three listed objects
        EXPECT_EQ(lines[0].split(u';'), variants[nr - 1]);
        const QString prasa = *std::find_if(lines.begin(), lines.end(),
                                            [](const QString& l) { return l.contains(u"Prasa 1"_s); });
        const QStringList cells = prasa.split(u';');
        EXPECT_EQ(cells[0], QString::number(prasa1));
        // The last common column, so it is checked at the same position in all four variants.
        EXPECT_EQ(cells[9], u"Hala A"_s);
        if (nr == 2) {
            // Position 13 is the fourth added column, captioned slang(294): the same amount the
            // accounting report prints.
            EXPECT_EQ(cells[13], u"1234.50"_s);
        }
        if (nr == 3) {
            // Position 11 is the second column added by this variant, captioned slang(287).
            EXPECT_EQ(cells[11], u"VIN123"_s);
        }
    }
}

TEST_F(AssetPrints, ThePrintMenuGoesByTheRightsAndTheVehicleEntriesAskFirst)
{
    // A reference to the shared rights, so changing U changes what the register sees. The loop
    // ends with prices allowed, and the register below opens with that right.
    TORVO_SUR& U = orvo_set->U;
    for (bool prices : {false, true}) {
        U.view_price = prices;
        const TTagPUPTable menu = TASSET_Form::PrintMenu(U);
        for (int entry = 0; entry <= TASSET_Form::PrintBoards; ++entry) {
            // Only these two entries depend on the price right; any other must be enabled in both
            // rounds.
            const bool accounting =
                entry == TASSET_Form::PrintAccounts || entry == TASSET_Form::PrintAccountsExport;
            EXPECT_EQ(menu.ItemEnabled[size_t(entry)], prices || !accounting) << entry;
        }
    }

    ShownPrintRegister r;
    // Sets the menu choice first and then sends the grid's print action, so the print takes the
    // same way as a user's command.
    const auto print = [&](const QString& entry) {
        choose(entry);
        r.w.DV.OnActionEvent(dvaPrint);
    };
    // Vehicles without their filter: asked, and nothing on no.
    answer(false);
    print(slang(344));
    EXPECT_EQ(shown, 0);
    answer(true);
    print(slang(344));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(printed().contains(u"VIN123"_s));

    // The card asks nothing and goes by the current row.
    r.dsa().LocateId(1, wozek);
    print(slang(220));
    // The counter is not reset in this test: one vehicle report plus this card makes 2.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(printed().contains(u"Wózek"_s));
}
