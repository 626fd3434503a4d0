// The accident register on a real database: the object and period filters,
// the side grid's object link, the rights and the print, and the editor's
// required fields, dictionary texts, clone and lost-update guard.

#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "ShownRegister.h"
#include "ShownRowEditor.h"
#include "SignedInAssets.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "editors/uKVXC_filtry.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiFiltr.h"
#include "look/text/HtmlLabel.h"
#include "register/uASSET_Form_GET.h"
#include "register/uASSET_QInfo.h"
#include "safety/uSAFETY_AC_Form.h"

#include <QComboBox>
#include <QDate>
#include <QPlainTextEdit>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;

namespace {

using ShownAccidents = ShownRegister<TSAFETY_AC_Form>;

// The dictionary numbers under which the tests add their entries. They must be the ones the
// editor's effect and cause buttons open, or the picker will not offer the added text.
constexpr int kEffectsDict = 22;
constexpr int kCausesDict = 23;

// Today in the form in which a stored date reads back as text, for comparison with the first value
// of fields().
QString todayIso()
{
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

} // namespace

class Accidents : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        // The flags are set before a test opens a window. The user is no administrator, so the
        // tests run on the rights named here.
        TORVO_SUR& U = orvo_set->U;
        U.isAdminS = false;
        U.safety = true;
        U.enable_raporty = true;
        // The print test passes the same text to ExpectListPrint, so the two must be changed
        // together.
        orvo_set->stopka1 = u"Zakład Północ"_s;
        press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
        lathe = addMachine({{u"nazwa"_s, u"Tokarka"_s}, {u"symbol"_s, u"T1"_s}});
    }
    // Returns the id of the new row. The default date is today, which keeps the accident inside
    // the current year that the register opens on; a test of the period filter passes its own
    // date.
    int accident(const QString& nazwa, int object, const QDate& data = QDate::currentDate())
    {
        return insert(u"insert into wypadki (nazwa, id_m, data) values (:n, :m, :d)"_s,
                      {nazwa, object, data});
    }
    // Every stored field of an accident but its id and marker.
    QStringList fields(int id)
    {
        // One query per column, with %1 as the column and %2 as the id. The order of the names is
        // the order of the result, so a list of expected values has to follow it.
        QStringList values;
        for (const char* c : {"data", "id_m", "nazwa", "sygnatura", "gro", "grp", "opis"})
            values << text(u"select %1 from wypadki where id = %2"_s.arg(QLatin1String(c)).arg(id));
        return values;
    }

    int press = 0, lathe = 0;
};

TEST_F(Accidents, TheObjectAndPeriodFiltersNarrowTheListAndTheObjectLinkOpensItsCard)
{
    accident(u"Skaleczenie"_s, press);
    accident(u"Oparzenie"_s, lathe);
    // Three years back on a fixed day, for instance 2022-03-04 when run in 2025. The date exists
    // in every year and lies outside the period the register opens with.
    const QDate earlier(QDate::currentDate().year() - 3, 3, 4);
    accident(u"Upadek"_s, press, earlier);

    ShownAccidents r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"Wypadki"_s);
    // The register opens on the current year.
    EXPECT_EQ(SortedColumn(r.w.DV, u"NAZWA"_s), (QStringList{u"Oparzenie"_s, u"Skaleczenie"_s}));

    // The answer is prepared before the click, because the object picker opens during it.
    chooseObject(press);
    click(r.w.fc->ob[1].mf->Fbutton1);
    EXPECT_EQ(r.column(u"NAZWA"_s), QStringList{u"Skaleczenie"_s});
    // The object filter stays on while the year changes, so the result must satisfy both: the fall
    // is the one accident on the press in that year.
    ChooseInList(r.w.fc->ob[2].rmd->cbr, QString::number(earlier.year()));
    ASSERT_EQ(r.column(u"NAZWA"_s), QStringList{u"Upadek"_s});

    EXPECT_EQ(r.sideValue(u"Data"_s), earlier.toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(r.sideValue(u"Obiekt"_s), u"Prasa [ P1 ]"_s);
    EXPECT_EQ(r.sideValue(u"Wypadek"_s), u"Upadek"_s);
    // Stays 0 if no card opens, which cannot equal the id of a machine.
    int opened = 0;
    ModalDriver::whenModal<TASSET_QInfo>([&](TASSET_QInfo* w) {
        opened = w->property("mid").toInt();
        // Closing the card ends its modal loop, so that the click on the caption can return.
        w->close();
    });
    r.clickSideCaption(u"Obiekt"_s);
    EXPECT_EQ(opened, press);
}

