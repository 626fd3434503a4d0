/*
 * Drives the settings window through real mouse and key events and checks where each setting ends
 * up: in the settings text of the database or in one of two INI files. The fixture swaps its own
 * database connection, files, users service and settings object into the program's globals, so the
 * window works on them unaware, and swaps them back afterwards. A table of controls feeds the
 * broad round-trip test, with helpers that type into a control or read it back by its widget type.
 * The other tests cover edits made at the same time on two connections, refused saves, range
 * checks and the windows opened from here. Dialogs that block are handled by callbacks, which have
 * to be arranged before the click that opens the dialog.
 */
#include "DictionaryPick.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "settings/uORVOS_Setup.h"
#include "settings/uORVOS_SetupForm.h"
#include "users/uKVX_USR_AutoLoginSet.h"
#include "users/uKVX_USR_LIST.h"
#include "users/uKVX_USR_Windows.h"
#include "util/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <tuple>
#include <unistd.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// The place a setting is stored in: Blob is the INI text in row 1 of kp_system, shared through the
// database; Installation is "Sets.ini"; Server is "serwer.ini".
enum class In { Blob, Installation, Server };

// The settings window over a database of its own, its own installation
// files, users service and settings object.
class SetupForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The swap has to come first, so that GetData runs on the test's own settings object and
        // reads the test's database and files.
        swapIn();
        RegisterUserWindows();
        orvo_set->GetData();
    }
    // A second swap undoes the first. It has to happen here, before the members are destroyed, or
    // the fixture would delete the program's objects and leave KVX holding its own.
    void TearDown() override { swapIn(); }

    // The test's objects take the place of the program's, and give it back.
    void swapIn()
    {
        // Ownership moves with each exchange: between SetUp and TearDown these members hold the
        // program's objects, so a test reaches its own through KVX, orvo_set, inst and srv.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        std::swap(KVX->CFG->A.AppIniFile, installation);
        std::swap(KVX->CFG->A.SerwerIni, server);
        std::swap(KVX->CFG->A.network, network);
        std::swap(KVX->USR, usr);
        std::swap(orvo_set, setup);
    }

    // Unlike saveElsewhere, this also reloads orvo_set, so the settings in memory match the row
    // when the test begins.
    void storeText(const QString& text)
    {
        saveElsewhere(text);
        orvo_set->GetData();
    }
    // Another workstation saves the settings text (q is a connection of its own).
    void saveElsewhere(const QString& text)
    {
        // Row 1 is updated, or made if it is not there yet. The text is stored as UTF-8 bytes with
        // a byte order mark in front, which storedText takes off again.
        ASSERT_TRUE(RunStatement(q, Access::Write, OnError::RollBack,
                                 u"update or insert into kp_system (id, ini) "
                                 u"values (1, cast(:b as blob sub_type binary)) matching (id)"_s,
                                 {QByteArray("\xEF\xBB\xBF" + text.toUtf8())})
                        .ok());
    }
    // The raw bytes, for tests which must show that the row was not rewritten at all: a changed
    // line ending or a lost byte order mark would show here but not in storedText.
    QByteArray storedBytes()
    {
        return t.firstValue(u"select ini from kp_system where id = 1"_s).toByteArray();
    }
    QString storedText()
    {
        // Without the byte order mark and with plain line feeds, the result can be compared
        // directly with the literals the tests store.
        QString s = QString::fromUtf8(storedBytes());
        s.remove(QChar(0xFEFF));
        return s.replace(u"\r\n"_s, u"\n"_s);
    }
    // Reads one key from where it is kept, not from orvo_set, so it shows what was saved and not
    // what was loaded. A missing key gives "(brak)", which tells it apart from a key stored with
    // an empty value.
    QString stored(In in, const QString& section, const QString& key)
    {
        if (in == In::Installation) return inst->readString(section, key, u"(brak)"_s);
        if (in == In::Server) return srv->readString(section, key, u"(brak)"_s);
        // The row is fetched and parsed anew on each call, so a save made just before is seen.
        IniFile blob;
        blob.setText(storedText());
        return blob.readString(section, key, u"(brak)"_s);
    }

    // A window shown as the main window shows it, waiting for the user.
    std::unique_ptr<TORVOS_SetupForm> open()
    {
        auto w = std::make_unique<TORVOS_SetupForm>();
        w->show();
        // Mouse and key events are sent to the window right after this, so it has to be on screen
        // first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    static void showTab(TORVOS_SetupForm& w, int tab)
    {
        // Pages are changed through the list, as a user does it; row n of the list has to open
        // page n. visualItemRect gives viewport coordinates, so the click goes to the viewport and
        // not to the list itself.
        QListWidget* list = w.HTMListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(tab)).center());
        ASSERT_EQ(w.AdvPageControl1->currentIndex(), tab);
    }
    static void ok(TORVOS_SetupForm& w) { QTest::mouseClick(w.XiButton1, Qt::LeftButton); }

    // Declared first because the connections, transaction and query below are made from it;
    // members are destroyed in reverse order, so it also outlives them.
    TempDatabase t;
    // A second connection to the same database, which the swap hands to the program. With q on the
    // first connection, a test can play another workstation against the window.
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    fb::Transaction tr{&t.db()};
    fb::Query q{&t.db(), &tr};
    QTemporaryDir dir;
    std::unique_ptr<IniFile> installation =
        std::make_unique<IniFile>(dir.filePath(u"Sets.ini"_s), IniFile::Mode::WriteThrough);
    std::unique_ptr<IniFile> server =
        std::make_unique<IniFile>(dir.filePath(u"serwer.ini"_s), IniFile::Mode::WriteThrough);
    // Taken while the two pointers above still own the test's files; after the swap those own the
    // program's. These must therefore stay declared below them.
    IniFile* inst = installation.get(); // KVX holds them during a test
    IniFile* srv = server.get();
    // Tests start as a local installation. One that needs a network installation sets the flag in
    // KVX, and the swap in TearDown puts the program's value back.
    bool network = false;
    std::unique_ptr<TKVX_USR> usr = std::make_unique<TKVX_USR>(*KVX);
    std::unique_ptr<TORVO_SetupClass> setup = std::make_unique<TORVO_SetupClass>();
};

