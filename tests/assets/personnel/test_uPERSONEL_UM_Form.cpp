// The qualifications register on a real database: the expired, group and
// employee filters, rows without employee or group, the rights and the
// print, and the editor's required name, pickers, clone and description cut.

#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "ShownRegister.h"
#include "ShownRowEditor.h"
#include "SignedInAssets.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "core/uKVX_USR.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "editors/uKVXC_filtry.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiFiltr.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "personnel/uPERSONEL_UM_Form.h"

#include <QCheckBox>
#include <QDate>
#include <QPlainTextEdit>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;

namespace {

using ShownQualifications = ShownRegister<TPERSONEL_UM_Form>;

// The dictionary that SetUp fills with the two groups. It must be the one the group pickers read,
// or the choices by name in the tests find no entry.
constexpr int kGroupDict = 27;

// The user picker answers with this user while the guard lives.
auto pickUser(int user)
{
    // The picker hangs on the global KVX object and would outlast the test, so the old one is kept
    // and put back by the guard. The caller must hold the guard in a named variable; a discarded
    // one restores the old picker at once.
    auto kept = std::exchange(KVX->USR->windows.userPicker, [user](const QString&, int) { return user; });
    return qScopeGuard([kept] { KVX->USR->windows.userPicker = kept; });
}

} // namespace

// Starts each test with two employees, two groups and both rights granted. Tests add their own
// qualifications, so the list is empty until they do.
class Qualifications : public SignedInAssets {
protected:
    void SetUp() override
    {
        // Runs first, since the lines below write to the settings and the database that the base
        // prepares.
        SignedInAssets::SetUp();
        orvo_set->U.isAdminS = true;
        orvo_set->U.enable_raporty = true;
        welder = insert(
            u"insert into kp_users (nazwisko, imie, funkcja) values ('Nowak', 'Anna', 'Spawacz')"_s, {});
        driver =
            insert(u"insert into kp_users (nazwisko, imie, funkcja) values ('Lis', 'Jan', 'Kierowca')"_s, {});
        licences = addDict(kGroupDict, u"Licencje"_s);
        courses = addDict(kGroupDict, u"Szkolenia"_s);
    }
    // Zero for the user or the group, and an invalid date, are stored as null and not as 0. So
    // qualification(name, 0, 0) gives a row with no employee, no group, no end date and cw 0.
    int qualification(const QString& nazwa, int user, int group, int cw = 0, const QDate& wazne = {})
    {
        return insert(u"insert into uprawnienia (nazwa, id_u, id_g, cw, wazne) values (:n, :u, :g, :c, :w)"_s,
                      {nazwa, user ? QVariant(user) : QVariant(), group ? QVariant(group) : QVariant(), cw,
                       wazne.isValid() ? QVariant(wazne) : QVariant()});
    }
    // Every stored field of a qualification but its id and marker.
    QStringList fields(int id)
    {
        QStringList values;
        // The order here is the order of the expected list in the test of a new row. A column
        // added to the table must be added here, or the clone test will not notice that it was not
        // copied.
        for (const char* c : {"nazwa", "id_u", "id_g", "cw", "wazne", "opis"})
            values << text(u"select %1 from uprawnienia where id = %2"_s.arg(QLatin1String(c)).arg(id));
        return values;
    }

    int welder = 0, driver = 0, licences = 0, courses = 0;
};

