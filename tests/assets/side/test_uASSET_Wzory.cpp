// The text patterns window and the document generated from a pattern: the
// placeholders, their values as RTF text, the rights, the saves the database
// refuses and the printout.

#include "AssetTypesFixture.h"
#include "MessageRecorder.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "database/LoadedRowCheck.h"
#include "dialogs/entry/uKVX_D_GetText.h"
#include "lists/uKVXC_DSA.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "side/uASSET_Wzory.h"
#include "side/uASSET_Wzory_Generator.h"
#include "util/FormatSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// All placeholders joined by bars, so that the filled text shows by position which value went
// where, and an empty value is seen as two bars side by side.
const QString kEveryPlaceholder = u"$$$M_N|$$$M_Z|$$$M_S|$$$M_O|$$$M_E|$$$M_F|$$$M_R|$$$M_P|$$$M_D|"
                                  u"$$$P_N|$$$P_F|$$$P_W|$$$DAT|$$$F_1|$$$F_2|$$$F_3|$$$T_1|$$$T_2"_s;

// Formats today's date with the program's short date setting, the form the tests expect in place
// of $$$DAT.
QString todayShort()
{
    return QDate::currentDate().toString(FormatSettings.ShortDateFormat);
}

// Reads RTF bytes back into plain text, so tests compare what a reader would see and not the exact
// control words.
QString plainText(const QByteArray& rtf)
{
    QTextDocument doc;
    ReadRtf(rtf, &doc);
    return doc.toPlainText();
}

class Patterns : public AssetTypes {
protected:
    // Stores the text as RTF made by the program's own writer and returns the new id. Tests that
    // block inserts must call it before refuseWrites.
    int addPattern(const QString& nazwa, const QString& text)
    {
        QTextDocument doc;
        doc.setPlainText(text);
        return insert(u"insert into wzory (nazwa, wzor) values (:n, :w)"_s, {nazwa, WriteRtf(&doc)});
    }

