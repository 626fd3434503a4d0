#pragma once

#include "register/uASSET_Form_PP.h"

#include <QDialog>
#include <memory>

class HtmlLabel;
class Panel;
class QLabel;
class TXiButton;
namespace fb {
class DataSet;
class Transaction;
} // namespace fb

// A small read-only card of one object: its title and basic data (never the
// prices), four photos and the hazard strip, with the identification to the
// clipboard, the IoT details and the technical assessment. The launcher sets
// mid before showing it.
class TASSET_QInfo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int mid MEMBER mid)
public:
    explicit TASSET_QInfo(QWidget* parent = nullptr);
    ~TASSET_QInfo() override;

    int Tag = 0;
    int mid = 0;
    bool first = true;
    TASSET_FotoViews fotos;

    HtmlLabel* HTMLabel_dth;
    HtmlLabel* HTMLabel_ng;
    QLabel* Image1; // the hazard strip
    Panel* Panel_f1;
    Panel* Panel_f2;
    Panel* Panel_f3;
    Panel* Panel_f4;
    TXiButton* XiButton_clip;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_iot;
    TXiButton* XiButton_ot;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    // The object's row into the companion's record; a read that failed
    // leaves the record empty (id 0) after telling the user.
    void readObject();
    void linkClicked(const QString& target);

    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::DataSet> m_ds;
};
