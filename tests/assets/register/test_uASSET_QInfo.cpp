// The quick-info card of one object: what it shows of the object, which
// buttons it offers, and how it reaches the user from the launcher.

#include "AssetCompanionFixture.h"
#include "MessageRecorder.h"
#include "PhotoDatabases.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXC_dataView.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "register/uASSET_Form_PP.h"
#include "register/uASSET_QInfo.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// Whether the strip shows nothing but its white ground.
bool blank(const QLabel* image)
{
    // A label without a pixmap gives a null image of height 0, so the loops do not run and the
    // result is true.
    const QImage strip = image->pixmap().toImage();
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (strip.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

class QuickInfo : public AssetCompanion {
protected:
    // The card of object mid, shown and filled.
    std::unique_ptr<TASSET_QInfo> open(int mid)
    {
        auto w = std::make_unique<TASSET_QInfo>();
        // The card reads its object when it is shown, so mid must be set before show().
        w->mid = mid;
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // The caller owns the card, which closes when the pointer goes out of scope.
        return w;
    }
};

} // namespace

TEST_F(QuickInfo, AnUnknownObjectShowsTheEmptyBlocksAndNoPhotos)
{
    // This object has iot and a hazard set. If its data were shown for the unknown id, the IoT
    // button would be enabled and the strip coloured.
    addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"iot"_s, 1}, {u"z1"_s, 1}});
    const auto w = open(999);
    // AFPP.AD is shared state that holds the object read last, and id 0 stands for no object. The
    // card's blocks are compared with what it renders.
    EXPECT_EQ(AFPP.AD.dt.id, 0);
    EXPECT_EQ(w->HTMLabel_dth->miniHtml(), AFPP.AD.head());
    EXPECT_TRUE(w->HTMLabel_ng->miniHtml().isEmpty());
    for (const QPointer<TKVXC_DataViewPhoto>& photo : w->fotos.Foto) {
        // A QPointer turns null when its widget is deleted, so it is checked before it is used.
        ASSERT_FALSE(photo.isNull());
        EXPECT_EQ(photo->fid, 0);
        EXPECT_TRUE(photo->f_image->pixmap().isNull());
    }
    EXPECT_FALSE(w->XiButton_iot->isEnabled());
    EXPECT_TRUE(w->XiButton_ot->isEnabled()) << "the technical assessment";
    EXPECT_TRUE(blank(w->Image1));
    ExpectWholeTexts(*w);
}

TEST_F(QuickInfo, AKnownObjectShowsItsPhotosOnTheCard)
{
    PhotoDatabases photos;
    // Declared after photos, so the query and then the transaction are destroyed before the
    // database they use.
    fb::Transaction mainTr{&photos.main.db()};
    fb::Query mainQ{&photos.main.db(), &mainTr};
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const int front = KVX->FotoID->InsUpdFromImage(red, 0);
    const int plate = KVX->FotoID->InsUpdFromImage(red, 0);
    ASSERT_GT(front, 0);
    ASSERT_GT(plate, 0);
    const int id = myFib->InsertReturningID(
        mainQ, u"insert into maszyny (nazwa, fid1, fid3) values ('Prasa', :a, :b)"_s, {front, plate});
    const auto w = open(id);
    EXPECT_EQ(AFPP.AD.dt.id, id);
    // Foto[i] shows column fid(i+1): fid1 and fid3 are filled, so slots 0 and 2 have a picture,
    // while slots 1 and 3 expect id 0 and a null pixmap.
    const std::array<int, 4> expected{front, 0, plate, 0};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const QPointer<TKVXC_DataViewPhoto>& photo = w->fotos.Foto[i];
        ASSERT_FALSE(photo.isNull());
        EXPECT_EQ(photo->fid, expected[i]);
        EXPECT_EQ(photo->f_image->pixmap().isNull(), expected[i] == 0);
        // Holds for the empty slots too: their label stays on the card, just without a picture.
        EXPECT_TRUE(photo->f_image->isVisible()) << "the picture is on the card";
        if (expected[i] == 0) continue;
        // grab() renders the label as it is drawn, so this checks the visible picture and not
        // merely the stored pixmap. The stored red is 255, 0, 0, and the bounds below leave room
        // for small colour changes.
        const QImage shown = photo->f_image->grab().toImage();
        const QColor middle = shown.pixelColor(shown.rect().center());
        EXPECT_GT(middle.red(), 200) << qPrintable(middle.name());
        EXPECT_LT(middle.green(), 60) << qPrintable(middle.name());
    }
    ExpectWholeTexts(*w);
}

