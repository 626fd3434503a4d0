/*
 * Runs the user administration windows as a person would, by clicking and typing in real widgets,
 * then compares the kp_users rows, the login results and the message texts with what the steps
 * should give. The fixture puts a temporary database and temporary settings into the program's
 * global objects for one test and puts the old ones back afterwards. Modal windows block the call
 * that opens them, so a test first registers a handler for the expected window and then makes the
 * click or call that brings it up; nested windows follow the same order inside the handler. Checks
 * of stored data read the table directly instead of trusting the window.
 */
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "PhotoDatabases.h"
#include "TempDatabase.h"
#include "TestRights.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/entry/uKVX_D_Pass.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "users/uKVX_USR_AutoLoginSet.h"
#include "users/uKVX_USR_GET.h"
#include "users/uKVX_USR_LIST.h"
#include "users/uKVX_USR_LIST_EDIT.h"
#include "users/uKVX_USR_TESTER.h"
#include "users/uKVX_USR_Uinfo.h"
#include "users/uKVX_USR_Windows.h"
#include "util/IniFile.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Replaces the field's text using key events, so input limits act as they do for a person at the
// keyboard. Without the clear, the typed text would be added to what an edited record already
// shows.
void type(TMultiEdit* e, const QString& text)
{
    e->Fedit->clear();
    QTest::keyClicks(e->Fedit, text);
}

// Answers the new-password window with the same text twice.
void whenNewPassword(const QString& pass)
{
    // This call just registers the handler and returns; the caller must then click the button that
    // opens the window. The password is captured by value because the handler runs after this
    // function has ended.
    ModalDriver::whenModal<TKVX_D_PASS>([pass](TKVX_D_PASS* w) {
        ExpectWholeTexts(*w);
        QTest::keyClicks(w->findChild<QLineEdit*>("Edit1"), pass);
        QTest::keyClicks(w->findChild<QLineEdit*>("Edit2"), pass);
        click(w->firstButton());
    });
}

// Gives each test its own database, settings files and user state. Because usr refers to the
// global user object, whatever a test changes there would leak into the next one unless TearDown
// put it back.
class UserWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // After these swaps the program works on the temporary connection and settings files,
        // while the fixture's pointers own the program's former ones until TearDown swaps them
        // back.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        std::swap(KVX->CFG->A.AppIniFile, ini);
        std::swap(KVX->CFG->A.AppLIniFile, localIni);
        savedCfg = usr.Cfg;
        savedUid = usr.uid;
        savedCU = usr.CU;
        usr.Cfg = TKVX_USR_SET{};
        // Rights are numbered on from this counter, as the loop in the forty-rights test shows, so
        // it goes back to 0 before the test rights are added.
        usr.uid = 0;
        AddTestRightsAndProfiles(usr);
        usr.res_cu();
        RegisterUserWindows();
        // The rights clipboard is a global array that outlives the editor and the test, so rights
        // copied by an earlier test are wiped here.
        kvx_user_perm_clip.fill(false);
    }

    void TearDown() override
    {
        usr.Cfg = savedCfg;
        usr.uid = savedUid;
        usr.CU = savedCU;
        // The same swaps again restore the program's objects. This must happen before the
        // fixture's members are destroyed, since they would otherwise delete the program's
        // connection and settings and leave the globals pointing at the test's.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        std::swap(KVX->CFG->A.AppIniFile, ini);
        std::swap(KVX->CFG->A.AppLIniFile, localIni);
        // The message window may not have been created, hence the null check. Stopping its timer
        // and hiding it keeps a late message from reaching into the next test.
        if (KVX_D_MSG) {
            KVX_D_MSG->Timer1->stop();
            KVX_D_MSG->hide();
        }
    }

    // A stored user, its password as the editor stores it (a hash).
    int addUser(const QString& nazwisko, const QString& imie, const QString& pass, int status = 0,
                int pin = 0, const QString& passa = QString())
    {
        // Writes the row directly, without the editor's checks. Every such user gets profile 1,
        // right 1 and a phone text, which later tests rely on; status 0 means working, and an
        // empty password or badge code is passed as a null string rather than as a hash of
        // nothing.
        return myFib->InsertReturningID(
            q,
            u"insert into kp_users (nazwisko, imie, funkcja, profil, profiln, pass, passa, status, uc4, u1, "
            u"k1) "
            u"values (:n, :i, 'mechanik', 1, 'Operator', :p, :pa, :s, :pin, 1, 'tel. 100')"_s,
            {nazwisko, imie, pass.isEmpty() ? QString() : usr.PasswordHash(pass),
             passa.isEmpty() ? QString() : usr.PasswordHash(passa), status, pin});
    }

    // Reads one field straight from the table. The result is an invalid QVariant when the row is
    // gone or the field is null, and tests use that to prove a deletion or a cleared badge code.
    // The name is pasted into the SQL text, so it must be a plain column name.
    QVariant column(int id, const QString& name)
    {
        return TempDatabase::firstValue(t.db(), u"select %1 from kp_users where id = %2"_s.arg(name).arg(id));
    }
    int users() { return TempDatabase::firstValue(t.db(), u"select count(*) from kp_users"_s).toInt(); }

    // Answers the next message box with its first button, keeping its text.
    void whenBox()
    {
        // The text is added to boxes when the box appears, so a test can check both how many boxes
        // came up and what they said. Texts accumulate, which is why tests with loops clear the
        // list before each round.
        ModalDriver::whenModal<TKVX_D_DBOX>([this](TKVX_D_DBOX* box) {
            ExpectWholeTexts(*box);
            boxes << box->dset.tbody;
            click(box->firstButton());
        });
    }

    // Runs `fill` in the editor that `open` brings up, then its OK; `more`
    // answers what follows (a refusal leaves the editor open: it is cancelled).
    void inEditor(const std::function<void()>& open, const std::function<void(TKVX_USR_LIST_EDIT*)>& fill,
                  bool expectRefusal = false)
    {
        // The handler is registered first and open() comes last, since open() does not return
        // until the editor has closed. By then the save or the cancelled refusal is complete and
        // the table can be checked.
        ModalDriver::whenModal<TKVX_USR_LIST_EDIT>([this, fill, expectRefusal](TKVX_USR_LIST_EDIT* e) {
            ExpectWholeTexts(*e);
            fill(e);
            // The refusal box opens inside the click on OK, so its handler has to be waiting
            // before that click. It is registered after fill has run, so a box that appears during
            // fill is not covered by it.
            if (expectRefusal) whenBox();
            click(e->b_ok);
            if (expectRefusal) {
                // After a refusal the editor is still modal; without this cancel it would stay
                // open and open() would not return.
                EXPECT_TRUE(e->isVisible()) << "a refused save keeps the editor open";
                click(e->b_cancel);
            }
        });
        open();
    }

    void newUser(TKVX_USR_LIST& list, const QString& nazwisko, const QString& imie, const QString& pass,
                 const std::function<void(TKVX_USR_LIST_EDIT*)>& more = {}, bool expectRefusal = false)
    {
        // The password goes in through the button's own window because the box in the editor takes
        // no typing. An empty pass skips that step, which is how the missing-password case is
        // made. The extra steps in more run last, just before OK, so they can set the PIN, the
        // rights or the badge code.
        inEditor([&] { click(list.UDV.fbutton_action_add); },
                 [=](TKVX_USR_LIST_EDIT* e) {
                     type(e->e_nazwisko, nazwisko);
                     type(e->e_imie, imie);
                     if (!pass.isEmpty()) {
                         whenNewPassword(pass);
                         click(e->e_pass->button());
                     }
                     if (more) more(e);
                 },
                 expectRefusal);
    }

    std::unique_ptr<TKVX_USR_LIST> openList()
    {
        // Waits until the window is active, because clicks and typed keys depend on focus. The
        // caller owns the list, which closes when the pointer goes out of scope.
        auto list = std::make_unique<TKVX_USR_LIST>(u"Lista użytkowników"_s);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        return list;
    }

    QList<int> listedIds(const TKVX_USR_LIST& list)
    {
        // Reads the dataset behind the grid in row order, so it tells which records the list's
        // query returned under the current filter.
        QList<int> ids;
        const fb::DataSet& ds = *list.UDV.DSA->FDS;
        for (int r = 0; r < ds.rowCount(); ++r)
            ids << ds.value(r, ds.fieldIndex(u"ID"_s)).toInt();
        return ids;
    }

    TKVX_USR& usr = *KVX->USR;
    TempDatabase t;
    // This is a second connection to the same temporary database. The program gets it in SetUp,
    // while the test works through t.db(), so a statement run by the test acts like one from
    // another workstation. It is declared after t and is therefore closed before the database
    // object goes.
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    fb::Transaction tr{&t.db()};
    fb::Query q{&t.db(), &tr};
    QTemporaryDir dir;
    std::unique_ptr<IniFile> ini =
        std::make_unique<IniFile>(dir.filePath(u"Sets.ini"_s), IniFile::Mode::WriteThrough);
    std::unique_ptr<IniFile> localIni =
        std::make_unique<IniFile>(dir.filePath(u"LSets.ini"_s), IniFile::Mode::WriteThrough);
    // Keeps the address of the test's settings object. The swap in SetUp moves ownership but not
    // the object, so this still points to the test's file while ini holds the program's settings.
    IniFile* settings = ini.get();
    TKVX_USR_SET savedCfg;
    int savedUid = 0;
    TKVX_USER savedCU;
    QStringList boxes;
};

} // namespace

