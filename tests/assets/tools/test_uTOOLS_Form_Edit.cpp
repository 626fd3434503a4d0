// The tool editor and the history entry editor on a real database: required
// fields, the code of the id on every save, the clone that keeps the
// installation, the file link's clear button, and the lost-update guard.

#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "ShownRegister.h"
#include "ShownRowEditor.h"
#include "ToolsFixture.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "look/WidgetTag.h"
#include "look/text/HtmlLabel.h"
#include "tools/uTOOLS_Form.h"
#include "tools/uTOOLS_Form_Edit.h"
#include "tools/uTOOLS_Hist_Edit.h"
#include "util/uKVXL_ean.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using ToolEditor = ShownRowEditor<TTOOLS_Form_Edit>;
using HistoryEditor = ShownRowEditor<TTOOLS_Hist_Edit>;

// The database gives out the ids, so the expected code is worked out from the id instead of being
// written into the tests.
QString ean(int id)
{
    return TCode_Ean().Ean13Create(id);
}

} // namespace

// Reads the stored rows straight from the database, so the tests compare what was saved and not
// what an editor shows.
class ToolEditors : public ToolsWorld {
protected:
    // The stored columns of a tool but its id and code.
    QStringList fields(int id)
    {
        // The names go into the select as they are, so an expression such as coalesce works too.
        // Id and barkod are left out because they must differ between a tool and its clone; the
        // rest can then be compared as a whole. A new column that a clone should carry over
        // belongs in this list.
        QStringList values;
        for (const char* c : {"nazwa", "symbol", "id_gr", "status", "kod", "np", "firma", "firma_id",
                              "coalesce(fl_id, 0)", "rok", "opis", "znm", "znm_id"})
            values << text(u"select %1 from tools where id = %2"_s.arg(QLatin1String(c)).arg(id));
        return values;
    }
    QString column(int id, const char* name)
    {
        return text(u"select %1 from tools where id = %2"_s.arg(QLatin1String(name)).arg(id));
    }
    // One message is expected and no more. The assertion on the count guards the access to the
    // first element, but it leaves only this helper, not the test that called it.
    void expectRefusedBecauseChangedElsewhere(const MessageRecorder& messages)
    {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"zmieniony na innym stanowisku"_s))
            << qPrintable(messages.shown[0].second);
    }
};

