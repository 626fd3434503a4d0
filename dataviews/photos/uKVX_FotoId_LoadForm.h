#pragma once

#include <QByteArray>
#include <QDialog>

class QFileDialog;
class QLabel;
class QScrollArea;
class Panel;
class TCropImage;
class TXiButton;

// The photo load window: a picture from a file, the clipboard or the photo
// repository, cropped between the blue lines; OK stores the cut (or hands it
// over when idd < 0), and a cut the store refuses keeps the window open.
class TKVX_FotoId_LoadForm : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_FotoId_LoadForm(QWidget* parent = nullptr);

    TCropImage* CropImage1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr; // the preview of the cut
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    TXiButton* XiButton1 = nullptr; // from a file
    TXiButton* XiButton2 = nullptr; // from the clipboard
    TXiButton* XiButton3 = nullptr; // clear
    TXiButton* XiButton4 = nullptr; // refresh the preview
    TXiButton* XiButton5 = nullptr; // OK
    TXiButton* XiButton6 = nullptr; // cancel
    TXiButton* XiButton7 = nullptr; // from the repository
    TXiButton* XiButton8 = nullptr; // the preview to the clipboard
    Panel* Panel1 = nullptr;
    QFileDialog* OpenPictureDialog1 = nullptr;

    QByteArray m_stream;
    int idd = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fromFile();
    void fromClipboard();
    void fromRepository();
    void showPicture(const QImage& picture);
    void clear();
    void refreshPreview();
    void previewToClipboard();
    void ok();
    void cancel();

    QString m_fileName; // the file last chosen in this window
};