// Adds a second user through the editor and follows the record through the table, the list and the
// login. The password is typed in mixed case, expected as the hash of its upper-case form and
// accepted in lower case, which shows that letter case does not count.
TEST_F(UserWindows, NewUserIsSavedWithHashRightsAndProfileAndTheListFindsIt)
{
    addUser(u"Kowal"_s, u"Adam"_s, u"adam1"_s);
    auto list = openList();
    newUser(*list, u"Nowak"_s, u"Jan"_s, u"Tajne9"_s, [](TKVX_USR_LIST_EDIT* e) {
        ChooseInList(e->profile, u"Operator"_s);
        // List items count from 0 and the columns from 1, so ticking items 0 and 3 must set u1 and
        // u4 and leave u2 and u3 at 0, as the pairs below check.
        e->rights->item(0)->setCheckState(Qt::Checked);
        e->rights->item(3)->setCheckState(Qt::Checked);
        e->e_pin->setValue(1234);
        QTest::keyClicks(e->e_passa, u"5901234123457"_s);
        // A label may sit inside a nested widget, so its position is translated to the editor's
        // coordinates before asking whether it lies wholly within the window.
        for (const QLabel* l : e->findChildren<QLabel*>())
            if (l->isVisible()) {
                EXPECT_TRUE(e->rect().contains(QRect(l->mapTo(e, QPoint(0, 0)), l->size())))
                    << "caption cut off: " << qPrintable(l->text());
            }
    });
    // After the save the list stands on the new record rather than on the one that was there
    // before; the name check just below confirms it.
    const int id = list->UDV.DSA->ID(1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(column(id, u"nazwisko"_s).toString(), u"Nowak"_s);
    EXPECT_EQ(column(id, u"pass"_s).toString(), usr.PasswordHash(u"TAJNE9"_s));
    EXPECT_EQ(column(id, u"passa"_s).toString(), usr.PasswordHash(u"5901234123457"_s));
    EXPECT_EQ(column(id, u"profil"_s).toInt(), 1);
    EXPECT_EQ(column(id, u"profiln"_s).toString(), u"Operator"_s);
    EXPECT_EQ(column(id, u"uc4"_s).toInt(), 1234);
    for (const auto& [right, on] : {std::pair{1, 1}, {2, 0}, {3, 0}, {4, 1}})
        EXPECT_EQ(column(id, u"u%1"_s.arg(right)).toInt(), on) << right;
    // The list shows the row's rights and the new user logs in.
    EXPECT_TRUE(list->rights_text->plainText().contains(u"Bez usuwania"_s));
    EXPECT_TRUE(usr.logowanie_s(u"tajne9"_s));
    EXPECT_EQ(usr.CU.id, id);
    // The badge code works as a second password: the login takes either one through the same call.
    EXPECT_TRUE(usr.logowanie_s(u"5901234123457"_s));
}

TEST_F(UserWindows, EditShowsNoStoredPasswordAndAnEmptyOneStaysUnchanged)
{
    const int id = addUser(u"Nowak"_s, u"Jan"_s, u"stare"_s, 0, 0, u"KOD1"_s);
    // The hash is read before the edit. The first edit changes just the position, so finding the
    // same hash afterwards proves that saving with an untouched password box leaves the password
    // alone.
    const QString hash = column(id, u"pass"_s).toString();
    auto list = openList();
    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [](TKVX_USR_LIST_EDIT* e) {
                 EXPECT_EQ(e->e_nazwisko->vString(), u"Nowak"_s);
                 EXPECT_FALSE(e->e_pass->vString().contains(u"A2:"_s));
                 EXPECT_TRUE(e->e_passa->text().isEmpty());
                 EXPECT_TRUE(e->pass.isEmpty());
                 EXPECT_EQ(e->rights->item(0)->checkState(), Qt::Checked);
                 type(e->e_funkcja, u"kierownik"_s);
             });
    EXPECT_EQ(column(id, u"funkcja"_s).toString(), u"kierownik"_s);
    EXPECT_EQ(column(id, u"pass"_s).toString(), hash);
    EXPECT_EQ(column(id, u"passa"_s).toString(), usr.PasswordHash(u"KOD1"_s));
    EXPECT_EQ(users(), 1);
    // A password typed in the editor replaces the stored one.
    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [](TKVX_USR_LIST_EDIT* e) {
                 whenNewPassword(u"nowe"_s);
                 click(e->e_pass->button());
                 // The box shows a mask as a sign that a new password is waiting to be saved, not
                 // the word itself.
                 EXPECT_EQ(e->e_pass->vString(), u"####"_s);
             });
    EXPECT_EQ(column(id, u"pass"_s).toString(), usr.PasswordHash(u"nowe"_s));
}

