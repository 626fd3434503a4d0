// The procedures and to-do windows on a real database: what each mode shows,
// the captions, the saves that make a missing row, and a refused save that
// keeps what was typed.

#include "ApplicationPhrases.h"
#include "FbDatabase.h"
#include "FbScript.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "phrases/uKVX_Lang.h"
#include "tools/uORVOS_Procedury.h"
#include "tools/uORVOS_Todo.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the procedure and to-do windows against a temporary database, from what they show to what
// stays stored after OK, Cancel or a failed save. The fixture lends its database and a logged-in
// user to the shared KVX, where ShowProcedure and ShowTodo find them. Those two calls are modal: a
// handler prepared beforehand reads, fills and closes the window, and the stored row is compared
// after the call returns. The tests prepare and read rows over a connection separate from the
// windows' own, so they see what was really saved.
constexpr int kUser = 7;

class NoteWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // After the swap the windows work on the test database and mainDb keeps the program's own
        // connection. The same swap in TearDown puts both back.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        // Saved whole before fields are overwritten, so that TearDown can restore a user that
        // later tests of this process may rely on.
        savedUser = KVX->USR->CU;
        KVX->USR->CU.id = kUser;
        KVX->USR->CU.zalogowany = true;
        KVX->USR->CU.user2 = u"Kowalski Jan"_s;
    }

    void TearDown() override
    {
        KVX->USR->CU = savedUser;
        std::swap(KVX->DB->BaseDataBase, mainDb);
    }

    void run(const QString& script) { fb::RunScript(t.db(), script); }
    QVariant value(const QString& sql) { return t.firstValue(sql); }
    QString procedure(int nr) { return value(u"select memo from prik where id = %1"_s.arg(nr)).toString(); }

    // Replaces the memo's text by typing (ASCII only: the test keyboard has no
    // other keys), as the user does.
    static void retype(QPlainTextEdit* memo, const QString& text)
    {
        memo->selectAll();
        QTest::keyClicks(memo, text);
    }

    // Opens a window through show; meanwhile runs as another workstation's
    // save after the window read its text; then the user retypes the text and
    // presses OK. Whether the window stayed open, and the text it kept.
    struct Attempt {
        // Becomes true only if the handler finds the window still visible after OK, so a window
        // that did not open also counts as not kept open.
        bool stayedOpen = false;
        QString kept;
    };
    // Waits for TORVOS_NoteWindow, the type procedure and to-do windows have in common, so one
    // handler serves both.
    Attempt typeAndSave(const std::function<void()>& show, const QString& text, const QString& meanwhile = {})
    {
        Attempt a;
        ModalDriver::whenModal<TORVOS_NoteWindow>([&](TORVOS_NoteWindow* w) {
            ExpectWholeTexts(*w);
            if (!meanwhile.isEmpty()) run(meanwhile);
            retype(w->AdvMemo1, text);
            QTest::mouseClick(w->XiButton1, Qt::LeftButton);
            // Both results are read before the reject below, which closes a window that a refused
            // save has left open. Without that reject, show would not return.
            a.stayedOpen = w->isVisible();
            a.kept = w->AdvMemo1->toPlainText();
            w->reject();
        });
        show();
        return a;
    }

    ApplicationPhrases phrases;

    TempDatabase t;
    // Declared after t, from which it is opened. Members are destroyed in reverse order, so this
    // connection is gone before its database.
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    TKVX_USER savedUser;
};

// XiButton2 closes the window in both modes: here it reads OK and stands alone, in edit mode it is
// Cancel. Keys typed into the memo must change neither the shown text nor the stored one.
TEST_F(NoteWindows, ReadModeShowsTheTextReadOnlyBehindOneOkButtonThatWritesNothing)
{
    run(u"update prik set memo = 'Zasady wydawania narzędzi' where id = 2;"_s);
    // The expectations inside the handler do not run if no window opens. This flag makes that case
    // fail.
    bool shown = false;
    ModalDriver::whenModal<TORVO_Procedury>([&](TORVO_Procedury* w) {
        ExpectWholeTexts(*w);
        shown = true;
        EXPECT_FALSE(w->XiButton1->isVisible());
        EXPECT_TRUE(w->XiButton2->isVisible());
        EXPECT_EQ(w->XiButton2->text(), u"OK"_s);
        EXPECT_TRUE(w->AdvMemo1->isReadOnly());
        EXPECT_EQ(w->AdvMemo1->toPlainText(), u"Zasady wydawania narzędzi"_s);
        QTest::keyClicks(w->AdvMemo1, u"xyz"_s);
        EXPECT_EQ(w->AdvMemo1->toPlainText(), u"Zasady wydawania narzędzi"_s);
        QTest::mouseClick(w->XiButton2, Qt::LeftButton);
    });
    ShowProcedure(2, false);
    EXPECT_TRUE(shown);
    EXPECT_EQ(procedure(2), u"Zasady wydawania narzędzi"_s);
}

