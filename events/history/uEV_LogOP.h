#pragma once

#include <QDialog>
#include <memory>

class QTabWidget;
class StringGrid;
class TXiButton;
namespace fb {
class DataSet;
class Transaction;
} // namespace fb

// The latest changes of the event change log, read-only, in two pages: the
// reactive events (failures, operations, warnings, defects, modernisations)
// and the planned work (inspections and PM orders). What it shows is read at
// the first showing; a double click on a line opens its event's information
// window.
class TEV_LogOP : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // Log lines per page, newest first.
    static constexpr int MaxLines = 100;
    // Grid columns; 0 and 5 stay empty.
    enum Column { ColTime = 1, ColKind, ColSubject, ColEvent, ColPrefix = 6, ColChange, ColUser, ColId };

    explicit TEV_LogOP(QWidget* parent = nullptr);
    ~TEV_LogOP() override;

    int Tag = 0;
    QTabWidget* PageControl1;
    StringGrid* sg1; // reactive
    StringGrid* sg2; // planned
    TXiButton* XiButton_legend;
    TXiButton* XiButton_ok;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill(StringGrid* sg, bool planned);
    void openInfo(const StringGrid* sg, int row);

    bool m_activated = false;
    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::DataSet> m_ds;
};