TEST_F(QuickInfo, TheBasicDataNeverShowPrices)
{
    const int id = addMachine({{u"nazwa"_s, u"Prasa"_s},
                               {u"symbol"_s, u"PR-1"_s},
                               {u"k_w"_s, 12345.5},
                               {u"k_dz"_s, u"FV 7/2020"_s}});
    for (const bool mayViewPrices : {false, true}) {
        SCOPED_TRACE(mayViewPrices);
        // The right is set before the card opens, and each round opens a new card, so nothing
        // rendered under the previous right is reused.
        orvo_set->U.view_price = mayViewPrices;
        const auto w = open(id);
        const QString data = w->HTMLabel_ng->miniHtml();
        // The block must equal d1(false) even when the user may view prices.
        EXPECT_EQ(data, AFPP.AD.d1(false));
        EXPECT_TRUE(w->HTMLabel_dth->miniHtml().contains(u"PR-1"_s));
        EXPECT_FALSE(data.contains(u"FV 7/2020"_s));
        // contains() is true for an empty text, so this also requires k_kwotaStr to be filled; an
        // empty amount would fail here.
        EXPECT_FALSE(data.contains(AFPP.AD.dt.k_kwotaStr));
        ExpectWholeTexts(*w);
    }
}

TEST_F(QuickInfo, IotOnlyForNetworkedObjectsAndTheStripShowsTheHazards)
{
    // The four combinations show that the button follows iot alone and the strip follows the
    // hazard alone.
    const struct {
        int iot;
        int hazard;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(u"iot %1, hazard %2"_s.arg(c.iot).arg(c.hazard).toStdString());
        // The host name is filled in every case, so it cannot be what enables the button.
        const int id = addMachine(
            {{u"nazwa"_s, u"Sprężarka"_s}, {u"iot"_s, c.iot}, {u"iothn"_s, u"plc-7"_s}, {u"z3"_s, c.hazard}});
        const auto w = open(id);
        EXPECT_EQ(w->XiButton_iot->isEnabled(), c.iot == 1);
        EXPECT_EQ(blank(w->Image1), c.hazard == 0);
    }
}

TEST_F(QuickInfo, IotShowsTheObjectsNetworkDetails)
{
    const int id = addMachine(
        {{u"nazwa"_s, u"Sprężarka"_s}, {u"iot"_s, 1}, {u"iothn"_s, u"plc-7"_s}, {u"iotip"_s, u"10.0.0.7"_s}});
    const auto w = open(id);
    // The recorder has to exist before the click that raises the message.
    MessageRecorder messages;
    QTest::mouseClick(w->XiButton_iot, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"plc-7"_s));
    EXPECT_TRUE(messages.shown[0].second.contains(u"10.0.0.7"_s));
}

TEST_F(QuickInfo, DoSchowkaCopiesTheIdentification)
{
    const int id = addMachine({{u"nazwa"_s, u"Tokarka"_s},
                               {u"symbol"_s, u"TK-2"_s},
                               {u"n_ewid"_s, u"E-15"_s},
                               {u"n_fab"_s, u"F/99"_s}});
    const auto w = open(id);
    // The clipboard is shared by the whole process, so text left from elsewhere is removed before
    // the copy is checked.
    QApplication::clipboard()->clear();
    QTest::mouseClick(w->XiButton_clip, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), u"Tokarka, TK-2, E-15, F/99"_s);
}

TEST_F(QuickInfo, AReadFailureIsToldAndShowsTheEmptyBlocks)
{
    const int id = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"iot"_s, 1}});
    // Built by hand instead of through open(), because the connection has to be cut after the card
    // is created and before it is shown.
    auto w = std::make_unique<TASSET_QInfo>();
    w->mid = id;
    KVX->DB->BaseDataBase->disconnect();
    MessageRecorder messages;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.startsWith(u"Nie udało się odczytać danych obiektu"_s));
    EXPECT_EQ(AFPP.AD.dt.id, 0);
    EXPECT_TRUE(w->HTMLabel_ng->miniHtml().isEmpty());
    // The stored row has iot set to 1, yet the button stays off because the row could not be read.
    EXPECT_FALSE(w->XiButton_iot->isEnabled());
}

TEST_F(QuickInfo, TheLauncherOpensTheCardOfTheObject)
{
    const int id = addMachine({{u"nazwa"_s, u"Frezarka"_s}, {u"symbol"_s, u"FR-3"_s}});
    bool shown = false;
    // Armed before the launcher call, which returns once the card is closed. Capturing by
    // reference works because the locals outlive that call.
    ModalDriver::whenModal<TASSET_QInfo>([&](TASSET_QInfo* w) {
        shown = true;
        EXPECT_EQ(w->mid, id);
        EXPECT_TRUE(w->HTMLabel_dth->miniHtml().contains(u"FR-3"_s));
        ExpectWholeTexts(*w);
        // Closes the modal card; without this click QInfo() below would not return.
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    orvo_wf->W.Asset.QInfo(id);
    // Proves that the card appeared; otherwise the expectations inside the handler would be
    // skipped unnoticed.
    EXPECT_TRUE(shown);
}
