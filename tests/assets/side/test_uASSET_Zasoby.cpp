// The file-resource register and its editor on a real database and real files
// in a temporary resources folder: the list with its object and keyword
// filters and panels, the description with the missing-file line and the
// action link, the paths stored relative to the folder, the picture number
// by extension, the rights, delete and the picker.

#include "AssetCompanionFixture.h"
#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "ShownRowEditor.h"
#include "SignedInAssets.h"
#include "UrlRecorder.h"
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
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "register/uASSET_Form_GET.h"
#include "side/uASSET_Zasoby.h"
#include "side/uASSET_Zasoby_edit.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// The words the description shows when the file of a resource is not on disk; the tests look for
// them as they stand.
const QString kMissing = u"file not found"_s;

// Answers the next file dialog with this file, typed into its name field.
void chooseFile(const QString& path, const QString& startFolder = QString())
{
    // The values are captured by copy because the handler runs later, when the dialog opens, after
    // this function has returned.
    ModalDriver::whenModal<QFileDialog>([path, startFolder](QFileDialog* d) {
        if (!startFolder.isEmpty()) {
            // Compared in canonical form, since a temporary folder may be reached through a
            // symbolic link and have two spellings.
            EXPECT_EQ(QFileInfo(d->directory().absolutePath()).canonicalFilePath(),
                      QFileInfo(startFolder).canonicalFilePath());
        }
        // This is the object name inside Qt's own file dialog; a native system dialog would not
        // have the field.
        auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_TRUE(name);
        // Set in one step and not typed key by key; Return then accepts the dialog with this path.
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// A click where the label shows the link to target (not at 0, 0: a null
// point is the label's centre to QTest).
void clickLink(HtmlLabel* label, const QString& target)
{
    // Scans the label every second pixel and asks which link lies there, so the test does not
    // depend on the font or line breaks.
    for (int y = 1; y < label->height(); y += 2)
        for (int x = 1; x < label->width(); x += 2)
            if (label->linkAt(QPoint(x, y)) == target) {
                QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, y));
                // Leaves after the first hit, so the link is clicked once.
                return;
            }
    ADD_FAILURE() << "no link " << qPrintable(target);
}

// Resolves links and ".." in the path. The file must exist: for a missing one Qt returns an empty
// text, and two missing files would compare as equal.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The register as its launchers build it, shown and loaded.
class ShownResources {
public:
    explicit ShownResources(bool select = false, int find = 0)
    {
        // The picker mode, its label and the row to find have to be set before FormBuild, which is
        // where the window is put together.
        w.select_mode = select;
        w.select_label = u"Wybierz plik"_s;
        w.find_id = find;
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The offscreen screen is smaller than the screens the window is made for.
        w.resize(1020, 740);
        QCoreApplication::processEvents();
    }
    ~ShownResources()
    {
        // Only a window still open is rejected; one closed by the test is left alone.
        if (w.isVisible()) w.reject();
    }

    // Reads every row of the loaded data set and sorts the names, so the tests do not depend on
    // the list's own order.
    QStringList names()
    {
        const fb::DataSet& ds = *w.DV.DSA->FDS;
        QStringList n;
        for (int row = 0; row < ds.rowCount(); ++row)
            n << ds.value(row, ds.fieldIndex(u"NAZWA"_s)).toString();
        return sorted(n);
    }
    // Moves to the resource and runs the delayed row work at once.
    void select(int id)
    {
        ASSERT_TRUE(w.DV.DSA->LocateId(1, id)) << id;
        // The window does its row work from a timer after scrolling; calling the handler directly
        // spares the tests a wait.
        w.DV.OnDSAAfterScrollTimer();
    }
    QString description() const { return w.HTMLabel1->plainText(); }

    TASSET_Zasoby w;
};

using ShownResourceEditor = ShownRowEditor<TASSET_Zasoby_edit>;

} // namespace

