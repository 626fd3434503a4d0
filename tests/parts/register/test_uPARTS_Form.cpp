// The parts register on a real database: its filters, the joins of the
// keyword and object filters, the cell colours, the searches by code, the
// repository entry, the delete through its procedure, the copy's links and
// the part card.

#include "MessageRecorder.h"
#include "PartsFixture.h"
#include "PrintoutCheck.h"
#include "UserChoice.h"
#include "dialogs/entry/uKVX_D_BarCode.h"
#include "editors/uKVXC_filtry.h"
#include "look/controls/UMultiFiltr.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "reports/uKVXC_FRX.h"
#include "util/uKVXL_ean.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTextDocument>

namespace test_parts_form {

// Drives the parts register window on a database that each test fills for itself. A test adds
// parts and links through the fixture, opens the window with ShownParts, acts on it, then compares
// the listed names or the rows left in the tables. Parts go in before the window opens, so its
// first listing holds them; a test that later changes a filter control or a row behind the window
// calls reload() before it looks again. Answers and dialog handlers are set before the call that
// raises the dialog, because that call returns only once the dialog is closed.
class PartsRegister : public SignedInParts {};

TEST_F(PartsRegister, OpensOnThePartsInUseAndItsFiltersNarrowIt)
{
    // Two prices sit on band edges: 100 and 20 each open a band. Wycofana at 99.99 would share the
    // second band with Pasek, and stays out of it only because the use filter is back at its first
    // entry, which hides parts not in use.
    addPart(u"Filtr"_s, {{u"cena"_s, 100.0}});
    addPart(u"Wycofana"_s, {{u"not_use"_s, 1}, {u"cena"_s, 99.99}});
    addPart(u"Pasek"_s, {{u"cena"_s, 20.0}, {u"kr"_s, 1}});
    ShownParts r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"Części i materiały"_s);
    EXPECT_EQ(sorted(r.names()), (QStringList{u"Filtr"_s, u"Pasek"_s}));

    // Entry 0 is the opening state of both filters, so it has no case here. The first price band
    // expects nothing: the cheapest part costs 20, which already belongs to the second band.
    const struct {
        int item, entry;
        QStringList expected;
    } cases[] = {
        {TPARTS_Form_PP::ItemUse, 2, {u"Wycofana"_s}},
        {TPARTS_Form_PP::ItemUse, 1, {u"Filtr"_s, u"Pasek"_s, u"Wycofana"_s}},
        // Half-open bands: 100 starts the band [100, 500), 99.99 ends [20, 100).
        {TPARTS_Form_PP::ItemPrice, 3, {u"Filtr"_s}},
        {TPARTS_Form_PP::ItemPrice, 2, {u"Pasek"_s}},
        {TPARTS_Form_PP::ItemPrice, 1, {}},
    };
    for (const auto& c : cases) {
        // A price case needs the use filter at entry 0, otherwise Wycofana would join the 20 to
        // 100 band.
        r.w.fc->ob[size_t(TPARTS_Form_PP::ItemUse)].combo->setCurrentIndex(
            c.item == TPARTS_Form_PP::ItemUse ? c.entry : 0);
        if (c.item != TPARTS_Form_PP::ItemUse) r.w.fc->ob[size_t(c.item)].combo->setCurrentIndex(c.entry);
        r.reload();
        EXPECT_EQ(sorted(r.names()), c.expected) << c.item << " " << c.entry;
        // Puts the tried filter back, so the next case starts from the opening state.
        r.w.fc->ob[size_t(c.item)].combo->setCurrentIndex(0);
    }
    // A page's controls are shown only while its tab is current, so each tab is brought forward
    // before its texts are checked.
    for (int tab = 0; tab < r.w.PGC->count(); ++tab) {
        r.w.PGC->setCurrentIndex(tab);
        ExpectWholeTexts(r.w);
    }
}

