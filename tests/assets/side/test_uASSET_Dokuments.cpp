// The documents register on a real database: the missing-only and object
// filters, the rights, and the editor's required object and its start as
// missing.

#include "MessageRecorder.h"
#include "SignedInAssets.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_USR.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "editors/uKVXC_filtry.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "register/uASSET_Form_GET.h"
#include "side/uASSET_Dokuments.h"

#include <QCheckBox>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// The register as its launcher builds it, shown and loaded.
class ShownDocuments {
public:
    // Builds in the order a launcher would, then waits for exposure and drains pending events, so
    // a test starts on a laid-out window with its rows loaded.
    ShownDocuments()
    {
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The offscreen screen is smaller than the screens the window is made for.
        w.resize(1020, 700);
        QCoreApplication::processEvents();
    }
    ~ShownDocuments()
    {
        // Some tests may already have closed the window, so it is closed here only while still
        // visible.
        if (w.isVisible()) w.close();
    }

    // Reads the NAZWA column through a sorting helper, so expected lists are written in sorted
    // order whatever order the grid shows.
    QStringList names() const { return SortedColumn(w.DV, u"NAZWA"_s); }

    TASSET_Dokuments w;
};

} // namespace

class Documents : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        TORVO_SUR& U = orvo_set->U;
        // Both rights are granted here so that a test has to take away the one it is about.
        U.isAdminS = true;
        U.enable_raporty = true;
        press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
        lathe = addMachine({{u"nazwa"_s, u"Tokarka"_s}, {u"symbol"_s, u"T1"_s}});
    }
    // Inserts the row directly and returns its id; object goes to id_m, and jest is 1 for a
    // document that is there and 0 for a missing one.
    int document(const QString& nazwa, int object, int jest)
    {
        return insert(u"insert into dokumenty (nazwa, id_m, jest) values (:n, :m, :j)"_s,
                      {nazwa, object, jest});
    }

    int press = 0, lathe = 0;
};

TEST_F(Documents, TheMissingOnlyAndObjectFiltersNarrowTheList)
{
    // One present and one missing document for the press and a missing one for the lathe:
    // missing-only leaves two rows, the press leaves two others, and both filters together leave
    // just the CE declaration.
    document(u"Instrukcja prasy"_s, press, 1);
    document(u"Deklaracja CE prasy"_s, press, 0);
    document(u"Schemat tokarki"_s, lathe, 0);

    ShownDocuments r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"Dokumenty UR"_s);
    EXPECT_EQ(r.names().size(), 3);
    // The object's text is a column of the list query, so an empty value here would mean the
    // object was not joined in.
    EXPECT_FALSE(r.w.DV.DSA->FBN(1, u"maszyna"_s).isEmpty());

    QCheckBox* missing = r.w.fc->ob[1].cb;
    // A check box reacts only on its box and label, so the click goes near the left edge instead
    // of the centre, which may lie past the text.
    QTest::mouseClick(missing, Qt::LeftButton, {}, QPoint(8, missing->height() / 2));
    EXPECT_EQ(r.names(), (QStringList{u"Deklaracja CE prasy"_s, u"Schemat tokarki"_s}));

    // Prepares the answer for the object picker before the click on the value button that opens
    // it.
    chooseObject(press);
    click(r.w.fc->ob[2].mf->Fbutton1);
    EXPECT_EQ(r.w.fc->ob[2].mf->idd, press);
    EXPECT_EQ(r.names(), QStringList{u"Deklaracja CE prasy"_s});

    // The second click clears missing-only while the object filter stays, so the present press
    // document returns and the lathe's does not.
    QTest::mouseClick(missing, Qt::LeftButton, {}, QPoint(8, missing->height() / 2));
    EXPECT_EQ(r.names(), (QStringList{u"Deklaracja CE prasy"_s, u"Instrukcja prasy"_s}));

    // The marker boxes of the list: the marked rows, or the others.
    script(u"update dokumenty set m = 1 where nazwa = 'Instrukcja prasy';"_s);
    // Setting a marker box is followed by an explicit refresh before the rows are read. The object
    // filter still holds, so only the press documents compete.
    r.w.DV.fcheckbox_m->setChecked(true);
    click(r.w.DV.fbutton_action_refresh);
    EXPECT_EQ(r.names(), QStringList{u"Instrukcja prasy"_s});
    // The first marker box is not cleared by the test, yet the list must now hold only the
    // unmarked row.
    r.w.DV.fcheckbox_m_not->setChecked(true);
    click(r.w.DV.fbutton_action_refresh);
    EXPECT_EQ(r.names(), QStringList{u"Deklaracja CE prasy"_s});
}

