#pragma once

#include "machines/uTPM_MaszynyDB.h"

#include <QDialog>
#include <QVariant>

class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class TTPM_PPR;
class TXiButton;

// The diagnostic card of a machine, read only. A machine's own control
// list of 4 characters or more stands in for the card's procedure.
class TTPM_PPR_View : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QVariant MD READ mdValue WRITE setMdValue)
public:
    explicit TTPM_PPR_View(QWidget* parent = nullptr);

    // The text that shows as the procedure: the machine's list when it has
    // one of at least 4 characters, else the card's own.
    static QString Procedure(const QString& cardProcedure, const QString& machineList);

    QVariant mdValue() const { return QVariant::fromValue(MD); }
    void setMdValue(const QVariant& v) { MD = v.value<TTPM_MaszynyDB_Mdata>(); }

    int Tag = 0;
    TTPM_MaszynyDB_Mdata MD;
    QString jscfg;
    QString lcontroll;
    QTabWidget* PageControl1;
    QTableWidget* sgp;
    QPlainTextEdit* AdvMemo1;
    QPlainTextEdit* AdvMemo2;
    TTPM_PPR* ppredit;
    TXiButton* XiButton_ok;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};