TEST_F(Accidents, AnAccidentOfADeletedObjectShowsNoObject)
{
    accident(u"Skaleczenie"_s, lathe);
    // The object is deleted through the database procedure after the accident refers to it. The
    // accident must still be listed, with an empty object text.
    script(u"execute procedure delete_maszyna(%1)"_s.arg(lathe));
    ShownAccidents r;
    EXPECT_EQ(r.column(u"NAZWA"_s), QStringList{u"Skaleczenie"_s});
    EXPECT_EQ(r.column(u"MASZYNA"_s), QStringList{QString()});
    EXPECT_EQ(r.sideValue(u"Obiekt"_s), QString());
    // Nothing to open: the caption links nowhere.
    QSignalSpy links(r.w.DV.vgrid, &StringGrid::anchorClicked);
    r.clickSideCaption(u"Obiekt"_s);
    EXPECT_EQ(links.size(), 0);
}

TEST_F(Accidents, ChangesNeedTheSafetyRightAndThePrintTheReportsRight)
{
    accident(u"Skaleczenie"_s, press);
    ExpectChangeAndPrintRights<TSAFETY_AC_Form>(orvo_set->U.safety, 1);
    ShownAccidents r;
    ExpectListPrint(r.w.DV, u"Wypadki"_s, u"Zakład Północ"_s);
}

TEST_F(Accidents, ANewAccidentIsDatedTodayNeedsNameDateAndObjectAndKeepsTheGroupTexts)
{
    // The id is kept because the entry is renamed at the end of the test.
    const int effect = addDict(kEffectsDict, u"Złamanie"_s);
    addDict(kCausesDict, u"Nieuwaga"_s);
    ShownAccidents r;
    // The handler is set up here but runs during the click on the add button below. That click
    // returns once the editor has closed, so the handler may use the test's locals by reference.
    ModalDriver::whenModal<TSAFETY_AC_Form_Edit>([&](TSAFETY_AC_Form_Edit* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Wypadki"_s);
        EXPECT_EQ(w->MultiEdit_data->vDate().toQDateTime().date(), QDate::currentDate());
        // Each of name, date and object missing in turn.
        chooseObject(press);
        // The date is already filled in and the object is now chosen, which leaves the name as the
        // one empty field for the first refusal.
        click(w->MultiEdit_maszyna->button());
        // A refusal means that the window stays open, no row is stored and the message names the
        // marked fields. A failed ASSERT here leaves just this lambda, and the handler goes on.
        const auto refused = [&](const char* what) {
            click(w->XiButton_ok);
            EXPECT_TRUE(w->isVisible()) << what;
            EXPECT_EQ(number(u"select count(*) from wypadki"_s), 0) << what;
            ASSERT_TRUE(KVX_D_MSG);
            EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"zaznaczone pola są wymagane"_s);
        };
        refused("name");
        typeInto(w->MultiEdit_nazwa, u"Upadek z drabiny"_s);
        // An empty TDateTime clears the date; the next refusal is then due to the date alone, as
        // the name has been typed.
        w->MultiEdit_data->writedate(TDateTime());
        refused("date");
        w->MultiEdit_data->writedate(TDateTime::today());
        w->MultiEdit_maszyna->writevstring(QString());
        // The field holds the object twice, as text and as an id in the tag. Both are cleared so
        // that neither can pass for a chosen object.
        SetTag(w->MultiEdit_maszyna, 0);
        refused("object");

        // A different machine from the first pick, so the stored id shows that the later choice
        // was saved.
        chooseObject(lathe);
        click(w->MultiEdit_maszyna->button());
        ChooseInDictionaryPicker(u"Złamanie"_s);
        click(w->MultiEdit_gro->button());
        ChooseInDictionaryPicker(u"Nieuwaga"_s);
        click(w->MultiEdit_grp->button());
        typeInto(w->MultiEdit_akta, u"BHP/7/2024"_s);
        w->AdvMemo1->setPlainText(u"Na schodach"_s);
        click(w->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_add);
    // The list must hold exactly this row before its id is read below, so a failure ends the test
    // here.
    ASSERT_EQ(r.column(u"NAZWA"_s), QStringList{u"Upadek z drabiny"_s});
    const int id = r.w.DV.DSA->ID(1);
    EXPECT_EQ(fields(id), (QStringList{todayIso(), QString::number(lathe), u"Upadek z drabiny"_s,
                                       u"BHP/7/2024"_s, u"Złamanie"_s, u"Nieuwaga"_s, u"Na schodach"_s}));
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"maszyna"_s), u"Tokarka [ T1 ]"_s) << "the list stands on the new accident";

    // The groups are kept as texts: renaming the entry leaves the accident as it was.
    script(u"update kp_dict set fraza = 'Złamanie otwarte' where id = %1"_s.arg(effect));
    // Reads the accident, not the dictionary: the old phrase must still be there after the rename.
    EXPECT_EQ(text(u"select gro from wypadki where id = %1"_s.arg(id)), u"Złamanie"_s);
}