// Covers two people working on one record. The editor has to notice at saving time that the row it
// loaded has since been changed or removed, and must not write over it.
TEST_F(UserWindows, AnEditOfARowChangedOrDeletedElsewhereAfterLoadingIsRefusedAndKeepsTheInput)
{
    const struct {
        const char* name;
        QString meanwhile; // another workstation's committed statement
        QString reason;
        int usersLeft;
    } cases[] = {
        {"changed", u"update kp_users set funkcja = 'brygadzista' where id = %1"_s,
         u"wpis został zmieniony na innym stanowisku po otwarciu okna.<br>Zamknij okno i otwórz wpis "
         u"ponownie, aby zobaczyć zmiany."_s,
         1},
        {"deleted", u"delete from kp_users where id = %1"_s, u"rekordu nie ma już w bazie danych"_s, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Empties the table between the cases, so the user count at the end of a round tells about
        // that round alone.
        fb::RunScript(t.db(), u"delete from kp_users;"_s);
        const int id = addUser(u"Nowak"_s, u"Jan"_s, u"stare"_s);
        auto list = openList();
        inEditor([&] { click(list->UDV.fbutton_action_edit); },
                 [&](TKVX_USR_LIST_EDIT* e) {
                     // Runs while the editor is open, on the test's own connection, so the row
                     // changes after the editor has read it and without the program taking part.
                     fb::RunScript(t.db(), c.meanwhile.arg(id) + u';');
                     type(e->e_funkcja, u"kierownik"_s);
                     EXPECT_EQ(e->e_funkcja->vString(), u"kierownik"_s);
                 },
                 true);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0], u"Nie zapisano użytkownika:<br>"_s + c.reason);
        // In the deleted case the count must be 0: a save that quietly inserted the record again
        // would show up as 1.
        EXPECT_EQ(users(), c.usersLeft);
        if (c.usersLeft) {
            // The value written by the other workstation has to survive; finding the one typed in
            // the editor would mean that the save had overwritten it.
            EXPECT_EQ(column(id, u"funkcja"_s).toString(), u"brygadzista"_s);
        }
    }
}

// Tries one faulty record after another against the same two stored users. Each attempt must bring
// up exactly one box with the matching reason and leave the count at 2.
TEST_F(UserWindows, DuplicatesAndMissingFieldsAreRefusedAndTheEditorKeepsTheInput)
{
    addUser(u"Kowal"_s, u"Adam"_s, u"adam1"_s, 0, 77, u"BADGE7"_s);
    addUser(u"Lis <b>x</b>"_s, u"&amp;"_s, u"lis1"_s, 0, 78, u"BADGE8"_s);
    struct Case {
        const char* name;
        QString nazwisko, imie, pass;
        std::function<void(TKVX_USR_LIST_EDIT*)> more;
        QString message;
    };
    // Names are compared without regard to letter case or surrounding blanks, and a surname of
    // blanks alone counts as missing. Passwords and badge codes share one set of values, so a
    // badge code may not equal another user's password either. In the case with markup the message
    // holds the escaped form, because the box reads its text as HTML.
    const Case cases[] = {
        {"no surname", QString(), u"Jan"_s, u"x1"_s, {}, u"pole nazwisko jest wymagane"_s},
        {"no password", u"Nowak"_s, u"Jan"_s, QString(), {}, u"hasło jest wymagane"_s},
        {"same name in another case", u"KOWAL"_s, u"adam"_s, u"x1"_s, {}, u"jest już w bazie<br>użyj inne"_s},
        {"same name with blanks around",
         u" Kowal  "_s,
         u"Adam "_s,
         u"x1"_s,
         {},
         u"jest już w bazie<br>użyj inne"_s},
        // The name is data: the message shows it as typed.
        {"same name typed with tags and entities",
         u"lis <b>x</b>"_s,
         u"&amp;"_s,
         u"x1"_s,
         {},
         u"lis &lt;b&gt;x&lt;/b&gt; &amp;amp; jest już w bazie"_s},
        {"blanks for a surname", u"   "_s, u"Jan"_s, u"x1"_s, {}, u"pole nazwisko jest wymagane"_s},
        {"same PIN", u"Nowak"_s, u"Jan"_s, u"x1"_s, [](TKVX_USR_LIST_EDIT* e) { e->e_pin->setValue(77); },
         u"Pin 77 jest już w bazie"_s},
        {"badge equal to another's password", u"Nowak"_s, u"Jan"_s, u"x1"_s,
         [](TKVX_USR_LIST_EDIT* e) { QTest::keyClicks(e->e_passa, u"Adam1"_s); }, u"kod kreskowy jest już"_s},
        {"badge equal to another's badge", u"Nowak"_s, u"Jan"_s, u"x1"_s,
         [](TKVX_USR_LIST_EDIT* e) { QTest::keyClicks(e->e_passa, u"badge7"_s); },
         u"kod kreskowy jest już"_s},
    };
    auto list = openList();
    for (const Case& c : cases) {
        boxes.clear();
        newUser(
            *list, c.nazwisko, c.imie, c.pass,
            [&c](TKVX_USR_LIST_EDIT* e) {
                // This check is needed although newUser makes one too: newUser sees the wrapping
                // lambda, which is not empty, while calling an empty std::function here would
                // throw.
                if (c.more) c.more(e);
            },
            true);
        // An assertion rather than an expectation, because the next line reads the first element
        // and must not do so on an empty list.
        ASSERT_EQ(boxes.size(), 1) << c.name;
        EXPECT_TRUE(boxes[0].contains(c.message)) << c.name << ": " << qPrintable(boxes[0]);
        EXPECT_EQ(users(), 2) << c.name;
    }
    // A new password equal to another user's password or badge is refused at once.
    for (const QString& taken : {u"ADAM1"_s, u"Badge7"_s}) {
        boxes.clear();
        // inEditor does not fit here, because the refusal comes from the password button and not
        // from OK. Two windows follow one click, first the password window and then the box, so
        // both handlers are registered before it.
        ModalDriver::whenModal<TKVX_USR_LIST_EDIT>([&](TKVX_USR_LIST_EDIT* e) {
            whenNewPassword(taken);
            whenBox();
            click(e->e_pass->button());
            // The refused word must not stay behind in the editor, neither in the member that
            // holds the new password nor as a mask in the box, or a later OK could still save it.
            EXPECT_TRUE(e->pass.isEmpty());
            EXPECT_TRUE(e->e_pass->vString().isEmpty());
            click(e->b_cancel);
        });
        click(list->UDV.fbutton_action_add);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(u"Podane hasło jest już w bazie"_s));
    }
}

