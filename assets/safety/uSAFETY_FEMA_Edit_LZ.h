#pragma once

#include "registers/RowWindow.h"

#include <QString>
#include <array>
#include <memory>

class HtmlComboBox;
class LoadedRowCheck;
class QLabel;
class QPlainTextEdit;
class TKVX_SDBEditForm;
class TMultiEdit;
class TXiButton;

// One hazard line of a risk assessment: its kind, source and effects, the
// probability, severity and detectability levels with the risk priority
// number and class they give, and the measures taken against it. OK saves
// and closes with tag 10; a save the database refused, or one that would
// write over a line another workstation saved after this window read it,
// says why and the window stays open with what was typed.
class TSAFETY_FEMA_Edit_LZ : public RowWindow {
    Q_OBJECT
    Q_PROPERTY(int master_id MEMBER master_id)
public:
    // The first phrases of the level lists, ten entries each.
    static constexpr int ProbabilityPhrase = 1420;
    static constexpr int SeverityPhrase = 1430;
    static constexpr int DetectabilityPhrase = 1440;
    static constexpr int Levels = 10;

    explicit TSAFETY_FEMA_Edit_LZ(QWidget* parent = nullptr);
    ~TSAFETY_FEMA_Edit_LZ() override;

    // The risk priority number of three level indexes (-1: none chosen,
    // which makes it 0) and the risk class of a number (empty outside 1..1000).
    static int Rpn(int p, int z, int w);
    static QString RPN_name(int rpn);

    // mode: 1 edits line idd; any other adds a line to master_id (no clone).
    int master_id = 0; // the assessment a new line belongs to
    int rpn = 0;       // as last computed
    std::unique_ptr<TKVX_SDBEditForm> EDB;

    HtmlComboBox* HTMLComboBox1; // probability
    HtmlComboBox* HTMLComboBox2; // severity
    HtmlComboBox* HTMLComboBox3; // detectability
    QLabel* Label_rpn;
    TMultiEdit* MultiEdit1; // kind
    TMultiEdit* MultiEdit2; // source
    TMultiEdit* MultiEdit3; // effects
    QPlainTextEdit* Memo1;  // design measures
    QPlainTextEdit* Memo2;  // other measures
    TXiButton* XiButton_slownik;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

    // Recomputes the number and the class from the three lists.
    void HTMLComboBox1Change();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void pickFromDictionary();
    void okClick();
    bool save();

    std::unique_ptr<LoadedRowCheck> m_row;
};
