#pragma once

#include "core/uKVX_CORE.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class StringGrid;
namespace fb {
class DataSet;
class Transaction;
} // namespace fb

// The forum tab of the desktop: the topics, newest first, of one kind or all,
// of the last 3 or 7 days or all, closed ones only on request. Each topic
// row has links to comment on it, close it, delete it (administrators) and
// open the event it is about. The first rows show as soon as they are read;
// the rest follow while the panel already answers.
class TORVOS_D_Forum : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    // Columns of the topic grid.
    enum Column { ColMargin, ColKind, ColWhen, ColNote, ColEvent, ColId, ColEventId, ColCount };
    // Rows taller than this are cut and scroll in their text cell.
    static constexpr int MaxRowHeight = 270;
    enum Period { Days3, Days7, AllTime };

    explicit TORVOS_D_Forum(QWidget* parent = nullptr);
    ~TORVOS_D_Forum() override;

    void FormBuild() override;
    // "start" makes the panel's dataset; "refresh" and "time_refresh"
    // reload, and so does "login" once the panel has read.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return {}; }

    // Reads the topics again and stands on the topic it stood on.
    void GetData();
    // The topic of the current row, 0 without one.
    int currentTopic() const;
    // What a click on a link of the current row does.
    void anchorClick(const QString& anchor);
    void newTopic();

    QListWidget* ListBox_kind;
    QCheckBox* CheckBox_closed; // "pokaż zakończone tematy"
    QPushButton* Button_new;
    QComboBox* ComboBox_period;
    StringGrid* Grid;
    QLabel* Label_error; // why the last read failed

private:
    // The topics read since the grid showed the last one become its rows.
    void showFetched();
    void showRow(int row);
    // The user may write: told otherwise.
    static bool mayWrite();

    std::unique_ptr<fb::Transaction> TfDS;
    std::unique_ptr<fb::DataSet> fDS;
    int m_keep = 0;          // the topic to stand on once its row is read
    bool m_readOnce = false; // the topics have been read (or tried) once
};