// A clone starts from the rights, the phone text, the photo and the PIN of the original, but its
// password has to be set anew.
TEST_F(UserWindows, CloneKeepsRightsAndPhotoButNoPasswordAndNeedsAnotherName)
{
    const int id = addUser(u"Nowak"_s, u"Jan"_s, u"stare"_s, 0, 5);
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray jpeg;
    {
        // The inner scope ends the buffer's life before jpeg is used, so the bytes are complete.
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPG");
    }
    ASSERT_TRUE(myFib->UpdateBlob(q, id, u"KP_USERS"_s, u"BL"_s, jpeg));
    auto list = openList();
    inEditor([&] { click(list->UDV.fbutton_action_clone); },
             [](TKVX_USR_LIST_EDIT* e) {
                 EXPECT_TRUE(e->e_pass->vString().isEmpty());
                 EXPECT_EQ(e->e_pin->value(), 5);
                 // The PIN was copied as 5 and the original still holds it. Since two users may
                 // not share a PIN, leaving it would get the save refused; 0 stands for no PIN.
                 e->e_pin->setValue(0);
                 type(e->e_imie, u"Anna"_s);
                 whenNewPassword(u"anna1"_s);
                 click(e->e_pass->button());
             });
    const int clone = list->UDV.DSA->ID(1);
    // Confirms that a new row was made. If the save had changed the original instead, the checks
    // below would still pass on that row.
    ASSERT_NE(clone, id);
    EXPECT_EQ(column(clone, u"imie"_s).toString(), u"Anna"_s);
    EXPECT_EQ(column(clone, u"u1"_s).toInt(), 1);
    EXPECT_EQ(column(clone, u"k1"_s).toString(), u"tel. 100"_s);
    EXPECT_FALSE(column(clone, u"bl"_s).toByteArray().isEmpty());
    EXPECT_FALSE(list->photo->pixmap().isNull());
}

TEST_F(UserWindows, PhotoIsStoredRemovedAndOneOver500kBIsRefused)
{
    const int id = addUser(u"Nowak"_s, u"Jan"_s, u"stare"_s);
    QImage small(160, 200, QImage::Format_RGB32);
    small.fill(Qt::blue);
    const QString smallFile = dir.filePath(u"small.jpg"_s);
    ASSERT_TRUE(small.save(smallFile));
    // Random pixels hardly compress, and there are 1400 x 1400 = 1,960,000 of them, so the picture
    // is far above the limit. A single colour of the same size could shrink to a small file.
    QImage noise(1400, 1400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());
    const QString bigFile = dir.filePath(u"big.bmp"_s);
    ASSERT_TRUE(noise.save(bigFile));
    auto list = openList();
    // Choosing the large file brings no box at once; the refusal is expected from OK, as inEditor
    // registers its handler after LoadPhoto has run. The empty column then shows that nothing was
    // stored.
    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [&](TKVX_USR_LIST_EDIT* e) { e->LoadPhoto(bigFile); }, true);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"przekracza 500kB"_s));
    EXPECT_TRUE(column(id, u"bl"_s).toByteArray().isEmpty());

    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [&](TKVX_USR_LIST_EDIT* e) { e->LoadPhoto(smallFile); });
    QImage stored;
    // Decoding the stored bytes proves that they form a complete picture, and the size shows that
    // it was not scaled on the way in.
    ASSERT_TRUE(stored.loadFromData(column(id, u"bl"_s).toByteArray()));
    EXPECT_EQ(stored.size(), QSize(160, 200));
    // Removed: nothing is shown any more.
    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [&](TKVX_USR_LIST_EDIT* e) { click(e->b_photo_del); });
    EXPECT_TRUE(column(id, u"bl"_s).toByteArray().isEmpty());
    EXPECT_TRUE(list->photo->pixmap().isNull());
}

// A user's photo is read as every other picture: a header claiming a huge
// picture is refused before decoding, in the editor and when shown in the list.
TEST_F(UserWindows, AnOversizedPhotoIsRefusedBeforeDecoding)
{
    // The header promises 20000 x 20000 = 400 million pixels, about 1.6 GB at four bytes a pixel,
    // while the data itself is small. The claimed size therefore has to be checked before memory
    // is taken for the pixels.
    const QByteArray huge = PhotoDatabases::ClaimingSize(20000, 20000);
    const int id = addUser(u"Nowak"_s, u"Jan"_s, u"stare"_s);
    const QString fakeFile = dir.filePath(u"ogromne.jpg"_s);
    QFile fake(fakeFile);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly) && fake.write(huge) == huge.size());
    fake.close();
    {
        // The block limits the recorder and the first list to this half of the test. The refusal
        // here is a recorded message that comes while loading, not a box at OK, so the editor
        // still saves normally, just without a photo.
        MessageRecorder messages;
        auto list = openList();
        inEditor([&] { click(list->UDV.fbutton_action_edit); },
                 [&](TKVX_USR_LIST_EDIT* e) {
                     e->LoadPhoto(fakeFile);
                     EXPECT_TRUE(e->photo->pixmap().isNull());
                 });
        ASSERT_EQ(messages.shown.size(), 1u);
        const QString& text = messages.shown[0].second;
        EXPECT_TRUE(text.contains(u"ogromne.jpg"_s) && text.contains(u"za duże"_s)) << qPrintable(text);
        EXPECT_TRUE(column(id, u"bl"_s).toByteArray().isEmpty());
    }
    // One an older copy of the program stored is not decoded for the list either.
    ASSERT_TRUE(myFib->UpdateBlob(q, id, u"kp_users"_s, u"bl"_s, huge));
    // An empty picture alone would not prove much, since a decoder that tried and failed leaves
    // one too. The time limit catches an attempt to decode that ends in failure after long work.
    QElapsedTimer clock;
    clock.start();
    auto list = openList();
    EXPECT_TRUE(list->photo->pixmap().isNull());
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(UserWindows, ClipboardCarriesRights1To30AndFortyRightsAreSaved)
{
    // Raises the number of rights to 40, and the loop then registers the ones still lacking,
    // counting on from those SetUp added, so that the editor shows 40 entries.
    usr.Cfg.llp = 40;
    for (int n = usr.uid + 1; n <= 40; ++n)
        usr.AddUP(u"Prawo %1"_s.arg(n), QString(), false);
    const int id = addUser(u"Nowak"_s, u"Jan"_s, u"stare"_s);
    auto list = openList();
    // The menu opens inside the click on the button, so its handler is registered first. The item
    // text is copied into the handler because that runs on its own later.
    const auto clip = [](TKVX_USR_LIST_EDIT* e, const QString& item) {
        ModalDriver::whenModal<QMenu>([item](QMenu* m) { ClickMenuItem(m, item); });
        click(e->b_clip);
    };
    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [&](TKVX_USR_LIST_EDIT* e) {
                 ASSERT_EQ(e->rights->count(), 40);
                 for (int n = 0; n < 40; ++n)
                     e->rights->item(n)->setCheckState(Qt::Checked);
                 clip(e, u"Zapisz aktualne uprawnienia do schwka"_s);
             });
    // Right 40 is stored in its own column although it lies beyond what the clipboard carries:
    // saving and copying have different limits.
    EXPECT_EQ(column(id, u"u40"_s).toInt(), 1);
    EXPECT_TRUE(kvx_user_perm_clip[30]);

    newUser(*list, u"Kowal"_s, u"Ewa"_s, u"ewa1"_s,
            [&](TKVX_USR_LIST_EDIT* e) { clip(e, u"Wpisz uprawnienia ze schowka "_s); });
    const int other = list->UDV.DSA->ID(1);
    // The first user had all 40 rights on. The second receives them through the clipboard, which
    // stops at 30, so u30 arrives as 1 and u31 stays 0.
    EXPECT_EQ(column(other, u"u30"_s).toInt(), 1);
    EXPECT_EQ(column(other, u"u31"_s).toInt(), 0);
}

