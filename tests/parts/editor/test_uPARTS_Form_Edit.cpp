// The part editor on a real database: its save rules, the second price by
// its mode, the firm and file links, the change-log row that lands with the
// part or not at all, the stock that other workstations' issues keep and the
// copy the register makes.

#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "PartsFixture.h"
#include "ShownRowEditor.h"
#include "TwoWorkstations.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "dialogs/entry/uKVX_D_GetText.h"
#include "editor/uPARTS_Form_Edit.h"
#include "register/uPARTS_Form_PP.h"
#include "util/uKVXL_ean.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace test_parts_form_edit {

using Editor = ShownRowEditor<TPARTS_Form_Edit>;

// Each test starts from second-price mode 0 and one category. Tests that need another mode set it
// before they open the editor, and parts meant to be saved need the category because the editor
// refuses a save without one.
class PartEditor : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        orvo_set->cena2_mode = 0;
        // The factor 4 with operation 0 divides: a price of 12 gives a second price of 3.
        orvo_set->cena_przelicznik = 4;
        orvo_set->cena_przelicznik_op = 0;
        category = addDict(16, u"Łożyska"_s);
    }

    // The category is put in last and replaces an id_k given in more, so a part made here can be
    // opened and saved without choosing one.
    int addCategorisedPart(const QString& name, const QVariantMap& more = {})
    {
        QVariantMap c = more;
        c.insert(u"id_k"_s, category);
        return addPart(name, c);
    }
    QVariant column(int id, const QString& name)
    {
        // A column name cannot be a bound parameter, so it is written into the statement text;
        // pass only literal names.
        return t.firstValue(u"select %1 from czesci where id = %2"_s.arg(name).arg(id));
    }
    QStringList rows(const QString& sql) { return TempDatabase::rows(t.db(), sql); }
    int logCount() { return number(u"select count(*) from czesci_lg"_s); }
    // The last log row's columns.
    QVariant logged(const QString& name)
    {
        // The newest row is taken to be the one with the highest id, so a test reads it right
        // after the save it checks.
        return t.firstValue(u"select first 1 %1 from czesci_lg order by id desc"_s.arg(name));
    }

    int category = 0;
};