    // Hands ownership to the test; the window closes with the pointer. Patterns must be added
    // before this call to be in the list it loads.
    std::unique_ptr<TASSET_Wzory> open()
    {
        auto w = std::make_unique<TASSET_Wzory>();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    static QString editorText(const TASSET_Wzory& w) { return w.RTFE.Editor->toPlainText(); }
    // The name comes from the row the list stands on, not from the editor.
    static QString currentName(const TASSET_Wzory& w) { return w.DVS.DSA->FBN(1, u"nazwa"_s); }

    // Reads the column from the database, past the window. Going to Latin-1 loses nothing as long
    // as the stored RTF is plain ASCII.
    QByteArray stored(int id) { return text(u"select wzor from wzory where id = %1"_s.arg(id)).toLatin1(); }

    // Runs "Generuj" and keeps what the generator showed.
    void generate(TASSET_Wzory& w, QString* shown, QByteArray* source = nullptr)
    {
        // The lambda takes the two pointers by value; they point to the caller's variables, which
        // must live until the click below has returned.
        ModalDriver::whenModal<TASSET_Wzory_Generator>([shown, source](TASSET_Wzory_Generator* g) {
            ExpectWholeTexts(*g);
            *shown = g->RTFE.Editor->toPlainText();
            // The source is optional and has to be copied before the dialog is rejected, while the
            // generator still exists.
            if (source) *source = g->source;
            g->reject();
        });
        // Comes after the handler is registered, because the click opens the modal generator.
        QTest::mouseClick(w.XiButton_generate, Qt::LeftButton);
    }

    // Answers the next text entry with this text in place of what it started with.
    static void enterName(const QString& name)
    {
        ModalDriver::whenModal<TKVX_D_GetText>([name](TKVX_D_GetText* entry) {
            auto* edit = entry->findChild<QLineEdit*>();
            // The entry may start with a text, as in a rename; selecting it all makes the typed
            // keys replace it instead of adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    static void typeInto(TASSET_Wzory& w, const QString& text)
    {
        // The caret goes to the end first, so typed text is appended: "Treść" with " nowa" becomes
        // "Treść nowa".
        w.RTFE.Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.RTFE.Editor, text);
    }

    // Makes each later insert or update of wzory fail in the database with a known message.
    // Deletes are left alone.
    void refuseWrites()
    {
        // The terminator is switched to ^ because the trigger bodies contain semicolons, and
        // switched back at the end.
        script(u"CREATE EXCEPTION E_WZORY 'wzory zablokowane';\nSET TERM ^;\n"
               u"CREATE TRIGGER WZORY_NO_UPDATE FOR WZORY BEFORE UPDATE AS BEGIN EXCEPTION E_WZORY; END^\n"
               u"CREATE TRIGGER WZORY_NO_INSERT FOR WZORY BEFORE INSERT AS BEGIN EXCEPTION E_WZORY; END^\n"
               u"SET TERM ;^"_s);
    }
};

} // namespace

TEST_F(Patterns, EveryPlaceholderIsFilledFromObjectEmployeeFieldsSettingsAndDate)
{
    // Every field gets a different value, so two placeholders mixed up cannot give the expected
    // text by accident.
    const int object = insert(u"insert into maszyny (nazwa, symbol, symbol2, opis, n_ewid, n_fab, rok, "
                              u"producent, dostawca) values (:a, :b, :c, :d, :e, :f, :g, :h, :i)"_s,
                              {u"Prasa"_s, u"PR-1"_s, u"S2"_s, u"hydrauliczna"_s, u"E-7"_s, u"F-9"_s, 2019,
                               u"Hydromat"_s, u"Dostawy"_s});
    const int user =
        insert(u"insert into kp_users (nazwisko, imie, funkcja, wydzial) values (:a, :b, :c, :d)"_s,
               {u"Kowalski"_s, u"Jan"_s, u"Mechanik"_s, u"Utrzymanie ruchu"_s});
    orvo_set->snazwa_firmy1 = u"Zakład"_s;
    orvo_set->snazwa_firmy2 = u"ul. Polna 1"_s;
    orvo_set->snazwa_firmy3 = u"Łódź"_s;
    addPattern(u"Protokół"_s, kEveryPlaceholder);
    const auto w = open();
    ExpectWholeTexts(*w);

    // The employee comes from the user picker, name shown and id in the tag.
    const auto picker =
        std::exchange(KVX->USR->windows.userPicker, [user](const QString&, int) { return user; });
    // The picker hook is shared by the whole program, so the guard puts the old one back even when
    // an assertion ends the test early.
    const auto restore = qScopeGuard([&] { KVX->USR->windows.userPicker = picker; });
    QTest::mouseClick(w->MultiEdit2->button(), Qt::LeftButton);
    EXPECT_EQ(w->MultiEdit2->vString(), u"Kowalski Jan"_s);
    EXPECT_EQ(GetTag(w->MultiEdit2), user);
    w->MultiEdit1->writevstring(u"Prasa"_s);
    // The object is set without its picker: the generator needs the id in the tag, and the text
    // alone would not lead it to the other eight object fields.
    SetTag(w->MultiEdit1, object);
    w->MultiEdit3->writevstring(u"pierwszy"_s);
    w->MultiEdit4->writevstring(u"drugi"_s);

    QString shown;
    generate(*w, &shown);
    // The order follows kEveryPlaceholder: nine object values, three of the employee, the date,
    // three company lines and the two free texts.
    EXPECT_EQ(shown, u"Prasa|PR-1|S2|hydrauliczna|E-7|F-9|2019|Hydromat|Dostawy|Kowalski Jan|Mechanik|"
                     u"Utrzymanie ruchu|"_s +
                         todayShort() + u"|Zakład|ul. Polna 1|Łódź|pierwszy|drugi"_s);
}

TEST_F(Patterns, WithoutEmployeeItsPlaceholdersStayAndWithoutObjectItsOnesAreEmpty)
{
    addPattern(u"Protokół"_s, kEveryPlaceholder);
    const auto w = open();
    // The generator is made straight from the window and converted by hand, with no dialog shown,
    // so its editor can be read at once.
    TASSET_Wzory_Generator g(*w);
    g.Convert();
    // Nine empty object values leave nine bars before $$$P_N. After the date five bars remain, for
    // three company lines and two texts, all empty here.
    EXPECT_EQ(g.RTFE.Editor->toPlainText(), u"|||||||||$$$P_N|$$$P_F|$$$P_W|"_s + todayShort() + u"|||||"_s);

    // An object that is gone reads as none.
    SetTag(w->MultiEdit1, 999);
    // A new generator is made after the tag changes; the id 999 matches no object in this test.
    TASSET_Wzory_Generator gone(*w);
    gone.Convert();
    EXPECT_TRUE(gone.RTFE.Editor->toPlainText().startsWith(u"|||||||||$$$P_N"_s));
}

TEST_F(Patterns, ValuesAreWrittenAsRtfTextAndReadBackAsTyped)
{
    addPattern(u"Pismo"_s, u"[$$$T_1] [$$$T_2]"_s);
    const auto w = open();
    // Each value would break or change if written raw: braces open and close groups, \par and \b
    // are control words, and \'41 would be read as the letter A, giving "2A". The one naming
    // $$$T_2 and $$$P_N must stay as typed: a second pass over the result would turn it into
    // "koniec i ...".
    const QString values[] = {u"{klamry}"_s,     u"C:\\dane\\plik"_s,  u"ąęł ĄĘŁ"_s,
                              u"\\par\\b x}{"_s, u"$$$T_2 i $$$P_N"_s, u"2\\'41"_s};
    for (const QString& value : values) {
        SCOPED_TRACE(qPrintable(value));
        w->MultiEdit3->writevstring(value);
        w->MultiEdit4->writevstring(u"koniec"_s);
        // The fields are read by a new generator for each value, so nothing carries over from the
        // value before.
        TASSET_Wzory_Generator g(*w);
        g.Convert();
        // Checked twice, once from the RTF source through the reader and once in the generator's
        // editor, so a fault in either path shows.
        EXPECT_EQ(plainText(g.source), u"["_s + value + u"] [koniec]"_s);
        EXPECT_EQ(g.RTFE.Editor->toPlainText(), u"["_s + value + u"] [koniec]"_s);
        // 7-bit RTF throughout: letters past ASCII only as escapes.
        for (const char c : g.source)
            ASSERT_LT(quint8(c), 0x80);
    }
}

TEST_F(Patterns, FormattingAroundAPlaceholderStaysAndASplitOneIsNotFound)
{
    // The second placeholder is written in two runs, "$$$T" plain and "_2" bold. The writer puts
    // formatting codes between them, so the name is not in one piece in the RTF.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(u"$$$T_1"_s, bold);
    c.insertText(u" $$$T"_s, QTextCharFormat());
    c.insertText(u"_2"_s, bold);
    // Both names are offered for replacement; only the one lying unbroken in the bytes can be
    // found.
    const QByteArray out =
        FillPlaceholders(WriteRtf(&doc), {{u"$$$T_1"_s, u"Łukasz"_s}, {u"$$$T_2"_s, u"nie"_s}});
    QTextDocument read;
    ReadRtf(out, &read);
    EXPECT_EQ(read.toPlainText(), u"Łukasz $$$T_2"_s);
    // The first fragment of the first block must be the value alone and still bold, which shows
    // that it took the formatting of the placeholder it replaced.
    const QTextFragment first = read.begin().begin().fragment();
    EXPECT_EQ(first.text(), u"Łukasz"_s);
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(Patterns, TheMenuInsertsItsPlaceholderAtTheCaretInPlaceOfTheSelection)
{
    addPattern(u"Pismo"_s, u"Dnia XXX r."_s);
    const auto w = open();
    QStringList captions;
    // Separators carry no caption, so a dash stands for them and their places in the menu are
    // checked too.
    for (const QAction* a : w->PopupMenu1->actions())
        captions << (a->isSeparator() ? u"-"_s : a->text());
    EXPECT_EQ(captions, (QStringList{u"$$$M_N  Obiekt"_s,
                                     u"$$$M_Z  Oznaczenie"_s,
                                     u"$$$M_S  Symbol"_s,
                                     u"$$$M_O  Opis"_s,
                                     u"$$$M_E  Numer ewidencyjny"_s,
                                     u"$$$M_F  Numer fabryczny"_s,
                                     u"$$$M_R  Rok produkcji"_s,
                                     u"$$$M_P  Producent"_s,
                                     u"$$$M_D  Dostawca"_s,
                                     u"-"_s,
                                     u"$$$P_N  Pracownik"_s,
                                     u"$$$P_F  Pracownik - funkcja"_s,
                                     u"$$$P_W  Pracownik - wydział"_s,
                                     u"-"_s,
                                     u"$$$DAT  Data"_s,
                                     u"$$$F_1  Firma - wiersz 1"_s,
                                     u"$$$F_2  Firma - wiersz 2"_s,
                                     u"$$$F_3  Firma - wiersz 3"_s,
                                     u"$$$T_1  Tekst z pola 1"_s,
                                     u"$$$T_2  Tekst z pola 2"_s}));
    // Loading a pattern into the editor must not count as an edit.
    EXPECT_FALSE(w->Unsaved());

    QTextCursor c = w->RTFE.Editor->textCursor();
    // In "Dnia XXX r." the positions 5 to 8 cover XXX, which becomes the selection the menu entry
    // has to replace.
    c.setPosition(5);
    c.setPosition(8, QTextCursor::KeepAnchor);
    w->RTFE.Editor->setTextCursor(c);
    // Registered before the request, and it clicks the middle of the entry's own rectangle in the
    // open menu, so the choice goes through the menu as a user's would.
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (a->text().startsWith(u"$$$DAT"_s))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    });
    // Stands in for a right click: the signal is emitted directly with a point inside the editor.
    emit w->RTFE.Editor->customContextMenuRequested(QPoint(10, 10));
    // Retried while events are processed, because the text need not have changed by the time the
    // signal returns. Only the placeholder is inserted, without the description after it in the
    // caption.
    QTRY_COMPARE(editorText(*w), u"Dnia $$$DAT r."_s);
    // The selection began at 5 and $$$DAT has six characters, so the caret stands right after it,
    // at 11.
    EXPECT_EQ(w->RTFE.Editor->textCursor().position(), 11);
    EXPECT_FALSE(w->RTFE.Editor->textCursor().hasSelection());
    EXPECT_TRUE(w->Unsaved());

    QString shown;
    // Nothing was saved, so the date in the result shows that the generator works from the text in
    // the editor, not from the stored pattern.
    generate(*w, &shown);
    EXPECT_EQ(shown, u"Dnia "_s + todayShort() + u" r."_s);
}

TEST_F(Patterns, SavedEditsAreStoredAsRtfAndMovingAwayDropsUnsavedOnes)
{
    const int first = addPattern(u"Pierwszy"_s, u"Treść pierwsza"_s);
    const int second = addPattern(u"Drugi"_s, u"Treść druga"_s);
    const auto w = open();
    // The test does not rely on which pattern the list opens on; it goes to the first one by id.
    ASSERT_TRUE(w->DVS.DSA->LocateId(1, first));
    EXPECT_EQ(editorText(*w), u"Treść pierwsza"_s);

    typeInto(*w, u" abc"_s);
    EXPECT_TRUE(w->Unsaved());
    // The save button's colour follows the unsaved state: csNeoSky while there is something to
    // save, csNeoDesert after the save.
    EXPECT_EQ(w->XiButton_save->colorScheme(), csNeoSky);
    QTest::mouseClick(w->XiButton_save, Qt::LeftButton);
    EXPECT_FALSE(w->Unsaved());
    EXPECT_EQ(w->XiButton_save->colorScheme(), csNeoDesert);
    const QByteArray rtf = stored(first);
    // The column must hold RTF and not the editor's plain text, or formatting would be lost on the
    // next load.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.constData();
    EXPECT_EQ(plainText(rtf), u"Treść pierwsza abc"_s);

    typeInto(*w, u" zmiana"_s);
    // Moving to another row loads its text without a question, so " zmiana" is gone; returning
    // shows the saved "abc" version.
    ASSERT_TRUE(w->DVS.DSA->LocateId(1, second));
    EXPECT_EQ(editorText(*w), u"Treść druga"_s);
    EXPECT_FALSE(w->Unsaved());
    ASSERT_TRUE(w->DVS.DSA->LocateId(1, first));
    EXPECT_EQ(editorText(*w), u"Treść pierwsza abc"_s);
}

TEST_F(Patterns, SaveWithAnEmptyListDoesNothing)
{
    const auto w = open();
    // The editor accepts text even without a pattern, but there is no row that could take it.
    typeInto(*w, u"bez wzoru"_s);
    MessageRecorder messages;
    QTest::mouseClick(w->XiButton_save, Qt::LeftButton);
    // Neither a message nor a new row: the click with nothing selected ends quietly.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(number(u"select count(*) from wzory"_s), 0);
}

TEST_F(Patterns, WritesTheDatabaseRefusesAreToldAndTheEditsStayUnsaved)
{
    const int id = addPattern(u"Pismo"_s, u"Treść"_s);
    // Must follow addPattern, whose insert the trigger would refuse as well.
    refuseWrites();
    const auto w = open();
    typeInto(*w, u" nowa"_s);
    MessageRecorder messages;

    QTest::mouseClick(w->XiButton_save, Qt::LeftButton);
    // Each name is prepared right before the click that asks for it, so that the entries are
    // answered in turn.
    enterName(u"Inna nazwa"_s);
    QTest::mouseClick(w->XiButton_rename, Qt::LeftButton);
    enterName(u"Nowy"_s);
    QTest::mouseClick(w->XiButton_add, Qt::LeftButton);

    // Three refused writes give exactly three messages, in the order of the clicks; the loop below
    // relies on that order.
    ASSERT_EQ(messages.shown.size(), 3u);
    const QString starts[] = {u"Wzoru nie zapisano:"_s, u"Nazwy wzoru nie zmieniono:"_s,
                              u"Wzoru nie dodano:"_s};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(messages.shown[i].first, MessageKind::Warning);
        EXPECT_TRUE(messages.shown[i].second.startsWith(starts[i])) << qPrintable(messages.shown[i].second);
        // The database's own text has to be part of the message, so the user learns the reason and
        // not only that it failed.
        EXPECT_TRUE(messages.shown[i].second.contains(u"wzory zablokowane"_s))
            << qPrintable(messages.shown[i].second);
    }
    // After three refusals the typed text is still in the editor and still counts as unsaved, so
    // it can be saved later.
    EXPECT_TRUE(w->Unsaved());
    EXPECT_EQ(editorText(*w), u"Treść nowa"_s);
    EXPECT_EQ(plainText(stored(id)), u"Treść"_s);
    // The list() aggregate joins all names into one text, so this one check covers both a changed
    // name and an added row.
    EXPECT_EQ(text(u"select list(nazwa) from wzory"_s), u"Pismo"_s);
}

