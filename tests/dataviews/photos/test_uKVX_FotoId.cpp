/*
 * Drives the photo windows the way a user would, with mouse clicks and keystrokes, then checks the
 * databases, the clipboard, the saved files and the messages. A call that opens a modal window
 * returns once that window is closed, so a test first registers a handler with ModalDriver and
 * then makes the call. Handlers nest when one window opens another, and what they see is carried
 * out in captured locals. PhotoWindows holds the shared store, databases and message recorder;
 * PhotoPanel adds a table of machines, shown by MachineWindow with the photo panel beside it.
 */
#include "FbDataSet.h"
#include "FbScript.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "PhotoDatabases.h"
#include "PrintoutCheck.h"
#include "RowHolder.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_CORE.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/AlignLayout.h"
#include "look/controls/CropImage.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "photos/uKVX_FotoId_FR.h"
#include "photos/uKVX_FotoId_LoadForm.h"
#include "photos/uKVX_FotoId_View.h"
#include "photos/uKVX_FotoId_Windows.h"
#include "reports/uKVXC_FRX.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The next file dialog chooses path, typed as the user does.
void chooseFile(const QString& path)
{
    // This just registers the handler, so it has to come before the click that opens the dialog.
    // The path is captured by value because the handler runs after chooseFile has returned.
    ModalDriver::whenModal<QFileDialog>([path](QFileDialog* d) {
        // This is the name of the input field in Qt's own file dialog; a native system dialog has
        // no such child widget.
        auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_TRUE(name);
        name->clear(); // the name chosen the time before
        QTest::keyClicks(name, path);
        // Once the dialog has listed the folder it offers the names that fit;
        // Return is meant for the dialog.
        if (QCompleter* names = name->completer(); names && names->popup()->isVisible())
            names->popup()->hide();
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// Clicks the repository's row of photo fid.
void clickRowOf(TKVX_FotoId_FR* r, int fid)
{
    TKXDBGrid* grid = r->DVS->dbgrid;
    const fb::DataSet* ds = r->DVS->DSA->FDS;
    // Dataset rows and grid rows are taken to have the same index. A fid that is not listed causes
    // no click, and the caller's wait for r->fid() then fails.
    for (int row = 0; row < ds->rowCount(); ++row)
        if (ds->value(row, ds->fieldIndex(u"FID"_s)).toInt() == fid)
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row, 0)).center());
}

// The next question box is answered yes; its text goes to question.
void answerYes(QString* question = nullptr)
{
    // The string behind question is written when the box opens, so it must outlive that moment.
    // The text is copied before the click, while the box is still there.
    ModalDriver::whenModal<TKVX_D_DBOX>([question](TKVX_D_DBOX* box) {
        if (question) *question = box->dset.tbody;
        click(box->firstButton());
    });
}

QImage filled(int w, int h, Qt::GlobalColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Fixture for the tests that need the photo store but no list of records.
class PhotoWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFotoIdWindows();
        // The setting lives in the global configuration, so its former value is kept here and put
        // back in TearDown; otherwise it would leak into later tests.
        repo = std::exchange(KVX->CFG->S.use_foto_repo, true);
    }
    void TearDown() override { KVX->CFG->S.use_foto_repo = repo; }

    // Id 0 asks for a new row and the empty string stands for no source file. The result is the id
    // of the row; a refused write gives 0.
    int addPhoto(const QByteArray& jpeg) { return store.InsUpdFromMS(jpeg, 0, QString()); }
    // Two photos in the repository, older first.
    void registerInRepository(int older, int newer)
    {
        // The entries go to the main database while the pictures stay in the photo database, with
        // fid linking the two. The distinct dates give the entries a definite order in time.
        fb::RunScript(
            dbs.main.db(),
            u"insert into kp_fr (fid, czas, fn, fs) values (%1, '2026-01-01 10:00', 'a', 1);"
            u"insert into kp_fr (fid, czas, fn, fs) values (%2, '2026-02-01 10:00', 'b', 1);"_s.arg(older)
                .arg(newer));
    }
    QByteArray stored(int id)
    {
        // Reads the column straight from the database, so a check does not lean on the store's own
        // reading. A deleted photo gives an empty array, which the repository deletion test relies
        // on.
        return TempDatabase::firstValue(dbs.photo.db(), u"select foto from fotog where id = %1"_s.arg(id))
            .toByteArray();
    }
    int photoRows()
    {
        return TempDatabase::firstValue(dbs.photo.db(), u"select count(*) from fotog"_s).toInt();
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        // The file is closed when f goes out of scope at the return, so the bytes are written out
        // before the caller uses the path.
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray readFile(const QString& path)
    {
        // A file that cannot be opened yields no bytes, so a comparison with the expected content
        // fails instead of the helper.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Bound when the fixture is constructed, before dbs, so KVX->FotoID must already exist by
    // then.
    TKVX_FotoID& store = *KVX->FotoID;
    PhotoDatabases dbs;
    MessageRecorder messages;
    QTemporaryDir dir;
    bool repo = false;
};

} // namespace