TEST_F(PartsRegister, KeywordAndObjectFiltersListAPartOncePerLinkPairAndOneRecordOnce)
{
    const int part = addPart(u"Łożysko"_s);
    const int k1 = addDict(17, u"łożyska"_s);
    const int k2 = addDict(17, u"kulkowe"_s);
    const int m1 = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"status"_s, 0}});
    const int m2 = addMachine({{u"nazwa"_s, u"Tokarka"_s}, {u"status"_s, 0}});
    // Two keywords and two objects: four link pairs. A join made without its
    // filter's condition, or kept for the one record, lists the part twice.
    for (const int k : {k1, k2})
        insert(u"insert into czesci_l (idc, ids) values (:c, :s)"_s, {part, k});
    for (const int m : {m1, m2})
        insert(u"insert into czesci_lm (idc, idm) values (:c, :m)"_s, {part, m});
    ShownParts r;
    TMultiFiltr& keyword = *r.w.fc->ob[size_t(TPARTS_Form_PP::ItemKeyword)].mf;
    TMultiFiltr& object = *r.w.fc->ob[size_t(TPARTS_Form_PP::ItemObject)].mf;
    // An id of 0 leaves that filter unset. The case with both filters must stay last, because the
    // check after the loop relies on both being set.
    const struct {
        const char* filters;
        int keywordId, objectId;
    } cases[] = {{"keyword", k1, 0}, {"object", 0, m2}, {"both", k2, m1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filters);
        // Both filters are cleared first, or the keyword of the first case would still narrow the
        // second.
        keyword.reset_filtr();
        object.reset_filtr();
        if (c.keywordId) keyword.set_filtr(u"słowo"_s, c.keywordId);
        if (c.objectId) object.set_filtr(u"obiekt"_s, c.objectId);
        r.reload();
        // The whole list is compared, so a part listed twice fails just as a missing one does.
        EXPECT_EQ(r.names(), QStringList{u"Łożysko"_s});
    }
    // The one record with both filters still set.
    r.w.DV.FindWith1R(part);
    EXPECT_EQ(r.names(), QStringList{u"Łożysko"_s});
}

TEST_F(PartsRegister, StockBelowZeroColoursStockMinimumAndOptimum)
{
    // A stock of -1 lies below even a minimum and an optimum of 0, so both limits count as
    // undershot.
    addPart(u"Uszczelka"_s, {{u"ile"_s, -1.0}, {u"imin"_s, 0}, {u"iopt"_s, 0}});
    ShownParts r;
    TKXDBGrid& grid = *r.w.DV.dbgrid;
    const fb::DataSet& ds = *r.w.DV.DSA->FDS;
    ASSERT_EQ(ds.rowCount(), 1);
    // Builds a cell of row 0 by hand, black on white, and returns the colours after CellColours
    // has had its turn. A field it leaves alone comes back with the starting colours, which is
    // what the NAZWA check reads. The cell only points at the column, so both must live until the
    // call is over.
    const auto colours = [&](const QString& field) {
        TXDrawCell cell;
        cell.Row = 0;
        TXColumn column;
        column.FieldName = field;
        cell.Column = &column;
        cell.FontColor = Qt::black;
        cell.BrushColor = Qt::white;
        TPARTS_Form_PP::CellColours(ds, cell);
        return std::pair{cell.FontColor, cell.BrushColor};
    };
    EXPECT_EQ(colours(u"ILE"_s), (std::pair{ToQColor(0xFFFFFF), ToQColor(0x5B5BFF)}));
    EXPECT_EQ(colours(u"IMIN"_s).second, ToQColor(0xA4EBFF));
    EXPECT_EQ(colours(u"IOPT"_s).second, ToQColor(0xA4EBFF));
    EXPECT_EQ(colours(u"NAZWA"_s).second, QColor(Qt::white));
    (void)grid;
}

TEST_F(PartsRegister, ScannedCodesShowAHiddenPartAloneOrFindItsAuxiliaryCode)
{
    addPart(u"Filtr"_s);
    const int hidden = addPart(u"Stary"_s, {{u"not_use"_s, 1}});
    addPart(u"Pasek"_s, {{u"barkod2"_s, u"ab12"_s}});
    // The first code is made from the hidden part's id and must list that part although it is not
    // in use. The second differs from the stored ab12 only in case. The third belongs to no part
    // and must leave the usual list.
    const struct {
        QString code;
        QStringList expected;
    } scans[] = {{TCode_Ean().Ean13Create(hidden), {u"Stary"_s}},
                 {u"AB12"_s, {u"Pasek"_s}},
                 {u"nic"_s, {u"Filtr"_s, u"Pasek"_s}}};
    for (const auto& s : scans) {
        // A new window for each scan, so a part shown alone by one code does not carry over to the
        // next.
        ShownParts r;
        ModalDriver::whenModal<TKVX_D_BARCODE>([&](TKVX_D_BARCODE* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>(), s.code);
            // Return ends the entry and lets the dialog close.
            QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return);
        });
        r.w.DV.OnActionEvent(dvaBarCode);
        EXPECT_EQ(sorted(r.names()), s.expected) << qPrintable(s.code);
    }
}