TEST_F(PartEditor, ANewPartTakesItsDefaultsRaisesTheOptimumGetsItsCodeAndOneLogRow)
{
    // The first argument is the editor's mode: 0 adds a part, 1 edits the given one and 2 makes a
    // copy of it.
    Editor e(0, 0);
    EXPECT_EQ(e.w.MultiEdit_jm->vString(), u"szt."_s);
    // Every yes/no field shows its "no", the critical item's too.
    for (TMultiEdit* yesNo : {e.w.MultiEdit_not_use, e.w.MultiEdit_me, e.w.MultiEdit_rpi, e.w.MultiEdit_kr}) {
        EXPECT_FALSE(yesNo->vBool()) << yesNo->objectName().toStdString();
        EXPECT_FALSE(yesNo->MeOffTxt().isEmpty()) << yesNo->objectName().toStdString();
        EXPECT_EQ(yesNo->Fedit->text(), yesNo->MeOffTxt()) << yesNo->objectName().toStdString();
    }
    // This button is for parts that already exist; the edit test below expects it shown and
    // enabled.
    EXPECT_TRUE(e.w.XiButton_arc->isHidden());
    EXPECT_TRUE(e.w.MultiEdit_cena2->isHidden()) << "second-price mode 0";
    for (int page = 0; page < e.w.PageControl->count(); ++page) {
        // Each page is brought to the front before its texts are measured, so the check covers the
        // whole editor and not just the first tab.
        e.w.PageControl->setCurrentIndex(page);
        ExpectWholeTexts(e.w);
    }
    typeInto(e.w.MultiEdit_nazwa, u"Lozysko"_s);
    typeInto(e.w.MultiEdit_symbol, u"6204-zz"_s);
    click(e.w.XiButton_upper);
    // The choice is arranged before the click, because the click opens the picker and the test
    // cannot act again until it has closed.
    ChooseInDictionaryPicker(u"Łożyska"_s);
    click(e.w.MultiEdit_kategoria->button());
    e.w.MultiEdit_imin->writevint(5);
    // The optimum is set below the minimum of 5 on purpose: the save raises it, and both the part
    // and its log row must show 5.
    e.w.MultiEdit_iopt->writevint(0);
    e.w.MultiEdit_ile->writevfloat(10);
    // This price needs more digits than a single-precision number holds, which would turn it into
    // 1234567.875, so the exact comparisons below notice a narrower type on the way to the part or
    // to the log.
    e.w.MultiEdit_cena->writevfloat(1234567.89);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    // The id exists only after the save, and the EAN-13 expected below is computed from it.
    const int id = e.w.idd_out;

    EXPECT_EQ(column(id, u"symbol"_s).toString(), u"6204-ZZ"_s);
    EXPECT_EQ(column(id, u"id_k"_s).toInt(), category);
    EXPECT_EQ(column(id, u"imin"_s).toInt(), 5);
    EXPECT_EQ(column(id, u"iopt"_s).toInt(), 5);
    EXPECT_EQ(column(id, u"jm"_s).toString(), u"szt."_s);
    EXPECT_EQ(column(id, u"kr"_s).toString(), u"0"_s);
    EXPECT_EQ(column(id, u"cena"_s).toDouble(), 1234567.89);
    EXPECT_EQ(column(id, u"id_ean"_s).toString(), TCode_Ean().Ean13Create(id));

    ASSERT_EQ(logCount(), 1);
    // A new part has no earlier state, so its b_ columns are all 0 and the a_ columns hold what
    // was saved. The text in cr is the name followed by the symbol in brackets, with the symbol
    // already in capitals.
    EXPECT_EQ(
        rows(u"select mode, id_c, b_ile, b_imin, b_iopt, b_cena, b_kat, a_ile, a_imin, a_iopt, a_kat, cr "
             u"from czesci_lg"_s),
        QStringList{u"0|%1|0|0|0|0|0|10|5|5|%2|Lozysko [6204-ZZ]"_s.arg(id).arg(category)});
    EXPECT_EQ(logged(u"a_cena"_s).toDouble(), 1234567.89);
}

// The stock is kept at four decimals, as every stock is.
TEST_F(PartEditor, TheStockIsStoredAtFourDecimals)
{
    const int id = addCategorisedPart(u"Olej"_s, {{u"ile"_s, 10.0}});
    Editor e(1, id);
    // The fifth decimal is rounded and not cut: 1.23456 becomes 1.2346, where cutting would give
    // 1.2345.
    e.w.MultiEdit_ile->writevfloat(1.23456);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    EXPECT_EQ(column(id, u"ile"_s).toDouble(), 1.2346);
}