TEST_F(Accidents, ACloneKeepsEveryFieldUnderItsOwnId)
{
    const int id = accident(u"Skaleczenie"_s, press);
    // Fills the columns that accident() leaves out, so that a field dropped by the clone shows up
    // as a difference in fields().
    script(u"update wypadki set sygnatura = 'A-1', gro = 'Rana', grp = 'Pośpiech', opis = 'Nożem' "
           u"where id = %1"_s.arg(id));
    ShownAccidents r;
    r.select(id);
    ModalDriver::whenModal<TSAFETY_AC_Form_Edit>([&](TSAFETY_AC_Form_Edit* w) {
        EXPECT_EQ(w->MultiEdit_maszyna->vString(), u"Prasa [ P1 ]"_s);
        // The clone needs the object's id as well as its text, since the id is what gets stored.
        EXPECT_EQ(GetTag(w->MultiEdit_maszyna), press);
        EXPECT_EQ(w->MultiEdit_gro->vString(), u"Rana"_s);
        EXPECT_EQ(w->AdvMemo1->toPlainText(), u"Nożem"_s);
        // Saved without any change, so the copy has to match its source in full.
        click(w->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_clone);
    // After the save the list stands on the copy, so the current row gives its id.
    const int copy = r.w.DV.DSA->ID(1);
    EXPECT_NE(copy, id);
    EXPECT_EQ(number(u"select count(*) from wypadki"_s), 2);
    EXPECT_EQ(fields(copy), fields(id));
}

TEST_F(Accidents, AnEditDoesNotWriteOverAnotherWorkstationsSaveMadeAfterTheLoad)
{
    const int id = accident(u"Skaleczenie"_s, press);
    MessageRecorder messages;
    // Mode 1 with an id opens an existing row. The editor must have loaded it before the script
    // below changes it, or there would be no conflict to detect.
    ShownRowEditor<TSAFETY_AC_Form_Edit> e(1, id);
    EXPECT_EQ(e.headerLine(), u"Edytuj  Wypadek"_s);
    script(u"update wypadki set nazwa = 'Z drugiego stanowiska' where id = %1"_s.arg(id));
    typeInto(e.w.MultiEdit_nazwa, u"Z tego okna"_s);
    e.ok();
    EXPECT_TRUE(e.w.isVisible());
    // The refused save must not cost the user the typed text, while the database keeps the other
    // workstation's name.
    EXPECT_EQ(e.w.MultiEdit_nazwa->vString(), u"Z tego okna"_s);
    EXPECT_EQ(text(u"select nazwa from wypadki where id = %1"_s.arg(id)), u"Z drugiego stanowiska"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"zmieniony na innym stanowisku"_s))
        << qPrintable(messages.shown[0].second);
}
