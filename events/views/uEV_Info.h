#pragma once

#include <QDialog>
#include <memory>

class HtmlLabel;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class StringGrid;
class TKVXC_DataObject;
class TKVXC_DataViewPhoto;
class TKVXC_DataViewSimple;
class TORVO_EV_AR;
class TXiButton;
namespace fb {
class DataSet;
class Transaction;
} // namespace fb

// One event of any kind, read-only: its header and data texts, the text
// pages its kind has, its photos, and for an inspection its results (or,
// before it is carried out, the objects of its index) and for a planned
// order its task list. Links open the object's quick-info, the user cards
// and the linked file.
class TEV_Info : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int idd MEMBER idd)
public:
    explicit TEV_Info(QWidget* parent = nullptr);
    ~TEV_Info() override;

    int Tag = 0;
    int idd = 0;
    bool first = true;
    std::unique_ptr<TORVO_EV_AR> evi;
    TKVXC_DataViewPhoto* Foto1 = nullptr;
    TKVXC_DataViewPhoto* foto2 = nullptr;
    std::unique_ptr<TKVXC_DataObject> CPDO;
    std::unique_ptr<TKVXC_DataViewSimple> CPDV;

    QLabel* Image_ok;
    QLabel* Image1;
    HtmlLabel* HTMLabel_h;
    HtmlLabel* HTMLabel_dat;
    HtmlLabel* HTMLabel_dat2;
    TXiButton* XiButton_ok;
    QTabWidget* AdvPageControl1;
    QWidget* AdvTabSheet1;
    QWidget* AdvTabSheet2;
    QWidget* AdvTabSheet3;
    QWidget* AdvTabSheet4;
    QWidget* AdvTabSheet5;
    QWidget* AdvTabSheet6;
    QPlainTextEdit* AdvMemo1;
    QPlainTextEdit* AdvMemo2;
    QPlainTextEdit* AdvMemo3;
    QWidget* Panel_f1;
    QWidget* Panel_f2;
    QWidget* Panel_cp;
    StringGrid* sg1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    // The text pages, then the pages the kind adds, in the order shown.
    void showPages(int c1, int c2, bool photos, QList<QWidget*> extra, bool extraFirst);
    // The inspection's objects: its index's while planned, else its results.
    void inspectionObjects();
    void taskList();
    void linkClicked(const QString& target);

    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::DataSet> m_ds;
};