// Each of the four rows differs from the others in what a filter looks at, so each filter result
// names the rows it should keep.
TEST_F(Qualifications, TheExpiredGroupAndEmployeeFiltersNarrowTheList)
{
    const QDate today = QDate::currentDate();
    // The only row that is both limited in time (cw 1) and past its date. The next one ends today,
    // the third is ten days past but has cw 0, and the last has no date at all.
    qualification(u"Spawanie TIG"_s, welder, licences, 1, today.addDays(-1));
    qualification(u"Wózki widłowe"_s, driver, licences, 1, today);
    qualification(u"Pierwsza pomoc"_s, welder, courses, 0, today.addDays(-10));
    qualification(u"Bez przypisania"_s, 0, 0);

    ShownQualifications r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"Uprawnienia i umiejętnosci"_s);
    EXPECT_LT(r.w.DV.dbgrid->findColumn(u"id"_s), 0) << "the id is not shown";
    EXPECT_GE(r.w.DV.dbgrid->findColumn(u"pracownik"_s), 0);
    // The row without employee and group counts too: a list that joined them strictly would show
    // only three.
    EXPECT_EQ(r.column(u"NAZWA"_s).size(), 4);
    // Without employee or group the row shows empty texts.
    r.select(number(u"select id from uprawnienia where nazwa = 'Bez przypisania'"_s));
    for (const char* c : {"pracownik", "funkcja", "grupa"})
        EXPECT_EQ(r.w.DV.DSA->FBN(1, QLatin1String(c)), QString()) << c;

    // Valid until today is not expired yet; without a time limit nothing expires.
    QCheckBox* expired = r.w.fc->ob[1].cb;
    // The click goes to the box at the left edge, since the middle of a wide check box can lie
    // outside the part that reacts.
    QTest::mouseClick(expired, Qt::LeftButton, {}, QPoint(8, expired->height() / 2));
    EXPECT_EQ(r.column(u"NAZWA"_s), QStringList{u"Spawanie TIG"_s});
    // Switches the filter off again; left on, it would hide "Wózki widłowe" from the group result
    // below.
    QTest::mouseClick(expired, Qt::LeftButton, {}, QPoint(8, expired->height() / 2));

    ChooseInDictionaryPicker(u"Licencje"_s);
    click(r.w.fc->ob[2].mf->Fbutton1);
    EXPECT_EQ(r.w.fc->ob[2].mf->idd, licences);
    // Sorted, so the check does not hang on the order of the list.
    EXPECT_EQ(SortedColumn(r.w.DV, u"NAZWA"_s), (QStringList{u"Spawanie TIG"_s, u"Wózki widłowe"_s}));

    // Kept in a variable so that the stub is still there when the click asks for a user.
    const auto picker = pickUser(driver);
    // The group filter is still on. Of the two licences, the welder's drops out and the driver's
    // stays.
    click(r.w.fc->ob[3].mf->Fbutton1);
    ASSERT_EQ(r.column(u"NAZWA"_s), QStringList{u"Wózki widłowe"_s});
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"pracownik"_s), u"Lis Jan"_s);
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"funkcja"_s), u"Kierowca"_s);
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"grupa"_s), u"Licencje"_s);
}

TEST_F(Qualifications, ChangesNeedTheAdministratorsRightAndThePrintTheReportsRight)
{
    qualification(u"Spawanie TIG"_s, welder, licences);
    ExpectChangeAndPrintRights<TPERSONEL_UM_Form>(orvo_set->U.isAdminS, 1);
    // Set before the print because the printout is expected to carry this text.
    orvo_set->stopka1 = u"Zakład Północ"_s;
    ShownQualifications r;
    // The printed title is spelled differently from the window's title, so the two expected texts
    // cannot be shared.
    ExpectListPrint(r.w.DV, u"Uprawnienie i umiejętności"_s, u"Zakład Północ"_s);
}

// One editor goes through three attempts to save: without a name, with a description too long, and
// a good one. Only the last closes the window and writes a row.
TEST_F(Qualifications, ANewQualificationNeedsItsNameAndTakesEmployeeGroupAndADescriptionThatFits)
{
    ShownQualifications r;
    ModalDriver::whenModal<TPERSONEL_UM_Form_Edit>([&](TPERSONEL_UM_Form_Edit* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Uprawnienia i umiejętnosci"_s);
        EXPECT_TRUE(w->MultiEdit_data->vDate().isNull());
        click(w->XiButton_ok);
        EXPECT_TRUE(w->isVisible()) << "no name";
        EXPECT_EQ(number(u"select count(*) from uprawnienia"_s), 0);
        // Asserted before the pointer is used on the next line.
        ASSERT_TRUE(KVX_D_MSG);
        EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"zaznaczone pola są wymagane"_s);

        typeInto(w->MultiEdit_name, u"Spawanie MAG"_s);
        {
            // The inner block ends the stub as soon as the employee is picked.
            const auto picker = pickUser(welder);
            click(w->MultiEdit_pracownik->button());
        }
        EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Nowak Anna"_s);
        ChooseInDictionaryPicker(u"Szkolenia"_s);
        click(w->MultiEdit_grupa->button());
        w->MultiEdit_cu->writevbool(true);
        w->MultiEdit_data->writedate(TDateTime::fromQDate(QDate(2030, 1, 31)));
        // The limit is 100000 characters; "yz" makes it 100002, the number the message has to
        // name.
        w->AdvMemo1->setPlainText(QString(TPERSONEL_UM_Form_Edit::MaxDescription, u'x') + u"yz"_s);
        {
            // Lives only for this attempt, so the one message counted is the one about the length.
            MessageRecorder messages;
            click(w->XiButton_ok);
            EXPECT_TRUE(w->isVisible()) << "a description too long";
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(
                messages.shown[0].second.contains(u"„Opis uprawnień” ma 100002 znaków, a mieści 100000"_s))
                << qPrintable(messages.shown[0].second);
        }
        EXPECT_EQ(number(u"select count(*) from uprawnienia"_s), 0);
        // The refused text stays whole in the memo, so the user can shorten it and loses nothing.
        EXPECT_EQ(w->AdvMemo1->toPlainText().size(), TPERSONEL_UM_Form_Edit::MaxDescription + 2);
        // Exactly the limit, which must be accepted and stored uncut.
        w->AdvMemo1->setPlainText(QString(TPERSONEL_UM_Form_Edit::MaxDescription, u'x'));
        click(w->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_add);
    ASSERT_EQ(r.column(u"NAZWA"_s), QStringList{u"Spawanie MAG"_s});
    const int id = r.w.DV.DSA->ID(1);
    EXPECT_EQ(fields(id),
              (QStringList{u"Spawanie MAG"_s, QString::number(welder), QString::number(courses), u"1"_s,
                           u"2030-01-31"_s, QString(TPERSONEL_UM_Form_Edit::MaxDescription, u'x')}));
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"grupa"_s), u"Szkolenia"_s);
}