TEST_F(PartsRegister, DeleteRefusesAPartWithIssuesAndTakesTheLinksOfOneWithout)
{
    orvo_set->U.parts_delete = true;
    const int used = addPart(u"Używana"_s);
    const int free = addPart(u"Wolna"_s);
    // This one issue is what makes the first part undeletable; the second part has link rows only.
    insert(u"insert into czesci_r (typ, id_c, ile) values (0, :c, 1)"_s, {used});
    insert(u"insert into czesci_l (idc, ids) values (:c, 5)"_s, {free});
    insert(u"insert into czesci_lm (idc, idm) values (:c, 7)"_s, {free});
    ShownParts r;
    MessageRecorder messages;
    // Delete acts on the current row, so the part has to be located first.
    ASSERT_TRUE(r.w.DV.DSA->LocateId(1, used));
    answer(true);
    r.w.DV.OnActionEvent(dvaDelete);
    EXPECT_EQ(number(u"select count(*) from czesci where id = %1"_s.arg(used)), 1);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().second.contains(u"wycofać"_s))
        << qPrintable(messages.shown.back().second);

    ASSERT_TRUE(r.w.DV.DSA->LocateId(1, free));
    answer(true);
    r.w.DV.OnActionEvent(dvaDelete);
    EXPECT_EQ(number(u"select count(*) from czesci where id = %1"_s.arg(free)), 0);
    EXPECT_EQ(number(u"select count(*) from czesci_l where idc = %1"_s.arg(free)), 0);
    EXPECT_EQ(number(u"select count(*) from czesci_lm where idc = %1"_s.arg(free)), 0);
    // No reload() here: the register must drop the deleted row by itself.
    EXPECT_EQ(r.names(), QStringList{u"Używana"_s});
}

TEST_F(PartsRegister, TheCopyTakesTheLinksOrTheUserIsToldItDidNot)
{
    const int source = addPart(u"Źródło"_s);
    const int copy = addPart(u"Kopia"_s);
    const int refused = addPart(u"Kopia 2"_s);
    insert(u"insert into czesci_l (idc, ids) values (:c, :s)"_s, {source, addDict(17, u"łożyska"_s)});
    insert(u"insert into czesci_lm (idc, idm) values (:c, :m)"_s,
           {source, addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"status"_s, 0}})});
    // Made before the window compiles the procedure: the engine keeps a
    // compiled procedure with the triggers it saw then.
    script(
        u"create exception ex_refused 'odmowa';\nset term ^;\ncreate trigger czesci_l_no for czesci_l before "
        u"insert as begin if (new.idc = %1) then exception ex_refused 'bez kopii'; end^\nset term ;^\n"_s.arg(
            refused));
    ShownParts r;
    // Showing the register and its link panels leaves every link as it was.
    EXPECT_EQ(number(u"select count(*) from czesci_l where idc = %1"_s.arg(source)), 1);
    MessageRecorder messages;
    r.w.cloneLinks(source, copy);
    // The source is counted too, which shows that its links were copied and not moved.
    for (const int id : {source, copy}) {
        EXPECT_EQ(number(u"select count(*) from czesci_l where idc = %1"_s.arg(id)), 1) << id;
        EXPECT_EQ(number(u"select count(*) from czesci_lm where idc = %1"_s.arg(id)), 1) << id;
    }
    EXPECT_TRUE(messages.shown.empty())
        << qPrintable(messages.shown.empty() ? QString() : messages.shown[0].second);

    // The trigger refuses keyword links only. That no object link appears either shows that both
    // kinds are copied together or not at all.
    r.w.cloneLinks(source, refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"bez słów kluczowych"_s));
    // The text raised by the trigger has to reach the user along with the window's own sentence.
    EXPECT_TRUE(messages.shown[0].second.contains(u"bez kopii"_s));
    // Nothing half-copied; the copy itself stays.
    EXPECT_EQ(number(u"select count(*) from czesci_lm where idc = %1"_s.arg(refused)), 0);
    EXPECT_EQ(number(u"select count(*) from czesci where id = %1"_s.arg(refused)), 1);
}