// Counts how often a file is put in place whole (made, or a new version
// renamed over it) while the counter lives.
class FileReplacements {
public:
    // The descriptor is non-blocking so that count() can empty the queue and return instead of
    // waiting for a further event.
    explicit FileReplacements(const QString& path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(QFileInfo(path).fileName().toLocal8Bit())
    {
        EXPECT_GE(m_fd, 0);
        // The folder is watched, not the file: a rename puts a new file under the name, and a
        // watch on the old file would not follow the name. Writing into an existing file in place
        // raises neither of these two events and so is not counted.
        EXPECT_GE(inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                    IN_CREATE | IN_MOVED_TO),
                  0);
    }
    ~FileReplacements() { ::close(m_fd); }
    // The destructor closes the descriptor, so a copy would close it a second time.
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    // The replacements so far; the kernel has queued every one by the time the write returned.
    int count()
    {
        // The bytes are read as inotify_event structures in place, so the buffer needs their
        // alignment.
        alignas(inotify_event) char buffer[8192];
        // Once the queue is empty the non-blocking read returns -1, which ends the loop. Events
        // read are gone from the queue, so the total is kept in m_count and a later call adds to
        // it.
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (const char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // A temporary file made beside the target raises events too, under its own name;
                // comparing names leaves those out. An event without a name has len 0 and nothing
                // to compare.
                if (event->len > 0 && m_name == event->name) ++m_count;
                // Events vary in length, as the name follows the header padded with zeros. For
                // "Sets.ini" the 8 letters and the final zero are padded to 16 bytes, so the step
                // is 16 + 16 = 32.
                at += sizeof(inotify_event) + event->len;
            }
        return m_count;
    }

private:
    int m_fd;
    QByteArray m_name;
    int m_count = 0;
};

// Key by key, Polish letters too.
void typeText(QWidget* w, const QString& text)
{
    // QTest::keyClicks passes each character through Latin-1, which has no "ł" or "ś". Here the
    // character travels as the text of the key event, and the key code does not matter.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types text into a control as a user does, whatever its kind.
void enter(QWidget* w, const QString& text)
{
    // Selecting everything first makes the typed text replace the old one. An empty text types
    // nothing and leaves the old value, so this function cannot clear a field.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->selectAll();
        typeText(e, text);
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        s->selectAll();
        QTest::keyClicks(s, text);
    } else if (auto* me = qobject_cast<TMultiEdit*>(w)) {
        me->Fedit->selectAll();
        typeText(me->Fedit, text);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // For a combo box the text is an index: Home goes to the first entry and each Down moves
        // one further, so "3" ends on index 3. Text that is not a number counts as 0.
        QTest::keyClick(cb, Qt::Key_Home);
        for (int n = text.toInt(); n > 0; --n)
            QTest::keyClick(cb, Qt::Key_Down);
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        // Clicked only when the state has to change, since a click toggles. The point lies near
        // the left edge, on the box itself; the middle of a wide check box can fall beyond its
        // caption, where a click does nothing.
        if (box->isChecked() != (text == u"1"_s)) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 6));
    } else {
        ADD_FAILURE() << "no way to type into " << qPrintable(w->objectName());
    }
}

// What a control shows, in the words the settings use.
QString shown(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* s = qobject_cast<QSpinBox*>(w)) return QString::number(s->value());
    // Fifteen significant digits without trailing zeros give 1.2345678 and 80.25 just as the table
    // writes them, whatever number of decimals the box displays.
    if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) return QString::number(s->value(), 'g', 15);
    if (auto* me = qobject_cast<TMultiEdit*>(w)) return me->vString();
    if (auto* cb = qobject_cast<QComboBox*>(w)) return QString::number(cb->currentIndex());
    if (auto* box = qobject_cast<QCheckBox*>(w)) return box->isChecked() ? u"1"_s : u"0"_s;
    // Text and entry id together, such as "Wydział A#41", so that a filter which kept its text but
    // lost its id is noticed.
    if (auto* mf = qobject_cast<TMultiFiltr*>(w)) return mf->filtr_txt() + u"#"_s + QString::number(mf->idd);
    return u"?"_s;
}

