/*
 * Takes in a picture, lets the user crop it and delivers the cut as JPEG. File, clipboard and
 * repository all end in showPicture, which fills CropImage1 and has refreshPreview copy the cut to
 * Image1; a mouse release on the crop control renews the preview too. ok() encodes the cut into
 * m_stream and lets idd decide where it goes, so idd must be set before the window runs. The
 * window's tag ends as 10 after OK and 0 after the cancel button.
 */
#include "photos/uKVX_FotoId_LoadForm.h"

#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/CropImage.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "photos/uKVX_FotoId_FR.h"
#include "photos/uKVX_FotoId_parts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

using namespace FotoIdWindows;

namespace {

constexpr int kClipboardGlyph = 29; // the buttons' picture of the clipboard

} // namespace

TKVX_FotoId_LoadForm::TKVX_FotoId_LoadForm(QWidget* parent) : QDialog(parent)
{
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* tools = new Panel(this);
    tools->setFixedHeight(30);
    tools->setFrameStyle(QFrame::NoFrame);
    layout->addWidget(tools);
    XiButton1 = Button(tools, csNeoDesert, 130, alLeft, u"Ładuj z pliku^L70"_s, "XiButton1");
    XiButton2 = Button(tools, csNeoDesert, 130, alLeft, u"Ładuj ze schowka^L71"_s, "XiButton2");
    XiButton7 = Button(tools, csNeoSky, 100, alLeft, u"Foto rep^L185"_s, "XiButton7");
    XiButton7->setVisible(KVX->CFG->S.use_foto_repo);
    XiButton3 = Button(tools, csNeoRose, 100, alLeft, u"Wyczyść^L020"_s, "XiButton3");
    XiButton4 = Button(tools, csNeoSilver, 130, alLeft, u"Odśwież podgląd^L72"_s, "XiButton4");
    XiButton8 = Button(tools, csNeoSilver, 30, alLeft, QString(), "XiButton8");
    XiButton8->setToolTip(slang(141));
    KVX->VCL->XiButtonImgList(XiButton8, kClipboardGlyph);
    Label2 = new QLabel(tools);
    Label2->setObjectName(u"Label2"_s);
    KVX->VCL->SetMargin(Label2, 0, 10, 0, 0);
    SetAlign(Label2, alLeft);

    Label1 = new QLabel(slang(73), this);
    Label1->setObjectName(u"Label1"_s);
    layout->addWidget(Label1);

    auto* pictures = new QHBoxLayout;
    layout->addLayout(pictures, 1);
    CropImage1 = new TCropImage(this);
    CropImage1->setObjectName(u"CropImage1"_s);
    CropImage1->setBorder(true);
    CropImage1->setToolColor(Qt::blue);
    CropImage1->setToolWidth(3);
    CropImage1->installEventFilter(this);
    pictures->addWidget(CropImage1, 1);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setStyleSheet(u"QScrollArea { background: maroon }"_s);
    Image1 = new QLabel;
    Image1->setObjectName(u"Image1"_s);
    ScrollBox1->setWidget(Image1);
    pictures->addWidget(ScrollBox1, 1);

    Panel1 = KVX->VCL->CreatePanel(this, alNone, kMaroon, QString());
    Panel1->setFixedHeight(34);
    layout->addWidget(Panel1);
    XiButton6 = Button(Panel1, csNeoRose, 120, alRight, u"Anuluj"_s, "XiButton6");
    XiButton5 = Button(Panel1, csNeoGrass, 120, alRight, u"OK"_s, "XiButton5");

    // The name filter only narrows what the dialog lists; whether a chosen file is accepted is
    // decided by ReadPictureFile.
    OpenPictureDialog1 = new QFileDialog(this, QString(), QString(), u"Bmp, JPG (*.jpg *.jpeg *.bmp)"_s);
    OpenPictureDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenPictureDialog1->setOption(QFileDialog::DontUseNativeDialog);

    connect(XiButton1, &QAbstractButton::clicked, this, &TKVX_FotoId_LoadForm::fromFile);
    connect(XiButton2, &QAbstractButton::clicked, this, &TKVX_FotoId_LoadForm::fromClipboard);
    connect(XiButton7, &QAbstractButton::clicked, this, &TKVX_FotoId_LoadForm::fromRepository);
    connect(XiButton3, &QAbstractButton::clicked, this, &TKVX_FotoId_LoadForm::clear);
    connect(XiButton4, &QAbstractButton::clicked, this, &TKVX_FotoId_LoadForm::refreshPreview);
    connect(XiButton8, &QAbstractButton::clicked, this, &TKVX_FotoId_LoadForm::previewToClipboard);
    connect(XiButton5, &QAbstractButton::clicked, this, &TKVX_FotoId_LoadForm::ok);
    connect(XiButton6, &QAbstractButton::clicked, this, &TKVX_FotoId_LoadForm::cancel);
}

// The filter sees the release before CropImage1 does. The refresh is therefore queued, to run once
// the control has dealt with the event; a direct call would still read the old cut.
bool TKVX_FotoId_LoadForm::eventFilter(QObject* watched, QEvent* event)
{
    // A click, or the end of a drag of the lines, shows the new cut.
    if (watched == CropImage1 && event->type() == QEvent::MouseButtonRelease)
        QMetaObject::invokeMethod(this, &TKVX_FotoId_LoadForm::refreshPreview, Qt::QueuedConnection);
    // The release is passed on, as the control needs it to finish the drag.
    return QDialog::eventFilter(watched, event);
}

