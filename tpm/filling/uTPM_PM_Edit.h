#pragma once

#include "card/uTPM_CardJson.h"
#include "database/LoadedRowCheck.h"
#include "util/DateTimeValue.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class HtmlLabel;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class TTPM_CMTView;
class TTPM_Card;
class TXiButton;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// One filled control card: a machine's slot (a shift of a day, a week or the
// month) filled and acknowledged (row of tpm_pm), with its comments and Red
// Labels on the second tab. In view mode CSI.card_id names the stored row and
// nothing is written; otherwise it names the card definition and OK writes
// the slot's row, its remarks comment and its comment count together. A
// save the database refuses, or one another workstation got ahead of, is
// told and the window stays open with what was ticked. A card whose stored
// text cannot be read is told and cannot be saved.
class TTPM_PM_Edit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant cdi READ cdiValue WRITE setCdiValue)
    Q_PROPERTY(bool view_mode MEMBER view_mode)
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TTPM_PM_Edit(QWidget* parent = nullptr);
    ~TTPM_PM_Edit() override;

    // The slot as the card names it: "2024 03 05  zmiana 2", "2024 03  1
    // tydzień", "2024 miesiąc:03"; empty for an unknown slot code.
    static QString CardCode(int rok, int mc, int dz, int zr);
    // The one comment that collects the operators' remarks on the tasks;
    // empty when no task has a remark. Pairs of task and remark.
    static QString RemarksNote(const QList<std::pair<QString, QString>>& remarks);
    // Why a first save finds the slot filled by another workstation.
    static const QString SlotFilledMeanwhile;

    // The checklist in view or fill mode and the comment list.
    Q_INVOKABLE void FormBuild();

    QVariant cdiValue() const { return QVariant::fromValue(CSI); }
    void setCdiValue(const QVariant& v) { CSI = v.value<TTPM_Card_SetPar>(); }

    TTPM_Card_SetPar CSI;
    bool view_mode = false;
    int Tag = 0;
    int idd = 0;    // the slot's row; 0 while the slot is empty
    int new_id = 0; // reserved for the slot's first row
    int crr_id = 0; // the row the comments belong to
    bool ack = false, old_ack = false;
    TDateTime old_ack_time; // the zero date-time when never acknowledged
    int au_id = 0;
    int old_u2_id = 0;
    int ccount = 0;
    QString card_code;
    TTPM_Card* card = nullptr;
    std::unique_ptr<TTPM_CMTView> cmtview;

    HtmlLabel* HTMLabel1; // the card and the slot
    HtmlLabel* HTMLabel2; // who added, edited and acknowledged
    QLabel* Shape_state;
    TXiButton* XiButton_ack;
    QTabWidget* PageControl1;
    QTableWidget* sgc;
    TXiButton* XiButton_all;
    TXiButton* XiButton_legend;
    QWidget* Panel_cmt;
    QPlainTextEdit* AdvMemo1;
    TXiButton* XiButton_cmt_add;
    TXiButton* XiButton_rl;
    TXiButton* XiButton_cmt;
    TXiButton* XiButton_full;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    // The stored definition or fill data cannot be read: told, and nothing
    // can be saved.
    void refuseUnreadable(fb::Query& q);
    void showUsers(const QVariantHash& row);
    void setAckButton();
    void ackClick();
    void loadComments(int locate);
    void userLink(const QString& anchor);
    void okClick();
    // The slot's row, its remarks comment and count in one transaction;
    // false after telling why it was refused.
    bool save();
    void writeRow(fb::Query& q, int state, int count, const QDateTime& now);

    bool m_first = true;
    int m_u_id = 0, m_au_loaded = 0; // the users of the loaded row, for their cards
    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::Query> m_q;
    LoadedRowCheck m_row{QStringLiteral("tpm_pm")};
};