// One row of the round trip: go to the tab, find the control by object name, type, press OK, then
// look for the value under section and key. The strings are UTF-8 and have to be read with
// fromUtf8 where they may hold Polish letters.
struct Control {
    int tab;
    const char* name;
    In in;
    const char* section;
    const char* key;
    // Read according to the control's kind: "1" or "0" for a check box, an index for a combo box,
    // otherwise the characters to type.
    const char* typed; // for a filter: the dictionary entry chosen
    // Expected under the key after OK, and again in the control when a new window is opened.
    const char* stored;
};

// Every control of the window that stores a setting, with what a user types
// into it and where that lands.
const std::vector<Control>& Controls()
{
    // Pick values that differ from what an empty installation shows, or a control that saves
    // nothing would go unnoticed. That is why f123, which is 1 when not stored, is switched to 0,
    // and the day count, which is 4, becomes 17.
    static const std::vector<Control> controls = {
        {0, "Edit_nazwa", In::Blob, "names", "fn1", "Zakład Ślusarski", "Zakład Ślusarski"},
        {0, "Edit_nazwa1", In::Blob, "names", "fsn1", "n1", "n1"},
        {0, "Edit_nazwa2", In::Blob, "names", "fsn2", "n2", "n2"},
        {0, "Edit_nazwa3", In::Blob, "names", "fsn3", "n3", "n3"},
        {0, "Edit_nazwa4", In::Blob, "names", "fsn4", "n4", "n4"},
        {0, "Edit_stopka", In::Blob, "names", "stopka1", "stopka", "stopka"},
        {0, "CheckBox_ci", In::Installation, "set", "dci", "1", "1"},
        {1, "CheckBox_bhasla", In::Blob, "ha", "ha_out", "1", "1"},
        {2, "MultiEdit_zasoby", In::Installation, "zsp", "path", "/srv/zasoby/", "/srv/zasoby/"},
        {2, "AdvSpinEdit2", In::Blob, "pmrm", "koszth", "80.25", "80.25"},
        {2, "Edit_pp", In::Blob, "pmrm", "pp_name", "formuła", "formuła"},
        {3, "ComboBox_2cm", In::Blob, "cp", "c2m", "3", "3"},
        {3, "Edit_c1u", In::Blob, "cp", "c1p", "PLN", "PLN"},
        {3, "Edit_c2u", In::Blob, "cp", "c2p", "USD", "USD"},
        {3, "Edit_c2n", In::Blob, "cp", "c2n", "netto", "netto"},
        {3, "ComboBox_2cop", In::Blob, "cp", "przo", "1", "1"},
        {3, "AdvSpinEdit1", In::Blob, "cp", "prz", "1.2345678", "1.2345678"},
        {3, "SpinEdit_cg1", In::Blob, "cp", "cg1", "11", "11"},
        {3, "SpinEdit_cg2", In::Blob, "cp", "cg2", "22", "22"},
        {3, "SpinEdit_cg3", In::Blob, "cp", "cg3", "33", "33"},
        {3, "SpinEdit_cg4", In::Blob, "cp", "cg4", "44", "44"},
        {3, "SpinEdit_cg5", In::Blob, "cp", "cg5", "55", "55"},
        {3, "CheckBox_c_r", In::Installation, "set", "regal", "1", "1"},
        {3, "Edit_c_r_file", In::Installation, "set", "regalf", "/tmp/regal.txt", "/tmp/regal.txt"},
        {3, "AdvSpinEdit_bcd", In::Installation, "pbc", "bcd", "0.5", "0.5"},
        {4, "Edit_pl1", In::Blob, "ph", "fp1", "p1", "p1"},
        {4, "Edit_pl2", In::Blob, "ph", "fp2", "p2", "p2"},
        {4, "Edit_pl3", In::Blob, "ph", "fp3", "p3", "p3"},
        {4, "Edit_pl4", In::Blob, "ph", "fp4", "p4", "p4"},
        {4, "Edit_pu1", In::Blob, "ph", "u1", "x1", "x1"},
        {4, "Edit_pu2", In::Blob, "ph", "u2", "x2", "x2"},
        {4, "Edit_pu3", In::Blob, "ph", "u3", "x3", "x3"},
        {4, "Edit_ZPD", In::Blob, "ph", "nrp", "ZK", "ZK"},
        {4, "Edit_ZSP", In::Blob, "ph", "mp", "gotówka", "gotówka"},
        {4, "Edit_ZWT", In::Blob, "ph", "wt", "EUR", "EUR"},
        {4, "CheckBox_zask", In::Blob, "ph", "ask", "1", "1"},
        {5, "CheckBox1", In::Installation, "tm", "use", "1", "1"},
        {5, "MultiFiltr1", In::Installation, "tm", "f1_name", "Wydział A", "Wydział A"},
        {5, "ComboBox1", In::Installation, "tm", "f1_mode", "1", "1"},
        {5, "MultiFiltr2", In::Installation, "tm", "f2_name", "Indeks B", "Indeks B"},
        {5, "ComboBox2", In::Installation, "tm", "f2_mode", "2", "2"},
        {5, "MultiFiltr3", In::Installation, "tm", "f3_name", "Linia C", "Linia C"},
        {5, "ComboBox3", In::Installation, "tm", "f3_mode", "1", "1"},
        {5, "CheckBox3", In::Installation, "tm", "no_zae", "1", "1"},
        {5, "CheckBox4", In::Installation, "tm", "no_print", "1", "1"},
        {5, "CheckBox5", In::Installation, "tm", "no_ack", "1", "1"},
        {5, "CheckBox6", In::Installation, "tm", "no_ackp", "1", "1"},
        {5, "SpinEdit1", In::Installation, "tm", "day", "17", "17"},
        {5, "CheckBox_tpm", In::Installation, "tpm", "use", "1", "1"},
        {5, "CheckBox_tpm_f123", In::Installation, "tpm", "f123", "0", "0"},
        {6, "CheckBox_foff", In::Installation, "forum", "off", "1", "1"},
    };
    return controls;
}

