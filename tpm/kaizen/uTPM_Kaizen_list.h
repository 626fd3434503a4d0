#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class TKVXC_DataObject;
class TKVXC_DataViewSimple;
namespace fb {
class DataSet;
}

// The Kaizen proposals of machine m_id filed in the last 90 days, counted
// back from now, with the four descriptions of the current one; "Tylko
// niezakończone" keeps those still reported (status 0).
class TTPM_Kaizen_list : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int m_id MEMBER m_id)
public:
    explicit TTPM_Kaizen_list(QWidget* parent = nullptr);
    ~TTPM_Kaizen_list() override;

    // Reloads the list; its row count.
    int GetData();
    fb::DataSet& dataset() const;

    int m_id = 0;
    bool first = true;
    std::unique_ptr<TKVXC_DataObject> TDO;
    std::unique_ptr<TKVXC_DataViewSimple> DVS;
    QLabel* Label_head;
    QCheckBox* CheckBox_open;
    QPlainTextEdit* AdvMemo_problem;
    QPlainTextEdit* AdvMemo_propozycja;
    QPlainTextEdit* AdvMemo_opinia;
    QPlainTextEdit* AdvMemo_rozwiazanie;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scrolled();
};