TEST_F(Documents, ChangesNeedTheAdministratorsRightAndThePrintTheReportsRight)
{
    document(u"Instrukcja prasy"_s, press, 1);
    // Each right is tried without the other, then neither, so a button tied to the wrong right
    // fails in one of the first two cases.
    const struct {
        bool admin, reports;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        // The rights are set before the window is built in each round, and a fresh window is made
        // for each case.
        orvo_set->U.isAdminS = c.admin;
        orvo_set->U.enable_raporty = c.reports;
        ShownDocuments r;
        for (TXiButton* b : {r.w.DV.fbutton_action_add, r.w.DV.fbutton_action_edit,
                             r.w.DV.fbutton_action_clone, r.w.DV.fbutton_action_delete})
            EXPECT_EQ(b->isEnabled(), c.admin) << qPrintable(b->objectName());
        EXPECT_EQ(r.w.DV.fbutton_action_print->isEnabled(), c.reports);
        // Browsing and filtering stay open to everyone.
        EXPECT_EQ(r.names().size(), 1);
        EXPECT_TRUE(r.w.fc->ob[1].cb->isEnabled());
    }
}

TEST_F(Documents, ANewDocumentIsMissingAndIsNotSavedWithoutItsObject)
{
    ShownDocuments r;
    // The handler is registered before the click on the add button further down, and it runs while
    // the editor is open.
    ModalDriver::whenModal<TASSET_Dokuments_Edit>([&](TASSET_Dokuments_Edit* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Dokumenty UR"_s);
        EXPECT_FALSE(w->ME_jest->vBool());
        w->ME_nazwa->writevstring(u"Instrukcja BHP"_s);
        click(w->XiButton_ok);
        EXPECT_TRUE(w->isVisible()) << "no object chosen";
        // The refused OK must leave both the editor open and the table empty, not just show a
        // message.
        EXPECT_EQ(number(u"select count(*) from dokumenty"_s), 0);
        ASSERT_TRUE(KVX_D_MSG);
        EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"zaznaczone pola są wymagane"_s);

        chooseObject(lathe);
        click(w->ME_maszyna->button());
        // The field shows name and symbol as "name [ symbol ]", here Tokarka and T1, while the id
        // that is saved travels in the tag.
        EXPECT_EQ(w->ME_maszyna->vString(), u"Tokarka [ T1 ]"_s);
        EXPECT_EQ(GetTag(w->ME_maszyna), lathe);
        w->ME_lokalizacja->writevstring(u"Szafa 3"_s);
        click(w->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_add);
    ASSERT_EQ(r.names(), QStringList{u"Instrukcja BHP"_s});
    // The jest box was never touched, so the stored 0 comes from the editor's starting value.
    EXPECT_EQ(number(u"select jest from dokumenty"_s), 0);
    EXPECT_EQ(number(u"select id_m from dokumenty"_s), lathe);
    EXPECT_EQ(text(u"select lokalizacja from dokumenty"_s), u"Szafa 3"_s);
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"maszyna"_s), u"Tokarka [ T1 ]"_s) << "the list stands on the new document";
}

TEST_F(Documents, AnEditLoadsTheDocumentWithItsObjectAndKeepsTheChange)
{
    // Starts as missing, so that the 1 read at the end can only come from the edit.
    const int id = document(u"Instrukcja prasy"_s, press, 0);
    ShownDocuments r;
    ModalDriver::whenModal<TASSET_Dokuments_Edit>([&](TASSET_Dokuments_Edit* w) {
        EXPECT_EQ(w->ME_nazwa->vString(), u"Instrukcja prasy"_s);
        EXPECT_EQ(w->ME_maszyna->vString(), u"Prasa [ P1 ]"_s);
        EXPECT_EQ(GetTag(w->ME_maszyna), press);
        w->ME_jest->writevbool(true);
        click(w->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_edit);
    EXPECT_EQ(number(u"select jest from dokumenty where id = %1"_s.arg(id)), 1);
    // The object was loaded and not touched; saving must write the same id back instead of
    // clearing it.
    EXPECT_EQ(number(u"select id_m from dokumenty where id = %1"_s.arg(id)), press);
    EXPECT_EQ(r.w.DV.DSA->FBNI(1, u"jest"_s), 1);
}