TEST_F(UserWindows, BlockedUsersCannotLogInAndDeleteRemovesTheRow)
{
    const int id = addUser(u"Nowak"_s, u"Jan"_s, u"haslo"_s);
    const int other = addUser(u"Kowal"_s, u"Ewa"_s, u"ewa1"_s);
    // This user is registered with the program and has no row in kp_users, so the list must still
    // show two people.
    usr.RegisterSpecUsr(30001, 0, 0, u"System"_s, u"Serwis"_s, u"serwis"_s, u"Administrator"_s);
    auto list = openList();
    EXPECT_EQ(listedIds(*list).size(), 2) << "system users stay out of the list";
    // The edit button works on the list's current row, so the right user has to be located first;
    // the same goes for the deletion below.
    ASSERT_TRUE(list->UDV.LocateId(id));
    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [](TKVX_USR_LIST_EDIT* e) {
                 ModalDriver::whenModal<QMenu>([](QMenu* m) { ClickMenuItem(m, slang(91)); });
                 click(e->e_status->button());
             });
    EXPECT_EQ(column(id, u"status"_s).toInt(), 1);
    EXPECT_FALSE(usr.logowanie_s(u"haslo"_s));
    // With the filter on, just the user with status 0 remains. The second click switches it off
    // again, since the blocked user could not be located for deletion while hidden.
    click(list->only_working);
    EXPECT_EQ(listedIds(*list), QList<int>{other});
    click(list->only_working);

    ASSERT_TRUE(list->UDV.LocateId(id));
    whenBox();
    click(list->UDV.fbutton_action_delete);
    // value(0) gives an empty string when no box came up, so the check fails cleanly instead of
    // reading past the end of the list.
    EXPECT_TRUE(boxes.value(0).contains(u"Nowak"_s));
    EXPECT_FALSE(column(id, u"id"_s).isValid());
    EXPECT_EQ(listedIds(*list), QList<int>{other});
}

// Four users exist in different states, and the picker may offer two of them: the one with status
// 2 and the specially registered one are left out.
TEST_F(UserWindows, PickerListsWorkingUsersBySearchAndAnswersTheChoice)
{
    const int nowak = addUser(u"Nowakowski"_s, u"Jan"_s, u"a1"_s);
    addUser(u"Kowal"_s, u"Ewa"_s, u"a2"_s);
    addUser(u"Nowacki"_s, u"Piotr"_s, u"a3"_s, 2);
    usr.RegisterSpecUsr(30001, 0, 0, u"System"_s, u"Serwis"_s, u"serwis"_s, u"Administrator"_s);
    int listed = -1;
    ModalDriver::whenModal<TKVX_USR_GET>([&](TKVX_USR_GET* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Wybierz"_s);
        EXPECT_EQ(w->UDV.DSA->FDS->rowCount(), 2);
        // The search ignores letter case and matches inside the name: the typed letters occur in
        // Nowakowski but not in Kowal, so the two rows become one and OK picks it.
        QTest::keyClicks(w->search, u"WAK"_s);
        // Read inside the handler because the window is no longer there to ask once UserGet has
        // returned.
        listed = w->UDV.DSA->FDS->rowCount();
        click(w->b_ok);
    });
    EXPECT_EQ(usr.UserGet(u"Wybierz"_s), nowak);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(usr.RU.user2, u"Nowakowski Jan"_s);

    ModalDriver::whenModal<TKVX_USR_GET>([](TKVX_USR_GET* w) {
        QTest::keyClicks(w->search, u"zzz"_s);
        click(w->b_ok); // nothing to choose: the picker stays
        EXPECT_TRUE(w->isVisible());
        click(w->b_clear);
        EXPECT_EQ(w->UDV.DSA->FDS->rowCount(), 2);
        click(w->b_cancel);
    });
    // Cancelling answers 0, yet the record of the last picked user stays as the first round left
    // it, so callers have to go by the return value.
    EXPECT_EQ(usr.UserGet(u"Wybierz"_s), 0);
    EXPECT_EQ(usr.RU.id, nowak);
}

TEST_F(UserWindows, CardShowsTheUserAndTheRights)
{
    const int id = addUser(u"Nowak <b>"_s, u"Jan"_s, u"a1"_s);
    ASSERT_TRUE(myFib->CommandSQL_ID(q, u"update kp_users set funkcja = '<i>mechanik' where id = :p"_s, id));
    QString text, rights;
    ModalDriver::whenModal<TKVX_USR_Uinfo>([&](TKVX_USR_Uinfo* w) {
        EXPECT_EQ(w->windowTitle(), u"Informacje o użytkowniku"_s);
        ExpectWholeTexts(*w);
        // The texts are copied out before OK closes the window. Taking the plain text is what
        // makes the check work: a tag that had been read as markup would be missing from it.
        text = w->text->plainText();
        rights = w->rights_text->plainText();
        click(w->b_ok);
    });
    usr.UserInfo(id);
    // Stored names are shown as typed, not read as markup.
    EXPECT_TRUE(text.contains(u"Nowak <b> Jan"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"<i>mechanik"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"tel. 100"_s));
    EXPECT_TRUE(rights.contains(u"Edycja"_s)) << qPrintable(rights);
}

