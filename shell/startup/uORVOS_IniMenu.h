#pragma once

#include <QDialog>

class IniFile;
class QLabel;
class QTableWidget;
class TXiButton;

// Lets a network installation open one of the further server databases that
// "serwer.ini" [startmenu] lists instead of the main one. Grid row 1 is the
// main database, row n + 1 further database n; the header is row 0.
class Torvo_ini_menu : public QDialog {
    Q_OBJECT
public:
    explicit Torvo_ini_menu(QWidget* parent = nullptr);

    // Puts the phrase-table texts into the captions.
    void FormCreate();

    // Cell of the grid in its own numbering (row 0 the header).
    QString Cells(int acol, int arow) const;
    void SetCells(int acol, int arow, const QString& text);
    // A row that is filled can be chosen: Tag := arow and the window closes.
    void sg1DblClickCell(int arow, int acol);
    void XiButton1Click();

    static constexpr int RowCount = 9;

    QLabel* Label1;
    QTableWidget* sg1;
    TXiButton* XiButton1;

    // The chosen row, 0 when cancelled.
    int Tag = 0;
};

// The window while the selector step shows it.
extern Torvo_ini_menu* orvo_ini_menu;

// The selector step of the start-up: in a network installation whose
// "serwer.ini" [startmenu] use is true, offers the main and the further
// databases; a choice changes the framework's server database folder for this
// run. Returns the marker the status bar shows ("[n]" for further database n,
// empty for the main one). A local installation is never asked.
QString RunDatabaseSelector();
// The same over a given server settings file and server database folder.
QString RunDatabaseSelector(const IniFile& serwerIni, QString& path_SerwerDataBase);