QWidget* control(const TORVOS_SetupForm& w, const Control& c)
{
    // The search goes through all descendants, so it also finds controls on pages that are not
    // showing. The name in the table has to equal the widget's objectName.
    auto* found = w.findChild<QWidget*>(QString::fromLatin1(c.name));
    EXPECT_NE(found, nullptr) << c.name;
    return found;
}

// Chooses an entry in the dictionary picker that the filter's button opens.
void pickFromDictionary(TMultiFiltr* mf, const QString& fraza)
{
    // The choice has to be arranged before the click, because the click is what opens the picker.
    ChooseInDictionaryPicker(fraza);
    QTest::mouseClick(mf->Fbutton1, Qt::LeftButton);
}

// Fills in the whole table and presses OK once, then checks the result three times: in the stores,
// in the reloaded settings object and in a second window.
TEST_F(SetupForm, EveryControlStoresItsKeyAndShowsItAgain)
{
    // The terminal's filters choose from departments (5), indexes (8) and lines (7).
    for (const auto& [id, typ, fraza] :
         {std::tuple{41, 5, "Wydział A"}, {42, 8, "Indeks B"}, {43, 7, "Linia C"}})
        ASSERT_TRUE(RunStatement(q, Access::Write, OnError::RollBack,
                                 u"insert into kp_dict (id, typ, fraza) values (:id, :t, :f)"_s,
                                 {id, typ, QString::fromUtf8(fraza)})
                        .ok());
    auto w = open();
    for (const Control& c : Controls()) {
        // The page has to be in front before its controls can take clicks and keys.
        showTab(*w, c.tab);
        QWidget* widget = control(*w, c);
        if (auto* mf = qobject_cast<TMultiFiltr*>(widget))
            pickFromDictionary(mf, QString::fromUtf8(c.typed));
        else
            enter(widget, QString::fromUtf8(c.typed));
    }
    // Started after the typing and before OK, so only what OK writes is counted.
    FileReplacements writes(inst->fileName());
    ok(*w);
    // The installation's keys land in one write: a program ended during OK
    // leaves the file as it was or whole.
    EXPECT_EQ(writes.count(), 1);
    EXPECT_FALSE(w->isVisible());
    // Tag tells how the window was closed: 10 after a successful OK, while Cancel leaves it at 0.
    EXPECT_EQ(w->Tag, 10);
    for (const Control& c : Controls())
        EXPECT_EQ(stored(c.in, QString::fromLatin1(c.section), QString::fromLatin1(c.key)),
                  QString::fromUtf8(c.stored))
            << c.name;
    // A filter stores two keys, the entry's text and its id. The table covers the texts, so the
    // ids are checked here.
    EXPECT_EQ(stored(In::Installation, u"tm"_s, u"f1_ID"_s), u"41"_s);
    EXPECT_EQ(stored(In::Installation, u"tm"_s, u"f2_ID"_s), u"42"_s);
    EXPECT_EQ(stored(In::Installation, u"tm"_s, u"f3_ID"_s), u"43"_s);
    // A local installation keeps the changed resource folder in its own file.
    EXPECT_EQ(stored(In::Installation, u"zasoby"_s, u"folder"_s), u"/srv/zasoby/"_s);

    // The settings were reloaded; a new window shows what was stored.
    EXPECT_EQ(orvo_set->cena_przelicznik, 1.2345678);
    EXPECT_EQ(orvo_set->zasoby_path, u"/srv/zasoby/"_s);
    auto again = open();
    for (const Control& c : Controls()) {
        // For a filter the id is read from the sibling key: "f1_name" becomes "f1_ID", which holds
        // 41, so the first filter should show "Wydział A#41".
        QString expected = QString::fromUtf8(c.stored);
        // A filter shows its text and keeps the entry's id.
        if (qobject_cast<TMultiFiltr*>(control(*again, c)))
            expected += u"#"_s + stored(In::Installation, u"tm"_s,
                                        QString::fromLatin1(c.key).replace(u"name"_s, u"ID"_s));
        EXPECT_EQ(shown(control(*again, c)), expected) << c.name;
    }
}

