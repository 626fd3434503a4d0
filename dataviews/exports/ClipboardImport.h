#pragma once

#include "exports/uKVXC_Import.h"

#include <QDialog>
#include <span>

class QBoxLayout;
class QCheckBox;
class QLabel;
class StringGrid;
class TMultiEdit;
class TXiButton;
namespace fb {
class Query;
}

// How the cells of an import column are read: as text, as a whole number,
// as a number ("," read as "."), or as a number taken to the nearest whole
// one. The paste refuses a non-empty cell of a number column that is no
// number, and a whole number that is negative or beyond what its column
// holds; an empty one reads as 0.
enum class ImportCell { Text, Integer, Number, Rounded };

// A column of a clipboard import: the target column, its caption, how its
// cells are read, and its width.
struct ClipboardImportColumn {
    const char16_t* field;
    const char16_t* caption;
    ImportCell cell;
    int width;
};

// Adds many rows of one table at once from a sheet copied to the clipboard:
// the user pastes it into the grid and runs the import. The paste is checked
// against the table's columns (a text longer than its column holds, a whole
// number outside its column's range is refused there). The rows of one run are inserted in one unit, each
// with the barcode of its own id: a refused row adds none of them, and the user is told which row of the
// sheet it was and why, the window staying open. An import names its table and columns, and may add fields of
// its own and what they bind into each insert.
class TASSET_ClipboardImport : public QDialog {
    Q_OBJECT
public:
    ~TASSET_ClipboardImport() override;

    TKVXC_Import imp;
    int last_id = 0; // the last row added, 0 when none
    int Tag = 0;     // 10 after a run

    StringGrid* sg1;
    TXiButton* XiButton_paste;
    TXiButton* XiButton_columns;
    TXiButton* XiButton_info;
    QLabel* Label_count;
    QLabel* Label_progress;
    TXiButton* XiButton_run;
    TXiButton* XiButton_cancel;
    QCheckBox* CheckBox_close;

    // "WYKONAJ": nothing without pasted rows; else asks, then inserts the rows
    // in order, all or none.
    void run();

protected:
    // insertSql: the insert with a ":field" parameter for each column and
    // "RETURNING ID"; table receives the barcodes in barcodeColumn.
    TASSET_ClipboardImport(QWidget* parent, const QString& table, const QString& insertSql,
                           std::span<const ClipboardImportColumn> columns,
                           const QString& barcodeColumn = QStringLiteral("barcode"));
    // A required choice of the import's own: read-only, its button opens the
    // chooser, the chosen id kept in its tag.
    TMultiEdit* choiceField(const char16_t* name);
    // Where an import puts fields of its own: between the grid's buttons and
    // the progress line.
    QBoxLayout* fieldsArea() const { return m_fields; }
    // After the question, before the first row: false stops the run (the
    // import has said why).
    virtual bool readyToRun() { return true; }
    // The import's own parameters of each insert.
    virtual void bindMore(fb::Query&) {}
    // The import's own controls, locked while a run goes on.
    virtual QList<QWidget*> ownControls() const { return {}; }
    // No closing while a run goes on (it lets pending events through).
    void reject() override;

private:
    // Inserts grid row r with its barcode through q; its id. Throws the
    // database's refusal.
    int insertRow(fb::Query& q, int r);
    // The characters each text column and the range each whole-number column
    // of the table holds, from the database.
    void readColumnLimits();
    void setButtonsEnabled(bool on);

    QString m_table;
    QString m_barcodeColumn;
    QString m_insertSql;
    std::span<const ClipboardImportColumn> m_columns;
    QBoxLayout* m_fields;
    bool m_running = false;
};
