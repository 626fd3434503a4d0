#pragma once

#include "card/uTPM_CardJson.h"

#include <QObject>
#include <QString>
#include <functional>

class QPlainTextEdit;
class QTableWidget;

// The control-card definition being edited: 24 task rows on the grid, the
// card-level settings in ECFG, the text in js_conf.
class TTPM_CardEdit : public QObject {
public:
    // Columns of the definition grid; 11 to 14 are hidden and hold the codes.
    enum Col {
        cNr = 0,
        cKto = 1,
        cKtoButton = 2,
        cRodzaj = 4,
        cKiedy = 5,
        cBhp = 6,
        cNazwa = 7,
        cOpis = 8,
        cEdit = 9,
        cKtoId = 11,
        cRodzajCode = 12,
        cKiedyCode = 13,
        cBhpCode = 14
    };

    explicit TTPM_CardEdit(QTableWidget* sg);

    void JStoCR();
    void ToGrid();
    void CRtoJS();
    // 0 moves the current row up, 1 down; then renumbers.
    void buttonAction(int tag);
    // Grid row `row` (1..24) as a task record, and a record written into it
    // with its pictures, the row then sized to its text.
    TTPM_Card_rec_rec Row(int row) const;
    void SetRow(int row, const TTPM_Card_rec_rec& rec);

    TTPM_Card_rows CR;
    TTPM_card_set ECFG;
    QTableWidget* sge;
    int use_row_count = 0;
    QString js_conf;
    std::function<void()> onEditButton;

private:
    void showKind(int row, int kind);
    void showTiming(int row, int kind);
    void showBhp(int row, bool on);
};

// A control card shown (mode 0 definition, 1 filled read-only) or filled (2).
class TTPM_Card : public QObject {
public:
    enum Col {
        cNr = 0,
        cOk = 1,
        cNok = 2,
        cRodzaj = 4,
        cKiedy = 5,
        cBhp = 6,
        cKto = 7,
        cNazwa = 8,
        cCmt = 9,
        cOpis = 10
    };

    TTPM_Card(quint8 m, QTableWidget* sg);

    void init(const QString& jscfg, const QString& jsdata);
    void toGrid();
    void fromJSdata();
    // Writes the grid's confirmations into js_data; the fill state.
    int toJSdata();
    void selectAll();

    QTableWidget* sgc;
    quint8 mode;
    TTPM_Card_rows CR;
    QString js_conf;
    QString js_data;
    int row_count = 0;

private:
    void paintChecks(int row);
};

// A diagnostic (PPR) card edited (mode 0) or viewed (1): problems with their
// causes and solutions, and two free texts in the memos.
class TTPM_PPR : public QObject {
public:
    static constexpr int kRows = 23;

    TTPM_PPR(int md, QTableWidget* sg, QPlainTextEdit* m1, QPlainTextEdit* m2);

    void init(const QString& sj);
    void toGrid();
    void fromJSdata();
    int toJSdata();
    void buttonAction(int tag);

    QTableWidget* sgp;
    QString jsppr;
    int use_row_count = 0;
    int mode;
    std::function<void()> onEditButton;
    QPlainTextEdit* memo1;
    QPlainTextEdit* memo2;
};

namespace TpmGrid {
// Moves the current row of sg one up (tag 0) or down (tag 1) within rows
// 1..last, then renumbers column 0.
void MoveCurrentRow(QTableWidget* sg, int tag);
} // namespace TpmGrid
