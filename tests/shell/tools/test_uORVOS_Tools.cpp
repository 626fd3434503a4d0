// The shared helpers of the module windows: the texts of coded values, the
// pickers on a real database, the firm field, file resources in a temporary
// folder and the change log of the spare parts.

#include "ApplicationPhrases.h"
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbScript.h"
#include "LogRecorder.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "UrlRecorder.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "dialogs/entry/uKVX_D_GetText.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "launchers/ModuleWindows.h"
#include "launchers/StandInWindow.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// SetUp stores this id in the current user, so a log row saved while zalogowany is true carries 7
// in id_u; the row saved with it false is expected to carry 0.
constexpr int kSignedInUser = 7;
constexpr int kPress = 10; // a machine of type 1, which has failure codes and allowed lists
constexpr int kLathe = 11; // a machine of type 2, which has none

// Types, machines, failure codes and the dictionary entries each type allows.
const char kMachines[] = R"(
insert into maszyna_typ (id, nazwa) values (1, 'Prasy');
insert into maszyna_typ (id, nazwa) values (2, 'Tokarki');
insert into maszyna_typ (id, nazwa) values (3, 'Suwnice');
insert into maszyny (id, nazwa, symbol, id_t) values (10, 'Prasa hydrauliczna', 'P-1', 1);
insert into maszyny (id, nazwa, symbol, id_t) values (11, 'Tokarka', 'T-2', 2);
insert into maszyna_typ_ka (id, id_t, kod, opis, uwagi) values (100, 1, 'K1', 'Wyciek oleju', 'uszczelki');
insert into maszyna_typ_ka (id, id_t, kod, opis, uwagi) values (101, 1, 'K2', 'Awaria silnika', '');
insert into maszyna_typ_ka (id, id_t, kod, opis, uwagi) values (102, 3, 'X9', 'Kod innego typu', '');
insert into kp_dict (id, typ, fraza) values (50, 1, 'Mechaniczne');
insert into kp_dict (id, typ, fraza, id_o) values (51, 1, 'Zatarcie', 50);
insert into kp_dict (id, typ, fraza, id_o) values (52, 1, 'Pęknięcie', 50);
insert into kp_dict (id, typ, fraza) values (60, 2, 'Smarowanie');
insert into kp_dict (id, typ, fraza) values (61, 2, 'Czyszczenie');
insert into kp_dict (id, typ, fraza) values (70, 25, 'Przegląd UDT');
insert into kp_dict (id, typ, fraza) values (71, 25, 'Legalizacja');
insert into maszyna_typ_ial (idt, ids) values (1, 51);
insert into maszyna_typ_ial (idt, ids) values (3, 52);
insert into maszyna_typ_iel (idt, ids) values (1, 60);
insert into maszyna_typ_iel (idt, ids) values (3, 61);
insert into maszyna_typ_cp (idt, ids) values (1, 70);
insert into maszyna_typ_cp (idt, ids) values (3, 71);
)";

// What a column of the picker's list holds, top to bottom.
QStringList listed(TKVX_DIC_FORM1* w, const QString& column)
{
    // The values come from the data set behind the picker, so they show what the search lets
    // through at that moment, in the row order that choose relies on.
    const fb::DataSet& ds = *w->dbe->DS;
    QStringList values;
    for (int r = 0; r < ds.rowCount(); ++r)
        values << ds.value(r, ds.fieldIndex(column)).toString();
    return values;
}

// Chooses the row whose column holds text, as a user does: the row, then Enter.
void choose(TKVX_DIC_FORM1* w, const QString& column, const QString& text)
{
    // A position in listed is also a row number of the data set, so indexOf gives the record to
    // move to. The first match wins if the text occurs twice, and -1 means the picker does not
    // offer it; the assertion then leaves choose before Enter is sent.
    const int row = int(listed(w, column).indexOf(text));
    ASSERT_GE(row, 0) << qPrintable(text);
    w->dbe->DS->setRecNo(row);
    QTest::keyClick(w->XDBGrid1, Qt::Key_Return);
}