// A logged-in user with the administrator's right over a temporary folder
// holding the resources folder "zasoby" and a folder "inne" beside it.
class Resources : public AssetCompanion {
protected:
    void SetUp() override
    {
        AssetCompanion::SetUp();
        // Creates the missing parents too, so this also makes "zasoby" itself.
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"zasoby/rysunki"_s));
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"inne"_s));
        // The canonical form is kept, because the tests compare paths built from it as plain text.
        root = canonical(dir.path());
        // The login flag belongs to the program's shared user object, so the old value is kept for
        // TearDown.
        loggedIn = std::exchange(KVX->USR->CU.zalogowany, true);
        TORVO_SUR& U = orvo_set->U;
        U.zalogowany = U.isAdminS = U.file_execute = true;
        orvo_set->zasoby_path = folder();
    }
    void TearDown() override
    {
        // Restored before the base class takes its fixture down.
        KVX->USR->CU.zalogowany = loggedIn;
        AssetCompanion::TearDown();
    }

    // Ends with a separator, so a relative path can be added directly after it.
    QString folder() const { return root + u"/zasoby/"_s; }
    // A file at this path under the temporary folder; its absolute path.
    QString file(const QString& relative)
    {
        // The parent folder must already exist, as opening a file for writing does not create
        // folders; SetUp makes the ones in use.
        const QString path = root + u'/' + relative;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
        f.write("x");
        return path;
    }
    // Writes the row directly, past the editor, so the path and picture number may disagree if a
    // test wants it; the path is stored as given.
    int resource(const QString& nazwa, const QString& path, int ico = 0, int ofolder = 0)
    {
        return insert(u"insert into zasoby (nazwa, path, ico, ofolder) values (:n, :p, :i, :o)"_s,
                      {nazwa, path, ico, ofolder});
    }
    int machine(const QString& nazwa, const QString& symbol)
    {
        return addMachine({{u"nazwa"_s, nazwa}, {u"symbol"_s, symbol}, {u"status"_s, 0}});
    }
    void link(const char* table, const char* column, int idz, int id)
    {
        // Table and column names cannot be query parameters, so they are put into the text; the
        // ids are bound. idz is the resource, the other column its object or keyword.
        insert(u"insert into %1 (idz, %2) values (:z, :i)"_s.arg(QLatin1String(table), QLatin1String(column)),
               {idz, id});
    }

    QTemporaryDir dir;
    QString root;
    bool loggedIn = false;
};