TEST_F(ToolEditors, ANewToolNeedsNameSymbolAndGroupAndEverySaveWritesTheCodeOfItsId)
{
    ShownRegister<TTOOLS_Form> r;
    ModalDriver::whenModal<TTOOLS_Form_Edit>([&](TTOOLS_Form_Edit* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->MultiEdit_status->Fedit->text(), u"Sprawne"_s);
        // A refusal means three things: the window stays open, no row is written, and the message
        // names the required fields. The message window is asserted before its text is read, as
        // the pointer may be null.
        const auto refused = [&](const char* what) {
            click(w->XiButton_ok);
            EXPECT_TRUE(w->isVisible()) << what;
            EXPECT_EQ(count(u"select count(*) from tools"_s), 0) << what;
            ASSERT_TRUE(KVX_D_MSG);
            EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"zaznaczone pola są wymagane"_s);
        };
        // The fields are filled one at a time with a save tried before each, so each refusal can
        // be put down to the next field still missing.
        refused("name");
        typeInto(w->MultiEdit_nazwa, u"Matryca M-20"_s);
        refused("symbol");
        typeInto(w->MultiEdit_symbol, u"M20"_s);
        refused("group");
        // The choice is prepared before the button is clicked, because the picker opens during
        // that click.
        ChooseInDictionaryPicker(u"Wykrojniki"_s);
        click(w->MultiEdit_grupa->button());
        typeInto(w->MultiEdit_kod, u"AUX-1"_s);
        w->AdvMemo_opis->setPlainText(u"Do prasy"_s);
        click(w->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_add);
    ASSERT_EQ(r.column(u"NAZWA"_s), QStringList{u"Matryca M-20"_s});
    const int id = r.w.DV.DSA->ID(1);
    // The values follow the order of the names in fields(). What was not typed is stored as 0, and
    // the firm's name as an empty text.
    EXPECT_EQ(fields(id),
              (QStringList{u"Matryca M-20"_s, u"M20"_s, QString::number(group), u"0"_s, u"AUX-1"_s, u"0"_s,
                           QString(), u"0"_s, u"0"_s, u"0"_s, u"Do prasy"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(column(id, "barkod"), ean(id));

    // An edit writes the code again, whatever stood there.
    script(u"update tools set barkod = 'stary' where id = %1"_s.arg(id));
    // Mode 1 opens the row for editing and mode 2, used further down, as a clone. Nothing is
    // changed before the save, so the new code comes from saving alone.
    ToolEditor e(1, id);
    EXPECT_EQ(e.headerLine(), u"Edytuj Narzędzia"_s);
    e.ok();
    EXPECT_TRUE(e.closedWithSave());
    EXPECT_EQ(column(id, "barkod"), ean(id));
}

// The source tool has the installation, the firm and an outdated code filled in. The first two
// must reach the copy, while the code must be made anew from the copy's id.
TEST_F(ToolEditors, ACloneKeepsTheInstallationAndTheFirmUnderItsOwnIdAndCode)
{
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
    const int firm =
        insert(u"insert into firmy (nazwa, nazwas) values ('Narzędziownia Sp. z o.o.', 'NSP')"_s, {});
    const int id = tool(u"Matryca"_s, {{u"znm"_s, 1},
                                       {u"znm_id"_s, press},
                                       {u"np"_s, 1},
                                       {u"firma"_s, u"Narzędziownia"_s},
                                       {u"firma_id"_s, firm},
                                       {u"rok"_s, 2019},
                                       {u"barkod"_s, u"stary"_s}});
    ToolEditor e(2, id);
    EXPECT_EQ(e.headerLine(), u"Klonuj Narzędzia"_s);
    // The field shows the firm's name and keeps its id in the tag, which is where firma_id
    // survives the clone.
    EXPECT_EQ(GetTag(e.w.MultiEdit_firma), firm);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    // After the save idd_out holds the id of the row written, here that of the new tool.
    const int copy = e.w.idd_out;
    EXPECT_NE(copy, id);
    // Joined into one string each, so that a failure prints both rows readably side by side.
    EXPECT_EQ(fields(copy).join(u'|').toStdString(), fields(id).join(u'|').toStdString());
    EXPECT_EQ(column(copy, "znm_id"), QString::number(press));
    EXPECT_EQ(column(copy, "barkod"), ean(copy));
    EXPECT_EQ(column(id, "barkod"), u"stary"_s) << "the original is left as it was";
}

TEST_F(ToolEditors, TheFilesClearButtonRemovesTheLinkOnSave)
{
    const int file = insert(u"insert into zasoby (nazwa, path) values ('Rysunek', 'rys/m20.pdf')"_s, {});
    const int id = tool(u"Matryca"_s, {{u"fl_id"_s, file}});
    {
        ShownRegister<TTOOLS_Form> r;
        r.select(id);
        EXPECT_EQ(r.sideValue(u"File"_s), u"Rysunek"_s);
    }
    ToolEditor e(1, id);
    EXPECT_EQ(e.w.MultiEdit_plik->vString(), u"Rysunek"_s);
    EXPECT_EQ(GetTag(e.w.MultiEdit_plik), file);
    // Clearing must drop the file's id along with the visible name; the stored link is checked
    // after the save for that reason.
    click(e.w.XiButton_plik_clear);
    EXPECT_EQ(e.w.MultiEdit_plik->vString(), QString());
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    // A null and a 0 both count as no file here, as coalesce reads them alike.
    EXPECT_EQ(column(id, "coalesce(fl_id, 0)"), u"0"_s);
    ShownRegister<TTOOLS_Form> r;
    r.select(id);
    EXPECT_EQ(r.sideValue(u"File"_s), u"<none>"_s);
}

// The order matters: the editor loads the row, the script then changes it, and the save comes
// last. Were the script run before the editor, the editor would load the new name and there would
// be no conflict.
TEST_F(ToolEditors, AnEditDoesNotWriteOverAnotherWorkstationsSaveMadeAfterTheLoad)
{
    const int id = tool(u"Matryca"_s);
    MessageRecorder messages;
    ToolEditor e(1, id);
    script(u"update tools set nazwa = 'Z drugiego stanowiska' where id = %1"_s.arg(id));
    typeInto(e.w.MultiEdit_nazwa, u"Z tego okna"_s);
    e.ok();
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(e.w.MultiEdit_nazwa->vString(), u"Z tego okna"_s);
    EXPECT_EQ(column(id, "nazwa"), u"Z drugiego stanowiska"_s);
    expectRefusedBecauseChangedElsewhere(messages);
}

TEST_F(ToolEditors, AHistoryEntryIsAddedToTheToolDatedNowAndEditedOrClonedOnItsOwnTool)
{
    const int die = tool(u"Matryca"_s);
    const int punch = tool(u"Stempel"_s);
    ShownRegister<TTOOLS_Form> r;
    r.select(die);
    r.w.AdvPageControl1->setCurrentIndex(TTOOLS_Form::TabHistory);
    ModalDriver::whenModal<TTOOLS_Hist_Edit>([&](TTOOLS_Hist_Edit* w) {
        ExpectWholeTexts(*w);
        // Just the date is compared, since the time moves on between opening the window and the
        // check.
        EXPECT_EQ(w->MultiEdit_czas->vDateTime().toQDateTime().date(), QDate::currentDate());
        click(w->XiButton_ok);
        EXPECT_TRUE(w->isVisible()) << "the event is required";
        typeInto(w->MultiEdit_nazwa, u"Regeneracja"_s);
        w->AdvMemo_opis->setPlainText(u"Szlif krawędzi"_s);
        click(w->XiButton_ok);
    });
    click(r.w.XiButton_h_add);
    // The highest id is taken as the entry just added; it is the first one written in this test.
    const int entry = number(u"select max(id) from tools_h"_s);
    EXPECT_EQ(text(u"select id_n || ' ' || nazwa || ' ' || opis from tools_h where id = %1"_s.arg(entry)),
              u"%1 Regeneracja Szlif krawędzi"_s.arg(die));
    EXPECT_EQ(SortedColumn(*r.w.HDV.DSA, u"NAZWA"_s), QStringList{u"Regeneracja"_s});
    EXPECT_EQ(r.w.HDV.DSA->ID(1), entry);

    // Opened for another tool, an edit and a clone stay with the entry's tool.
    for (const int mode : {1, 2}) {
        ShownRowEditor<TTOOLS_Hist_Edit> e(mode, entry);
        e.w.id_tool = punch;
        EXPECT_EQ(e.w.MultiEdit_nazwa->vString(), u"Regeneracja"_s);
        e.ok();
        ASSERT_TRUE(e.closedWithSave()) << mode;
        EXPECT_EQ(number(u"select id_n from tools_h where id = %1"_s.arg(e.w.idd_out)), die) << mode;
    }
    // The edit writes its own row and the clone adds one, so the tool ends with two entries and
    // not three.
    EXPECT_EQ(count(u"select count(*) from tools_h where id_n = %1"_s.arg(die)), 2);
}

// The same guard as for a tool, here on the tools_h table: the script runs between the editor's
// load and its save, and the typed name has to stay in the window while the other one stays
// stored.
TEST_F(ToolEditors, AHistoryEditChangedElsewhereIsRefusedWithWhatWasTyped)
{
    const int die = tool(u"Matryca"_s);
    const int entry = history(die, u"Naprawa"_s);
    MessageRecorder messages;
    HistoryEditor e(1, entry);
    EXPECT_EQ(e.headerLine(), u"Edytuj Historia"_s);
    script(u"update tools_h set nazwa = 'Z drugiego stanowiska' where id = %1"_s.arg(entry));
    typeInto(e.w.MultiEdit_nazwa, u"Z tego okna"_s);
    e.ok();
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(e.w.MultiEdit_nazwa->vString(), u"Z tego okna"_s);
    EXPECT_EQ(text(u"select nazwa from tools_h where id = %1"_s.arg(entry)), u"Z drugiego stanowiska"_s);
    expectRefusedBecauseChangedElsewhere(messages);
}