// Opens the same settings window three times: to switch automatic login on, to confirm that an
// empty password box keeps the stored one, and to switch it off.
TEST_F(UserWindows, AutoLoginSettingsRoundTrip)
{
    addUser(u"Nowak"_s, u"Jan"_s, u"auto1"_s);
    const auto settingsWindow = [](const std::function<void(TKVX_USR_AutoLoginSet*)>& drive) {
        ModalDriver::whenModal<TKVX_USR_AutoLoginSet>(drive);
        KVX->USR->AutoLoginSet();
    };
    // A password no working user has is refused; the window stays.
    settingsWindow([this](TKVX_USR_AutoLoginSet* w) {
        EXPECT_EQ(w->windowTitle(), u"Automatyczne logowanie"_s);
        EXPECT_EQ(w->check->text(), u"Loguj automatycznie po uruchomieniu programu"_s);
        ExpectWholeTexts(*w);
        w->check->click();
        QTest::keyClicks(w->password, u"zle"_s);
        whenBox();
        click(w->b_ok);
        EXPECT_TRUE(w->isVisible());
        w->password->clear();
        // Typed in upper case, while the hash expected below is made from the lower-case form, so
        // letter case is ignored here as in the normal login.
        QTest::keyClicks(w->password, u"AUTO1"_s);
        click(w->b_ok);
    });
    EXPECT_TRUE(boxes.value(0).contains(u"nie ma takiego hasła"_s));
    // Read through the settings pointer, since ini holds the program's own settings while the test
    // runs.
    EXPECT_TRUE(settings->readBool(u"spec_sys_set"_s, u"dxskf"_s, false));
    EXPECT_EQ(settings->readString(u"spec_sys_set"_s, u"dxsk"_s), usr.PasswordHash(u"auto1"_s));
    // The login finds the user from the stored hash without a password window; no handler for one
    // is registered here.
    EXPECT_TRUE(usr.logowanie(2));

    // Reopened: switched on, no password shown; an empty box keeps it.
    settingsWindow([](TKVX_USR_AutoLoginSet* w) {
        EXPECT_TRUE(w->check->isChecked());
        EXPECT_TRUE(w->password->text().isEmpty());
        click(w->b_ok);
    });
    EXPECT_EQ(settings->readString(u"spec_sys_set"_s, u"dxsk"_s), usr.PasswordHash(u"auto1"_s));
    settingsWindow([](TKVX_USR_AutoLoginSet* w) {
        w->check->click();
        click(w->b_ok);
    });
    EXPECT_FALSE(usr.AutoLoginTest());
}

// The tester lets someone try out other rights without saving them. The checks come in two parts:
// the user in memory must change, and the row in the table must not.
TEST_F(UserWindows, TesterChangesTheCurrentUserInMemoryOnly)
{
    const int id = addUser(u"Nowak"_s, u"Jan"_s, u"a1"_s);
    ASSERT_TRUE(usr.logowanie_s(u"a1"_s));
    ModalDriver::whenModal<TKVX_USR_TESTER>([](TKVX_USR_TESTER* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Test uprawnień"_s);
        EXPECT_EQ(w->profile->currentText(), u"Operator"_s);
        EXPECT_EQ(w->rights->count(), 30);
        EXPECT_EQ(w->rights->item(0)->checkState(), Qt::Checked);
        // Item 0 is right 1 and item 2 is right 3, so switching them off and on must show up in
        // TUNR(1) and TUNR(3) afterwards.
        w->rights->item(0)->setCheckState(Qt::Unchecked);
        w->rights->item(2)->setCheckState(Qt::Checked);
        ChooseInList(w->profile, u"Administrator"_s);
        click(w->b_ok);
    });
    usr.tester();
    EXPECT_EQ(usr.CU.profil, 0);
    EXPECT_FALSE(usr.TUNR(1));
    EXPECT_TRUE(usr.TUNR(3));
    EXPECT_EQ(column(id, u"u1"_s).toInt(), 1);
}

// With an empty user table nobody can log in normally, so the emergency password has to lead to
// the list where the first account is made.
TEST_F(UserWindows, EmergencyPasswordOfANewInstallationOpensTheListForTheFirstAccount)
{
    usr.SetEmergencyPassword(u"Awaria"_s);
    ASSERT_EQ(users(), 0);
    // Handlers are matched by window type, so this order need not follow the screen: the password
    // window comes first, then the box, then the list.
    whenBox(); // phrase 95
    ModalDriver::whenModal<TKVX_USR_LIST>([this](TKVX_USR_LIST* list) {
        ExpectWholeTexts(*list);
        newUser(*list, u"Admin"_s, u"Pierwszy"_s, u"start1"_s);
        EXPECT_EQ(listedIds(*list).size(), 1);
        // The login call waits for the list, so it has to be closed for logowanie to return.
        list->close();
    });
    ModalDriver::whenModal<TKVX_D_PASS>([](TKVX_D_PASS* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>("Edit1"), u"awaria"_s);
        click(w->firstButton());
    });
    // The answer is false although the word was accepted: it opens the list but logs nobody in,
    // and the new account must then log in by itself.
    EXPECT_FALSE(usr.logowanie(0));
    // The emergency word was no wrong password: no stop box follows the list.
    EXPECT_EQ(boxes, QStringList{slang(95)});
    EXPECT_FALSE(usr.CU.zalogowany);
    EXPECT_TRUE(usr.logowanie_s(u"start1"_s));
    EXPECT_EQ(usr.CU.user2, u"Admin Pierwszy"_s);
}