TEST_F(Resources, TheObjectAndKeywordFiltersAndTheirPanelsKeepTheResourcesLinkedToThem)
{
    const int press = machine(u"Prasa"_s, u"P1"_s);
    const int lathe = machine(u"Tokarka"_s, u"T1"_s);
    // Keywords are entries of dictionary 19, the one the keyword filter's picker offers.
    const int drawings = addDict(19, u"Rysunki"_s);
    const int manuals = addDict(19, u"Instrukcje"_s);
    const int plan = resource(u"Plan prasy"_s, u"a.pdf"_s, 2);
    const int manual = resource(u"Instrukcja tokarki"_s, u"b.doc"_s, 4);
    const int photo = resource(u"Zdjęcie"_s, u"c.jpg"_s, 6);
    // The press has the plan and the photo, the keyword "Instrukcje" the manual and the photo.
    // Only the photo meets both, so a filter that replaced the other instead of adding to it would
    // leave two rows.
    link("zasoby_lm", "idm", plan, press);
    link("zasoby_lm", "idm", manual, lathe);
    link("zasoby_lm", "idm", photo, press);
    link("zasoby_l", "ids", plan, drawings);
    link("zasoby_l", "ids", manual, manuals);
    link("zasoby_l", "ids", photo, manuals);

    ShownResources r;
    EXPECT_EQ(r.w.windowTitle(), u"Zasoby dyskowe"_s);
    EXPECT_FALSE(r.w.Panel_select->isVisible());
    EXPECT_EQ(r.names(), (QStringList{u"Instrukcja tokarki"_s, u"Plan prasy"_s, u"Zdjęcie"_s}));
    // Only the current tab shows its texts, so each tab is brought to the front before the check.
    for (int tab = 0; tab < r.w.PGC->count(); ++tab) {
        r.w.PGC->setCurrentIndex(tab);
        ExpectWholeTexts(r.w);
    }
    // The extension column shows the picture of the row's number.
    r.select(photo);
    TKXDBGrid* g = r.w.DV.dbgrid;
    // The column is found by field name, so its place in the grid does not matter.
    const QModelIndex ico = g->model()->index(g->currentIndex().row(), g->findColumn(u"ico"_s));
    // Icons cannot be compared directly; equal cache keys show that the cell holds the very icon
    // of number 6, the photo's.
    EXPECT_EQ(ico.data(Qt::DecorationRole).value<QIcon>().cacheKey(), r.w.extImages.icon(6).cacheKey());

    // The object's value button chooses in the asset picker.
    ModalDriver::whenModal<TASSET_Form_GET>([&](TASSET_Form_GET* p) {
        p->DV.DSA->LocateId(1, press);
        click(p->XiButton_ok);
    });
    click(r.w.fc->ob[TASSET_Zasoby::ItemObject].mf->Fbutton1);
    EXPECT_EQ(r.names(), (QStringList{u"Plan prasy"_s, u"Zdjęcie"_s}));
    // The keyword's value button chooses in dictionary 19; both filters hold.
    ChooseInDictionaryPicker(u"Instrukcje"_s);
    click(r.w.fc->ob[TASSET_Zasoby::ItemKeyword].mf->Fbutton1);
    EXPECT_EQ(r.names(), QStringList{u"Zdjęcie"_s});

    // The panels show the current resource's keyword and object and filter by them.
    click(r.w.fc->fbutton_reset);
    // The reset has to drop both filters, or the manual selected next would not be in the list.
    ASSERT_EQ(r.names().size(), 3);
    r.select(manual);
    const fb::DataSet& keywords = *r.w.IndexC.DSA->FDS;
    // The panel must hold the links of the current resource only, not the whole dictionary.
    ASSERT_EQ(keywords.rowCount(), 1);
    EXPECT_EQ(keywords.value(0, keywords.fieldIndex(u"FRAZA"_s)).toString(), u"Instrukcje"_s);
    const fb::DataSet& objects = *r.w.asset_index.DSA->FDS;
    ASSERT_EQ(objects.rowCount(), 1);
    EXPECT_EQ(objects.value(0, objects.fieldIndex(u"NAZWA"_s)).toString(), u"Tokarka"_s);
    // The panel's button passes its current entry to the list filter. Two resources share this
    // keyword, so two rows stay.
    click(r.w.IndexC.f_button_mf);
    EXPECT_EQ(r.w.fc->FilterId(TASSET_Zasoby::ItemKeyword), manuals);
    EXPECT_EQ(r.names(), (QStringList{u"Instrukcja tokarki"_s, u"Zdjęcie"_s}));
    // Without this reset the keyword filter would still hold, and the result below could not be
    // put down to the object alone.
    click(r.w.fc->fbutton_reset);
    r.select(manual);
    click(r.w.asset_index.f_button_mf);
    EXPECT_EQ(r.w.fc->FilterId(TASSET_Zasoby::ItemObject), lathe);
    EXPECT_EQ(r.names(), QStringList{u"Instrukcja tokarki"_s});
}

TEST_F(Resources, AMissingFileIsToldOnceAndOnlyWhileItIsMissing)
{
    file(u"zasoby/instrukcja.pdf"_s);
    // Two resources in one folder, only one of them with a file on disk, so moving between them
    // switches the missing line on and off.
    const int present = resource(u"Instrukcja"_s, u"instrukcja.pdf"_s, 2);
    // Stored on Windows, with its separator.
    const int missing = resource(u"Schemat"_s, u"rysunki\\schemat.pdf"_s, 2);

    ShownResources r;
    // The description and the action link are on this tab.
    r.w.PGC->setCurrentIndex(TASSET_Zasoby::TabFolder);
    r.select(present);
    EXPECT_TRUE(r.description().contains(u"Instrukcja"_s));
    EXPECT_TRUE(r.description().contains(folder() + u"instrukcja.pdf"_s)) << qPrintable(r.description());
    EXPECT_FALSE(r.description().contains(kMissing));
    EXPECT_EQ(r.w.HTMLabel2->plainText().trimmed(), u"AKCJA"_s);

    r.select(missing);
    // Every detail update rebuilds the text: the line is there once.
    r.w.PGC->setCurrentIndex(TASSET_Zasoby::TabIndex);
    r.w.PGC->setCurrentIndex(TASSET_Zasoby::TabFolder);
    // Two tab changes have refreshed the description since the row was chosen; a line appended
    // each time would be counted more than once.
    EXPECT_EQ(r.description().count(kMissing), 1) << qPrintable(r.description());
    EXPECT_TRUE(r.w.HTMLabel1->miniHtml().endsWith(u"<font color=\"clred\">file not found</font>"_s));

    r.select(present);
    EXPECT_FALSE(r.description().contains(kMissing));
    // A folder set without its last separator is shown as it is joined.
    orvo_set->zasoby_path = root + u"/zasoby"_s;
    // Goes to the other row and back, so that the description is built anew with the changed
    // folder setting.
    r.select(missing);
    r.select(present);
    // The folder now lacks its last separator, and the shown path must still have exactly one at
    // the join.
    EXPECT_TRUE(r.description().contains(folder() + u"instrukcja.pdf"_s)) << qPrintable(r.description());
    EXPECT_FALSE(r.description().contains(kMissing));
    // The stored path is "rysunki\schemat.pdf" and the file is made with "/": the line can only
    // disappear if the backslash is taken as a separator.
    file(u"zasoby/rysunki/schemat.pdf"_s);
    r.select(missing);
    EXPECT_FALSE(r.description().contains(kMissing));

    // A list without rows has nothing to describe.
    r.w.fc->ob[TASSET_Zasoby::ItemObject].mf->set_filtr(u"Nic"_s, 999999);
    // The filter is set to an object id that no resource is linked to, and the refresh applies it.
    click(r.w.DV.fbutton_action_refresh);
    ASSERT_TRUE(r.names().isEmpty());
    EXPECT_TRUE(r.w.HTMLabel1->miniHtml().isEmpty());
    EXPECT_TRUE(r.w.HTMLabel2->miniHtml().isEmpty());
}

