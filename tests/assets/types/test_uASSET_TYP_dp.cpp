// Tab 0 of the type register and the task templates: definitions, their
// tasks and the copy of templates into a definition.

#include "AssetTypesFixture.h"
#include "DictionaryPick.h"
#include "FbDataSet.h"
#include "MessageRecorder.h"
#include "WholeTexts.h"
#include "dialogs/entry/uKVX_D_GetText.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "types/uASSET_TYP.h"
#include "types/uASSET_TYP_SL.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// Matches the whole caption, so "Dodaj" does not hit "Dodaj ze słownika" in the same panel. Only
// the first match is clicked. A missing caption is recorded as a failure but does not stop the
// test, so later checks may fail as a consequence.
void clickPanelCaption(QWidget* panel, const QString& caption)
{
    for (TXiButton* b : panel->findChildren<TXiButton*>())
        if (b->text() == caption) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << qPrintable(caption);
}

// Answers the next text entry with this text (replacing what it started with).
void enterText(const QString& text, QString* start = nullptr)
{
    // Call this before the click that opens the entry: the handler is only registered here and
    // runs once the dialog is up, after this function has returned. That is why text and start are
    // captured by value, and why the string behind start must live until the dialog has closed.
    ModalDriver::whenModal<TKVX_D_GetText>([text, start](TKVX_D_GetText* w) {
        ExpectWholeTexts(*w);
        auto* edit = w->findChild<QLineEdit*>();
        // Read before the typing below replaces the offered text.
        if (start) *start = edit->text();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

// Gives each test a type of its own and one task category. The add helpers write straight to the
// database, so rows must be added before open(), or the window told to read again with GetTyp.
class Definitions : public AssetTypes {
protected:
    void SetUp() override
    {
        AssetTypes::SetUp();
        type = addType(u"Prasa"_s);
        // addTask and addTemplate store this entry's id in id_w, and the editors are expected to
        // show its phrase for it.
        category = addDict(16, u"Smarowanie"_s);
    }

    // The register on the type, tab 0 in view.
    std::unique_ptr<TASSET_TYP> open()
    {
        // The type is set before BuildForm and the window is shown last, so it first appears
        // already standing on that type.
        auto w = std::make_unique<TASSET_TYP>();
        w->fid = type;
        w->BuildForm();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // With id 0 the database numbers the row itself; any other value is written as the row's id.
    // The row belongs to the fixture's type either way.
    int addDefinition(const QString& nazwa, int id = 0)
    {
        return id ? insert(u"insert into maszyna_typ_dp (id, id_t, nazwa) values (:i, :t, :n)"_s,
                           {id, type, nazwa})
                  : insert(u"insert into maszyna_typ_dp (id_t, nazwa) values (:t, :n)"_s, {type, nazwa});
    }
    int addTask(int definition, const QString& nazwa)
    {
        return insert(u"insert into maszyna_typ_dpsc (id_dp, nazwa, id_w) values (:d, :n, :w)"_s,
                      {definition, nazwa, category});
    }
    // A non-zero m stores the template as already marked for copying.
    int addTemplate(const QString& nazwa, int m = 0)
    {
        return insert(u"insert into maszyna_typ_dcp (nazwa, id_w, m) values (:n, :w, :m)"_s,
                      {nazwa, category, m});
    }

    int type = 0;
    int category = 0;
};

} // namespace

TEST_F(Definitions, ADefinitionIsFoundByTheIdItsInsertGaveAndACloneNeedsANewName)
{
    // The table's highest id is not the id the next insert gets.
    const int other = addType(u"Wózek"_s);
    // Row 900 belongs to another type. Code that took the highest id for the new one would land on
    // a definition this window does not list.
    insert(u"insert into maszyna_typ_dp (id, id_t, nazwa) values (900, :t, 'Obcy')"_s, {other});
    auto w = open();
    ExpectWholeTexts(*w);

    enterText(u"Przeglad miesieczny"_s);
    clickPanelCaption(w->Panel5, u"Dodaj"_s);
    const int added = number(u"select id from maszyna_typ_dp where nazwa = 'Przeglad miesieczny'"_s);
    EXPECT_NE(added, 900);
    EXPECT_EQ(number(u"select id_t from maszyna_typ_dp where id = %1"_s.arg(added)), type);
    // The list must have moved to the new row, because the clone below starts from the current
    // definition.
    EXPECT_EQ(w->DPDV.DSA->ID(1), added);

    // Gives the source one task, so the clone has something to carry over.
    addTask(added, u"Kontrola"_s);
    MessageRecorder messages;
    QString start;
    enterText(u"Przeglad miesieczny"_s, &start);
    clickPanelCaption(w->Panel5, u"Klonuj"_s);
    // The entry offers the source's own name. Typing that same name again counts as giving no new
    // name, so the clone is refused.
    EXPECT_EQ(start, u"Przeglad miesieczny"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, u"Nie podano nowej nazwy przeglądu"_s);
    // Still only the source: the refused clone left no row. The count is kept to this type because
    // row 900 would otherwise be included.
    EXPECT_EQ(number(u"select count(*) from maszyna_typ_dp where id_t = %1"_s.arg(type)), 1);

    enterText(u"Przeglad roczny"_s);
    clickPanelCaption(w->Panel5, u"Klonuj"_s);
    const int clone = number(u"select id from maszyna_typ_dp where nazwa = 'Przeglad roczny'"_s);
    // The current row is now the clone, so the edit and the deletion below act on it and not on
    // the definition it came from.
    EXPECT_EQ(w->DPDV.DSA->ID(1), clone);
    EXPECT_EQ(number(u"select count(*) from maszyna_typ_dpsc where id_dp = %1"_s.arg(clone)), 1);

    enterText(u"Przeglad kwartalny"_s);
    clickPanelCaption(w->Panel5, u"Edytuj"_s);
    EXPECT_EQ(text(u"select nazwa from maszyna_typ_dp where id = %1"_s.arg(clone)), u"Przeglad kwartalny"_s);

    // Deleted through its procedure, with its tasks.
    answer(true);
    clickPanelCaption(w->Panel5, u"Usuń"_s);
    EXPECT_EQ(number(u"select count(*) from maszyna_typ_dp where id = %1"_s.arg(clone)), 0);
    // Looked up by the deleted definition's id, which shows tasks left behind even though their
    // definition is gone.
    EXPECT_EQ(number(u"select count(*) from maszyna_typ_dpsc where id_dp = %1"_s.arg(clone)), 0);

    // A name from the dictionary of inspection names.
    addDict(3, u"Przegląd półroczny"_s);
    // The choice is prepared first, since the click below opens the picker and returns only after
    // it has closed.
    ChooseInDictionaryPicker(u"Przegląd półroczny"_s);
    clickPanelCaption(w->Panel5, u"Dodaj ze słownika"_s);
    EXPECT_EQ(w->DPDV.DSA->FBN(1, u"nazwa"_s), u"Przegląd półroczny"_s);
    // Two rows: the first definition and the one from the dictionary. The clone was deleted in
    // between.
    EXPECT_EQ(number(u"select count(*) from maszyna_typ_dp where id_t = %1"_s.arg(type)), 2);

    // A phrase longer than a name holds is refused by name, not cut.
    addDict(3, QString(101, u'd'));
    ChooseInDictionaryPicker(QString(101, u'd'));
    // The recorder still holds the refusal of the clone; without clearing it the count below would
    // be 2.
    messages.shown.clear();
    clickPanelCaption(w->Panel5, u"Dodaj ze słownika"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"„Nazwa” ma 101 znaków, a mieści 100"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_EQ(number(u"select count(*) from maszyna_typ_dp where id_t = %1"_s.arg(type)), 2);
}

TEST_F(Definitions, TasksAreStoredWholeOrRefusedByNameAndNeedADefinition)
{
    auto w = open();
    // No definition: the task buttons do nothing (no editor opens).
    clickPanelCaption(w->Panel7, u"Dodaj"_s);
    clickPanelCaption(w->Panel7, u"Dodaj ze słownika czynności"_s);

    const int definition = addDefinition(u"Przegląd"_s);
    // The table's highest id is not the id the next insert gets.
    insert(u"insert into maszyna_typ_dpsc (id, id_dp, nazwa) values (700, 0, 'Obca')"_s, {});
    // The definition was inserted behind the window's back, so the type is read again to bring it
    // into the list and make it current.
    w->GetTyp(true, type);
    ASSERT_EQ(w->DPDV.DSA->ID(1), definition);
    const QString longName = QString(150, u'n');
    const QString longRemarks = QString(250, u'u');
    // The handler runs inside the click on "Dodaj" further down, while this function's variables
    // are still alive, so capturing by reference works. A failed ASSERT in it leaves only the
    // lambda, not the test.
    ModalDriver::whenModal<TASSET_TYP_SL_Edit>([&](TASSET_TYP_SL_Edit* e) {
        ExpectWholeTexts(*e);
        EXPECT_EQ(e->Label_operacja->text(), u"Dodaj czynność dla przeglądów (czynności) okresowych"_s);
        // The picker opens on top of the editor, so its answer has to be waiting before the
        // editor's button is clicked.
        ChooseInDictionaryPicker(u"Smarowanie"_s);
        QTest::mouseClick(e->MultiEdit2->button(), Qt::LeftButton);
        // Pasted past what the column holds: refused by name, the editor stays.
        e->MultiEdit1->writevstring(QString(401, u'n'));
        MessageRecorder refused;
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
        EXPECT_TRUE(e->isVisible());
        ASSERT_EQ(refused.shown.size(), 1u);
        EXPECT_TRUE(refused.shown[0].second.contains(u"„Nazwa” ma 401 znaków, a mieści 400"_s))
            << qPrintable(refused.shown[0].second);
        // All 401 characters are still there: the refusal leaves the text for the user to shorten.
        EXPECT_EQ(e->MultiEdit1->vString().size(), 401);
        // Emptied first, as the typed name would otherwise be added to the 401 characters.
        e->MultiEdit1->writevstring(QString());
        QTest::keyClicks(e->MultiEdit1->Fedit, longName);
        QTest::keyClicks(e->MultiEdit3->Fedit, longRemarks);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    clickPanelCaption(w->Panel7, u"Dodaj"_s);
    const int task = number(u"select id from maszyna_typ_dpsc where id_dp = %1"_s.arg(definition));
    EXPECT_NE(task, 700);
    EXPECT_EQ(text(u"select nazwa from maszyna_typ_dpsc where id = %1"_s.arg(task)), longName);
    EXPECT_EQ(text(u"select uwagi from maszyna_typ_dpsc where id = %1"_s.arg(task)), longRemarks);
    EXPECT_EQ(number(u"select id_w from maszyna_typ_dpsc where id = %1"_s.arg(task)), category);
    // Had the new id been taken as the table's highest, the list would have looked for 700, which
    // hangs under no definition shown here.
    EXPECT_EQ(w->DPSCDV.DSA->ID(1), task);

    // Edited: the editor starts from the task.
    ModalDriver::whenModal<TASSET_TYP_SL_Edit>([&](TASSET_TYP_SL_Edit* e) {
        EXPECT_EQ(e->MultiEdit2->vString(), u"Smarowanie"_s);
        // The field shows the phrase while its tag carries the category's id; the id is what goes
        // into id_w.
        EXPECT_EQ(GetTag(e->MultiEdit2), category);
        e->MultiEdit1->Fedit->selectAll();
        QTest::keyClicks(e->MultiEdit1->Fedit, u"Smarowanie prowadnic"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    clickPanelCaption(w->Panel7, u"Edytuj"_s);
    EXPECT_EQ(text(u"select nazwa from maszyna_typ_dpsc where id = %1"_s.arg(task)),
              u"Smarowanie prowadnic"_s);
    // Only the name was typed, so the remarks must come through the save as they were loaded.
    EXPECT_EQ(text(u"select uwagi from maszyna_typ_dpsc where id = %1"_s.arg(task)), longRemarks);

    // A write the database refuses is told; the task stays as it was.
    script(u"create exception e_dpsc 'czynność zablokowana';\nset term ^;\n"
           u"create trigger dpsc_odmowa for maszyna_typ_dpsc before update as\n"
           u"begin if (new.nazwa = 'Zepsute') then exception e_dpsc; end^\nset term ;^"_s);
    // The trigger refuses this one name. It passes the editor's own checks and fails only in the
    // database, which is the path wanted here.
    ModalDriver::whenModal<TASSET_TYP_SL_Edit>([](TASSET_TYP_SL_Edit* e) {
        e->MultiEdit1->Fedit->selectAll();
        QTest::keyClicks(e->MultiEdit1->Fedit, u"Zepsute"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    MessageRecorder messages;
    clickPanelCaption(w->Panel7, u"Edytuj"_s);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Only the opening words are compared, since the database's reason follows them.
    EXPECT_TRUE(messages.shown[0].second.startsWith(u"Czynności nie zapisano:"_s));
    EXPECT_EQ(text(u"select nazwa from maszyna_typ_dpsc where id = %1"_s.arg(task)),
              u"Smarowanie prowadnic"_s);
}

TEST_F(Definitions, TemplatesMarkedInTheirWindowAreCopiedOnceIntoTheDefinition)
{
    const int definition = addDefinition(u"Przegląd"_s);
    // The definition already has a task named like the first template, so copying that template
    // would make a duplicate.
    addTask(definition, u"Kontrola"_s);
    const int kontrola = addTemplate(u"Kontrola"_s, 1); // marked last time: cleared on opening
    const int czyszczenie = addTemplate(u"Czyszczenie"_s);
    addTemplate(u"Wymiana oleju"_s);
    const int refused = addTemplate(u"Zepsute"_s);
    // "set term" changes the statement end to ^, so the semicolons inside the trigger body do not
    // cut it short. The trigger acts on insert, because copying a template inserts a task.
    script(u"create exception e_dpsc 'czynność zablokowana';\nset term ^;\n"
           u"create trigger dpsc_odmowa for maszyna_typ_dpsc before insert as\n"
           u"begin if (new.nazwa = 'Zepsute') then exception e_dpsc; end^\nset term ;^"_s);
    auto w = open();

    ModalDriver::whenModal<TASSET_TYP_SL>([&](TASSET_TYP_SL* sl) {
        ExpectWholeTexts(*sl);
        TKVXC_DSA& dsa = *sl->DV.DSA;
        // Marks are stored in the table and outlast the window, so opening has to clear the one
        // left on "Kontrola".
        EXPECT_EQ(number(u"select count(*) from maszyna_typ_dcp where m <> 0"_s), 0);
        TKXDBGrid* g = sl->DV.dbgrid;
        const int m = g->findColumn(u"M"_s);
        for (const int id : {kontrola, czyszczenie, refused}) {
            // Makes the template the current row first; the cell to click is then worked out from
            // that row.
            dsa.LocateId(1, id);
            // visualRect gives viewport coordinates, which is why the clicks go to the viewport
            // and not to the grid itself.
            const QRect cell = g->visualRect(g->model()->index(g->currentIndex().row(), m));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        }
        EXPECT_EQ(number(u"select count(*) from maszyna_typ_dcp where m <> 0"_s), 3);
        QTest::mouseClick(sl->XiButton_ok, Qt::LeftButton);
    });
    MessageRecorder messages;
    clickPanelCaption(w->Panel7, u"Dodaj ze słownika czynności"_s);
    // The shared list keeps the marked ids after the window has closed. It counts all three, also
    // the one already present and the one the database refuses.
    EXPECT_EQ(KVX_DBIdList.count, 3);
    // The refused one is named; the others are copied.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Zepsute"_s)) << qPrintable(messages.shown[0].second);
    EXPECT_EQ(number(u"select count(*) from maszyna_typ_dpsc where id_dp = %1 and nazwa = 'Kontrola'"_s.arg(
                  definition)),
              1);
    // The old "Kontrola" plus the copied "Czyszczenie" make 2. "Zepsute" was refused and "Wymiana
    // oleju" was not marked, and one refusal does not undo the other copy.
    EXPECT_EQ(number(u"select count(*) from maszyna_typ_dpsc where id_dp = %1"_s.arg(definition)), 2);
    EXPECT_EQ(w->DPSCDV.DSA->FDS->rowCount(), 2);
}

TEST_F(Definitions, TheTemplateEditorAsksForANameAndACategoryBeforeItSaves)
{
    TASSET_TYP_SL sl;
    sl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sl));
    MessageRecorder messages;
    // One editor gets three OK clicks: with nothing filled in, with a name only, and with name and
    // category. The first two must leave it open, or the later steps would have no editor to act
    // on.
    ModalDriver::whenModal<TASSET_TYP_SL_Edit>([&](TASSET_TYP_SL_Edit* e) {
        ExpectWholeTexts(*e);
        // The same editor class serves tasks of a definition under a longer heading; for templates
        // it says just this.
        EXPECT_EQ(e->Label_operacja->text(), u"Dodaj"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
        QTest::keyClicks(e->MultiEdit1->Fedit, u"Kontrola szczelnosci"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
        ChooseInDictionaryPicker(u"Smarowanie"_s);
        QTest::mouseClick(e->MultiEdit2->button(), Qt::LeftButton);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    QTest::mouseClick(sl.DV.fbutton_action_add, Qt::LeftButton);
    // Two refusals for three clicks, in the order the editor checks: name first, then category.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].second, u"Nie podano <b>NAZWY</b> czynności"_s);
    EXPECT_EQ(messages.shown[1].second, u"Nie wybrano <b>Kategorii</b>"_s);
    const int id = number(u"select id from maszyna_typ_dcp where nazwa = 'Kontrola szczelnosci'"_s);
    EXPECT_EQ(number(u"select id_w from maszyna_typ_dcp where id = %1"_s.arg(id)), category);
    EXPECT_EQ(sl.DV.DSA->ID(1), id);
    sl.close();
}

TEST_F(Definitions, ATaskOrDefinitionChangedOnAnotherWorkstationIsNotWrittenOver)
{
    const int definition = addDefinition(u"Przegląd"_s);
    const int task = addTask(definition, u"Smarowanie"_s);
    auto w = open();
    // Shows that the window has read the task before the script below changes it; otherwise there
    // would be no stale copy to refuse.
    ASSERT_EQ(w->DPSCDV.DSA->ID(1), task);
    // Saved elsewhere after this window read its lists.
    script(u"update maszyna_typ_dpsc set nazwa = 'Z innego stanowiska' where id = %1;\n"
           u"update maszyna_typ_dp set nazwa = 'Przegląd roczny' where id = %2;"_s.arg(task)
               .arg(definition));

    ModalDriver::whenModal<TASSET_TYP_SL_Edit>([](TASSET_TYP_SL_Edit* e) {
        e->MultiEdit1->Fedit->selectAll();
        QTest::keyClicks(e->MultiEdit1->Fedit, u"Smarowanie prowadnic"_s);
        QTest::mouseClick(e->XiButton_ok, Qt::LeftButton);
    });
    MessageRecorder messages;
    clickPanelCaption(w->Panel7, u"Edytuj"_s);
    // The other workstation's name stays, so the typed one was not written over it.
    EXPECT_EQ(text(u"select nazwa from maszyna_typ_dpsc where id = %1"_s.arg(task)),
              u"Z innego stanowiska"_s);

    enterText(u"Przeglad kwartalny"_s);
    clickPanelCaption(w->Panel5, u"Edytuj"_s);
    EXPECT_EQ(text(u"select nazwa from maszyna_typ_dp where id = %1"_s.arg(definition)),
              u"Przegląd roczny"_s);

    // One refusal for the task and one for the definition, both gathered by the same recorder.
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& [kind, shown] : messages.shown)
        EXPECT_TRUE(shown.contains(u"zmieniony na innym stanowisku"_s)) << qPrintable(shown);
}
