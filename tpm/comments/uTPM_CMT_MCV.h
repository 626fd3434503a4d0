#pragma once

#include "entry/uTPM_WF.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class TTPM_CMTView;
class TTPMtoolRM;
class TXiButton;

// The comments of a month: kind 1 of one machine, 2 of the machine list's
// machines, 3 the list's Red Labels of every date (the year, the month and
// both boxes hidden). The caller's filter comes in cs.
class TTPM_CMT_MCV : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant cs READ csValue WRITE setCsValue)
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TTPM_CMT_MCV(QWidget* parent = nullptr);
    ~TTPM_CMT_MCV() override;

    // The list of the filter's kind, its memo, the selectors and the caption.
    Q_INVOKABLE void FormBuild();
    // The filter of the list as the selectors and the boxes now ask for it.
    TTPM_cmt_set filter() const;
    void reload(int locate);

    QVariant csValue() const { return QVariant::fromValue(cs); }
    void setCsValue(const QVariant& v) { cs = v.value<TTPM_cmt_set>(); }

    int Tag = 0;
    bool first = true;
    TTPM_cmt_set cs;
    std::unique_ptr<TTPM_CMTView> cmtview;
    TTPMtoolRM* RMSelect = nullptr;

    QLabel* Label_caption;
    QComboBox* combo_rok;
    QComboBox* combo_mc;
    QCheckBox* CheckBox_k;
    QCheckBox* CheckBox_ck;
    QWidget* Panel_list;
    QPlainTextEdit* AdvMemo1;
    TXiButton* XiButton_rl;
    TXiButton* XiButton_cmt;
    TXiButton* XiButton_card;
    TXiButton* XiButton_ok;

protected:
    void showEvent(QShowEvent* event) override;
};