// Types text into the one-line entry and confirms it.
void enterText(const QString& text)
{
    // This registers the answer and returns at once, so it has to be called before the code that
    // opens the entry box. The text is captured by value because the lambda runs after enterText
    // has ended.
    ModalDriver::whenModal<TKVX_D_GetText>([text](TKVX_D_GetText* w) {
        auto* edit = w->findChild<QLineEdit*>();
        // With an empty text no key is typed and Enter confirms the entry as it stands.
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

TEST(ToolsTexts, CodedValuesGiveTheirPhrasesAndAnythingElseAnEmptyText)
{
    ApplicationPhrases phrases;
    const TORVOS_Tools tools;
    struct Case {
        const char* operation;
        std::function<QString(int)> text;
        int nr;
        QString expected;
    };
    // The lambdas give the member functions one signature, so a single table can hold them; they
    // refer to tools, which outlives the loop.
    const auto status = [&](int nr) { return tools.StatusAsStr(nr); };
    const auto ownership = [&](int nr) { return tools.WlasnoscAsStr(nr); };
    const auto abc = [&](int nr) { return tools.ABCasStr(nr); };
    const auto abcHtml = [&](int nr) { return tools.ABCasHTML(nr); };
    const auto letter = [&](int nr) { return tools.ABCasChar(nr); };
    // The cases sit at the ends of the ranges and just outside: StatusAsStr still has a text for 5
    // and none for 6 or -1. Zero differs between the ABC functions: ABCasStr and ABCasHTML have a
    // phrase for it, while ABCasChar gives an empty text. A null QString equals an empty one here,
    // so the table does not tell them apart.
    const Case cases[] = {
        {"StatusAsStr", status, 0, u"W eksploatacji"_s},
        {"StatusAsStr", status, 5, u"Wysłana do naprawy"_s},
        {"StatusAsStr", status, 6, QString()},
        {"StatusAsStr", status, -1, QString()},
        {"WlasnoscAsStr", ownership, 4, u"Zakup"_s},
        {"WlasnoscAsStr", ownership, 5, QString()},
        {"ABCasStr", abc, 0, u"Nieokreślona"_s},
        {"ABCasStr", abc, 4, u"D - mało istotna"_s},
        {"ABCasStr", abc, 5, QString()},
        {"ABCasStr", abc, -1, QString()},
        {"ABCasHTML", abcHtml, 0, u"Nieokreślona"_s},
        {"ABCasHTML", abcHtml, 1, u"<font color=\"clRed\">A  KRYTYCZNA</font>"_s},
        {"ABCasHTML", abcHtml, 3, u"C  Ważna"_s},
        {"ABCasHTML", abcHtml, 4, u"D - mało istotna"_s},
        {"ABCasHTML", abcHtml, 5, QString()},
        {"ABCasHTML", abcHtml, -1, QString()},
        {"ABCasChar", letter, 0, QString()},
        {"ABCasChar", letter, 1, u"A"_s},
        {"ABCasChar", letter, 4, u"D"_s},
        {"ABCasChar", letter, 5, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text(c.nr), c.expected) << c.operation << "(" << c.nr << ")";
}

TEST(ToolsPaths, TheResourcesFolderAndAStoredPathJoinWithUniformSeparators)
{
    struct Case {
        QString folder, link, expected;
    };
    const Case cases[] = {
        {u"/srv/zasoby/"_s, u"dokumenty\\instrukcja.pdf"_s, u"/srv/zasoby/dokumenty/instrukcja.pdf"_s},
        {u"/srv/zasoby"_s, u"\\dokumenty\\instrukcja.pdf"_s, u"/srv/zasoby/dokumenty/instrukcja.pdf"_s},
        {u"/srv/zasoby/"_s, u"/dokumenty/instrukcja.pdf"_s, u"/srv/zasoby/dokumenty/instrukcja.pdf"_s},
        {u"\\\\serwer\\zasoby\\"_s, u"a.txt"_s, u"//serwer/zasoby/a.txt"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourcePath(c.folder, c.link), c.expected) << qPrintable(c.link);
}

// The helpers over a database of their own, with a logged-in user, their own
// launchers and settings object.
class Tools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // From here until TearDown the application works on the test's connection, and mainDb
        // holds the one it had before.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        savedUser = std::exchange(KVX->USR->CU, TKVX_USER{});
        KVX->USR->CU.id = kSignedInUser;
        KVX->USR->CU.zalogowany = true;
        // Launchers registered by a test go into this fresh factory and disappear with it, and
        // settings changed by a test stay in the fresh settings object.
        savedFactory = std::exchange(orvo_wf, std::make_unique<TORVOS_MFactory>());
        savedSetup = std::exchange(orvo_set, std::make_unique<TORVO_SetupClass>());
        // Scripts and visits are static and so shared between tests. A test reads visits()[0] as
        // its own first visit, which needs an empty start.
        StandInWindow::reset();
    }

    // Undoes SetUp in reverse order. The last swap gives the test's connection back to mainDb, so
    // the fixture destroys it and the application keeps its own.
    void TearDown() override
    {
        StandInWindow::reset();
        orvo_set = std::move(savedSetup);
        orvo_wf = std::move(savedFactory);
        KVX->USR->CU = savedUser;
        std::swap(KVX->DB->BaseDataBase, mainDb);
    }

    // The script goes in over t.db() while the tools read over the connection from connectAgain,
    // so its rows must be committed before the tools can see them.
    void run(const QString& script) { fb::RunScript(t.db(), script); }

    ApplicationPhrases phrases;
    TempDatabase t;
    // Declared after t, so it is destroyed before it: the second connection goes first and the
    // temporary database afterwards.
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    TORVOS_Tools tools;

private:
    TKVX_USER savedUser;
    std::unique_ptr<TORVOS_MFactory> savedFactory;
    std::unique_ptr<TORVO_SetupClass> savedSetup;
};

TEST_F(Tools, PickersThatNeedAMachineSaySoWithoutOneAndLeaveTheField)
{
    run(QString::fromUtf8(kMachines));
    TMultiEdit field;
    // The field starts with a text and a tag, so that a picker which cleared or overwrote either
    // would be noticed at the end.
    field.writevstring(u"Wyciek oleju"_s);
    SetTag(&field, 100);
    MessageRecorder messages;
    // A picker shown here would stay open unanswered and fail the test.
    EXPECT_EQ(tools.KodAwariiToME(&field, 0), 0);
    EXPECT_FALSE(tools.Typ_Awarii_To_Multiedit(0, &field));
    EXPECT_FALSE(tools.Typ_Eksploatacji_To_Multiedit(0, &field));
    EXPECT_FALSE(tools.CzynnoscFP_To_Multiedit(0, &field));
    // One message for each of the four calls, in call order. CzynnoscFP_To_Multiedit has its own
    // wording, and the comparison is exact, down to the spaces around the exclamation mark.
    const std::vector<std::pair<MessageKind, QString>> expected{
        {MessageKind::Info, u"Nie wybrano obiektu"_s},
        {MessageKind::Info, u"Nie wybrano obiektu"_s},
        {MessageKind::Info, u"Nie wybrano obiektu"_s},
        {MessageKind::Info, u"Nie wybrano maszyny ! "_s},
    };
    EXPECT_EQ(messages.shown, expected);
    EXPECT_EQ(field.vString(), u"Wyciek oleju"_s);
    EXPECT_EQ(GetTag(&field), 100);
}

TEST_F(Tools, TheFailureCodePickerListsTheCodesOfTheMachinesTypeAndSearchesByAValue)
{
    run(QString::fromUtf8(kMachines));
    TMultiEdit field;
    ModalDriver::whenModal<TKVX_DIC_FORM1>([](TKVX_DIC_FORM1* w) {
        EXPECT_EQ(w->windowTitle(), u"Kod awarii"_s);
        // The machine 10 is of type 1, which owns K1 and K2; X9 belongs to type 3 and must not
        // appear.
        EXPECT_EQ(listed(w, u"KOD"_s), (QStringList{u"K1"_s, u"K2"_s}));
        // What is typed is a value of the search, never a part of its text.
        QTest::keyClicks(w->Edit2, u"o'l"_s);
        // The apostrophe would end a quoted literal if the text were pasted into the statement.
        // Passed as a value it is an ordinary character, and no code contains o'l, so the list is
        // empty.
        EXPECT_TRUE(listed(w, u"KOD"_s).isEmpty());
        // Without this the next keys would be added after o'l and still find nothing.
        w->Edit2->clear();
        QTest::keyClicks(w->Edit2, u"OLEJ"_s);
        // OLEJ finds the description "Wyciek oleju", so the search ignores letter case and looks
        // beyond the code column.
        EXPECT_EQ(listed(w, u"KOD"_s), QStringList{u"K1"_s});
        choose(w, u"KOD"_s, u"K1"_s);
    });
    MessageRecorder messages;
    // The id of the chosen row comes back as the result and is also stored as the field's tag,
    // while the text is put together from code and description.
    EXPECT_EQ(tools.KodAwariiToME(&field, kPress), 100);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(field.vString(), u"[K1] Wyciek oleju"_s);
    EXPECT_EQ(GetTag(&field), 100);
    EXPECT_TRUE(tools.Use_KA(kPress));
    EXPECT_FALSE(tools.Use_KA(kLathe));
}

TEST_F(Tools, TheListPickersOfAMachineOfferWhatItsTypeAllowsAndFillTheField)
{
    run(QString::fromUtf8(kMachines));
    struct Case {
        const char* picker;
        std::function<bool(TORVOS_Tools&, TMultiEdit*)> pick;
        QString column; // the column that shows the entry
        QString entry;
        int id;
    };
    // Column names differ because the failure type picker shows the entry under KOD and the other
    // two under FRAZA. In these lambdas t is the tools object and hides the fixture's database of
    // the same name.
    const Case cases[] = {
        {"Typ_Awarii_To_Multiedit",
         [](TORVOS_Tools& t, TMultiEdit* f) { return t.Typ_Awarii_To_Multiedit(kPress, f); }, u"KOD"_s,
         u"Zatarcie"_s, 51},
        {"Typ_Eksploatacji_To_Multiedit",
         [](TORVOS_Tools& t, TMultiEdit* f) { return t.Typ_Eksploatacji_To_Multiedit(kPress, f); },
         u"FRAZA"_s, u"Smarowanie"_s, 60},
        {"CzynnoscFP_To_Multiedit",
         [](TORVOS_Tools& t, TMultiEdit* f) { return t.CzynnoscFP_To_Multiedit(kPress, f); }, u"FRAZA"_s,
         u"Przegląd UDT"_s, 70},
    };
    for (const Case& c : cases) {
        // A new field for each case, so that a text or tag left by the previous picker cannot
        // satisfy the checks.
        TMultiEdit field;
        ModalDriver::whenModal<TKVX_DIC_FORM1>([&c](TKVX_DIC_FORM1* w) {
            // The dictionary also holds a second entry of each kind, allowed for type 3 alone,
            // such as 52 beside 51. A list of exactly one entry shows that the machine's type
            // limits it.
            EXPECT_EQ(listed(w, c.column), QStringList{c.entry}) << c.picker;
            choose(w, c.column, c.entry);
        });
        EXPECT_TRUE(c.pick(tools, &field)) << c.picker;
        EXPECT_EQ(field.vString(), c.entry) << c.picker;
        EXPECT_EQ(GetTag(&field), c.id) << c.picker;
    }
}

TEST_F(Tools, TheFailureTypeFilterShowsTheGroupAndTypeAndIsEmptyForATypeWithoutAny)
{
    run(QString::fromUtf8(kMachines));
    TMultiFiltr filter;
    ModalDriver::whenModal<TKVX_DIC_FORM1>([](TKVX_DIC_FORM1* w) { choose(w, u"KOD"_s, u"Zatarcie"_s); });
    EXPECT_TRUE(tools.Typ_Awarii_To_MultiFiltr(kPress, &filter));
    // Entry 51 has id_o 50, whose phrase is Mechaniczne, and the filter puts that group in
    // brackets before the type. The edit field gets the bare "Zatarcie" for the same choice.
    EXPECT_EQ(filter.filtr_txt(), u"[Mechaniczne] Zatarcie"_s);
    EXPECT_EQ(filter.idd, 51);

    ModalDriver::whenModal<TKVX_DIC_FORM1>([](TKVX_DIC_FORM1* w) {
        // Type 2 has no row in maszyna_typ_ial, so the picker still opens but lists nothing.
        // Closing it must give false and leave the filter on the 51 chosen above.
        EXPECT_EQ(w->dbe->DS->rowCount(), 0);
        w->reject();
    });
    EXPECT_FALSE(tools.Typ_Awarii_To_MultiFiltr(kLathe, &filter));
    EXPECT_EQ(filter.idd, 51);
}

TEST_F(Tools, EarlierEventNamesAreThoseOfTheKindOnTheObjectAndCanBeSearched)
{
    run(uR"(
insert into ev (mode, id_m, name) values (1, 10, 'Wymiana filtra');
insert into ev (mode, id_m, name) values (1, 10, 'Wymiana filtra');
insert into ev (mode, id_m, name) values (1, 10, 'Smarowanie');
insert into ev (mode, id_m, name) values (0, 10, 'Awaria pompy');
insert into ev (mode, id_m, name) values (1, 11, 'Inny obiekt');
)"_s);
    TMultiEdit field;
    ModalDriver::whenModal<TKVX_DIC_FORM1>([](TKVX_DIC_FORM1* w) {
        // Of the five events, the one with mode 0 and the one on machine 11 drop out. The two
        // equal names of the remaining three become one, and the rest comes in alphabetical order.
        EXPECT_EQ(listed(w, u"FRAZA"_s), (QStringList{u"Smarowanie"_s, u"Wymiana filtra"_s}));
        QTest::keyClicks(w->Edit2, u"filtr"_s);
        EXPECT_EQ(listed(w, u"FRAZA"_s), QStringList{u"Wymiana filtra"_s});
        choose(w, u"FRAZA"_s, u"Wymiana filtra"_s);
    });
    // The result says whether a name was taken: 1 after a choice and 0 after a cancel. It is not
    // the id of an event.
    EXPECT_EQ(tools.PMNameToME(&field, 1, kPress), 1);
    EXPECT_EQ(field.vString(), u"Wymiana filtra"_s);

    // The field still holds the name chosen above, so a cancel that cleared it would show.
    ModalDriver::whenModal<TKVX_DIC_FORM1>([](TKVX_DIC_FORM1* w) { w->reject(); });
    EXPECT_EQ(tools.PMNameToME(&field, 1, kPress), 0);
    EXPECT_EQ(field.vString(), u"Wymiana filtra"_s);
}

TEST_F(Tools, AFirmTypedByHandDropsTheLinkAndAnEmptyOneLeavesTheField)
{
    TMultiEdit field;
    field.writevstring(u"Hydraulika Nowak"_s);
    SetTag(&field, 5);
    // Without the firms register its entry is there but disabled.
    pickEntry(1, [](QMenu* menu) {
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_FALSE(menu->actions()[0]->isEnabled());
        EXPECT_EQ(menu->actions()[1]->text(), u"Dodaj ręcznie ( bez linku z bazą firm )"_s);
    });
    // Both answers are registered before FirmaToME is called, because the call shows the menu and
    // then the entry box and returns after they are done.
    enterText(QString());
    tools.FirmaToME(&field);
    EXPECT_EQ(field.vString(), u"Hydraulika Nowak"_s);
    EXPECT_EQ(GetTag(&field), 5);

    pickEntry(1);
    enterText(u"Serwis Kowalski"_s);
    tools.FirmaToME(&field);
    EXPECT_EQ(field.vString(), u"Serwis Kowalski"_s);
    // A tag of 0 means that no firm of the register is linked; the old 5 would tie the typed name
    // to another firm.
    EXPECT_EQ(GetTag(&field), 0);
}

TEST_F(Tools, AFirmOrResourceFromItsRegisterIsLinkedToTheFieldOrFilter)
{
    RegisterStandIns(orvo_wf->W.windows);
    StandInWindow::scripts()[ModuleWindow::TFIRMY_Form] = [](StandInWindow& w) {
        w.return_id = 33;
        w.return_name = u"Elektro-Serwis"_s;
        w.closeWith10();
    };
    QWidget form;
    form.resize(400, 200);
    auto* field = new TMultiEdit(&form);
    field->setGeometry(200, 50, 150, TMultiEdit::FieldHeight);
    SetTag(field, 5);
    tools.FirmaToMeBind(field, u"Dostawca^L859"_s);
    EXPECT_TRUE(field->ROnly());
    const QLabel* label = form.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), u"Nazwa firmy"_s);
    // The field starts at x 200 and y 50. The label must end 4 pixels before it, at 196, and start
    // 7 pixels below its top, at 57.
    EXPECT_EQ(label->x() + label->width(), 196);
    EXPECT_EQ(label->y(), 57);

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ExpectWholeTexts(form);
    // The menu's answer has to be registered before the click, which does not return until the
    // menu and the register window are finished.
    pickEntry(0, [](QMenu* menu) { EXPECT_TRUE(menu->actions()[0]->isEnabled()); });
    QTest::mouseClick(field->button(), Qt::LeftButton);
    EXPECT_EQ(field->vString(), u"Elektro-Serwis"_s);
    EXPECT_EQ(GetTag(field), 33);
    ASSERT_EQ(StandInWindow::visits().size(), 1u);
    // The tag the field had before, 5, is handed to the register as the row to find; the firm
    // chosen there then replaces it with 33.
    EXPECT_EQ(StandInWindow::visits()[0].fields.value(u"find_id"_s).toInt(), 5);

    TMultiFiltr filter;
    filter.set_filtr(u"Stara firma"_s, 8);
    EXPECT_TRUE(tools.FirmaToMF(&filter));
    // The filter hands over its own id, 8, in the same way. Visits add up within the test, so this
    // is number 1 and the resource register below is number 2.
    EXPECT_EQ(StandInWindow::visits()[1].fields.value(u"find_id"_s).toInt(), 8);
    EXPECT_EQ(filter.filtr_txt(), u"Elektro-Serwis"_s);
    EXPECT_EQ(filter.idd, 33);

    StandInWindow::scripts()[ModuleWindow::TASSET_Zasoby] = [](StandInWindow& w) {
        w.return_id = 12;
        w.return_name = u"Instrukcja prasy"_s;
        w.closeWith10();
    };
    TMultiEdit resource;
    SetTag(&resource, 4);
    EXPECT_TRUE(tools.ZasobToME(&resource));
    EXPECT_EQ(StandInWindow::visits()[2].fields.value(u"find_id"_s).toInt(), 4);
    EXPECT_EQ(resource.vString(), u"Instrukcja prasy"_s);
    EXPECT_EQ(GetTag(&resource), 12);
}

// A resources folder with one file, and a folder to copy it into that
// already holds a file of that name.
class Resources : public Tools {
protected:
    void SetUp() override
    {
        // The base goes first because it replaces orvo_set: the path and the right set below must
        // land in the test's own settings, not in the saved ones.
        Tools::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"zasoby/dokumenty"_s));
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"cel"_s));
        // The two files share a name and differ in content, so reading the target tells which of
        // them is there.
        write(u"zasoby/dokumenty/instrukcja.txt"_s, "nowa");
        write(u"cel/instrukcja.txt"_s, "stara");
        orvo_set->zasoby_path = dir.filePath(u"zasoby"_s) + u'/';
        orvo_set->U.file_execute = true;
    }
    void TearDown() override
    {
        // The message box is global and can still be open with its timer running when a test ends,
        // so it is silenced here before the next test. The pointer may be null.
        if (KVX_D_MSG) {
            KVX_D_MSG->Timer1->stop();
            KVX_D_MSG->hide();
        }
        Tools::TearDown();
    }

    void write(const QString& name, const QByteArray& bytes)
    {
        // The file is closed when f goes out of scope, so the bytes are written out by the time
        // write returns.
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray target()
    {
        QFile f(dir.filePath(u"cel/instrukcja.txt"_s));
        // A missing or unreadable file gives an empty array, which equals neither "stara" nor
        // "nowa", so the comparison fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Copies the resource through the pop-up into the folder "cel", answering
    // the question whether to replace the file there.
    void copyAnswering(const QString& link, bool replace)
    {
        pickEntry(1);
        ModalDriver::whenModal<QFileDialog>([this, replace](QFileDialog* d) {
            // fileNameEdit is the object name of the name field in Qt's own file dialog; a native
            // dialog has no such child.
            auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_TRUE(name);
            name->setText(dir.filePath(u"cel"_s));
            QTest::keyClick(name, Qt::Key_Return);
            // Registered from inside the file dialog's handler: the question can appear only after
            // that dialog has ended, and it ends once this handler returns.
            ModalDriver::whenModal<TKVX_D_DBOX>([replace](TKVX_D_DBOX* box) {
                EXPECT_TRUE(box->HTMLabel1->plainText().contains(u"Plik istnieje - zapisać ?"_s));
                QTest::mouseClick(replace ? box->firstButton() : box->secondButton(), Qt::LeftButton);
            });
        });
        tools.Zasoby_action(link, false);
    }

    QTemporaryDir dir;
};

TEST_F(Resources, AResourceReplacesAFileOfItsNameOnlyAfterYes)
{
    // No comes first, while the target still holds the old content. After a Yes the file would
    // already read "nowa", and a refused copy could not be told from a performed one.
    copyAnswering(u"dokumenty\\instrukcja.txt"_s, false);
    EXPECT_EQ(target(), "stara");
    copyAnswering(u"dokumenty\\instrukcja.txt"_s, true);
    EXPECT_EQ(target(), "nowa");
}

TEST_F(Resources, OpeningFindsTheFileOrFolderAndAMissingFileIsWarnedAbout)
{
    // Takes the file addresses that would otherwise go to the desktop, so nothing is really opened
    // and the paths can be compared.
    UrlRecorder desktop(u"file"_s);
    pickEntry(0);
    tools.Zasoby_action(u"dokumenty\\instrukcja.txt"_s, false);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), dir.filePath(u"zasoby/dokumenty/instrukcja.txt"_s));

    // A stored resource marked to open its folder goes there without asking.
    run(uR"(insert into zasoby (id, nazwa, path, ofolder) values (1, 'Instrukcja', 'dokumenty\instrukcja.txt', 1))"_s);
    tools.Zasoby_action_ID(1);
    ASSERT_EQ(desktop.opened.size(), 2);
    // The stored path names a file, but with ofolder set to 1 its last part is dropped and the
    // folder is opened.
    EXPECT_EQ(desktop.opened[1].toLocalFile(), dir.filePath(u"zasoby/dokumenty"_s));

    pickEntry(0);
    tools.Zasoby_action(u"dokumenty\\brak.txt"_s, false);
    // The count stays at 2, so the missing file was not handed to the desktop.
    EXPECT_EQ(desktop.opened.size(), 2);
    // The box is still visible after the call has returned, so it does not block and can be read
    // directly, without ModalDriver.
    ASSERT_TRUE(KVX_D_MSG && KVX_D_MSG->isVisible());
    EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"file not found"_s);
    EXPECT_EQ(KVX_D_MSG->count, 10);
}

