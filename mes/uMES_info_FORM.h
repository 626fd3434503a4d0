#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QTreeWidget;
class TXiButton;

// "Config info": the listing of one station or of every station in use, the
// configuration text as a tree of its sections, and the listing to the
// clipboard. It serves the production-data add-on: the link opens it for a
// station (TMES_Config_Info::ViewConfig); no window of this program does.
class TMES_info_FORM : public QDialog {
    Q_OBJECT
public:
    explicit TMES_info_FORM(QWidget* parent = nullptr);

    // Appends the listing of station nrsv.
    void AddSv(int nrsv);

    TXiButton* XiButton1; // "MAPA"
    TXiButton* XiButton2; // "kopiuj do schowka"
    TXiButton* XiButton3; // "Konfiguracja dla wszystkich nadzorców"
    TXiButton* XiButton4; // "uproszczona"
    QCheckBox* CheckBox1; // the configuration text after the listing
    QCheckBox* CheckBox2; // the script after the listing
    QPlainTextEdit* SE1;
    QTreeWidget* TreeView1;

private:
    void XiButton1Click();
    void XiButton2Click();
    void XiButton3Click();
};
