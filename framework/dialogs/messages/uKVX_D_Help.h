#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

class HtmlLabel;
class Panel;
class QLabel;
class QTextBrowser;
class TXiButton;

// Numbered HTML help pages. The application fills the fields after the
// framework has started; pages on disk show in the help page window, pages on
// the maker's server in the desktop's web browser.
class THtmlHelp {
public:
    // The page of topic nr (0..1000); default_link when it has none.
    void Go(int nr);
    // The page aLink (its name in lower case) below the base address.
    void GoLink(const QString& aLink);

    std::array<QString, 1001> lt; // the page of each topic, relative to the base
    QString www_link;             // base address on the maker's server
    QString disk_link;            // base folder on disk
    QString default_link;         // the page of a topic without its own
    bool local = false;           // disk_link instead of www_link
    QString base_link;            // not used
};

// The help page window: its own window on the task bar, owned by no other. It
// stays usable while a modal dialog is open and keeps its place between runs.
class TKVX_D_HtmlHelpView : public QWidget {
    Q_OBJECT
public:
    explicit TKVX_D_HtmlHelpView(QWidget* parent = nullptr);

    // Shows the page at address (a file path) with panelText in the top panel.
    // Links between pages follow inside, web links open in the desktop's
    // browser; a page that does not exist shows its name.
    void ShowPage(const QString& address, const QString& panelText);

    Panel* Panel1;
    QTextBrowser* WebBrowser1;
    bool first = false; // the place was restored

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// The help card window: a text, a picture and a PDF link read for a card
// number from the "fhelp" folder of the program.
class TKVX_D_fHELP : public QWidget {
    Q_OBJECT
public:
    explicit TKVX_D_fHELP(QWidget* parent = nullptr);

    // Fills and lays out the window for card nr.
    void Build(int nr);

    HtmlLabel* HTMLabel1;
    QLabel* Image1;
    TXiButton* ButtonOK;
    QWidget* PanelPdf;
    QLabel* LabelPdf;
    QLabel* LabelPdfName;
    TXiButton* ButtonOpen;
    QString pdf_adress;

protected:
    bool event(QEvent* event) override;
};

// Created on first use and kept; empty until then.
extern QPointer<TKVX_D_HtmlHelpView> KVX_D_HtmlHelpView;
extern QPointer<TKVX_D_fHELP> KVX_D_fHELP;

namespace kvx_windows {
// Shows help card nr (not modal).
void FHelpShow(int nr);
// Shows block nr of the quick-help text file fileName in an information box.
void FastHelpKP(int nr, const QString& fileName);
} // namespace kvx_windows

// The text of block nr in the lines of a quick-help file: the lines of that
// block that are no comments ("#..."), joined without line breaks.
QString FastHelpBlock(const QStringList& lines, int nr);