TEST_F(Patterns, AChangeMadeElsewhereSinceTheLoadIsNotWrittenOver)
{
    const int id = addPattern(u"Pismo"_s, u"Treść"_s);
    const auto w = open();
    MessageRecorder messages;

    // Saves and a rename of this window one after another: each is checked
    // against the one before, not against the first load.
    typeInto(*w, u" a"_s);
    QTest::mouseClick(w->XiButton_save, Qt::LeftButton);
    // The rename comes between two saves on purpose: it changes the row as well, and the save
    // after it must not take this change for someone else's.
    enterName(u"Pismo 2"_s);
    QTest::mouseClick(w->XiButton_rename, Qt::LeftButton);
    typeInto(*w, u" b"_s);
    QTest::mouseClick(w->XiButton_save, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    // Both saves got through, the second on top of the first.
    EXPECT_EQ(plainText(stored(id)), u"Treść a b"_s);

    // Another workstation saves the same pattern meanwhile.
    QTextDocument elsewhere;
    elsewhere.setPlainText(u"Z innego stanowiska"_s);
    {
        // A transaction apart from the window's own, on the same database. It must be committed
        // before the window saves, or the window would have no change to find.
        fb::Transaction tr(&t.db());
        fb::Query other(&t.db(), &tr);
        tr.start();
        other.setSql(u"update wzory set wzor = :w where id = :id"_s);
        // Parameters are numbered from 0 in the order they appear in the statement: the text, then
        // the id.
        other.setParam(0, WriteRtf(&elsewhere));
        other.setParam(1, id);
        other.execute();
        tr.commit();
    }
    typeInto(*w, u" c"_s);
    QTest::mouseClick(w->XiButton_save, Qt::LeftButton);
    enterName(u"Pismo 3"_s);
    QTest::mouseClick(w->XiButton_rename, Qt::LeftButton);

    ASSERT_EQ(messages.shown.size(), 2u);
    // Only the first line of the shared text is looked for, since the message may put other words
    // around it.
    for (const auto& [kind, message] : messages.shown)
        EXPECT_TRUE(message.contains(kRowChangedMeanwhile.section(u'\n', 0, 0))) << qPrintable(message);
    EXPECT_TRUE(w->Unsaved());
    // The refused save must not replace the editor's text with the other station's version; the
    // user's own words stay there to be kept.
    EXPECT_EQ(editorText(*w), u"Treść a b c"_s);
    EXPECT_EQ(plainText(stored(id)), u"Z innego stanowiska"_s);
    // The other station changed only the text, yet the rename is refused too, so the name is still
    // the one from the earlier rename.
    EXPECT_EQ(text(u"select nazwa from wzory where id = %1"_s.arg(id)), u"Pismo 2"_s);
}

TEST_F(Patterns, ANewPatternTakesTheIdOfItsOwnInsert)
{
    // A row above the generator: the highest id is not the new row's.
    insert(u"insert into wzory (id, nazwa) values (100, :n)"_s, {u"Stary"_s});
    const auto w = open();
    enterName(u"Zlecenie"_s);
    QTest::mouseClick(w->XiButton_add, Qt::LeftButton);
    // The id is asked from the database by name, independently of the window, and then compared
    // with the row the list stands on.
    const int id = number(u"select id from wzory where nazwa = 'Zlecenie'"_s);
    EXPECT_NE(id, 100);
    EXPECT_EQ(w->DVS.DSA->ID(1), id);
    EXPECT_EQ(currentName(*w), u"Zlecenie"_s);
    // The list has moved to the new row, whose text is empty and counts as saved.
    EXPECT_TRUE(editorText(*w).isEmpty());
    EXPECT_FALSE(w->Unsaved());
    // Stored as RTF from the start.
    EXPECT_TRUE(stored(id).startsWith("{\\rtf1"));
}

TEST_F(Patterns, RenameKeepsThePatternAndItsUnsavedEditsDeleteAsksFirst)
{
    addPattern(u"Drugi"_s, u"Treść druga"_s);
    const int id = addPattern(u"Pismo"_s, u"Treść"_s);
    const auto w = open();
    // Two patterns exist, so the one to rename is chosen by id.
    ASSERT_TRUE(w->DVS.DSA->LocateId(1, id));
    typeInto(*w, u" nowa"_s);

    enterName(u"Pismo przewodnie"_s);
    QTest::mouseClick(w->XiButton_rename, Qt::LeftButton);
    EXPECT_EQ(text(u"select nazwa from wzory where id = %1"_s.arg(id)), u"Pismo przewodnie"_s);
    // A rename has to show the new name while staying on the same row.
    EXPECT_EQ(w->DVS.DSA->ID(1), id);
    EXPECT_EQ(currentName(*w), u"Pismo przewodnie"_s);
    // Reading the row again for its name must not load the stored text over the unsaved words.
    EXPECT_EQ(editorText(*w), u"Treść nowa"_s);
    EXPECT_TRUE(w->Unsaved());

    // The reply to the confirmation is prepared before the click on delete.
    answer(true);
    QTest::mouseClick(w->XiButton_delete, Qt::LeftButton);
    EXPECT_EQ(text(u"select list(nazwa) from wzory"_s), u"Drugi"_s);
    // With its row deleted, the window goes on to the remaining pattern. Its text is loaded, and
    // the unsaved edits of the deleted one no longer count.
    EXPECT_EQ(editorText(*w), u"Treść druga"_s);
    EXPECT_FALSE(w->Unsaved());
}

TEST_F(Patterns, WithoutTheRightPatternsAreReadAndGeneratedOnly)
{
    // Set before the window is opened, so that it is built without the right.
    orvo_set->U.isAdminS = false;
    addPattern(u"Pismo"_s, u"Dnia $$$DAT"_s);
    const auto w = open();
    ExpectWholeTexts(*w);
    // The panel has to be hidden and also disabled, so its buttons cannot be reached by other
    // means than the mouse.
    EXPECT_FALSE(w->Panel3->isVisible());
    EXPECT_FALSE(w->Panel3->isEnabled());
    EXPECT_TRUE(w->RTFE.Editor->isReadOnly());
    EXPECT_FALSE(w->RTFE.fpanel_tool->isVisible());
    EXPECT_EQ(editorText(*w), u"Dnia $$$DAT"_s);

    emit w->RTFE.Editor->customContextMenuRequested(QPoint(10, 10));
    // Gives a menu that might open with a delay the chance to do so before the test states that
    // there is none.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(w->PopupMenu1->isVisible());

    QString shown;
    // Generating changes no pattern, so it stays open without the right.
    generate(*w, &shown);
    EXPECT_EQ(shown, u"Dnia "_s + todayShort());
}

TEST_F(Patterns, ThePrintoutHoldsTheDocumentWithPageNumbersAtTheRight)
{
    QStringList lines;
    // Ninety lines are meant to run over one page, so that page numbers past 1 are tested as well.
    for (int i = 1; i <= 90; ++i)
        lines << u"Wiersz %1 $$$T_1"_s.arg(i);
    addPattern(u"Długi"_s, lines.join(u'\n'));
    const auto w = open();
    w->MultiEdit3->writevstring(u"żółw"_s);
    // Takes the window by reference and is declared after it, so it is destroyed before it.
    TASSET_Wzory_Generator g(*w);
    g.Convert();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"wzor.pdf"_s);
    // Replaces the report's display with saving to a PDF, so no preview opens. The lambda refers
    // to pdf, which stays alive through the click below.
    g.Show = [&](TfrxReport& r) { ASSERT_TRUE(SaveCheckedPdf(r, pdf)); };
    QTest::mouseClick(g.XiButton_print, Qt::LeftButton);

    const QStringList pages = PdfPageTexts(pdf);
    // On a single page the footer check could not show that the number grows.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"Wiersz 1 żółw"_s)) << qPrintable(pages[0]);
    EXPECT_TRUE(pages.last().contains(u"Wiersz 90 żółw"_s)) << qPrintable(pages.last());
    // The second reading keeps the layout, so the columns of the text can be compared; the plain
    // reading above is for the words.
    const QStringList laidOut = PdfPageTexts(pdf, true);
    // Both readings must agree on the page count before the pages are taken by index.
    ASSERT_EQ(laidOut.size(), pages.size());
    for (int p = 0; p < laidOut.size(); ++p) {
        // The footer's last line: the page number alone, right of all the text.
        QStringList rows = laidOut[p].split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(rows.isEmpty());
        // Takes the last row off the list, so the comparison below runs over the body only and not
        // over the footer itself.
        const QString footer = rows.takeLast();
        EXPECT_EQ(footer.trimmed(), QString::number(p + 1)) << qPrintable(laidOut[p]);
        // The index of the number in the footer is the count of spaces before it, that is its
        // column. Every body row has to be shorter than that: with the number in column 80, a row
        // of 79 characters passes and one of 80 fails.
        for (const QString& row : rows)
            EXPECT_GT(footer.indexOf(footer.trimmed()), row.trimmed().size()) << qPrintable(laidOut[p]);
    }
}