TEST_F(Resources, AChosenFileIsStoredRelativeToTheFolderAndItsActionOpensItJoinedToTheFolder)
{
    const struct {
        QString chosen;
        QString stored;
        int ico;
    } cases[] = {
        {file(u"zasoby/rysunki/plan.pdf"_s), u"rysunki/plan.pdf"_s, 2},
        // Outside the folder: a path that climbs out of it.
        {file(u"inne/umowa.docx"_s), u"../inne/umowa.docx"_s, 4},
    };
    ShownResources r;
    // Catches the file addresses the program asks the desktop to open, so that no outside program
    // starts.
    UrlRecorder desktop(u"file"_s);
    for (const auto& c : cases) {
        ModalDriver::whenModal<TASSET_Zasoby_edit>([&](TASSET_Zasoby_edit* e) {
            typeInto(e->MultiEdit_nazwa, u"Plik"_s);
            // A handler inside a handler: the file dialog opens over the editor, so its answer is
            // prepared here, just before the click that opens it. It must also start in the
            // resources folder.
            chooseFile(c.chosen, folder());
            click(e->MultiEdit_path->button());
            EXPECT_EQ(e->MultiEdit_path->vString(), c.stored);
            click(e->XiButton_ok);
        });
        click(r.w.DV.fbutton_action_add);
        // The list stands on the new resource.
        EXPECT_EQ(r.w.DV.DSA->FBN(1, u"path"_s), c.stored);
        EXPECT_EQ(r.w.DV.DSA->FBNI(1, u"ico"_s), c.ico);
        // Looks in the table itself, so the path is known to be stored in this relative form and
        // not only shown so.
        EXPECT_EQ(number(u"select count(*) from zasoby where path = '"_s + c.stored + u"'"_s), 1);

        r.w.PGC->setCurrentIndex(TASSET_Zasoby::TabFolder);
        r.w.DV.OnDSAAfterScrollTimer();
        EXPECT_FALSE(r.description().contains(kMissing)) << qPrintable(c.stored);
        // Prepares the choice of the menu's first entry before the click on the link that opens
        // the menu.
        pickEntry(0); // "Otwórz"
        clickLink(r.w.HTMLabel2, u"AKCJA"_s);
        ASSERT_FALSE(desktop.opened.isEmpty());
        // Both sides are made canonical, because the opened address may still contain "..", as in
        // zasoby/../inne/umowa.docx.
        EXPECT_EQ(canonical(desktop.opened.last().toLocalFile()), canonical(c.chosen));
    }
    // One address for each of the two resources, so no action opened its file twice.
    EXPECT_EQ(desktop.opened.size(), 2);
}