// The picture is larger than the window, so it is shown scaled. The test computes the expected cut
// from the line positions on the screen and compares it with the size of the stored JPEG.
TEST_F(PhotoWindows, LoadWindowStoresTheCutBetweenTheLinesAtFullResolution)
{
    const QString path = writeFile(u"duzy.jpg"_s, PhotoDatabases::Jpeg(2000, 1500));
    QSize expected;
    bool stayedOpen = false;
    ModalDriver::whenModal<TKVX_FotoId_LoadForm>([&](TKVX_FotoId_LoadForm* f) {
        ExpectWholeTexts(*f);
        click(f->XiButton5); // OK with no picture
        // Noted here because the window is gone by the time LoadPicture returns.
        stayedOpen = f->isVisible();

        chooseFile(path);
        click(f->XiButton1);
        TCropImage* crop = f->CropImage1;
        // The scale is the divisor in the expected size below, so zero must be ruled out first.
        ASSERT_GT(crop->Scale(), 0);
        // Drags the left line right and the top line down, as the user does.
        QWindow* window = f->windowHandle();
        // The start point is given in the crop control's coordinates and mapped to the window,
        // which receives the events. The offset needs no mapping. The move between press and
        // release is what carries the line along.
        auto drag = [&](QPoint at, QPoint by) {
            const QPoint from = crop->mapTo(f, at);
            QTest::mouseMove(window, from);
            QTest::mousePress(window, Qt::LeftButton, {}, from);
            QTest::mouseMove(window, from + by);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
        };
        // A copy taken before the drags, as the baseline for the positions checked after them.
        TCropRect lines = crop->ToolLines();
        // The button's click ended in the file dialog: the window takes the
        // mouse again from the next click within it on.
        QTest::mouseClick(window, Qt::LeftButton, {}, crop->mapTo(f, crop->rect().center()));
        drag({lines.Right, (lines.Top + lines.Bottom) / 2}, {-60, 0});
        drag({(lines.Left + lines.Right) / 2, lines.Top}, {0, 40});
        const TCropRect moved = crop->ToolLines();
        EXPECT_EQ(moved.Right, lines.Right - 60);
        EXPECT_EQ(moved.Top, lines.Top + 40);
        const double s = crop->Scale();
        expected = QSize(qRound((moved.Right - moved.Left) / s), qRound((moved.Bottom - moved.Top) / s));
        // Waits for the label, which may follow the drag a little later, to agree with the size of
        // the preview.
        QTRY_COMPARE(f->Label2->text(),
                     QString::number(f->Image1->width()) + u" / "_s + QString::number(f->Image1->height()));
        click(f->XiButton5);
    });
    const int id = store.LoadPicture(0);
    EXPECT_TRUE(stayedOpen);
    ASSERT_GT(id, 0);
    const QSize size = TKVX_FotoID::DecodeJpeg(stored(id)).size();
    // Two pixels of leeway cover the rounding of the two opposite edges to whole picture pixels.
    EXPECT_NEAR(size.width(), expected.width(), 2);
    EXPECT_NEAR(size.height(), expected.height(), 2);
    EXPECT_GT(size.width(), 1000) << "cut from the picture, not from the screen";
    EXPECT_EQ(
        TempDatabase::firstValue(dbs.photo.db(), u"select orgfilename from fotog where id = %1"_s.arg(id))
            .toString(),
        path);
}