TEST_F(SetupForm, OkWithoutChangesKeepsEveryOtherStoredKey)
{
    // The comment line, the unknown key "obcy" and the unknown section "inne" stand for what this
    // window knows nothing about. The text is compared whole afterwards, so their order and
    // wording must survive too.
    const QString before =
        u"; "
        u"wspólne\n[users]\nsalt=xyz\nem_pass=A2:abc\n[names]\nfn1=Firma\nfsn1=a1\nfsn2=a2\nfsn3=a3\nfsn4="
        u"a4\n"
        u"stopka1=stopka\nobcy=zostaje\n[forum]\nt1=Praca\n[ha]\nha_out=1\n[ph]\nfp1=p1\nfp2=p2\nfp3=p3\nfp4="
        u"p4\n"
        u"u1=x1\nu2=x2\nu3=x3\nnrp=ZK\nmp=gotówka\nwt=EUR\nask=0\n[cp]\nc2m=2\nc1p=zł\nc2p=EU\nc2n=cena2\n"
        u"prz=2.5\nprzo=1\ncg1=1\ncg2=2\ncg3=3\ncg4=4\ncg5=5\n[pmrm]\nkoszth=80.5\npp_name=f\n[inne]\nklucz=1\n"_s;
    storeText(before);
    // The two folders differ on purpose: if OK copied the shown path into the resource folder
    // without a change by the user, "/b/" would turn into "/a/".
    inst->writeString(u"zsp"_s, u"path"_s, u"/a/"_s);
    inst->writeString(u"zasoby"_s, u"folder"_s, u"/b/"_s);

    // ShowSetupForm returns only when the window has closed, so the press on OK has to be arranged
    // beforehand.
    ModalDriver::whenModal<TORVOS_SetupForm>([](TORVOS_SetupForm* w) { ok(*w); });
    EXPECT_TRUE(ShowSetupForm());
    EXPECT_EQ(storedText(), before);
    // Every key of this installation is written, the resource folder is not.
    IniFile after;
    after.setText(inst->text());
    EXPECT_EQ(after.readString(u"zasoby"_s, u"folder"_s), u"/b/"_s);
    EXPECT_EQ(after.readString(u"zsp"_s, u"path"_s), u"/a/"_s);
    // Neither this key nor the next was in the file before; OK writes the values that applied
    // without them.
    EXPECT_EQ(after.readString(u"tm"_s, u"day"_s), u"4"_s);
    EXPECT_EQ(after.readString(u"tpm"_s, u"f123"_s), u"1"_s);
}