TEST_F(NoteWindows, EditModeSavesOnOkAndCancelLeavesTheTextAsItWas)
{
    ModalDriver::whenModal<TORVO_Procedury>([&](TORVO_Procedury* w) {
        EXPECT_TRUE(w->XiButton1->isVisible());
        EXPECT_EQ(w->XiButton1->text(), u"OK"_s);
        EXPECT_EQ(w->XiButton2->text(), u"Anuluj"_s);
        EXPECT_FALSE(w->AdvMemo1->isReadOnly());
        // Typing leaves the cursor at the end, so the text inserted next follows it and the two
        // parts make the one sentence expected in the database.
        retype(w->AdvMemo1, u"Awarie zglasza "_s);
        w->AdvMemo1->insertPlainText(u"operator zmiany – ąęłńóśźż"_s); // pasted
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
    });
    ShowProcedure(5, true);
    EXPECT_EQ(procedure(5), u"Awarie zglasza operator zmiany – ąęłńóśźż"_s);

    // The second window has to show what the first one saved. Its own typing is then dropped by
    // Cancel, and the row must still hold the first text.
    ModalDriver::whenModal<TORVO_Procedury>([&](TORVO_Procedury* w) {
        EXPECT_EQ(w->AdvMemo1->toPlainText(), u"Awarie zglasza operator zmiany – ąęłńóśźż"_s);
        retype(w->AdvMemo1, u"porzucone"_s);
        QTest::mouseClick(w->XiButton2, Qt::LeftButton);
    });
    ShowProcedure(5, true);
    EXPECT_EQ(procedure(5), u"Awarie zglasza operator zmiany – ąęłńóśźż"_s);
}

// Builds the windows directly, without ShowProcedure, as nothing has to be saved. The number and
// the mode are set before show, and the captions are compared once the window is on screen.
TEST_F(NoteWindows, CaptionsNameTheProcedureAndTheHandyContactsHaveTheirOwn)
{
    struct Case {
        int nr;
        QString heading, title;
        int fontSize; // 0: the styler's own
    };
    const Case cases[] = {
        {1, u"  Zarządzanie częściami zamiennymi"_s, u"Procedury"_s, 0},
        {2, u"  Zarządzanie wyposażeniem "_s, u"Procedury"_s, 0},
        {7, u"  Zarządzanie inwestycjami"_s, u"Procedury"_s, 0},
        {10, QString(), u"Podręczne kontakty"_s, 12},
    };
    for (const Case& c : cases)
        for (const bool edit : {false, true}) {
            // Packs both loop values into one number for the failure message: procedure 2
            // read-only gives 20, procedure 10 in edit mode gives 101.
            SCOPED_TRACE(c.nr * 10 + edit);
            TORVO_Procedury w;
            w.procedure_nr = c.nr;
            w.edit_mode = edit;
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            ExpectWholeTexts(w);
            EXPECT_EQ(w.Panel2->caption(), c.heading);
            EXPECT_EQ(w.windowTitle(), c.title);
            if (c.fontSize) {
                EXPECT_EQ(w.AdvMemo1->font().pointSize(), c.fontSize);
            }
        }
}

// With the row deleted, the first save has to insert it and the second has to update it. The count
// of 1 after both rounds would catch a second insert. kHandyContacts and the 10 in the queries
// have to name the same procedure.
TEST_F(NoteWindows, AProcedureWithoutItsRowGetsItOnTheFirstSaveAndLaterSavesUpdateIt)
{
    run(u"delete from prik where id = 10;"_s);
    for (const QString& text : {u"Dyspozytor: 112"_s, u"Dyspozytor: 997"_s}) {
        ModalDriver::whenModal<TORVO_Procedury>([&](TORVO_Procedury* w) {
            retype(w->AdvMemo1, text);
            QTest::mouseClick(w->XiButton1, Qt::LeftButton);
        });
        ShowProcedure(kHandyContacts, true);
        EXPECT_EQ(procedure(10), text);
        EXPECT_EQ(value(u"select count(*) from prik where id = 10"_s).toInt(), 1);
    }
}

