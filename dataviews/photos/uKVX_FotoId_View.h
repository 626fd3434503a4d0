#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>

class QCheckBox;
class QFileDialog;
class QLabel;
class QScrollArea;
class Panel;
class TXiButton;

// The photo viewer: one picture at full size, maximised, with copy, save and
// print; a click on the picture closes it.
class TKVX_FotoId_View : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_FotoId_View(QWidget* parent = nullptr);

    // jpeg: the picture's bytes when it came as a JPEG (saved unchanged).
    void setPicture(const QImage& picture, const QByteArray& jpeg);
    const QImage& picture() const { return m_picture; }

    Panel* Panel1 = nullptr;
    TXiButton* XiButton1 = nullptr; // "Do schowka"
    TXiButton* XiButton3 = nullptr; // "Zapisz na dysk"
    TXiButton* XiButton2 = nullptr; // "Drukuj"
    QCheckBox* CheckBox1 = nullptr; // "Zoom/Fit"
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QFileDialog* SavePictureDialog1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void toClipboard();
    void save();
    void print();
    void zoomFit(bool on);
    void showPicture();

    QImage m_picture;
    QByteArray m_jpeg;
    // Once fitted, a picture larger than the window stays scaled down.
    bool m_proportional = false;
};
