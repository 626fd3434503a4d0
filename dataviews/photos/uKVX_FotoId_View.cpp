/*
 * Shows one photo in a maximised window, from which it can be copied, saved or printed. setPicture
 * hands over the decoded picture and its JPEG bytes; showPicture then picks the size to draw, and
 * runs again when the window is resized or the check box changes. Scaling touches just the pixmap
 * on screen: copying and printing start from m_picture, and saving prefers the JPEG bytes. A click
 * on the picture closes the window.
 */
#include "photos/uKVX_FotoId_View.h"

#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "photos/uKVX_FotoId_parts.h"
#include "reports/uKVXC_FRX.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

using namespace FotoIdWindows;

namespace {

// The print of a photo: its caption over the picture.
const QString kPrintLayout = u"<p style=\"margin:0; font-size:13px; font-weight:bold\">[cp]</p>"
                             u"<p style=\"margin:0; margin-top:6px\">[@Picture1]</p>"_s;
// Pixels at 96 per inch the caption takes above the picture.
constexpr int kCaptionHeight = 40;

} // namespace

TKVX_FotoId_View::TKVX_FotoId_View(QWidget* parent) : QDialog(parent)
{
    setWindowState(Qt::WindowMaximized);
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = KVX->VCL->CreatePanel(this, alNone, kMaroon, QString());
    Panel1->setFixedHeight(30);
    layout->addWidget(Panel1);
    XiButton1 = Button(Panel1, csNeoSilver, 120, alLeft, u"Do schowka"_s, "XiButton1");
    XiButton3 = Button(Panel1, csNeoSilver, 120, alLeft, u"Zapisz na dysk"_s, "XiButton3");
    XiButton2 = Button(Panel1, csNeoSilver, 120, alLeft, u"Drukuj"_s, "XiButton2");
    CheckBox1 = new QCheckBox(u"Zoom/Fit"_s, Panel1);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setStyleSheet(u"color: white"_s);
    KVX->VCL->SetMargin(CheckBox1, 0, 10, 0, 0);
    SetAlign(CheckBox1, alLeft);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    ScrollBox1->setStyleSheet(u"QScrollArea { background: maroon }"_s);
    layout->addWidget(ScrollBox1, 1);
    Image1 = new QLabel;
    Image1->setObjectName(u"Image1"_s);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->installEventFilter(this);
    ScrollBox1->setWidget(Image1);

    SavePictureDialog1 = new QFileDialog(this, QString(), QString(), u"JPG (*.jpg)"_s);
    SavePictureDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SavePictureDialog1->setDefaultSuffix(u"jpg"_s);
    SavePictureDialog1->setOption(QFileDialog::DontUseNativeDialog);

    connect(XiButton1, &QAbstractButton::clicked, this, &TKVX_FotoId_View::toClipboard);
    connect(XiButton3, &QAbstractButton::clicked, this, &TKVX_FotoId_View::save);
    connect(XiButton2, &QAbstractButton::clicked, this, &TKVX_FotoId_View::print);
    connect(CheckBox1, &QCheckBox::toggled, this, &TKVX_FotoId_View::zoomFit);
}

// The two must belong to the same photo, because save() writes the bytes without comparing them to
// the picture. The bytes may be empty; save() then encodes the picture.
void TKVX_FotoId_View::setPicture(const QImage& picture, const QByteArray& jpeg)
{
    m_picture = picture;
    m_jpeg = jpeg;
    showPicture();
}

bool TKVX_FotoId_View::eventFilter(QObject* watched, QEvent* event)
{
    // The label is as large as the drawn picture, so a click on the background beside it does not
    // close the window. The event stops here, as the window is already closing.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TKVX_FotoId_View::resizeEvent(QResizeEvent* event)
{
    // The room for the picture follows the window, so its size is worked out anew after the base
    // class has handled the event.
    QDialog::resizeEvent(event);
    showPicture();
}

void TKVX_FotoId_View::toClipboard()
{
    QApplication::clipboard()->setImage(m_picture);
}

void TKVX_FotoId_View::save()
{
    if (SavePictureDialog1->exec() != QDialog::Accepted || SavePictureDialog1->selectedFiles().isEmpty())
        return;
    const QString fileName = SavePictureDialog1->selectedFiles().constFirst();
    // Bytes that came with the photo are written unchanged, which avoids the loss of a second JPEG
    // compression. Encoding is the fallback when there are none.
    QByteArray bytes = m_jpeg;
    if (bytes.isEmpty() && !m_picture.isNull()) bytes = TKVX_FotoID::EncodeJpeg(m_picture);
    // Checked before the file is opened, since opening for writing would already have emptied an
    // existing file.
    if (bytes.isEmpty()) {
        ShowMessage(MessageKind::Info, u"Nieobsługiwany format obrazu."_s);
        return;
    }
    QFile f(fileName);
    // Writing is tried only once the file is open, and fewer bytes written than given counts as a
    // failure too.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ShowMessage(MessageKind::Stop,
                    MiniHtml::Fill(u"Nie można zapisać pliku %1:<br>%2"_s, fileName, f.errorString()));
}

void TKVX_FotoId_View::print()
{
    TfrxReport report;
    report.SetLayout(kPrintLayout);
    report.SetVariable(u"cp"_s, windowTitle());
    // Without a picture the report is still shown, with just the caption.
    if (TfrxPictureView* p = report.FindPicture(u"Picture1"_s); p && !m_picture.isNull()) {
        // Fits the page below the caption, never enlarged; the printer gets
        // every pixel of the photo.
        const QSizeF room = report.ContentSize() - QSizeF(0, TfrxReport::FooterHeight + kCaptionHeight);
        // With room for 700 by 900, a photo of 1400 by 1000 is laid out at 700 by 500, and one of
        // 600 by 400 keeps its size.
        QSize size = m_picture.size();
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room.toSize(), Qt::KeepAspectRatio);
        p->picture = m_picture;
        p->width = size.width();
        p->height = size.height();
    }
    report.ShowReport();
}

void TKVX_FotoId_View::zoomFit(bool on)
{
    // Set by ticking and not cleared by unticking: afterwards a picture larger than the window is
    // still shrunk to fit, while a smaller one returns to its own size.
    if (on) m_proportional = true;
    // A fitted picture needs no scrolling, so the bars are kept away while the box is ticked.
    const Qt::ScrollBarPolicy bars = on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    ScrollBox1->setHorizontalScrollBarPolicy(bars);
    ScrollBox1->setVerticalScrollBarPolicy(bars);
    showPicture();
}

void TKVX_FotoId_View::showPicture()
{
    if (!Image1) return; // a resize while the controls are being made
    if (m_picture.isNull()) {
        Image1->clear();
        return;
    }
    // Measured as if no scroll bars were needed, so bars that appear or vanish do not change the
    // size chosen below.
    const QSize room = ScrollBox1->maximumViewportSize();
    QSize size = m_picture.size();
    const bool larger = size.width() > room.width() || size.height() > room.height();
    // In a room of 1000 by 600, the ticked box draws 2000 by 1000 at 1000 by 500 and enlarges 500
    // by 300 to 1000 by 600. Unticked, the small picture stays 500 by 300.
    if (CheckBox1->isChecked() || (m_proportional && larger)) size.scale(room, Qt::KeepAspectRatio);
    // At its own size the picture is used directly, without resampling.
    Image1->setPixmap(QPixmap::fromImage(
        size == m_picture.size() ? m_picture
                                 : m_picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The scroll area scrolls by the label's size, so it has to match the pixmap.
    Image1->resize(size);
}