TEST_F(Resources, NothingHappensForAnEmptyPathOrAUserWithoutTheRight)
{
    UrlRecorder desktop(u"file"_s);
    // A pop-up or a box shown here would stay open unanswered and fail the test.
    tools.Zasoby_action(QString(), false);
    // The right is taken away only after the empty path was tried, so that call was stopped by the
    // path alone. The calls below use a resource that exists, so they are stopped by the right
    // alone.
    orvo_set->U.file_execute = false;
    tools.Zasoby_action(u"dokumenty\\instrukcja.txt"_s, false);
    tools.Zasoby_action(u"dokumenty\\instrukcja.txt"_s, true);
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_EQ(target(), "stara");
}

// The log row of the last save, column by column.
QVariantList logRow(TempDatabase& t)
{
    // The transaction starts with this call, so it sees the rows that the tools have committed
    // over their own connection by then.
    fb::Transaction tr(&t.db());
    fb::Query q(&t.db(), &tr);
    QVariantList row;
    tr.start();
    q.setSql(u"select mode, id_u, id_c, b_ile, b_imin, b_iopt, b_cena, b_cena2, b_use, b_kat, a_ile, a_imin, "
             u"a_iopt, a_cena, a_cena2, a_use, a_kat, cr, czas from czesci_lg order by id desc"_s);
    q.execute();
    // The newest row is the first one. The 19 matches the number of selected columns, and an empty
    // table gives an empty list, which is why callers check the size first.
    for (int c = 0; !q.eof() && c < 19; ++c)
        row << q.value(c);
    tr.rollback();
    return row;
}