TEST_F(PartsRegister, AddingToTheRepositoryAsksAndARefusalIsTold)
{
    const int id = addPart(u"Łożysko"_s, {{u"cena"_s, 3.0}});
    ShownParts r;
    answer(true);
    r.w.addToRepository();
    // Each call asks again and so needs its own answer.
    answer(true);
    r.w.addToRepository();
    // Two calls make two rows of one piece, not one row of two.
    EXPECT_EQ(number(u"select count(*) from czesci_repo where idc = %1 and ile = 1"_s.arg(id)), 2);
    // From here on every insert into the repository is refused, so the count must stay at 2.
    script(u"create exception ex_repo 'odmowa';\nset term ^;\ncreate trigger repo_no for czesci_repo before "
           u"insert as begin exception ex_repo 'repozytorium zamknięte'; end^\nset term ;^\n"_s);
    MessageRecorder messages;
    answer(true);
    r.w.addToRepository();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"repozytorium zamknięte"_s));
    EXPECT_EQ(number(u"select count(*) from czesci_repo"_s), 2);
}

TEST_F(PartsRegister, TheOrderWizardTakesAtMostTwentyRows)
{
    // 21 parts, one more than the wizard takes.
    for (int i = 0; i < 21; ++i)
        addPart(u"Część %1"_s.arg(i));
    ShownParts r;
    MessageRecorder messages;
    EXPECT_FALSE(r.w.orderWizardAllowed());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, u"max 20 rekordów"_s);
    // The current row is the very part that the next statement hides, so the reload has to cope
    // with losing it. Twenty rows remain, and exactly twenty are allowed.
    ASSERT_TRUE(r.w.DV.DSA->LocateId(1, number(u"select max(id) from czesci"_s)));
    script(u"update czesci set not_use = 1 where id = (select max(id) from czesci);"_s);
    r.reload();
    EXPECT_TRUE(r.w.orderWizardAllowed());
}

TEST_F(PartsRegister, ThePartCardShowsThePartWithItsCode)
{
    const int id =
        addPart(u"Łożysko kulkowe"_s, {{u"kodz"_s, u"K-77"_s}, {u"ile"_s, 3.0}, {u"jm"_s, u"szt."_s}});
    // The code is derived from the id, so it can be written only after the part exists.
    script(u"update czesci set id_ean = '%1' where id = %2;"_s.arg(TCode_Ean().Ean13Create(id)).arg(id));
    ShownParts r;
    bool previewed = false;
    ModalDriver::when(
        [] {
            // The preview is recognised by its object name; a null result means it is not up yet.
            QWidget* w = QApplication::activeModalWidget();
            return w && w->objectName() == QStringLiteral("frxPreviewForm") ? w : nullptr;
        },
        [&](QWidget* w) {
            // Without this flag the test could pass with no preview shown at all.
            previewed = true;
            w->resize(1020, 740);
            ExpectWholeTexts(*w);
            // The picture is for looking at; nothing compares it.
            w->grab().save(QDir::temp().filePath(u"parts_card.png"_s));
            w->close();
        });
    r.w.printCard();
    EXPECT_TRUE(previewed);
    // What the page shows: the title, the part's lines and its id.
    ExpectPhrasesLookedUp(*r.w.frxReport_karta);
    const QString page = r.w.frxReport_karta->Document()->toPlainText();
    // The quantity 3.0 prints without decimals and with its unit, as "3 szt.". The symbol in
    // brackets is not set above but comes from the fixture's addPart.
    for (const QString& shown : {u"Karta części Łożysko kulkowe [ S-Łożysko kulkowe ]"_s, u"K-77"_s,
                                 u"3 szt."_s, u"ID: %1"_s.arg(id)})
        EXPECT_TRUE(page.contains(shown)) << qPrintable(shown) << "\n" << qPrintable(page);
    r.w.grab().save(QDir::temp().filePath(u"parts_register.png"_s));
}

} // namespace test_parts_form