TEST_F(Resources, AChosenFileGetsThePictureOfItsUpperCasedExtension)
{
    // The extension is matched whole and without regard to case: "CENNIK.PDF" gives 2 like its
    // lower-case form, "7zip" gives 5 but "7z" gives 0, and "xls" gives 3 but "xlsx" gives 0. A
    // name without an extension also gives 0.
    const struct {
        const char* name;
        int ico;
    } cases[] = {
        {"instrukcja.pdf", 2}, {"CENNIK.PDF", 2},   {"zestawienie.xls", 3}, {"zestawienie.xlsx", 0},
        {"opis.doc", 4},       {"opis.DocX", 4},    {"paczka.zip", 5},      {"paczka.rar", 5},
        {"paczka.7zip", 5},    {"paczka.7z", 0},    {"hala.bmp", 6},        {"hala.jpg", 6},
        {"hala.JPEG", 6},      {"animacja.gif", 6}, {"notatka.txt", 0},     {"bez_rozszerzenia", 0},
    };
    // The first argument is the mode, 0 for a new resource, 1 for an edit and 2 for a clone; the
    // second is the id of the source row.
    ShownResourceEditor e(0, 0);
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        chooseFile(file(u"zasoby/rysunki/"_s + name));
        click(e.w.MultiEdit_path->button());
        // One editor serves all cases, so "notatka.txt" after the pictures shows that the number
        // is set back from 6 to 0 and not merely left.
        EXPECT_EQ(e.w.ico, c.ico) << c.name;
        EXPECT_EQ(e.w.MultiEdit_path->vString(), u"rysunki/"_s + name);
    }
    // The last one is saved with its number.
    typeInto(e.w.MultiEdit_nazwa, u"Notatka"_s);
    chooseFile(file(u"zasoby/hala.gif"_s));
    click(e.w.MultiEdit_path->button());
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    // The case before ended on 0, so the stored 6 belongs to the file chosen last.
    EXPECT_EQ(number(u"select ico from zasoby where id = "_s + QString::number(e.w.idd_out)), 6);
}

TEST_F(Resources, ATypedPathKeepsThePictureTheResourceHadInAnEditAndAClone)
{
    const int id = resource(u"Zdjęcie hali"_s, u"hala.jpg"_s, 6, 1);
    // The edit runs first and changes the path, so the clone starts from the row as the edit left
    // it.
    for (const int mode : {1, 2}) {
        ShownResourceEditor e(mode, id);
        EXPECT_EQ(e.headerLine(), mode == 1 ? u"Edytuj Zasoby dyskowe"_s : u"Klonuj Zasoby dyskowe"_s);
        EXPECT_TRUE(e.w.MultiEdit_ofolder->vBool());
        // Choosing a pdf would give picture 2. Typing the path must leave the 6 that came with the
        // resource.
        typeInto(e.w.MultiEdit_path, u"hala\\plan.pdf"_s);
        e.ok();
        ASSERT_TRUE(e.closedWithSave()) << mode;
        // An edit hands back the id it was given, a clone the id of its new row.
        EXPECT_EQ(e.w.idd_out == id, mode == 1);
        const QString row = u" from zasoby where id = "_s + QString::number(e.w.idd_out);
        EXPECT_EQ(text(u"select path"_s + row), u"hala\\plan.pdf"_s);
        EXPECT_EQ(number(u"select ico"_s + row), 6) << mode;
        EXPECT_EQ(number(u"select ofolder"_s + row), 1) << mode;
    }
    // The original and its clone: the edit must not have added a row.
    EXPECT_EQ(number(u"select count(*) from zasoby"_s), 2);
}

TEST_F(Resources, ANewResourceOpensItsFileAndIsNotSavedWithoutNameAndPath)
{
    ShownResourceEditor e(0, 0);
    ExpectWholeTexts(e.w);
    EXPECT_EQ(e.headerLine(), u"Dodaj Zasoby dyskowe"_s);
    EXPECT_FALSE(e.w.MultiEdit_ofolder->vBool());
    EXPECT_EQ(e.w.MultiEdit_ofolder->Fedit->text(), u"Nie"_s);

    UrlRecorder desktop(u"file"_s);
    // No path is entered yet, so the resources folder itself is what opens.
    click(e.w.XiButton_explore);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(canonical(desktop.opened[0].toLocalFile()), canonical(folder()));

    // In each round both fields are filled and then one is emptied, so that each is shown to be
    // required by itself.
    for (TMultiEdit* left : {e.w.MultiEdit_nazwa, e.w.MultiEdit_path}) {
        e.w.MultiEdit_nazwa->writevstring(u"Instrukcja"_s);
        e.w.MultiEdit_path->writevstring(u"instrukcja.pdf"_s);
        left->writevstring(QString());
        e.ok();
        // The editor stays open after the refusal, which is why the same one can be used for the
        // next round and the final save.
        EXPECT_TRUE(e.w.isVisible()) << qPrintable(left->objectName());
        EXPECT_EQ(number(u"select count(*) from zasoby"_s), 0);
        ASSERT_TRUE(KVX_D_MSG);
        EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"zaznaczone pola są wymagane"_s);
    }
    e.w.MultiEdit_nazwa->writevstring(u"Instrukcja"_s);
    e.w.MultiEdit_path->writevstring(u"instrukcja.pdf"_s);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    const QString row = u" from zasoby where id = "_s + QString::number(e.w.idd_out);
    EXPECT_EQ(text(u"select nazwa"_s + row), u"Instrukcja"_s);
    EXPECT_EQ(number(u"select ofolder"_s + row), 0);
    // Typed, not chosen: no picture of its own.
    EXPECT_EQ(number(u"select ico"_s + row), 0);
}