TEST_F(PartEditor, TheSecondPriceIsWrittenOnlyInItsEditableModesAndComputedWhenZeroInMode3)
{
    // Each row gives the mode, the first price, the second price in the table before the save and
    // the one expected after it. A second price of 7.5 stands in mode 3 too, since only a zero is
    // computed.
    const struct {
        int mode;
        double price, stored, saved;
    } cases[] = {
        {3, 12, 0, 3},                                       // 12 / 4, exactly
        {3, 0, 0, 0},                                        // nothing to compute from
        {3, 12, 7.5, 7.5}, {2, 12, 0, 0}, {1, 12, 7.5, 7.5}, // computed for show, never written
        {0, 12, 7.5, 7.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        orvo_set->cena2_mode = quint8(c.mode);
        const int id =
            addCategorisedPart(u"Pasek %1"_s.arg(c.mode), {{u"cena"_s, c.price}, {u"cena2"_s, c.stored}});
        Editor e(1, id);
        // The field is hidden in modes 0 and 1 and shown in modes 2 and 3.
        EXPECT_EQ(e.w.MultiEdit_cena2->isHidden(), c.mode < 2);
        // No field is touched before OK, so a changed second price can only come from the save
        // itself.
        e.ok();
        ASSERT_TRUE(e.closedWithSave());
        EXPECT_EQ(column(id, u"cena2"_s).toDouble(), c.saved);
        // The log must hold the stored value as the state before, even where the save computes a
        // new one: 0 before and 3 after in the first row.
        EXPECT_EQ(logged(u"b_cena2"_s).toDouble(), c.stored);
        EXPECT_EQ(logged(u"a_cena2"_s).toDouble(), c.saved);
    }
}

TEST_F(PartEditor, AnEditsLogRowCarriesTheCategoryAndSecondPriceBeforeAndAfter)
{
    orvo_set->cena2_mode = 2;
    addDict(16, u"Pasy"_s);
    const int pasy = number(u"select id from kp_dict where fraza = 'Pasy'"_s);
    // The stock of 2.6 appears in the log row as the whole number 3, before and after, while the
    // second price keeps its decimals.
    const int id = addCategorisedPart(u"Pas"_s, {{u"cena2"_s, 5.0}, {u"ile"_s, 2.6}});
    Editor e(1, id);
    EXPECT_FALSE(e.w.XiButton_arc->isHidden());
    EXPECT_TRUE(e.w.XiButton_arc->isEnabled());
    // Category and second price are changed in one save, which must give a single log row carrying
    // both changes.
    ChooseInDictionaryPicker(u"Pasy"_s);
    click(e.w.MultiEdit_kategoria->button());
    e.w.MultiEdit_cena2->writevfloat(6.25);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    EXPECT_EQ(rows(u"select mode, id_c, b_kat, a_kat, b_cena2, a_cena2, b_ile, a_ile from czesci_lg"_s),
              QStringList{u"1|%1|%2|%3|5|6.25|3|3"_s.arg(id).arg(category).arg(pasy)});
}

TEST_F(PartEditor, TheClassListsBeginWithUndeterminedAndStoreTheClassNumber)
{
    // One class is set and the other is 0, so the loaded editor has to show a real class name
    // beside the text for none.
    const int id = addCategorisedPart(u"Pas"_s, {{u"abc"_s, 2}, {u"abc2"_s, 0}});
    Editor e(1, id);
    EXPECT_EQ(e.w.MultiEdit_abc->Fedit->text(), TPARTS_Form_PP::abcName(2));
    EXPECT_EQ(e.w.MultiEdit_abc2->Fedit->text(), u"Nieokreślona"_s);
    // The undetermined entry takes position 0, so the position picked is also the class number
    // stored: 1 for A and 3 for Z.
    pickEntry(1); // A
    click(e.w.MultiEdit_abc->button());
    pickEntry(3); // Z
    click(e.w.MultiEdit_abc2->button());
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    EXPECT_EQ(column(id, u"abc"_s).toInt(), 1);
    EXPECT_EQ(column(id, u"abc2"_s).toInt(), 3);
}

TEST_F(PartEditor, FirmMarksFollowTheLinksAndClearedOrTypedLinksStoreZero)
{
    const int firm = insert(u"insert into firmy (nazwa, nazwas) values ('Hydro sp. z o.o.', 'Hydro')"_s, {});
    const int file = insert(u"insert into zasoby (nazwa, path) values ('Rysunek', 'r.pdf')"_s, {});
    // Supplier and producer start with the same firm, so a change that reached the wrong one of
    // the two would show in the marks and in the stored ids.
    const int id = addCategorisedPart(u"Zawór"_s, {{u"dostawca"_s, u"Hydro sp. z o.o."_s},
                                                   {u"dostawca_id"_s, firm},
                                                   {u"producent"_s, u"Hydro sp. z o.o."_s},
                                                   {u"producent_id"_s, firm},
                                                   {u"file_id"_s, file}});
    {
        Editor e(1, id);
        EXPECT_FALSE(e.w.Label_dostawca_bf->isHidden());
        // The field shows the file's nazwa and not its path.
        EXPECT_EQ(e.w.MultiEdit_plik->vString(), u"Rysunek"_s);
        click(e.w.XiButton_plik_clear);
        pickEntry(1); // typed by hand
        // The handler for the text dialog has to be in place before the supplier button is
        // clicked, because the dialog opens inside that click. Return then accepts the typed name.
        ModalDriver::whenModal<TKVX_D_GetText>([](TKVX_D_GetText* w) {
            auto* edit = w->findChild<QLineEdit*>();
            QTest::keyClicks(edit, u"Serwis Kowalski"_s);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        click(e.w.MultiEdit_dostawca->button());
        // A typed name belongs to no firm record, so the supplier loses its mark while the
        // untouched producer keeps its own.
        EXPECT_TRUE(e.w.Label_dostawca_bf->isHidden());
        EXPECT_FALSE(e.w.Label_producent_bf->isHidden());
        e.ok();
        ASSERT_TRUE(e.closedWithSave());
    }
    // Dropped links are stored as 0 and not as null, and the typed supplier name stays beside its
    // zero id.
    EXPECT_EQ(
        rows(u"select file_id, dostawca, dostawca_id, producent_id from czesci where id = %1"_s.arg(id)),
        QStringList{u"0|Serwis Kowalski|0|%1"_s.arg(firm)});

    // The producer goes into an empty supplier only.
    Editor e(1, id);
    // The supplier still holds the typed name here, so the first copy changes nothing. After the
    // clear, the same click brings over the producer's name together with its firm link, as the
    // stored id confirms at the end.
    click(e.w.XiButton_dostawca_copy);
    EXPECT_EQ(e.w.MultiEdit_dostawca->vString(), u"Serwis Kowalski"_s);
    click(e.w.XiButton_dostawca_clear);
    click(e.w.XiButton_dostawca_copy);
    EXPECT_EQ(e.w.MultiEdit_dostawca->vString(), u"Hydro sp. z o.o."_s);
    EXPECT_FALSE(e.w.Label_dostawca_bf->isHidden());
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    EXPECT_EQ(column(id, u"dostawca_id"_s).toInt(), firm);
}

TEST_F(PartEditor, ARefusedSaveWritesNoLogRowAndKeepsTheEditorOpen)
{
    {
        // A required field left empty: the category.
        Editor e(0, 0);
        typeInto(e.w.MultiEdit_nazwa, u"Tuleja"_s);
        typeInto(e.w.MultiEdit_symbol, u"T1"_s);
        e.ok();
        EXPECT_TRUE(e.w.isVisible());
    }
    {
        // A symbol longer than its column, written whole, is refused by name.
        Editor e(0, 0);
        typeInto(e.w.MultiEdit_nazwa, u"Tuleja"_s);
        // Typing would stop at 100 characters, so the long symbol is written by code to reach the
        // check made on saving.
        e.w.MultiEdit_symbol->writevstring(QString(300, u'S'));
        ChooseInDictionaryPicker(u"Łożyska"_s);
        click(e.w.MultiEdit_kategoria->button());
        MessageRecorder messages;
        e.ok();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"Pole „Symbol” ma 300 znaków, a mieści 100."_s))
            << qPrintable(messages.shown[0].second);
        // The refused text is left whole in the field, so the user can shorten it instead of
        // typing it again.
        EXPECT_EQ(e.w.MultiEdit_symbol->vString().size(), 300);
        EXPECT_TRUE(e.w.isVisible());
        EXPECT_NE(e.w.Tag, 10);
    }
    {
        // A minimum past its column is refused by name before the optimum is
        // raised to it: the optimum keeps what was typed.
        Editor e(0, 0);
        typeInto(e.w.MultiEdit_nazwa, u"Tuleja"_s);
        typeInto(e.w.MultiEdit_symbol, u"T2"_s);
        ChooseInDictionaryPicker(u"Łożyska"_s);
        click(e.w.MultiEdit_kategoria->button());
        // The optimum of 3 is below the minimum typed next, so a save that raised it before
        // checking the minimum would change this field.
        typeInto(e.w.MultiEdit_iopt, u"3"_s);
        typeInto(e.w.MultiEdit_imin, u"99999999999"_s);
        MessageRecorder messages;
        e.ok();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"Pole „Ilość minimalna” pokazuje „99999999999”"_s))
            << qPrintable(messages.shown[0].second);
        EXPECT_EQ(e.w.MultiEdit_iopt->Fedit->text(), u"3"_s);
        EXPECT_TRUE(e.w.isVisible());
    }
    // One count after the three blocks covers them all, since a part or log row left by one of
    // them would still be there.
    EXPECT_EQ(number(u"select count(*) from czesci"_s), 0);
    EXPECT_EQ(logCount(), 0);

    // Changed or deleted by another workstation meanwhile.
    const RowEditorKind part{
        "part", u"czesci"_s, u"nazwa"_s, [&] { return addCategorisedPart(u"Wałek"_s); },
        [](int id) { return OpenRowEditor::Edit(id, &TPARTS_Form_Edit::MultiEdit_nazwa); }};
    // The shared check gets one way to make a part and one way to open it with its name field. The
    // log count after it shows that its refused saves left no row behind.
    ExpectNoLostUpdate(t.db(), part);
    EXPECT_EQ(logCount(), 0);
}

