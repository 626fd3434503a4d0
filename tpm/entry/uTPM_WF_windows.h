#pragma once

#include "tool/uTPM_tool.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TKVXC_DataObject;
class TKVXC_DataViewSimple;
class TORVOS_EVV;
namespace fb {
class DataSet;
}

// The legend of the TPM task and timing pictures.
class TTPM_Legend : public QDialog {
    Q_OBJECT
public:
    explicit TTPM_Legend(QWidget* parent = nullptr);

    QLabel* Image1;
    QPushButton* XiButton_ok;
};

// A machine's reactive events and requests of the last tm_day days and its
// planned orders around today, on two tabs.
class TTPM_RMPM_View : public QDialog {
    Q_OBJECT
public:
    TTPM_RMPM_View(int mid, const QString& mname, QWidget* parent = nullptr);
    ~TTPM_RMPM_View() override;

    QLabel* Label1;
    QTabWidget* PageControl1;
    QPlainTextEdit* memo1;
    QPlainTextEdit* memo2;
    QPushButton* XiButton_ok;
    std::unique_ptr<TORVOS_EVV> EVV1, EVV2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_mid;
    QString m_mname;
    bool m_shown = false;
};

// The embeddable comment list: mode 0 the comments of one filled card, 1 a
// machine's month, 2 a group's month, 3 a group's Red Labels of all dates.
class TTPM_CMTView : public QObject {
    Q_OBJECT
public:
    TTPM_CMTView();
    ~TTPM_CMTView() override;

    void create(quint8 m, QWidget* basep);
    // Reloads for the filter gcs; the row count.
    int Get_Data(const TTPM_cmt_set& gcs);
    fb::DataSet& dataset() const;
    // The statement and its values a filter gives in this mode.
    QString selectSql(const TTPM_cmt_set& gcs, QList<std::pair<QString, QVariant>>* params) const;

    QWidget* base_panel = nullptr;
    int mode = 0;
    QPointer<QPlainTextEdit> advmemo;
    QPointer<QWidget> xibutton_card;
    std::unique_ptr<TKVXC_DataObject> MDO;
    std::unique_ptr<TKVXC_DataViewSimple> MView;
    // Now, for the time since a Red Label was written.
    std::function<QDateTime()> now;

private:
    void scrolled();
    QVariant calcfields(const fb::DataSet& ds, int physicalRow, const QString& field) const;
};