TEST_F(Resources, WithoutAResourcesFolderNoFileIsChosen)
{
    // A path kept relative to wherever the program runs would lead nowhere later.
    orvo_set->zasoby_path.clear();
    ShownResourceEditor e(0, 0);
    MessageRecorder messages;
    // No answer for a file dialog is prepared: the click must end in the message before any dialog
    // opens.
    click(e.w.MultiEdit_path->button());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"katalogu ZASOBY"_s))
        << qPrintable(messages.shown[0].second);
    // The field stays empty, so no path of any kind was taken over.
    EXPECT_TRUE(e.w.MultiEdit_path->vString().isEmpty());
}

TEST_F(Resources, TheFileNameOfAPathWrittenWithEitherSeparatorBecomesTheName)
{
    // Both separators count, and one at the end is passed over, so "C:\Zasoby\Instrukcje\" gives
    // "Instrukcje" and not an empty name.
    const struct {
        QString path;
        QString name;
    } cases[] = {
        {u"rysunki\\hala\\plan.pdf"_s, u"plan.pdf"_s},
        {u"rysunki/hala/plan.pdf"_s, u"plan.pdf"_s},
        {u"C:\\Zasoby\\Instrukcje\\"_s, u"Instrukcje"_s},
        {u"umowa.docx"_s, u"umowa.docx"_s},
        {QString(), u"Stara nazwa"_s}, // no path: the name stays
    };
    ShownResourceEditor e(0, 0);
    for (const auto& c : cases) {
        // Put back in each round, so that the empty path can be seen to leave the old name and not
        // the result of the case before.
        e.w.MultiEdit_nazwa->writevstring(u"Stara nazwa"_s);
        e.w.MultiEdit_path->writevstring(c.path);
        click(e.w.XiButton_name);
        EXPECT_EQ(e.w.MultiEdit_nazwa->vString(), c.name) << qPrintable(c.path);
    }
}

TEST_F(Resources, WithoutTheAdminRightTheRegisterBrowsesFiltersAndOpensOnly)
{
    const int press = machine(u"Prasa"_s, u"P1"_s);
    const int plan = resource(u"Plan prasy"_s, u"a.pdf"_s, 2);
    link("zasoby_lm", "idm", plan, press);
    link("zasoby_l", "ids", plan, addDict(19, u"Rysunki"_s));
    // Run with and without the right over the same list of buttons, so a button that is disabled
    // for some other reason fails the first round.
    for (const bool admin : {true, false}) {
        // Comes before the window is made, because each round builds its own with the right as it
        // then stands.
        orvo_set->U.isAdminS = admin;
        ShownResources r;
        r.select(plan);
        const TKVXC_DataView& dv = r.w.DV;
        // Everything that changes data or links, and the button that opens the folder, follows the
        // administrator's right.
        const QWidget* changes[] = {
            dv.fbutton_action_add,       dv.fbutton_action_edit,        dv.fbutton_action_clone,
            dv.fbutton_action_delete,    r.w.XiButton_explore,          r.w.IndexC.f_button_edit,
            r.w.IndexC.f_button_slownik, r.w.asset_index.f_button_edit, r.w.asset_index.f_button_del,
        };
        for (const QWidget* b : changes) {
            // A button that was never created ends the test here, before it is used.
            ASSERT_TRUE(b);
            EXPECT_EQ(b->isEnabled(), admin)
                << qPrintable(b->objectName() + u" "_s + b->property("text").toString());
        }
        // The panels' filter buttons only narrow the list, so they work in both rounds.
        EXPECT_TRUE(r.w.IndexC.f_button_mf->isEnabled());
        EXPECT_TRUE(r.w.asset_index.f_button_mf->isEnabled());
        // Reading the links again on a tab change keeps the removal as the right says.
        r.w.PGC->setCurrentIndex(TASSET_Zasoby::TabFolder);
        r.w.PGC->setCurrentIndex(TASSET_Zasoby::TabIndex);
        EXPECT_EQ(r.w.asset_index.f_button_del->isEnabled(), admin);
    }
}