// Typing stops at what the column holds, for a new part as for a loaded one.
TEST_F(PartEditor, TextFieldsHoldWhatTheirColumnsHoldWhenAddingAsWhenEditing)
{
    const int id = addCategorisedPart(u"Wałek"_s);
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Editor e(mode, id);
        typeInto(e.w.MultiEdit_symbol, QString(120, u'S'));
        typeInto(e.w.MultiEdit_nazwa, QString(210, u'N'));
        // Typing replaces the loaded text and ends at the column's length: 120 letters leave 100
        // in the symbol and 210 leave 200 in the name.
        EXPECT_EQ(e.w.MultiEdit_symbol->vString(), QString(100, u'S'));
        EXPECT_EQ(e.w.MultiEdit_nazwa->vString(), QString(200, u'N'));
    }
}

TEST_F(PartEditor, StockIssuedMeanwhileStandsUnlessTheStockWasChangedHere)
{
    const int id = addCategorisedPart(u"Filtr"_s, {{u"ile"_s, 10.0}});
    {
        Editor e(1, id);
        // The stock falls from 10 to 7 while the editor still shows 10. Only the name is edited
        // here, so the save must leave the stock column as it now stands.
        t.runStatement(t.db(), u"update czesci set ile = 7 where id = :id"_s, {id});
        typeInto(e.w.MultiEdit_nazwa, u"Filtr oleju"_s);
        e.ok();
        ASSERT_TRUE(e.closedWithSave());
    }
    EXPECT_EQ(rows(u"select nazwa, ile from czesci where id = %1"_s.arg(id)),
              QStringList{u"Filtr oleju|7"_s});
    // The log tells the stock the part holds after the save, not the one the editor showed.
    EXPECT_EQ(rows(u"select b_ile, a_ile from czesci_lg"_s), QStringList{u"10|7"_s});

    Editor e(1, id);
    t.runStatement(t.db(), u"update czesci set ile = 5 where id = :id"_s, {id});
    // Now the stock itself is edited: the editor opened at 7, the table holds 5 and the user wants
    // 12. Writing 12 would lose the issue made meanwhile, so the save is refused.
    e.w.MultiEdit_ile->writevfloat(12);
    MessageRecorder messages;
    e.ok();
    ASSERT_EQ(messages.shown.size(), 1u);
    // Just the first line of the shared message is compared, so the rest of its wording does not
    // matter here.
    EXPECT_TRUE(messages.shown[0].second.contains(kRowChangedMeanwhile.section(u'\n', 0, 0)));
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(e.w.MultiEdit_ile->vFloat(), 12);
    EXPECT_EQ(column(id, u"ile"_s).toDouble(), 5);
    // The one row is from the first save; the refused one added none.
    EXPECT_EQ(logCount(), 1);
}