TEST_F(NoteWindows, ToDoNotesAreTheLoggedInUsersOwnAndTheFirstSaveMakesTheRow)
{
    // Another user's row is there from the start, to show that the window neither reads it nor
    // writes to it.
    run(u"insert into todo (id, lch, note) values (8, '2024-01-01 10:00:00', 'cudza notatka');"_s);
    // Two seconds of slack, because the time in the row may come from a clock that rounds
    // differently. Both times are compared as text in year-to-second order, which sorts as the
    // times themselves do.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    ModalDriver::whenModal<TTODO_Form>([&](TTODO_Form* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"notatki użytkownika Kowalski Jan"_s);
        EXPECT_EQ(w->XiButton1->text(), u"OK"_s);
        EXPECT_EQ(w->XiButton2->text(), u"Anuluj"_s);
        EXPECT_FALSE(w->AdvMemo1->isReadOnly());
        EXPECT_EQ(w->AdvMemo1->toPlainText(), QString());
        retype(w->AdvMemo1, u"zamowic pasek klinowy"_s);
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
    });
    ShowTodo();
    // The 7 is kUser written out, so the two have to change together. The open place takes the
    // column to read.
    const QString mine = u"select %1 from todo where id = 7"_s;
    EXPECT_EQ(value(mine.arg(u"note"_s)).toString(), u"zamowic pasek klinowy"_s);
    const QDateTime created = value(mine.arg(u"lch"_s)).toDateTime();
    EXPECT_GE(created.toString(u"yyyy-MM-dd hh:mm:ss"_s), before.toString(u"yyyy-MM-dd hh:mm:ss"_s));

    ModalDriver::whenModal<TTODO_Form>([&](TTODO_Form* w) {
        EXPECT_EQ(w->AdvMemo1->toPlainText(), u"zamowic pasek klinowy"_s);
        retype(w->AdvMemo1, u"pasek zamowiony"_s);
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
    });
    ShowTodo();
    EXPECT_EQ(value(mine.arg(u"note"_s)).toString(), u"pasek zamowiony"_s);
    // lch is set when the row is made, and a later save leaves it as it was.
    EXPECT_EQ(value(mine.arg(u"lch"_s)).toDateTime(), created);
    // Two rows: the user's own, made once and then updated, and the other user's.
    EXPECT_EQ(value(u"select count(*) from todo"_s).toInt(), 2);
    EXPECT_EQ(value(u"select note from todo where id = 8"_s).toString(), u"cudza notatka"_s);
}

TEST_F(NoteWindows, ARefusedSaveSaysSoAndKeepsTheWindowOpenWithTheTypedText)
{
    // The triggers make the database itself refuse inserts and updates in both tables. While ^ is
    // the terminator, the semicolons inside the trigger bodies do not end a statement.
    run(uR"(create exception tylko_odczyt 'Tabela tylko do odczytu';
set term ^;
create trigger prik_locked for prik before insert or update as begin exception tylko_odczyt; end^
create trigger todo_locked for todo before insert or update as begin exception tylko_odczyt; end^
set term ;^
)"_s);
    // Possible although the table is locked, as the triggers do not cover deletes. Procedure 3
    // then needs an insert and procedure 4 an update, so both ways of saving are refused.
    run(u"delete from prik where id = 3;"_s);
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"existing procedure", [] { ShowProcedure(4, true); }},
        {"procedure without its row", [] { ShowProcedure(3, true); }},
        {"to-do note", [] { ShowTodo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so exactly one message is expected each time.
        MessageRecorder messages;
        const Attempt a = typeAndSave(c.show, u"nie do utracenia"_s);
        EXPECT_TRUE(a.stayedOpen);
        EXPECT_EQ(a.kept, u"nie do utracenia"_s);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        EXPECT_TRUE(messages.shown[0].second.contains(u"nie został zapisany"_s))
            << messages.shown[0].second.toStdString();
    }
    // The refused inserts must leave no row behind, neither for the procedure nor for the note.
    EXPECT_EQ(value(u"select count(*) from prik where id = 3"_s).toInt(), 0);
    EXPECT_EQ(value(u"select count(*) from todo"_s).toInt(), 0);
}

