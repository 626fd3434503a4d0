#pragma once

#include "registers/RowWindow.h"

#include <QList>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class TKVX_SDBEditForm;
class TORVO_EV_AR;
class TXiButton;

// One object of the inspection being carried out and its result status.
struct Tinsprec {
    QString symbol;
    QString nazwa;
    quint8 state = 0; // every object starts skipped
};

// Carries out a planned inspection: every object of its index gets a result
// status (the row's "Status" button) and a comment, the inspection a summary.
// OK stores the results of every object shown, closes the inspection as done
// by the logged-in user and, with the automatic repeat on, plans the next one
// that many days from today. An inspection carried out or deleted on another
// workstation meanwhile is not written over: the user is told and the window
// stays open. After a save idd_out is the executed row and the window closes
// with tag 10. It knows no mode: it always carries out row idd.
class TEV_IC_Go : public RowWindow {
    Q_OBJECT
public:
    explicit TEV_IC_Go(QWidget* parent = nullptr);
    ~TEV_IC_Go() override;

    // Loads row idd and its index's objects; a row that is gone, already
    // carried out, or whose objects cannot be read closes the window, the
    // user told why.
    Q_INVOKABLE void FormBuild();

    int idmax = 0;       // objects loaded
    QList<Tinsprec> ict; // as many as the index has
    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<TORVO_EV_AR> EVE;

    QTabWidget* PageControl1;
    QTableWidget* sg1; // the objects: symbol, name, "Status", comment
    QPlainTextEdit* AdvMemo_sum;
    QPlainTextEdit* AdvMemo_txt1;
    QLabel* Label_ar;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

    static constexpr int kCommentColumn = 5;
    static constexpr int kStatusColumn = 3;

private:
    // The grid from ict: colours by state, the comments typed kept.
    void wpisz();
    void paintRow(int row);
    void statusMenu(int row);
    void save();
};