// Checks what the id passed to LoadPicture means. With -1 the picture is handed over in
// JMemoryStream and no row is written: OK gives 10, cancel 0. With 0, OK stores a new photo and
// returns its id. Cancelling for an existing id returns that id.
TEST_F(PhotoWindows, LoadPictureHandsOverStoresOrCancels)
{
    QApplication::clipboard()->setImage(filled(120, 90, Qt::blue));
    // Put into the stream before each case, so that a case which must leave the stream alone can
    // be told from one that writes to it.
    const QByteArray earlier = PhotoDatabases::Jpeg(10, 10);
    const struct {
        int id;
        bool ok;
        int result; // -1: a new photo's id
    } cases[] = {
        {-1, true, 10},
        {-1, false, 0},
        {7, false, 7},
        {0, true, -1},
    };
    for (const auto& c : cases) {
        store.JMemoryStream = earlier;
        QSize preview;
        ModalDriver::whenModal<TKVX_FotoId_LoadForm>([&](TKVX_FotoId_LoadForm* f) {
            click(f->XiButton2);
            // The size has to be read before the closing click; the stored or handed over JPEG is
            // expected to match the preview.
            preview = f->Image1->size();
            click(c.ok ? f->XiButton5 : f->XiButton6);
        });
        const int rowsBefore = photoRows();
        const int result = store.LoadPicture(c.id);
        if (c.result == -1) {
            EXPECT_GT(result, 0);
            EXPECT_EQ(TKVX_FotoID::DecodeJpeg(stored(result)).size(), preview);
        } else {
            EXPECT_EQ(result, c.result) << c.id;
            EXPECT_EQ(photoRows(), rowsBefore) << c.id;
        }
        // The stream changes in a single case, -1 with OK. Storing a new photo in the database
        // leaves it as it was.
        if (c.id < 0 && c.ok)
            EXPECT_EQ(TKVX_FotoID::DecodeJpeg(store.JMemoryStream).size(), preview);
        else
            EXPECT_EQ(store.JMemoryStream, earlier) << c.id;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The two photos differ in size, so the dimensions shown tell which one is selected and which one
// arrives in the load window.
TEST_F(PhotoWindows, RepositoryChoiceGoesIntoTheLoadWindow)
{
    const int small = addPhoto(PhotoDatabases::Jpeg(50, 40));
    const int large = addPhoto(PhotoDatabases::Jpeg(80, 60));
    registerInRepository(small, large);
    QSize taken;
    ModalDriver::whenModal<TKVX_FotoId_LoadForm>([&](TKVX_FotoId_LoadForm* f) {
        // Registered from within the load window's handler, ahead of the click on XiButton7 that
        // opens the repository on top of it.
        ModalDriver::whenModal<TKVX_FotoId_FR>([&](TKVX_FotoId_FR* r) {
            ExpectWholeTexts(*r);
            // The refresh button has a glyph and no caption: it must not be cut off either.
            EXPECT_TRUE(r->XiButton5->parentWidget()->rect().contains(r->XiButton5->geometry()));
            EXPECT_TRUE(r->Panel4->isVisible());
            clickRowOf(r, small);
            // The selected fid may follow the click with a delay, so it is waited for; the label
            // is read once the row has changed.
            QTRY_COMPARE(r->fid(), small);
            EXPECT_EQ(r->Label1->text(), u"50 x 40 px"_s);
            clickRowOf(r, large);
            QTRY_COMPARE(r->fid(), large);
            EXPECT_EQ(r->Label1->text(), u"80 x 60 px"_s);
            // The preview pixmap has a size of its own, here 229 x 183 for a photo of 80 x 60.
            EXPECT_EQ(r->Image2->pixmap().size(), QSize(229, 183));
            click(r->XiButton1);
        });
        click(f->XiButton7);
        // The click above returns after the repository has closed, so the chosen picture is
        // already in the crop control. The load window is then cancelled and nothing is stored.
        taken = f->CropImage1->Picture().size();
        click(f->XiButton6);
    });
    store.LoadPicture(-1);
    EXPECT_EQ(taken, QSize(80, 60));
}

// Deleting has to reach both databases: the entry in kp_fr and the row in fotog.
TEST_F(PhotoWindows, RepositoryDeletionRemovesTheEntryAndThePhoto)
{
    const int first = addPhoto(PhotoDatabases::Jpeg(50, 40));
    const int second = addPhoto(PhotoDatabases::Jpeg(80, 60));
    registerInRepository(first, second);
    QString question;
    ModalDriver::whenModal<TKVX_FotoId_FR>([&](TKVX_FotoId_FR* r) {
        EXPECT_FALSE(r->Panel4->isVisible()) << "browsing has no OK";
        EXPECT_EQ(r->windowTitle(), u"Repozytorium zdjęć"_s);
        clickRowOf(r, first);
        QTRY_COMPARE(r->fid(), first);
        // The answer must be waiting before the delete button is clicked, because that click
        // returns after the question box has closed.
        answerYes(&question);
        click(r->XiButton3);
        EXPECT_EQ(r->fid(), second) << "the neighbour is shown";
        EXPECT_EQ(r->Label1->text(), u"80 x 60 px"_s);
        EXPECT_EQ(r->DVS->DSA->FDS->rowCount(), 1);
        // With no OK button on view, the window is closed by rejecting it, and view_fr returns 0.
        r->reject();
    });
    EXPECT_EQ(store.view_fr(0), 0);
    EXPECT_EQ(question, u"Usunąć zdjęcie o numerze FID: %1?"_s.arg(first));
    EXPECT_EQ(TempDatabase::firstValue(dbs.main.db(), u"select count(*) from kp_fr"_s).toInt(), 1);
    EXPECT_TRUE(stored(first).isEmpty());
    EXPECT_EQ(photoRows(), 1);
}

TEST_F(PhotoWindows, ViewerCopiesSavesAndFitsThePicture)
{
    const QByteArray jpeg = PhotoDatabases::Jpeg(1600, 1200);
    const int id = addPhoto(jpeg);
    const QString saved = dir.filePath(u"zapis.jpg"_s);
    ModalDriver::whenModal<TKVX_FotoId_View>([&](TKVX_FotoId_View* v) {
        ExpectWholeTexts(*v);
        EXPECT_EQ(v->windowTitle(), u"Pompa"_s);
        // Smaller than the picture in both directions, so that full size needs scroll bars and
        // fitting has to shrink it.
        v->resize(800, 600);
        EXPECT_EQ(v->Image1->size(), QSize(1600, 1200)) << "full size with scroll bars";
        click(v->XiButton1);
        EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1600, 1200));
        chooseFile(saved);
        click(v->XiButton3);

        // The room without scroll bars. The visible viewport would be too small a measure here,
        // since the bars still take up space until the picture is fitted.
        const QSize room = v->ScrollBox1->maximumViewportSize();
        click(v->CheckBox1);
        QSize fitted = v->Image1->size();
        // Keeping the proportions means that one side fills the room and the other may fall short.
        // In a room of 780 x 560, a 4:3 picture becomes about 747 x 560.
        EXPECT_TRUE(fitted.width() == room.width() || fitted.height() == room.height());
        EXPECT_LE(fitted.width(), room.width());
        EXPECT_LE(fitted.height(), room.height());
        click(v->CheckBox1);
        // Clearing the box brings back the scroll bar policy but does not return the picture to
        // full size.
        EXPECT_EQ(v->Image1->size(), fitted) << "stays scaled down to the window";
        EXPECT_EQ(v->ScrollBox1->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // A click on the picture closes the viewer, which lets BigView return.
        QTest::mouseClick(v->Image1, Qt::LeftButton);
    });
    store.BigView(id, u"Pompa"_s, false);
    EXPECT_EQ(readFile(saved), jpeg) << "a JPEG is saved unchanged";

    // No handler is registered for this call, as no window is expected to need closing.
    store.BigView(id + 1, u"brak"_s, false); // no row: no window

    // A screen copy is a bitmap: saving encodes it.
    QWidget form;
    form.resize(300, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Typed without a suffix; the file is read back below with .jpg, which saving has to add.
    const QString shot = dir.filePath(u"zrzut"_s);
    ModalDriver::whenModal<TKVX_FotoId_View>([&](TKVX_FotoId_View* v) {
        EXPECT_EQ(v->windowTitle(), QString());
        EXPECT_EQ(v->picture().size(), QSize(300, 200));
        chooseFile(shot);
        click(v->XiButton3);
        v->reject();
    });
    store.ViewSS(&form);
    EXPECT_EQ(TKVX_FotoID::DecodeJpeg(readFile(shot + u".jpg"_s)).size(), QSize(300, 200));
}

namespace {

// A list of machines with their photos and the photo panel beside it.
class MachineWindow : public QWidget {
public:
    // The order matters: view.MakeView comes before the photo panel takes the view's DSA, and the
    // panel is fully set up before reload opens the data. A scroll calls into photo, which must
    // exist by then.
    explicit MachineWindow(bool readOnly = false)
    {
        resize(600, 300);
        auto* list = new Panel(this);
        list->setGeometry(0, 0, 380, 300);
        model.Q_table = u"t_maszyny"_s;
        model.AddInteger(u"ID"_s, u"id"_s, QString(), 40);
        model.AddString(u"NAZWA"_s, u"Nazwa"_s, QString(), 200, 0, 0);
        view.base_panel = list;
        view.DataO = &model;
        view.OnDSAfterScroll = [this](fb::DataSet&) { photo->ViewImage(false, 0); };
        view.MakeView();
        photoPanel = new Panel(this);
        photoPanel->move(400, 0);
        photo = std::make_unique<TKVXC_DataViewPhoto>(photoPanel);
        // A borrowed pointer: the DSA still belongs to view.
        photo->DSA = view.DSA.get();
        photo->foto_field = u"FOTO"_s;
        photo->foto_table = u"t_maszyny"_s;
        photo->ReadOnly = readOnly;
        // Runs after the panel has changed a record. It notes the record's id and reads the list
        // again, since the loaded rows still hold the old photo number.
        photo->OnAfterEdit = [this](TKVXC_DataViewPhoto* sender) {
            edits.push_back(sender->idd_out);
            reload(sender->idd_out);
        };
        photo->MakeView();
        reload(1);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }

    void reload(int id)
    {
        fb::DataSet* ds = view.DSA->FDS;
        ds->close();
        // Ordering by id fixes the rows the tests select: row 0 is the pump, row 1 the motor.
        ds->setSelectSql(u"select * from t_maszyny order by id"_s);
        view.DSA->Disable(1);
        model.CreateCalc_Open_Format(ds);
        view.DSA->Enable(1, true);
        // The query starts afresh, so the record is looked up again; without this the edited
        // machine could lose its place as the current row.
        view.DSA->LocateId(1, id);
    }
    void selectRow(int row)
    {
        TKXDBGrid* grid = view.dbgrid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }

    // Declared before photo, which points into view's DSA: members are destroyed in reverse order,
    // so photo goes first.
    TKVXC_DataObject model;
    TKVXC_DataViewSimple view;
    Panel* photoPanel;
    std::unique_ptr<TKVXC_DataViewPhoto> photo;
    std::vector<int> edits;
};

} // namespace

// The machines of the panel's list: a pump with its photo and a motor without.
class PhotoPanel : public PhotoWindows {
protected:
    // The base class comes first because it prepares the windows and the setting. The photo is
    // added before the rows, which need its id.
    void SetUp() override
    {
        PhotoWindows::SetUp();
        pumpPhoto = addPhoto(PhotoDatabases::Jpeg(300, 200));
        // The table gets a script of its own, ahead of the rows: Firebird lets statements use a
        // new table once its creation has been committed. A foto of 0 means the record has no
        // photo.
        fb::RunScript(dbs.main.db(),
                      u"create table t_maszyny (id integer not null primary key, nazwa varchar(40), "
                      u"foto integer default 0 not null);"_s);
        fb::RunScript(dbs.main.db(), u"insert into t_maszyny values (1, 'Pompa', %1);"
                                     u"insert into t_maszyny values (2, 'Silnik', 0);"_s.arg(pumpPhoto));
    }
    int photoOf(int id)
    {
        return TempDatabase::firstValue(dbs.main.db(), u"select foto from t_maszyny where id = %1"_s.arg(id))
            .toInt();
    }
    // Serves as a complete handler for the load window: paste, then OK. The clipboard must be
    // filled before the window opens.
    static void loadFromClipboard(TKVX_FotoId_LoadForm* f)
    {
        click(f->XiButton2);
        click(f->XiButton5);
    }

    int pumpPhoto = 0;
};

// Takes one record through the whole cycle of its photo with the same panel: none, added,
// replaced, removed. The pump's row serves as the control that must not change.
TEST_F(PhotoPanel, ShowsAddsReplacesAndRemovesTheRecordsPhoto)
{
    MachineWindow w;
    TKVXC_DataViewPhoto& p = *w.photo;
    ExpectWholeTexts(w);
    EXPECT_EQ(w.photoPanel->size(), QSize(193, 170));
    // The picture leaves a border of 2 pixels on every side: 2 + 189 + 2 = 193 across and 2 + 166
    // + 2 = 170 down.
    EXPECT_EQ(p.f_image->geometry(), QRect(2, 2, 189, 166));
    ASSERT_NE(p.f_panel_top, nullptr);
    EXPECT_EQ(p.fid, pumpPhoto);
    EXPECT_EQ(p.f_image->pixmap().size(), QSize(189, 166)) << "the current row's thumbnail";

    w.selectRow(1);
    QTRY_COMPARE(p.fid, 0);
    EXPECT_TRUE(p.f_image->pixmap().isNull());

    // Cancel on a record without a photo changes nothing.
    ModalDriver::whenModal<TKVX_FotoId_LoadForm>([](TKVX_FotoId_LoadForm* f) { click(f->XiButton6); });
    click(p.fbutton_add);
    EXPECT_EQ(p.idd_out, 0);
    EXPECT_EQ(photoOf(2), 0);
    EXPECT_TRUE(w.edits.empty());

    QApplication::clipboard()->setImage(filled(120, 90, Qt::red));
    ModalDriver::whenModal<TKVX_FotoId_LoadForm>(loadFromClipboard);
    click(p.fbutton_add);
    const int added = photoOf(2);
    // The record had no photo, so a new row was stored, with a higher id than the pump's.
    EXPECT_GT(added, pumpPhoto);
    EXPECT_EQ(p.idd_out, 2);
    EXPECT_EQ(p.fid, added);
    EXPECT_FALSE(p.f_image->pixmap().isNull());

    const QByteArray before = stored(added);
    // A different picture in the clipboard, so that the stored bytes must change while the id
    // stays the same.
    QApplication::clipboard()->setImage(filled(200, 100, Qt::green));
    ModalDriver::whenModal<TKVX_FotoId_LoadForm>(loadFromClipboard);
    click(p.fbutton_add);
    EXPECT_EQ(photoOf(2), added) << "replaced in place";
    EXPECT_NE(stored(added), before);

    QString question;
    answerYes(&question);
    click(p.fbutton_delete);
    EXPECT_EQ(question, u"usunąć zdjęcie ?"_s);
    EXPECT_EQ(photoOf(2), 0);
    // Removing clears the record's link to 0 and leaves the row in fotog.
    EXPECT_FALSE(stored(added).isEmpty()) << "the photo itself stays";
    EXPECT_TRUE(p.f_image->pixmap().isNull());
    // One entry each for adding, replacing and removing, all for the motor. The cancelled attempt
    // has left none.
    EXPECT_EQ(w.edits, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(photoOf(1), pumpPhoto);

    // The login state is global, so it is saved here and put back once the buttons have been
    // checked.
    const bool loggedIn = std::exchange(KVX->USR->CU.zalogowany, false);
    p.login_change();
    EXPECT_FALSE(p.fbutton_add->isEnabled());
    KVX->USR->CU.zalogowany = true;
    // Passing false disables the button even though the user is logged in; login_change then
    // enables it again from the global state.
    p.login_change_ex(false);
    EXPECT_FALSE(p.fbutton_delete->isEnabled());
    p.login_change();
    EXPECT_TRUE(p.fbutton_delete->isEnabled());
    KVX->USR->CU.zalogowany = loggedIn;

    w.selectRow(0);
    QTRY_COMPARE(p.fid, pumpPhoto);
    // A double click on the thumbnail opens the viewer with the picture at its stored 300 x 200,
    // not at the thumbnail's 189 x 166.
    ModalDriver::whenModal<TKVX_FotoId_View>([](TKVX_FotoId_View* v) {
        EXPECT_EQ(v->windowTitle(), u"grafika"_s);
        EXPECT_EQ(v->picture().size(), QSize(300, 200));
        v->reject();
    });
    QTest::mouseDClick(p.f_image, Qt::LeftButton);

    MachineWindow readOnly(true);
    EXPECT_EQ(readOnly.photo->f_panel_top, nullptr);
    EXPECT_EQ(readOnly.photo->fbutton_add, nullptr);
    // A read-only panel has no buttons, so login_change has to cope with null pointers. The photo
    // is still shown.
    readOnly.photo->login_change();
    EXPECT_EQ(readOnly.photo->fid, pumpPhoto);
}

TEST_F(PhotoPanel, ARecordAnotherWorkstationHoldsKeepsItsPhotoAndTheUserLearnsWhy)
{
    const QString held = u"Wpis nie został zapisany:<br>rekord jest właśnie zmieniany na innym stanowisku"_s;
    MachineWindow w;
    TKVXC_DataViewPhoto& p = *w.photo;
    // The update has no where clause, so it holds both machines. The lock lasts until other is
    // destroyed at the end of the test, and the panel's own updates meet it.
    const RowHolder other(dbs.main, u"update t_maszyny set nazwa = 'inna'"_s);

    // A new photo for the motor is refused its link, and leaves the photo
    // store again: nothing would point at it.
    w.selectRow(1);
    QTRY_COMPARE(p.fid, 0);
    const int photos = photoRows();
    QApplication::clipboard()->setImage(filled(120, 90, Qt::red));
    ModalDriver::whenModal<TKVX_FotoId_LoadForm>(loadFromClipboard);
    click(p.fbutton_add);
    // The count is asserted before the message is indexed.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    EXPECT_EQ(messages.shown[0].second, held);
    EXPECT_EQ(photoOf(2), 0);
    EXPECT_EQ(photoRows(), photos);
    EXPECT_EQ(p.fid, 0);
    EXPECT_TRUE(p.f_image->pixmap().isNull());
    EXPECT_EQ(p.idd_out, 0);

    // Removing the pump's photo is refused the same way; it stays shown.
    w.selectRow(0);
    QTRY_COMPARE(p.fid, pumpPhoto);
    answerYes();
    click(p.fbutton_delete);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].second, held);
    EXPECT_EQ(photoOf(1), pumpPhoto);
    EXPECT_EQ(p.fid, pumpPhoto);
    EXPECT_FALSE(p.f_image->pixmap().isNull());
    // Neither refusal may run OnAfterEdit, which would record an edit that never happened.
    EXPECT_TRUE(w.edits.empty());
}

// Here the lock is on the photo row itself, in the photo database, not on the record that links to
// it. The store is called directly first and then through the load window.
TEST_F(PhotoWindows, ReplacingAPhotoAnotherWorkstationHoldsIsRefusedAndTheLoadWindowStays)
{
    const int id = addPhoto(PhotoDatabases::Jpeg(50, 40));
    const QByteArray before = stored(id);
    const RowHolder other(dbs.photo, u"update fotog set orgfilename = 'inna' where id = %1"_s.arg(id));
    // A refused replacement returns 0 although an existing id was passed in.
    EXPECT_EQ(store.InsUpdFromMS(PhotoDatabases::Jpeg(80, 60), id, QString()), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    EXPECT_EQ(messages.shown[0].second,
              u"Wpis nie został zapisany:<br>rekord jest właśnie zmieniany na innym stanowisku"_s);

    // OK in the load window keeps it open with the picture; cancel then
    // leaves the photo as it was.
    QApplication::clipboard()->setImage(filled(120, 90, Qt::blue));
    bool stayedOpen = false;
    QSize kept;
    ModalDriver::whenModal<TKVX_FotoId_LoadForm>([&](TKVX_FotoId_LoadForm* f) {
        click(f->XiButton2);
        click(f->XiButton5);
        stayedOpen = f->isVisible();
        // Read after the refused OK: the pasted picture is still there, so the user could try
        // again.
        kept = f->CropImage1->Picture().size();
        click(f->XiButton6);
    });
    EXPECT_EQ(store.LoadPicture(id), id);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(kept, QSize(120, 90));
    // One warning came from the direct call and one from OK in the window.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(stored(id), before);
    EXPECT_EQ(photoRows(), 1);
}

// A good file is loaded first, so that each refusal can be seen to leave it in place. The phone
// photo comes last and is the one stored.
TEST_F(PhotoWindows, LoadWindowNamesAFileItCannotTakeAndTurnsAPhonePhotoUpright)
{
    const QString good = writeFile(u"dobre.jpg"_s, PhotoDatabases::Jpeg(60, 40));
    const QByteArray whole = PhotoDatabases::Jpeg(400, 300);
    // Each file is refused for a different reason. The 20000 x 20000 one comes to 400 megapixels,
    // four times the limit named in its message.
    const struct {
        QString name;
        QByteArray data;
        QString reason;
    } refused[] = {
        {u"pusty.jpg"_s, QByteArray(), u"Plik jest pusty !"_s},
        {u"tekst.jpg"_s, "to nie jest zdjęcie", u"Plik nie jest zdjęciem !"_s},
        {u"olbrzym.jpg"_s, PhotoDatabases::ClaimingSize(20000, 20000),
         u"Zdjęcie jest za duże: 20000 x 20000 pikseli (najwyżej 100 megapikseli) !"_s},
        {u"polowa.jpg"_s, whole.left(whole.size() / 2), u"Zdjęcie jest niepełne: plik jest ucięty !"_s},
        // A whole photo with more than the limit after it (grown below, sparse).
        {u"ogon.jpg"_s, whole, u"Plik jest za duży (najwyżej 64 MB) !"_s},
    };
    // Taken by a phone held upright: stored 80 x 40, to be turned a quarter clockwise.
    const QString phone =
        writeFile(u"telefon.jpg"_s, PhotoDatabases::WithExifOrientation(PhotoDatabases::Jpeg(80, 40), 6));
    // Every file is there before the file dialog first lists the folder.
    for (const auto& c : refused)
        writeFile(c.name, c.data);
    // One byte past the limit, which tests the boundary itself.
    ASSERT_TRUE(QFile::resize(dir.filePath(u"ogon.jpg"_s), TKVX_FotoID::MaxPictureFileBytes + 1));
    QSize preview;
    ModalDriver::whenModal<TKVX_FotoId_LoadForm>([&](TKVX_FotoId_LoadForm* f) {
        chooseFile(good);
        click(f->XiButton1);
        ASSERT_EQ(f->CropImage1->Picture().size(), QSize(60, 40));
        for (const auto& c : refused) {
            // Emptied for every file, so that exactly one message must belong to the refusal at
            // hand.
            messages.shown.clear();
            const QString path = dir.filePath(c.name);
            chooseFile(path);
            click(f->XiButton1);
            ASSERT_EQ(messages.shown.size(), 1u) << c.name.toStdString();
            EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
            EXPECT_EQ(messages.shown[0].second, u"Nie można wczytać zdjęcia z pliku %1<br>%2"_s.arg(
                                                    QDir::toNativeSeparators(path), c.reason));
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->CropImage1->Picture().size(), QSize(60, 40)) << "the picture shown stays";
        }
        messages.shown.clear();
        chooseFile(phone);
        click(f->XiButton1);
        // The stored 80 x 40 becomes 40 x 80 once the quarter turn is applied.
        EXPECT_EQ(f->CropImage1->Picture().size(), QSize(40, 80));
        preview = f->Image1->size();
        click(f->XiButton5);
    });
    const int id = store.LoadPicture(0);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(messages.shown.empty());
    // Upright in its pixels, for every program that shows it.
    const QImage storedPicture = QImage::fromData(stored(id));
    // QImage::fromData does not apply an EXIF orientation, so a height above the width shows that
    // the pixels themselves were turned.
    EXPECT_EQ(storedPicture.size(), preview);
    EXPECT_GT(storedPicture.height(), storedPicture.width());
    // The refused files have left no rows behind.
    EXPECT_EQ(photoRows(), 1);
    EXPECT_EQ(
        TempDatabase::firstValue(dbs.photo.db(), u"select orgfilename from fotog where id = %1"_s.arg(id))
            .toString(),
        phone);
}

TEST_F(PhotoWindows, PictureAnotherProgramCopiedIsReadLikeAFile)
{
    // Puts encoded bytes on the clipboard under their MIME type. QClipboard::setImage would pass
    // on a picture already decoded, and the size check would have no encoded data to work on.
    auto copy = [](const QString& type, const QByteArray& bytes) {
        auto* data = new QMimeData; // the clipboard's from here on
        data->setData(type, bytes);
        QApplication::clipboard()->setMimeData(data);
    };
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        filled(30, 20, Qt::green).save(&buffer, "PNG");
    }
    ModalDriver::whenModal<TKVX_FotoId_LoadForm>([&](TKVX_FotoId_LoadForm* f) {
        copy(u"image/png"_s, png);
        click(f->XiButton2);
        EXPECT_EQ(f->CropImage1->Picture().size(), QSize(30, 20));
        EXPECT_TRUE(messages.shown.empty());

        // Close to 65535, the largest side a JPEG header can state; the product is 4225
        // megapixels.
        copy(u"image/jpeg"_s, PhotoDatabases::ClaimingSize(65000, 65000));
        click(f->XiButton2);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].second,
                  u"Zdjęcie jest za duże: 65000 x 65000 pikseli (najwyżej 100 megapikseli) !"_s);
        // The picture pasted before the refusal is still shown.
        EXPECT_EQ(f->CropImage1->Picture().size(), QSize(30, 20));
        click(f->XiButton6);
    });
    store.LoadPicture(0);
    EXPECT_EQ(photoRows(), 0);
}