// A save compares three states of a key: as it was when the window opened, as it is in the window
// now, and as it is in the database at the moment of OK. Only keys that differ between the first
// two are written.
TEST_F(SetupForm, OkSavesOnlyTheKeysChangedHereOverWhatAnotherWorkstationSavedMeanwhile)
{
    // orvo_set now holds "ul. Stara". The save below changes the row but not orvo_set, so the
    // address shown reveals which of the two the window reads.
    storeText(u"[names]\nfn1=Firma\nfsn1=ul. Stara\nstopka1=stopka\n"_s);
    // Saved elsewhere after this program read its settings: the window shows it.
    saveElsewhere(u"[names]\nfn1=Firma\nfsn1=ul. Nowa\nstopka1=stopka\n"_s);
    auto w = open();
    EXPECT_EQ(w->Edit_nazwa1->text(), u"ul. Nowa"_s);
    enter(w->Edit_nazwa, u"Firma i syn"_s);
    // ... and after the window opened, a key this window shows but the user left alone.
    saveElsewhere(u"[names]\nfn1=Firma\nfsn1=ul. Nowa\nstopka1=stopka z centrali\n"_s);
    // The save goes on top of the newest row: fn1 comes from this window, while stopka1 keeps the
    // text stored after the window opened.
    ok(*w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(stored(In::Blob, u"names"_s, u"fn1"_s), u"Firma i syn"_s);
    EXPECT_EQ(stored(In::Blob, u"names"_s, u"fsn1"_s), u"ul. Nowa"_s);
    EXPECT_EQ(stored(In::Blob, u"names"_s, u"stopka1"_s), u"stopka z centrali"_s);
    EXPECT_EQ(orvo_set->stopka1, u"stopka z centrali"_s);
}

// The conflict is judged key by key, but the refusal covers the whole save: fn1 was changed on
// both sides, so cg1, changed only here, is not stored either.
TEST_F(SetupForm, AKeyChangedHereAndSavedElsewhereSinceOpeningIsNotOverwritten)
{
    storeText(u"[names]\nfn1=Firma\n[cp]\ncg1=10\n"_s);
    auto w = open();
    enter(w->Edit_nazwa, u"Firma i syn"_s);
    showTab(*w, 3);
    enter(w->SpinEdit_cg1, u"15"_s);
    saveElsewhere(u"[names]\nfn1=Firma z centrali\n[cp]\ncg1=10\n"_s);
    {
        // The recorder lives only in this block, so the count covers the messages of this one OK.
        MessageRecorder messages;
        ok(*w);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(
            messages.shown[0].second,
            u"<b>Ustawienia nie zostały zapisane</b><br><br>Ustawienia zmienione w tym oknie zostały po "
            u"jego otwarciu zmienione na innym stanowisku.<br>Zamknij okno i otwórz je ponownie, aby "
            u"zobaczyć zmiany."_s);
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Edit_nazwa->text(), u"Firma i syn"_s);
    EXPECT_EQ(stored(In::Blob, u"names"_s, u"fn1"_s), u"Firma z centrali"_s);
    EXPECT_EQ(stored(In::Blob, u"cp"_s, u"cg1"_s), u"10"_s) << "nothing of the save is written";

    // Opened again, it shows that save, and a change on top of it lands.
    w = open();
    // The new window starts from the row as it is now, so the other save no longer counts as a
    // conflict and the next OK goes through.
    EXPECT_EQ(w->Edit_nazwa->text(), u"Firma z centrali"_s);
    enter(w->Edit_nazwa, u"Firma i syn"_s);
    ok(*w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(stored(In::Blob, u"names"_s, u"fn1"_s), u"Firma i syn"_s);
}

TEST_F(SetupForm, TheResourceFolderIsWrittenOnlyWhenChanged)
{
    // A network installation keeps the folder the program uses in "serwer.ini".
    KVX->CFG->A.network = true;
    // Different values again, so that the two keys cannot be mistaken for each other: the window
    // shows "/a/" while the program's folder is "/b/".
    inst->writeString(u"zsp"_s, u"path"_s, u"/a/"_s);
    srv->writeString(u"zasoby"_s, u"folder"_s, u"/b/"_s);
    orvo_set->GetData();
    {
        auto w = open();
        EXPECT_EQ(w->MultiEdit_zasoby->vString(), u"/a/"_s);
        ok(*w);
        EXPECT_EQ(stored(In::Server, u"zasoby"_s, u"folder"_s), u"/b/"_s);
    }
    QTemporaryDir chosen;
    // The paths are compared as text below, so any symbolic links in the temporary path are
    // resolved before it is typed.
    const QString folder = QDir(chosen.path()).canonicalPath();
    auto w = open();
    showTab(*w, 2);
    // "fileNameEdit" is the name field of Qt's own file dialog. The folder is captured by value,
    // and the callback has to be in place before the click below opens the dialog.
    ModalDriver::whenModal<QFileDialog>([folder](QFileDialog* d) {
        auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_NE(name, nullptr);
        name->setText(folder);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(w->MultiEdit_zasoby->button(), Qt::LeftButton);
    EXPECT_EQ(w->MultiEdit_zasoby->vString(), folder + u"/"_s);
    ok(*w);
    EXPECT_EQ(stored(In::Installation, u"zsp"_s, u"path"_s), folder + u"/"_s);
    EXPECT_EQ(stored(In::Server, u"zasoby"_s, u"folder"_s), folder + u"/"_s);
    // In a network installation the resource folder goes to the server file alone; the
    // installation's file must not gain a key of that name.
    EXPECT_EQ(stored(In::Installation, u"zasoby"_s, u"folder"_s), u"(brak)"_s);
    EXPECT_EQ(orvo_set->zasoby_path, folder + u"/"_s);
}

TEST_F(SetupForm, AFolderTypedByHandIsStoredEndingWithTheSeparator)
{
    // Blanks around the path are dropped and a separator is added if there is none: " /srv/inne "
    // becomes "/srv/inne/". An empty field stays empty and does not become "/", which would mean
    // the root folder.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"/srv/nowe", "/srv/nowe/"}, {"/srv/nowe/", "/srv/nowe/"}, {" /srv/inne ", "/srv/inne/"}, {"", ""}};
    for (const auto& c : cases) {
        // Both keys are reset for each case; otherwise the second case, which expects the same
        // value as the first, would pass even if nothing were written.
        inst->writeString(u"zsp"_s, u"path"_s, u"/stary/"_s);
        inst->writeString(u"zasoby"_s, u"folder"_s, u"/stary/"_s);
        auto w = open();
        showTab(*w, 2);
        if (*c.typed) {
            // Only for text that is not empty, since enter cannot clear a field; the empty case
            // selects the text and deletes it by key.
            enter(w->MultiEdit_zasoby, QString::fromUtf8(c.typed));
        } else {
            w->MultiEdit_zasoby->Fedit->selectAll();
            QTest::keyClick(w->MultiEdit_zasoby->Fedit, Qt::Key_Delete);
        }
        ok(*w);
        EXPECT_EQ(stored(In::Installation, u"zsp"_s, u"path"_s), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(stored(In::Installation, u"zasoby"_s, u"folder"_s), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(orvo_set->zasoby_path, QString::fromUtf8(c.stored)) << c.typed;
    }
}

// The three edits touch the database text, the installation file and the resource folder, so each
// kind of store has a change that must be thrown away.
TEST_F(SetupForm, CancelWritesNothing)
{
    storeText(u"[names]\nfn1=Firma\n"_s);
    inst->writeString(u"set"_s, u"dci"_s, u"0"_s);
    const QByteArray blobBefore = storedBytes();
    const QString installationBefore = inst->text();
    auto w = open();
    enter(w->Edit_nazwa, u"Inna"_s);
    enter(w->CheckBox_ci, u"1"_s);
    showTab(*w, 2);
    enter(w->MultiEdit_zasoby, u"/nowy/"_s);
    QTest::mouseClick(w->XiButton2, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Tag, 0);
    EXPECT_EQ(storedBytes(), blobBefore);
    EXPECT_EQ(inst->text(), installationBefore);
    EXPECT_EQ(srv->text(), QString());
}

TEST_F(SetupForm, ADayCountOutsideTwoToNineHundredNinetyNineIsRefusedByNameNeverClamped)
{
    // The first two cases type nothing: a stored 1 or 5000 is refused as well, even though the
    // user did not touch it. The last two are the ends of the accepted range, 2 and 999, with 1
    // and 1000 as their nearest refused neighbours.
    const struct {
        const char* storedBefore;
        const char* typed; // nothing typed when empty
        bool refused;
    } cases[] = {
        {"1", "", true},     {"5000", "", true},  {"7", "1", true},  {"7", "0", true},
        {"7", "9999", true}, {"7", "1000", true}, {"7", "2", false}, {"7", "999", false},
    };
    for (const auto& c : cases) {
        inst->writeString(u"tm"_s, u"day"_s, QString::fromLatin1(c.storedBefore));
        orvo_set->GetData();
        auto w = open();
        showTab(*w, 5);
        // The box has to take values beyond the accepted range; a box limited to 2..999 would turn
        // 5000 into 999 and hide the bad value from the user.
        EXPECT_EQ(w->SpinEdit1->value(), QString::fromLatin1(c.storedBefore).toInt()) << "shown as stored";
        if (*c.typed) enter(w->SpinEdit1, QString::fromLatin1(c.typed));
        // Taken before OK and compared after it, to show that the check leaves the number in the
        // box alone.
        const QString shown = w->SpinEdit1->text();
        MessageRecorder messages;
        ok(*w);
        const QString context = QString::fromLatin1(c.storedBefore) + u" "_s + QString::fromLatin1(c.typed);
        EXPECT_EQ(w->isVisible(), c.refused) << qPrintable(context);
        EXPECT_EQ(w->SpinEdit1->text(), shown) << qPrintable(context);
        // After a refusal the file still holds the old value: with 7 stored and 1000 typed, it
        // stays 7.
        EXPECT_EQ(stored(In::Installation, u"tm"_s, u"day"_s),
                  c.refused ? QString::fromLatin1(c.storedBefore) : QString::fromLatin1(c.typed))
            << qPrintable(context);
        if (!c.refused) continue;
        ASSERT_EQ(messages.shown.size(), 1u) << qPrintable(context);
        EXPECT_TRUE(messages.shown[0].second.contains(
            u"„Ilość dni widocznych w historii zdarzeń” ma %1, a przyjmuje od 2 do 999"_s.arg(shown)))
            << qPrintable(messages.shown[0].second);
    }
}

// A stored number with more decimals than its box shows is written back
// as stored, unless a value was typed over it.
TEST_F(SetupForm, ANumberNobodyTypedIsWrittenBackAsStored)
{
    // An empty string means nothing is typed. That round must give back 0.123456 with all its
    // digits, which the value read from the box would not have; the other shows that a typed 0.5
    // still replaces it.
    for (const char* typed : {"", "0.5"}) {
        SCOPED_TRACE(typed);
        inst->writeString(u"pbc"_s, u"bcd"_s, u"0.123456"_s);
        orvo_set->GetData();
        auto w = open();
        showTab(*w, 3);
        if (*typed) enter(w->AdvSpinEdit_bcd, QString::fromLatin1(typed));
        ok(*w);
        EXPECT_EQ(stored(In::Installation, u"pbc"_s, u"bcd"_s), *typed ? u"0.5"_s : u"0.123456"_s);
    }
}

TEST_F(SetupForm, ARefusedSaveSaysSoAndKeepsTheWindowWithWhatWasTyped)
{
    storeText(u"[names]\nfn1=Firma\n"_s);
    const QByteArray blobBefore = storedBytes();
    const QString installationBefore = inst->text();
    // Another workstation is changing the same settings.
    std::unique_ptr<fb::Database> other = t.connectAgain();
    fb::Transaction otherTr(other.get());
    fb::Query otherQ(other.get(), &otherTr);
    otherTr.start();
    // Sets the column to itself, so no data changes, but the uncommitted update holds the row
    // until its transaction ends. The window can still read the last committed version; its own
    // update runs into a conflict.
    otherQ.setSql(u"update kp_system set ini = ini where id = 1"_s);
    otherQ.execute();

    auto w = open();
    enter(w->Edit_nazwa, u"Nowa Firma"_s);
    enter(w->CheckBox_ci, u"1"_s);
    {
        MessageRecorder messages;
        ok(*w);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        EXPECT_TRUE(messages.shown[0].second.contains(u"Ustawienia nie zostały zapisane"_s));
        EXPECT_TRUE(messages.shown[0].second.contains(u"zmieniany na innym stanowisku"_s))
            << messages.shown[0].second.toStdString();
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Edit_nazwa->text(), u"Nowa Firma"_s);
    EXPECT_TRUE(w->CheckBox_ci->isChecked());
    EXPECT_EQ(storedBytes(), blobBefore);
    // The check box belongs to the installation file, which could be written without the database.
    // It has to stay unchanged too, so a refused save is not left half done.
    EXPECT_EQ(inst->text(), installationBefore);

    // Once the other workstation is done, the same OK saves.
    otherTr.rollback();
    ok(*w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(stored(In::Blob, u"names"_s, u"fn1"_s), u"Nowa Firma"_s);
    EXPECT_EQ(stored(In::Installation, u"set"_s, u"dci"_s), u"1"_s);
    EXPECT_EQ(orvo_set->nazwa_firmy, u"Nowa Firma"_s);
}

TEST_F(SetupForm, AMalformedStoredTextOrAnUnwritableFileSaysSoAndKeepsTheWindow)
{
    {
        // Loading a damaged text may already give a message. It is caught here, apart from the
        // ones counted after OK.
        MessageRecorder atStart;
        storeText(u"[names]\nfn1=Firma\nto nie jest ustawienie\n"_s);
    }
    const QByteArray damaged = storedBytes();
    auto w = open();
    enter(w->Edit_stopka, u"nowa stopka"_s);
    {
        MessageRecorder messages;
        ok(*w);
        ASSERT_EQ(messages.shown.size(), 1u);
        // Lines are counted from 1: the section header is the first, fn1 the second and the text
        // without an equals sign the third.
        EXPECT_TRUE(messages.shown[0].second.contains(u"linia nr 3"_s))
            << messages.shown[0].second.toStdString();
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Edit_stopka->text(), u"nowa stopka"_s);
    // The damaged text is left as it is; writing over it could lose what it still contains.
    EXPECT_EQ(storedBytes(), damaged);
    EXPECT_EQ(inst->text(), QString());

    // This installation's file stands in a folder that is gone.
    storeText(u"[names]\nfn1=Firma\n"_s);
    // The folder "brak" is never made, so a write there fails. The new file is assigned into the
    // existing object, so the pointer that KVX holds stays valid.
    const QString gone = dir.filePath(u"brak/Sets.ini"_s);
    *inst = IniFile(gone, IniFile::Mode::WriteThrough);
    w = open();
    enter(w->CheckBox_ci, u"1"_s);
    {
        MessageRecorder messages;
        ok(*w);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(gone)) << messages.shown[0].second.toStdString();
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->CheckBox_ci->isChecked());
}

TEST_F(SetupForm, UsersAndAutomaticLoginOpenTheirWindows)
{
    inst->writeBool(u"spec_sys_set"_s, u"dxskf"_s, true);
    auto w = open();
    showTab(*w, 1);
    EXPECT_EQ(w->Label_autologin->text(), slang(1372));

    bool listed = false;
    // Capturing the flag by reference works because the click below returns only after the list
    // has closed. Without the flag, a button that opens nothing would pass unnoticed.
    ModalDriver::whenModal<TKVX_USR_LIST>([&listed](TKVX_USR_LIST* list) {
        listed = true;
        list->reject();
    });
    QTest::mouseClick(w->XiButton3, Qt::LeftButton);
    EXPECT_TRUE(listed);

    ModalDriver::whenModal<TKVX_USR_AutoLoginSet>([](TKVX_USR_AutoLoginSet* s) {
        s->check->click();
        QTest::mouseClick(s->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w->XiButton4, Qt::LeftButton);
    // The label is refreshed as soon as the automatic login window closes with OK; the settings
    // window itself is not saved here.
    EXPECT_EQ(w->Label_autologin->text(), slang(1373));

    // The risk texts come with the asset register; the resource switch is not settled.
    EXPECT_FALSE(w->XiButton5->isEnabled());
    EXPECT_FALSE(w->CheckBox2->isEnabled());
    // One row for each page, 0 to 6, which are the tab numbers used in the controls table.
    EXPECT_EQ(w->HTMListBox1->count(), 7);
    EXPECT_EQ(w->HTMListBox1->item(5)->text(), slang(404) + u" / Terminal TPM"_s);
    EXPECT_EQ(w->windowTitle(), slang(1345));
}

TEST_F(SetupForm, EveryPageShowsItsCaptionsWhole)
{
    auto w = open();
    for (int tab = 0; tab < w->AdvPageControl1->count(); ++tab) {
        SCOPED_TRACE(w->AdvPageControl1->tabText(tab).toStdString());
        // Each page is brought to the front before it is measured, so that its controls have their
        // real sizes.
        showTab(*w, tab);
        ExpectWholeTexts(*w);
    }
}

// The box blocks the emergency password of every workstation; the master word still works.
TEST_F(SetupForm, BlockingTheEmergencyPasswordLeavesOnlyTheMasterWord)
{
    TKVX_USR& service = *KVX->USR;
    int opened = 0;
    // Counts the openings of the users list instead of showing it. The service belongs to the
    // test, so the callback, which refers to a local variable, goes away with it.
    service.windows.usersList = [&opened](const QString&) { ++opened; };
    ASSERT_TRUE(service.SetMasterWord(u"Klucz7"_s).ok());
    auto w = open();
    showTab(*w, 1);
    enter(w->CheckBox_bhasla, u"1"_s);
    ok(*w);
    ASSERT_EQ(stored(In::Blob, u"ha"_s, u"ha_out"_s), u"1"_s);

    // The emergency password must be refused now that the box is stored, and the list must not
    // open.
    EXPECT_FALSE(service.EmPassTest(KVX->CFG->S.a_pass));
    EXPECT_EQ(opened, 0);
    // Arranged only now, because the refused attempt above is expected to show no box; accepting
    // the master word brings one up, which is closed by its first button.
    ModalDriver::whenModal<TKVX_D_DBOX>(
        [](TKVX_D_DBOX* box) { QTest::mouseClick(box->firstButton(), Qt::LeftButton); });
    // Typed in a different letter case than it was set, so this also shows that case does not
    // matter for the master word.
    EXPECT_TRUE(service.EmPassTest(u"klucz7"_s));
    EXPECT_EQ(opened, 1);
}

} // namespace