// Counts the to-do windows shown while it lives; each is closed again at once,
// so that a call that opens one returns to the test.
class ToDoWindowsShown : public QObject {
public:
    // A filter on the application sees the events of its other objects too, so eventFilter picks
    // out the to-do windows by type.
    ToDoWindowsShown() { qApp->installEventFilter(this); }
    ~ToDoWindowsShown() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* w = qobject_cast<TTODO_Form*>(watched); w && event->type() == QEvent::Show) {
            ++count;
            // Queued, because the Show event comes before the dialog's own loop is running. A
            // reject made right here would be too early to end that loop.
            QMetaObject::invokeMethod(w, &QDialog::reject, Qt::QueuedConnection);
        }
        // Lets the event go on, so the window is shown as usual.
        return false;
    }
};

// The other save falls between opening and OK. In the last case the window found no row when it
// opened, yet a row made since then must be kept as well: the save is refused and does not
// overwrite it.
TEST_F(NoteWindows, ASaveOverATextAnotherWorkstationSavedAfterOpeningIsRefusedAndKeepsTheTypedText)
{
    const QString changed =
        u"Wpis nie został zapisany:<br>wpis został zmieniony na innym stanowisku po otwarciu "
        u"okna.<br>Zamknij okno i otwórz wpis ponownie, aby zobaczyć zmiany."_s;
    struct Case {
        const char* name;
        QString meanwhile; // the other workstation's save (run() is a connection of its own)
        std::function<void()> show;
        QString says;
        // A query for one value. It is compared as text, which is why the deleted row is checked
        // by a count of "0".
        QString check; // the text left stored
        QString left;
    };
    const Case cases[] = {
        {"procedure changed", u"update prik set memo = 'od kierownika' where id = 4;"_s,
         [] { ShowProcedure(4, true); }, changed, u"select memo from prik where id = 4"_s,
         u"od kierownika"_s},
        {"procedure deleted", u"delete from prik where id = 6;"_s, [] { ShowProcedure(6, true); },
         u"Wpis nie został zapisany:<br>rekordu nie ma już w bazie danych"_s,
         u"select count(*) from prik where id = 6"_s, u"0"_s},
        {"to-do note made elsewhere", u"insert into todo (id, note) values (7, 'z drugiego stanowiska');"_s,
         [] { ShowTodo(); }, changed, u"select note from todo where id = 7"_s, u"z drugiego stanowiska"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        const Attempt a = typeAndSave(c.show, u"moja wersja"_s, c.meanwhile);
        EXPECT_TRUE(a.stayedOpen);
        EXPECT_EQ(a.kept, u"moja wersja"_s);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].second, c.says);
        EXPECT_EQ(value(c.check).toString(), c.left);
    }
}

// id - id is 0 in every row, so the computed column divides by zero when its value is fetched. The
// column still exists, so it is the reading that fails and not a missing name.
TEST_F(NoteWindows, ATextThatCannotBeReadIsSaidSoAndOffersNoSave)
{
    // Every read of the text fails.
    run(u"alter table prik drop memo;\n"
        "alter table prik add memo computed by (cast(1 / (id - id) as varchar(20)));"_s);
    MessageRecorder messages;
    // Both start as the opposite of what is expected, so the test also fails if no window opens.
    bool okOffered = true, readOnly = false;
    ModalDriver::whenModal<TORVO_Procedury>([&](TORVO_Procedury* w) {
        okOffered = w->XiButton1->isVisible();
        readOnly = w->AdvMemo1->isReadOnly();
        w->reject();
    });
    // Edit mode is asked for, but without the stored text the window has to fall back to read-only
    // and hide OK, so that an empty memo cannot be saved over a text nobody has seen.
    ShowProcedure(4, true);
    EXPECT_FALSE(okOffered);
    EXPECT_TRUE(readOnly);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    EXPECT_TRUE(messages.shown[0].second.startsWith(u"Nie można odczytać tekstu z bazy danych:<br>"_s))
        << messages.shown[0].second.toStdString();
}

TEST_F(NoteWindows, NobodyLoggedInOpensNoToDoWindow)
{
    KVX->USR->CU.zalogowany = false;
    // Counts windows and closes them by itself, so ShowTodo returns and the test can fail even if
    // a window does open.
    ToDoWindowsShown shown;
    ShowTodo();
    EXPECT_EQ(shown.count, 0);
}

} // namespace