// Two modal windows are stacked here: the viewer, and the report preview opened from it.
TEST_F(PhotoWindows, ViewerPrintsTheCaptionAndThePictureThroughTheReport)
{
    const int id = addPhoto(TKVX_FotoID::EncodeJpeg(filled(1600, 1200, Qt::red)));
    // The angle brackets could be taken for markup and [Page] for a report expression. The first
    // line of the page must show both exactly as typed.
    const QString caption = u"Pompa <P-1> [Page]"_s;
    bool previewed = false;
    ModalDriver::whenModal<TKVX_FotoId_View>([&](TKVX_FotoId_View* v) {
        // The preview is recognised by its object name. The first function gives null as long as
        // another window, or none, is the active modal one.
        ModalDriver::when(
            [] {
                QWidget* w = QApplication::activeModalWidget();
                return w && w->objectName() == u"frxPreviewForm"_s ? w : nullptr;
            },
            [&](QWidget* w) {
                previewed = true;
                auto* preview = w->findChild<TfrxPreview*>();
                ASSERT_NE(preview, nullptr);
                EXPECT_NE(w->findChild<QWidget*>(u"frxPreviewButtons"_s), nullptr);
                TfrxReport* report = preview->Report();
                ASSERT_NE(report, nullptr);
                EXPECT_EQ(report->Variable(u"cp"_s), caption);
                const TfrxPictureView* picture = report->FindPicture(u"Picture1"_s);
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture->picture.size(), QSize(1600, 1200)) << "the printer gets every pixel";
                EXPECT_EQ(preview->pageCount(), 1);
                EXPECT_EQ(report->Document()->toPlainText().trimmed().split(u'\n').first(), caption);
                ExpectPhrasesLookedUp(*report);
                // Scaled down to the page's width, below the caption.
                const QImage page = report->PageImage(1);
                const int width = report->ContentSize().toSize().width();
                // The picture takes the full content width and keeps its 4:3 shape, so 720 across
                // would give 540 down.
                EXPECT_EQ(QSize(picture->width, picture->height), QSize(width, width * 3 / 4));
                // Halfway across and a third of the way down lies within the picture. The loose
                // limits allow for JPEG not keeping pure red exactly.
                const QColor middle = page.pixelColor(page.width() / 2, page.height() / 3);
                EXPECT_TRUE(middle.red() > 200 && middle.green() < 60) << middle.name().toStdString();
                static_cast<QDialog*>(w)->reject();
            });
        click(v->XiButton2);
        // By now the preview is closed again, and this click closes the viewer.
        QTest::mouseClick(v->Image1, Qt::LeftButton);
    });
    store.BigView(id, caption, false);
    // Without this the test would pass even if the preview never opened, as the checks above sit
    // in its handler.
    EXPECT_TRUE(previewed);
}
