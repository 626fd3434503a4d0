#pragma once

#include <QDialog>
#include <QString>

class QVBoxLayout;
class StringGrid;
class TXiButton;

// A window that takes a new value for each row of a grid (its button or
// Enter on the row opens the entry) and saves the changed rows one by one:
// the grid under row 0's titles, "Zapisz" and "Anuluj" below it. A save runs
// saveRow for every changed row; when each was saved the window closes with
// Tag 10, otherwise it names the rows that were not (name and symbol, with the
// reason) and stays open with them.
class GridEntryWindow : public QDialog {
    Q_OBJECT
public:
    // Fills the grid; the first showing does it.
    virtual void GetData() = 0;
    virtual void Save();

    int Tag = 0;
    bool first = true;
    int maxr = 1; // one more than the last grid row used

    StringGrid* sg1;
    TXiButton* XiButton_save;
    TXiButton* XiButton_cancel;

protected:
    // The grid's columns that name a row; failureTitle heads the list of rows
    // not saved. Controls above the grid go into `body` before it.
    GridEntryWindow(int nameColumn, int symbolColumn, QString failureTitle, QWidget* parent);

    // The entry of row's new value.
    virtual void enterRow(int row) = 0;
    virtual bool rowChanged(int row) const = 0;
    // Writes the row: empty when saved, else why not.
    virtual QString saveRow(int row) = 0;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QVBoxLayout* body;

private:
    int m_nameColumn;
    int m_symbolColumn;
    QString m_failureTitle;
};
