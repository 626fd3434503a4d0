#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class HtmlLabel;
class QLabel;
class QPlainTextEdit;
class QTimer;
class TappVersion;
class TXiButton;

// The splash window: the program's picture, name, version and web pages, with
// the start-up log on its right. In information mode only the left part shows,
// with an "OK" button; ">>" opens the log.
class TKVX_D_SPLASH : public QWidget {
    Q_OBJECT
public:
    explicit TKVX_D_SPLASH(QWidget* parent = nullptr);

    // Fills the texts from the program's version and sets the mode.
    void Configure(bool info, const TappVersion& V);
    // The picture the window shows; empty until one is given (our own picture
    // shows meanwhile).
    const QImage& picture() const { return m_picture; }
    void SetPicture(const QImage& bmp);
    // Widens the window to its full width with the whole log in the memo.
    void ShowLog(const QStringList& log);
    // One tick of the closing timer: the window closes on the fourth.
    void Timer1Timer();

    int tcount = 0;
    bool asInfo = false;

    QLabel* Image1;
    HtmlLabel* HTMLabel_title;
    QLabel* Label_info;
    HtmlLabel* HTMLabel_info_c;
    HtmlLabel* HTMLabel_links;
    QPlainTextEdit* Memo1;
    TXiButton* ButtonOK;
    QLabel* Label_more; // ">>"
    QLabel* Label_count;
    QTimer* Timer1;

signals:
    // ">>" was clicked.
    void logRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPicture();

    QImage m_picture;
};

// Created on first use and kept; empty until then.
extern QPointer<TKVX_D_SPLASH> KVX_D_SPLASH;
