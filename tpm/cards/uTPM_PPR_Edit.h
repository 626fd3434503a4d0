#pragma once

#include "cards/CardEditor.h"

class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class TMultiEdit;
class TTPM_PPR;

// The editor of a diagnostic card: name, description, group (dictionary
// 45), its problems with their causes and solutions, the control procedure
// before a problem is reported and the codes and messages. Mode 0 new, 1
// edit, 2 clone.
class TTPM_PPR_Edit : public TTPM_CardEditor {
    Q_OBJECT
public:
    explicit TTPM_PPR_Edit(QWidget* parent = nullptr);
    ~TTPM_PPR_Edit() override;

    QTableWidget* sgp;
    QPlainTextEdit* AdvMemo1;
    QPlainTextEdit* AdvMemo2;
    TTPM_PPR* ppredit;
    TXiButton* XiButton_up;
    TXiButton* XiButton_dn;

protected:
    void prepare() override;
    bool load() override;

private:
    void editRow();
    QString cardText() override;
};