// Follows the two emergency words from who may set them, through refused and accepted input, to
// what they open afterwards.
TEST_F(UserWindows, OnlyALoggedInAdministratorStoresTheEmergencyWordsTypedTwiceAlike)
{
    addUser(u"Nowak"_s, u"Jan"_s, u"praca1"_s);
    // Inserted by hand because addUser gives everyone profile 1, and an administrator has profile
    // 0.
    ASSERT_GT(
        myFib->InsertReturningID(q,
                                 u"insert into kp_users (nazwisko, imie, profil, profiln, pass, status) "
                                 u"values ('Szef', 'Adam', 0, 'Administrator', :p, 0)"_s,
                                 {usr.PasswordHash(u"szef1"_s)}),
        0);
    // Nobody logged in (as after the emergency password) or a worker: the buttons stay off.
    for (const QString& login : {QString(), u"praca1"_s}) {
        usr.res_cu();
        if (!login.isEmpty()) {
            ASSERT_TRUE(usr.logowanie_s(login));
        }
        const auto list = openList();
        EXPECT_FALSE(list->b_em_pass->isEnabled()) << qPrintable(login);
        EXPECT_FALSE(list->b_master->isEnabled()) << qPrintable(login);
    }

    ASSERT_TRUE(usr.logowanie_s(u"szef1"_s));
    const auto list = openList();
    ASSERT_TRUE(list->b_em_pass->isEnabled());
    MessageRecorder messages;
    // A confirmation that differs keeps the window asking; cancelled, nothing is stored.
    ModalDriver::whenModal<TKVX_D_PASS>([&messages](TKVX_D_PASS* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>("Edit1"), u"Serwis-Awaria1"_s);
        QTest::keyClicks(w->findChild<QLineEdit*>("Edit2"), u"Serwis-Awaria2"_s);
        click(w->firstButton());
        // The differing confirmation is reported from inside the window's own OK, so the message
        // is already there while the window is still open. The second button then cancels it.
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(w->isVisible());
        click(w->secondButton());
    });
    click(list->b_em_pass);
    // A user's own password would no longer log them in: refused.
    whenNewPassword(u"SZEF1"_s);
    click(list->b_master);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].second, slang(96));
    EXPECT_TRUE(messages.shown[1].second.contains(u"już w bazie"_s));

    // The emergency word logs the administrator out before the list opens.
    int opened = 0;
    bool adminInList = false;
    // Replaces the window that would open with a counter. The flag is combined with its old value,
    // so a single opening with an administrator still logged in is remembered to the end. SetUp
    // registers the real windows again for the next test.
    usr.windows.usersList = [&](const QString&) {
        ++opened;
        adminInList = adminInList || usr.IsAdministrator();
    };
    // The word that applies as long as no other has been stored. It must work now and stop working
    // once a new one is saved.
    const QString fallback = KVX->CFG->S.a_pass;
    whenBox();
    EXPECT_TRUE(usr.EmPassTest(fallback));
    EXPECT_FALSE(adminInList);
    EXPECT_FALSE(usr.EmPassTest(u"szef1"_s));
    ASSERT_TRUE(usr.logowanie_s(u"szef1"_s)); // the emergency test logged everybody out

    whenNewPassword(u"Serwis-Awaria1"_s);
    click(list->b_em_pass);
    whenNewPassword(u"Klucz-Glowny1"_s);
    click(list->b_master);
    // Four messages in total: the two refusals from above and one confirmation for each stored
    // word.
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.shown[2], std::pair(MessageKind::Info, kEmergencyPasswordStored));
    EXPECT_EQ(messages.shown[3], std::pair(MessageKind::Info, kMasterWordStored));
    list->close();

    // The default no longer opens the list; the new words do, the master word even when blocked.
    opened = 0;
    EXPECT_FALSE(usr.EmPassTest(fallback));
    whenBox();
    EXPECT_TRUE(usr.EmPassTest(u"serwis-awaria1"_s));
    // This switch turns off the emergency word but not the master word. Together with the earlier
    // success that makes two openings since the counter was reset.
    usr.Cfg.close_em_pass = true;
    EXPECT_FALSE(usr.EmPassTest(u"serwis-awaria1"_s));
    whenBox();
    EXPECT_TRUE(usr.EmPassTest(u"KLUCZ-GLOWNY1"_s));
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(adminInList);
}

TEST_F(UserWindows, NamesAreStoredWithoutSurroundingBlanks)
{
    auto list = openList();
    newUser(*list, u"  Nowak "_s, u" Jan  "_s, u"x1"_s);
    const int id = list->UDV.DSA->ID(1);
    EXPECT_EQ(column(id, u"nazwisko"_s).toString(), u"Nowak"_s);
    EXPECT_EQ(column(id, u"imie"_s).toString(), u"Jan"_s);
}

// Checks both sides of the limit of 1000 characters in one editor session, with a text that would
// show any cutting.
TEST_F(UserWindows, ADescriptionOverTheColumnIsRefusedWholeAndOneThatFitsIsStoredWhole)
{
    const int id = addUser(u"Nowak"_s, u"Jan"_s, u"a1"_s);
    // The letter takes two bytes in UTF-8, so 1000 characters make up to 1999 bytes here; a limit
    // counted in bytes would refuse the text that fits. The full stop at the end of that text
    // would be the first thing lost if the last character were cut off.
    const QString tooLong = QString(1001, u'ż');
    const QString fits = QString(999, u'ż') + u'.';
    auto list = openList();
    // Written without inEditor because the same window is saved twice: the refused text must still
    // be there in full, and a shorter one must then go through.
    ModalDriver::whenModal<TKVX_USR_LIST_EDIT>([&](TKVX_USR_LIST_EDIT* e) {
        e->opis->setPlainText(tooLong);
        whenBox();
        click(e->b_ok);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->opis->toPlainText(), tooLong);
        e->opis->setPlainText(fits);
        click(e->b_ok);
    });
    click(list->UDV.fbutton_action_edit);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"opis może mieć najwyżej 1000 znaków, wpisano 1001"_s))
        << qPrintable(boxes[0]);
    EXPECT_EQ(column(id, u"opis"_s).toString(), fits);
}

// A new user's names stop at their columns' lengths, as an edited one's do.
TEST_F(UserWindows, NamesStopAtTheirColumnsWhenAddingAsWhenEditing)
{
    addUser(u"Nowak"_s, u"Jan"_s, u"a1"_s);
    auto list = openList();
    // Runs the same input through the add and the edit button, since the limits must not depend on
    // a stored record being loaded. Of 120 typed characters, 100 remain in each field.
    for (TXiButton* action : {list->UDV.fbutton_action_add, list->UDV.fbutton_action_edit}) {
        ModalDriver::whenModal<TKVX_USR_LIST_EDIT>([](TKVX_USR_LIST_EDIT* e) {
            type(e->e_nazwisko, QString(120, u'N'));
            type(e->e_funkcja, QString(120, u'F'));
            EXPECT_EQ(e->e_nazwisko->vString(), QString(100, u'N'));
            EXPECT_EQ(e->e_funkcja->vString(), QString(100, u'F'));
            click(e->b_cancel);
        });
        click(action);
    }
}

TEST_F(UserWindows, PasswordBoxIsPlainlyReadOnlyAndSaysWhereThePasswordIsSet)
{
    auto list = openList();
    ModalDriver::whenModal<TKVX_USR_LIST_EDIT>([](TKVX_USR_LIST_EDIT* e) {
        EXPECT_EQ(e->windowTitle(), u"Użytkownik"_s);
        EXPECT_FALSE(e->e_pass->Fedit->isEnabled());
        EXPECT_TRUE(e->e_pass->button()->isEnabled());
        ASSERT_TRUE(e->l_passHint->isVisible());
        EXPECT_TRUE(e->l_passHint->text().contains(u"przycisk"_s));
        EXPECT_TRUE(e->rect().contains(e->l_passHint->geometry()));
        // Typing into the disabled box must have no effect, as a password entered there would
        // bypass the window that asks for it twice.
        QTest::keyClicks(e->e_pass->Fedit, u"abc"_s);
        EXPECT_TRUE(e->e_pass->vString().isEmpty());
        click(e->b_cancel);
    });
    click(list->UDV.fbutton_action_add);
}