void TKVX_FotoId_LoadForm::fromFile()
{
    if (OpenPictureDialog1->exec() != QDialog::Accepted || OpenPictureDialog1->selectedFiles().isEmpty())
        return;
    const QString fileName = OpenPictureDialog1->selectedFiles().constFirst();
    const TKVX_FotoID::Picture picture = TKVX_FotoID::ReadPictureFile(fileName);
    // The picture shown so far stays.
    if (!picture.refusal.isEmpty()) {
        ShowMessage(MessageKind::Stop, picture.refusal);
        return;
    }
    // Kept only after the file was read, so a refused file does not replace the earlier name. ok()
    // hands this name to the store.
    m_fileName = fileName;
    showPicture(picture.image);
}

// Tries encoded data first and a ready image last. Formats are taken in the order the clipboard
// lists them, and the first one Qt can read settles the matter: if it is refused, later formats
// are not tried.
void TKVX_FotoId_LoadForm::fromClipboard()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) {
        KVX->D->MSG_Note(slang(74), 5);
        return;
    }
    // A picture another program copied comes encoded: it is read the way a file is.
    for (const QString& type : data->formats()) {
        // With text/html and image/png on offer, the first is skipped and the second is read.
        if (!QImageReader::supportedMimeTypes().contains(type.toLatin1())) continue;
        const TKVX_FotoID::Picture picture = TKVX_FotoID::ReadPicture(data->data(type), nullptr);
        if (!picture.refusal.isEmpty()) {
            ShowMessage(MessageKind::Stop, picture.refusal);
            return;
        }
        showPicture(picture.image);
        return;
    }
    if (!data->hasImage()) {
        KVX->D->MSG_Note(slang(74), 5);
        return;
    }
    // No listed format could be read as encoded data, but the clipboard can still give a decoded
    // image, which is shown as it is.
    showPicture(qvariant_cast<QImage>(data->imageData()));
}

void TKVX_FotoId_LoadForm::fromRepository()
{
    TKVX_FotoId_FR repository(this);
    // Must be set before exec, because the repository window looks at it when first shown.
    repository.mode = 1;
    repository.exec();
    // Without OK the picture loaded so far stays. The chosen one is copied out as a QImage while
    // the repository window still exists.
    if (GetTag(&repository) != 10) return;
    showPicture(repository.picture());
}

void TKVX_FotoId_LoadForm::showPicture(const QImage& picture)
{
    CropImage1->setPicture(picture);
    // Lets pending events, such as layout and painting, run before the cut is read from the
    // control.
    QCoreApplication::processEvents();
    refreshPreview();
}

void TKVX_FotoId_LoadForm::clear()
{
    CropImage1->setPicture(QImage());
    Image1->clear();
    // Emptying the label does not shrink it; without this the scroll area would keep the old
    // picture's extent.
    Image1->resize(0, 0);
    Label2->clear();
}

void TKVX_FotoId_LoadForm::refreshPreview()
{
    // Returns to the top left corner, since the new cut may be smaller than the part scrolled to.
    ScrollBox1->ensureVisible(0, 0);
    Image1->move(0, 0);
    const std::optional<QImage> cut = CropImage1->GetRegion();
    // A missing region and an empty image are treated alike: the preview is emptied.
    if (cut && !cut->isNull()) {
        Image1->setPixmap(QPixmap::fromImage(*cut));
        Image1->resize(cut->size());
    } else {
        Image1->clear();
        Image1->resize(0, 0);
    }
    // The label was just given the size of the cut, so a cut of 300 by 200 pixels reads 300 / 200,
    // and no cut reads 0 / 0.
    Label2->setText(QString::number(Image1->width()) + u" / "_s + QString::number(Image1->height()));
}

void TKVX_FotoId_LoadForm::previewToClipboard()
{
    // Copies the cut as last previewed, not the whole picture.
    QApplication::clipboard()->setPixmap(Image1->pixmap());
}

void TKVX_FotoId_LoadForm::ok()
{
    // Brings the preview into line with what is about to be stored. The region is then read again,
    // as refreshPreview returns nothing.
    refreshPreview();
    const std::optional<QImage> cut = CropImage1->GetRegion();
    // With nothing cut out the window stays open and the tag is not set.
    if (!cut || cut->isNull()) return;
    m_stream = TKVX_FotoID::EncodeJpeg(*cut);
    TKVX_FotoID& store = *KVX->FotoID;
    // A negative idd stores no photo: the bytes are left in JMemoryStream for the opener to pick
    // up. With 0, the default, or a positive idd they go to InsUpdFromMS, and its non-zero result
    // becomes idd, where the opener can read it.
    if (idd < 0) {
        store.JMemoryStream = m_stream;
    } else {
        // A refused picture keeps the window open with it; the store has told why.
        const int stored = store.InsUpdFromMS(m_stream, idd, m_fileName);
        if (stored == 0) return;
        idd = stored;
    }
    SetTag(this, 10);
    accept();
}

void TKVX_FotoId_LoadForm::cancel()
{
    SetTag(this, 0);
    reject();
}