TEST_F(Resources, DeleteAsksAndTakesTheKeywordsAndObjectLinksAlong)
{
    const int plan = resource(u"Plan prasy"_s, u"a.pdf"_s);
    resource(u"Schemat"_s, u"b.pdf"_s);
    // The machine also points to the resource in its own column tpmf1, a second reference besides
    // the link table.
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"status"_s, 0}, {u"tpmf1"_s, plan}});
    link("zasoby_lm", "idm", plan, press);
    link("zasoby_l", "ids", plan, addDict(19, u"Rysunki"_s));

    ShownResources r;
    r.select(plan);
    // With the answer no, the row has to stay; the same click with yes follows below.
    answer(false);
    click(r.w.DV.fbutton_action_delete);
    EXPECT_EQ(r.names(), (QStringList{u"Plan prasy"_s, u"Schemat"_s}));

    // The row is chosen again, so the second delete does not depend on where the refused one left
    // the list.
    r.select(plan);
    answer(true);
    click(r.w.DV.fbutton_action_delete);
    EXPECT_EQ(r.names(), QStringList{u"Schemat"_s});
    const QString id = QString::number(plan);
    EXPECT_EQ(number(u"select count(*) from zasoby where id = "_s + id), 0);
    // The links are counted by the id of the deleted resource, so rows left behind without an
    // owner would show.
    EXPECT_EQ(number(u"select count(*) from zasoby_l where idz = "_s + id), 0);
    EXPECT_EQ(number(u"select count(*) from zasoby_lm where idz = "_s + id), 0);
    // Only states that the machine no longer points to the deleted resource. The coalesce turns an
    // empty column into 0, so either way of clearing it passes.
    EXPECT_NE(number(u"select coalesce(tpmf1, 0) from maszyny where id = "_s + QString::number(press)), plan);
}

TEST_F(Resources, ThePickerHandsBackIdAndNameAndItsCancelLeavesTheCallersField)
{
    const int plan = resource(u"Plan prasy"_s, u"a.pdf"_s);
    const int scheme = resource(u"Schemat"_s, u"b.pdf"_s);
    TMultiEdit field;
    field.writevstring(u"Schemat"_s);
    // A field pair as the callers keep it: the name as text, the id in the tag.
    SetTag(&field, scheme);

    ModalDriver::whenModal<TASSET_Zasoby>([&](TASSET_Zasoby* w) {
        EXPECT_TRUE(w->Panel_select->isVisible());
        EXPECT_EQ(w->Label_select->text(), u"Wybierz plik"_s);
        EXPECT_EQ(w->DV.DSA->ID(1), scheme) << "opens on the field's resource";
        // Moves to another row before cancelling, so the test shows that the choice is dropped and
        // not that nothing was chosen.
        w->DV.DSA->LocateId(1, plan);
        click(w->XiButton_close);
    });
    // The result tells the caller whether a resource was chosen; on false both the text and the
    // tag must be as before.
    EXPECT_FALSE(ctools->ZasobToME(&field));
    EXPECT_EQ(field.vString(), u"Schemat"_s);
    EXPECT_EQ(GetTag(&field), scheme);

    ModalDriver::whenModal<TASSET_Zasoby>([&](TASSET_Zasoby* w) {
        w->DV.DSA->LocateId(1, plan);
        click(w->XiButton_ok);
    });
    // This time OK closes the picker, and text and tag have to change together to the same
    // resource.
    EXPECT_TRUE(ctools->ZasobToME(&field));
    EXPECT_EQ(field.vString(), u"Plan prasy"_s);
    EXPECT_EQ(GetTag(&field), plan);
}