TEST_F(PartEditor, APartWithALongNameIsSavedAndItsLogTextCutToTheLogsColumn)
{
    // Typed into a new part, or imported at the column's full length and edited.
    const QString typed = QString(198, u'ł');
    // Both names use letters that take two bytes in UTF-8, so a limit counted in bytes would cut
    // them too early.
    const QString imported = QString(200, u'Ż');
    const int id = addPart({{u"nazwa"_s, imported}, {u"symbol"_s, u"IMP-1"_s}, {u"id_k"_s, category}});
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Editor e(mode, mode == 0 ? 0 : id);
        if (mode == 0) {
            e.w.MultiEdit_nazwa->writevstring(typed);
            typeInto(e.w.MultiEdit_symbol, u"S-1"_s);
            ChooseInDictionaryPicker(u"Łożyska"_s);
            click(e.w.MultiEdit_kategoria->button());
        } else {
            // The edit changes only the description, so the full-length name goes into the log as
            // it was loaded.
            e.w.MultiEdit_opis->writevstring(u"z importu"_s);
        }
        MessageRecorder messages;
        e.ok();
        ASSERT_TRUE(e.closedWithSave());
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(column(e.w.idd_out, u"nazwa"_s).toString(), mode == 0 ? typed : imported);
        // The log text holds 200 characters. The typed name's 198 leave room for the space and the
        // opening bracket, and the imported name's 200 leave room for nothing more.
        EXPECT_EQ(logged(u"cr"_s).toString(), mode == 0 ? typed + u" ["_s : imported);
    }
}

