#pragma once

#include "util/DateTimeValue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QPlainTextEdit;
class QWidget;
class TKVXC_DataObject;
class TKVXC_DataViewSimple;
class TKVXC_DSA;
namespace fb {
class DataSet;
}

// A short read-only list of events beside a host window's own data, in one
// of six views: 0 the reactive events of an object, 1 and 6 its planned
// work (6: the coming month), 2 the checks of a measuring card, 3 the checks
// of tools, 5 the planned orders of an object in a year. It shows the kind,
// status and days-to-date texts and colours, can show a field of the
// current row in a memo, and opens the information window on a double
// click. The host owns it.
class TORVOS_EVV : public QObject {
    Q_OBJECT
public:
    // Builds the columns of view `mode` and the grid on basep ("create").
    TORVOS_EVV(int mode, QWidget* basep, QObject* parent = nullptr);
    ~TORVOS_EVV() override;

    QWidget* base_panel;
    int mymode;
    QPointer<QPlainTextEdit> memo;
    QString memo_field;
    int ev_day = 100; // how many days back view 0 reaches
    std::unique_ptr<TKVXC_DataObject> EVDO;
    std::unique_ptr<TKVXC_DataViewSimple> EVPView;
    // Today for the days-to-date texts and the reach of view 0.
    std::function<TDateTime()> now = &TDateTime::now;

    // Reload for an object in views 0, 1 and 6; the row count.
    int Get_Mode0(int idm);
    // The planned orders and formal-legal activities of object idm in year rok.
    int Get_Mode5(int idm, int rok);
    // The checks of measuring card idd; none for 0.
    int Get_Pomiarowe(int idd);
    // The checks of tool idd, of every tool for 0; with fc only those
    // planned from tstart to tstop.
    int Get_Tools(int idd, bool fc, TDateTime tstart, TDateTime tstop);

    fb::DataSet& GetDataset() const;
    TKVXC_DSA& GetDSA() const;
    // After each move the memo shows field memo_f of the current row; it becomes read-only.
    void MemoBind(QPlainTextEdit* m, const QString& memo_f);

    // The computed texts of a row: "cTYP", "sstatus"/"sStatus", "sZA".
    QVariant calculated(const fb::DataSet& ds, int physicalRow, const QString& field) const;

private:
    int reload(const QString& sql, const QList<std::pair<QString, QVariant>>& params);
    void showMemo();
    void openInfo();
};