TEST_F(Tools, ThePartLogKeepsANewPartsZeroBeforeValuesAndAnEditsBothSides)
{
    // A new part: the editor opens on empty values.
    tools.PartLogAddBE(u"Łożysko 6204"_s, false, 0, 0, 0, 0, 0, 0, 0);
    // After the id the numbers are ile, imin, iopt, kat, cena and cena2, while the log selects kat
    // last: 12, 2, 20, 4, 15.5, 62 is read back as 12, 2, 20, 15.5, 62, then use 1 and kat 4.
    tools.PartLogAddAE(u"Łożysko 6204"_s, true, 0, 12, 2, 20, 4, 15.5f, 62.0f);
    // The part had no id while it was edited, so both sides were given 0; the log row takes 41
    // from this call.
    tools.PartLogSave(0, 41);
    QVariantList row = logRow(t);
    ASSERT_EQ(row.size(), 19);
    // The prices chosen here are exact in binary, so a float that went through the database still
    // equals the double it is compared with.
    EXPECT_EQ(row.mid(0, 17),
              (QVariantList{0, kSignedInUser, 41, 0, 0, 0, 0.0, 0.0, 0, 0, 12, 2, 20, 15.5, 62.0, 1, 4}));
    EXPECT_EQ(row[17].toString(), u"Łożysko 6204"_s);
    EXPECT_TRUE(row[18].toDateTime().isValid());

    // An edit of that part by nobody logged in.
    KVX->USR->CU.zalogowany = false;
    tools.PartLogAddBE(u"Łożysko 6204"_s, true, 41, 12, 2, 20, 4, 15.5f, 62.0f);
    // The after side held 12 for the new part. It must be back at 0 here, so that values of an
    // earlier part cannot slip into this one's row.
    EXPECT_EQ(tools.PartLog.a_ile, 0);
    tools.PartLogAddAE(u"Łożysko 6204 2RS"_s, false, 41, 9, 3, 25, 5, 16.0f, 64.0f);
    tools.PartLogSave(1, 41);
    row = logRow(t);
    ASSERT_EQ(row.size(), 19);
    EXPECT_EQ(row.mid(0, 17),
              (QVariantList{1, 0, 41, 12, 2, 20, 15.5, 62.0, 1, 4, 9, 3, 25, 16.0, 64.0, 0, 5}));
    // The name logged is the one given with the after values, not the one the edit started from.
    EXPECT_EQ(row[17].toString(), u"Łożysko 6204 2RS"_s);
}