TEST_F(Qualifications, ACloneOpensWithTheSourcesValuesAndCopiesEveryField)
{
    const int id = qualification(u"Spawanie TIG"_s, welder, licences, 1, QDate(2031, 6, 30));
    // The description is not among the parameters of qualification(), so it is written separately,
    // before the register reads the row.
    script(u"update uprawnienia set opis = 'Certyfikat 12/2024' where id = %1"_s.arg(id));
    ShownQualifications r;
    r.select(id);
    ModalDriver::whenModal<TPERSONEL_UM_Form_Edit>([&](TPERSONEL_UM_Form_Edit* w) {
        EXPECT_EQ(w->MultiEdit_name->vString(), u"Spawanie TIG"_s);
        EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Nowak Anna"_s);
        // The control shows the name while its tag holds the id. Both are checked, as a right name
        // with a wrong tag would be easy to miss.
        EXPECT_EQ(GetTag(w->MultiEdit_pracownik), welder);
        EXPECT_EQ(w->MultiEdit_grupa->vString(), u"Licencje"_s);
        EXPECT_EQ(GetTag(w->MultiEdit_grupa), licences);
        EXPECT_TRUE(w->MultiEdit_cu->vBool());
        EXPECT_EQ(w->MultiEdit_data->vDate().toQDateTime().date(), QDate(2031, 6, 30));
        EXPECT_EQ(w->AdvMemo1->toPlainText(), u"Certyfikat 12/2024"_s);
        click(w->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_clone);
    const int copy = r.w.DV.DSA->ID(1);
    EXPECT_NE(copy, id);
    EXPECT_EQ(number(u"select count(*) from uprawnienia"_s), 2);
    // The id is not among the compared fields, so a true copy gives equal lists.
    EXPECT_EQ(fields(copy), fields(id));
}

// The row changes in the database between the editor's load and its save. The save must then be
// refused with one message, keeping both the stored name and what the user typed.
TEST_F(Qualifications, AnEditDoesNotWriteOverAnotherWorkstationsSaveMadeAfterTheLoad)
{
    const int id = qualification(u"Spawanie TIG"_s, welder, licences);
    MessageRecorder messages;
    ShownRowEditor<TPERSONEL_UM_Form_Edit> e(1, id);
    EXPECT_EQ(e.headerLine(), u"Edytuj Uprawnienie"_s);
    // Has to come after the editor has loaded the row; run earlier, it would only change what is
    // loaded.
    script(u"update uprawnienia set nazwa = 'Z drugiego stanowiska' where id = %1"_s.arg(id));
    typeInto(e.w.MultiEdit_name, u"Z tego okna"_s);
    e.ok();
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(e.w.MultiEdit_name->vString(), u"Z tego okna"_s);
    EXPECT_EQ(text(u"select nazwa from uprawnienia where id = %1"_s.arg(id)), u"Z drugiego stanowiska"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
}