// An empty badge box may mean either no change or no code. The editor takes it as no change, and
// removing a code needs the separate button.
TEST_F(UserWindows, BadgeCodeIsClearedByItsButtonAndAnEmptyBoxKeepsIt)
{
    const int id = addUser(u"Nowak"_s, u"Jan"_s, u"a1"_s, 0, 0, u"KOD1"_s);
    auto list = openList();
    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [](TKVX_USR_LIST_EDIT* e) {
                 EXPECT_EQ(e->e_passa->placeholderText(), kStoredBadgeHint);
                 type(e->e_funkcja, u"kierownik"_s);
             });
    EXPECT_EQ(column(id, u"passa"_s).toString(), usr.PasswordHash(u"KOD1"_s));
    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [](TKVX_USR_LIST_EDIT* e) {
                 ASSERT_TRUE(e->b_passa_clear->isEnabled());
                 click(e->b_passa_clear);
                 EXPECT_TRUE(e->e_passa->placeholderText().isEmpty());
             });
    // An invalid value means that the column is null again, rather than holding the hash of an
    // empty text.
    EXPECT_FALSE(column(id, u"passa"_s).isValid());
    EXPECT_FALSE(usr.logowanie_s(u"KOD1"_s));
    EXPECT_EQ(column(id, u"funkcja"_s).toString(), u"kierownik"_s);
    // Nothing stored any more: nothing to clear.
    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [](TKVX_USR_LIST_EDIT* e) {
                 EXPECT_FALSE(e->b_passa_clear->isEnabled());
                 EXPECT_TRUE(e->e_passa->placeholderText().isEmpty());
             });
}

TEST_F(UserWindows, NewAccountStartsOnTheLeastPrivilegedProfileAndAnEditKeepsItsOwn)
{
    // Added after Administrator and Operator, which have the numbers 0 and 1, so this profile gets
    // number 2. A new account must start on it, as the stored value shows.
    usr.AddProfil(u"Gość"_s);
    const int admin =
        myFib->InsertReturningID(q,
                                 u"insert into kp_users (nazwisko, imie, profil, profiln, pass, status) "
                                 u"values ('Szef', 'Adam', 0, 'Administrator', :p, 0)"_s,
                                 {usr.PasswordHash(u"szef1"_s)});
    auto list = openList();
    newUser(*list, u"Nowak"_s, u"Jan"_s, u"x1"_s,
            [](TKVX_USR_LIST_EDIT* e) { EXPECT_EQ(e->profile->currentText(), u"Gość"_s); });
    const int id = list->UDV.DSA->ID(1);
    EXPECT_EQ(column(id, u"profil"_s).toInt(), 2);
    EXPECT_EQ(column(id, u"profiln"_s).toString(), u"Gość"_s);
    ASSERT_TRUE(list->UDV.LocateId(admin));
    // Nothing is changed before OK, so profile 0 must come back as it was and not be replaced by
    // the default for new accounts.
    inEditor([&] { click(list->UDV.fbutton_action_edit); },
             [](TKVX_USR_LIST_EDIT* e) { EXPECT_EQ(e->profile->currentText(), u"Administrator"_s); });
    EXPECT_EQ(column(admin, u"profil"_s).toInt(), 0);
}

// Tries two forbidden deletions as the logged-in worker: first the worker's own record, then that
// of the sole administrator.
TEST_F(UserWindows, DeletingYourselfOrTheLastAdministratorIsRefusedAndDeletesNothing)
{
    const int worker = addUser(u"Nowak"_s, u"Jan"_s, u"praca1"_s);
    const int admin =
        myFib->InsertReturningID(q,
                                 u"insert into kp_users (nazwisko, imie, profil, profiln, pass, status) "
                                 u"values ('Szef', 'Adam', 0, 'Administrator', :p, 0)"_s,
                                 {usr.PasswordHash(u"szef1"_s)});
    ASSERT_TRUE(usr.logowanie_s(u"praca1"_s));
    auto list = openList();
    MessageRecorder messages;
    for (const auto& [id, reason] :
         {std::pair{worker, u"samego siebie"_s}, {admin, u"ostatni administrator"_s}}) {
        messages.shown.clear();
        ASSERT_TRUE(list->UDV.LocateId(id));
        // Two messages of different kinds follow: the question is a box and is answered here,
        // while the refusal afterwards goes to the recorder. The recorder is cleared in each round
        // so that its count stays at 1.
        whenBox(); // the question, answered yes
        click(list->UDV.fbutton_action_delete);
        ASSERT_EQ(messages.shown.size(), 1u) << qPrintable(reason);
        const QString& refusal = messages.shown[0].second;
        EXPECT_TRUE(refusal.startsWith(u"Wpis nie został usunięty"_s)) << qPrintable(refusal);
        EXPECT_TRUE(refusal.contains(reason)) << qPrintable(refusal);
        EXPECT_TRUE(column(id, u"id"_s).isValid());
    }
    EXPECT_EQ(users(), 2);
}

TEST_F(UserWindows, UserFieldPicksAWorkingUserThroughItsButton)
{
    const int nowak = addUser(u"Nowak"_s, u"Jan"_s, u"a1"_s);
    addUser(u"Kowal"_s, u"Ewa"_s, u"a2"_s, 1);
    TMultiEdit editor;
    usr.ToMultiEditBind(&editor, u"Odpowiedzialny"_s);
    // If the second binding were added to the first instead of replacing it, one click would open
    // two pickers; the counter below checks for exactly one.
    usr.ToMultiEditBind(&editor, u"Wybierz pracownika"_s); // bound again: one picker a click, the new caption
    int pickers = 0;
    ModalDriver::whenModal<TKVX_USR_GET>([&](TKVX_USR_GET* w) {
        ++pickers;
        EXPECT_EQ(w->windowTitle(), u"Wybierz pracownika"_s);
        EXPECT_EQ(w->UDV.DSA->FDS->rowCount(), 1) << "working users only";
        click(w->b_ok);
    });
    click(editor.button());
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(editor.vString(), u"Nowak Jan"_s);
    // The field keeps two things: the name as its text and the user's id as its tag. A cancelled
    // picker must leave both as they were.
    EXPECT_EQ(GetTag(&editor), nowak);

    ModalDriver::whenModal<TKVX_USR_GET>([](TKVX_USR_GET* w) { click(w->b_cancel); });
    click(editor.button());
    EXPECT_EQ(editor.vString(), u"Nowak Jan"_s);
    EXPECT_EQ(GetTag(&editor), nowak);
}