TEST_F(Tools, APartLogRowTheDatabaseRefusesIsLoggedButNotShown)
{
    // The constraint makes the database itself refuse the row: mode 9 below is not less than 4.
    // Without it the insert would succeed and the test would prove nothing.
    ASSERT_FALSE(t.runStatement(t.db(), u"alter table czesci_lg add constraint lg_mode check (mode < 4)"_s));
    tools.PartLogAddAE(u"Pas"_s, true, 41, 1, 1, 1, 1, 1, 1);
    MessageRecorder messages;
    LogRecorder log;
    tools.PartLogSave(9, 41);
    EXPECT_TRUE(messages.shown.empty());
    // One warning that names the part, no message box and no row: a failed log entry does not
    // interrupt the user's save.
    ASSERT_EQ(log.warnings().size(), 1);
    EXPECT_TRUE(log.warnings()[0].contains(u"41"_s));
    EXPECT_EQ(t.firstValue(u"select count(*) from czesci_lg"_s).toInt(), 0);
}

TEST_F(Tools, APartLogTextLongerThanItsColumnIsCutToItWholeCharacters)
{
    // The limit is 200 characters, not bytes: 198 times ż plus " [S-1]" makes 204 and keeps " [".
    // In the second case the emoji takes two UTF-16 units, the 200th and 201st, so a cut at 200
    // would split it; it is dropped whole and 199 letters remain. A text of exactly 200 stays as
    // it is.
    const struct {
        QString text, logged;
    } cases[] = {
        {QString(198, u'ż') + u" [S-1]"_s, QString(198, u'ż') + u" ["_s},
        {QString(199, u'a') + u"😀 [S]"_s, QString(199, u'a')},
        {QString(200, u'a'), QString(200, u'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        tools.PartLogAddAE(c.text, false, 41, 1, 1, 1, 1, 1, 1);
        tools.PartLogSave(1, 41);
        // Column 17 is cr, the logged text. Each pass adds a row and logRow reads the newest, so
        // the passes do not disturb each other.
        EXPECT_EQ(logRow(t).value(17).toString(), c.logged);
    }
}

} // namespace