TEST_F(PartEditor, TheRegistersCopyIsANewPartWithItsOwnCodeKeywordsAndLogRow)
{
    const int source = addCategorisedPart(u"Łożysko"_s, {{u"ile"_s, 4.0}});
    const int keyword = addDict(17, u"kulkowe"_s);
    insert(u"insert into czesci_l (idc, ids) values (:c, :s)"_s, {source, keyword});
    // The source gets its own valid code first, so a copy that merely carried the code over would
    // be noticed.
    t.runStatement(t.db(), u"update czesci set id_ean = :e where id = :id"_s,
                   {TCode_Ean().Ean13Create(source), source});
    orvo_set->U.parts_edit = true;
    ShownParts r;
    // The handler is set before the clone button is clicked, since the editor opens inside that
    // click. It gives the copy a name of its own, by which the test finds it afterwards.
    ModalDriver::whenModal<TPARTS_Form_Edit>([](TPARTS_Form_Edit* w) {
        EXPECT_EQ(w->mode, 2);
        typeInto(w->MultiEdit_nazwa, u"Lozysko kopia"_s);
        click(w->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_clone);
    const int copy = number(u"select id from czesci where nazwa = 'Lozysko kopia'"_s);
    ASSERT_GT(copy, source);
    // The source must keep its name, stock and code.
    EXPECT_EQ(rows(u"select nazwa, ile, id_ean from czesci where id = %1"_s.arg(source)),
              QStringList{u"Łożysko|4|"_s + TCode_Ean().Ean13Create(source)});
    EXPECT_EQ(column(copy, u"ile"_s).toDouble(), 4);
    EXPECT_EQ(column(copy, u"id_ean"_s).toString(), TCode_Ean().Ean13Create(copy));
    // The keyword link is repeated for the copy, so the new part has its own row in czesci_l.
    EXPECT_EQ(number(u"select ids from czesci_l where idc = %1"_s.arg(copy)), keyword);
    // A copy logs one row with mode 2 under the new part's id, and the source gets none.
    EXPECT_EQ(rows(u"select mode, id_c from czesci_lg"_s), QStringList{u"2|%1"_s.arg(copy)});
    EXPECT_EQ(r.w.DV.DSA->ID(1), copy) << "the list stands on the copy";
}

} // namespace test_parts_form_edit
