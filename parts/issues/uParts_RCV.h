#pragma once

#include "launchers/EmbeddedIssueList.h"
#include "util/DateTimeValue.h"

#include <QObject>
#include <QVariant>
#include <memory>

class TKVXC_DataObject;
class TKVXC_DataViewSimple;
class TKVXC_DSA;

// The issues (czesci_r) of one part, event, schedule entry, object or
// project on a panel of the host window: loaded with their sum, one issue's
// details on a double click, and the host's add, edit and delete buttons
// turned into the issue editor or a delete. Owned by its host.
class TParts_RCV : public QObject, public TEmbeddedIssueList {
    Q_OBJECT
public:
    // Builds the columns of `mode` and the grid on basep ("create").
    TParts_RCV(int mode, QWidget* basep, QObject* parent = nullptr);
    ~TParts_RCV() override;

    // The issue kind (czesci_r.TYP) of the parts issued to a project.
    static constexpr int ProjectIssue = 4;

    QWidget* base_panel;
    int mymode;
    // The period of the part mode, applied while tenable.
    TDateTime tstart;
    TDateTime tstop;
    bool tenable = false;
    std::unique_ptr<TKVXC_DataObject> RDO;
    std::unique_ptr<TKVXC_DataViewSimple> RView;

    void GetData(int idd, int find_id) override;
    int IED_Action(int typ, int command, int id_c, int id_m, int id_ev, const QString& cstr,
                   const QString& mstr, const QString& evstr) override;
    fb::DataSet& GetDataSet() const override;
    bool CanAdd() const override;

    // The type text of issue kind typ ("^L" marker literal; empty for an
    // unknown kind).
    static QString TypeText(int typ);
    // What an issue was for: the typed reason of an internal, stocktaking or
    // project issue (rpodmiot), else the event's name (r_ev).
    static QString IssuedTo(const fb::DataSet& ds, int physicalRow);
    // The calculated columns styp, srna and skoszt of a row.
    QVariant rc_calc(const fb::DataSet& ds, int physicalRow, const QString& field) const;
    // The detail note of the current issue (mini-HTML); empty without one.
    QString NoteText() const;
    // The grid's double click: the note in a box.
    void dbClick();

private:
    TKVXC_DSA& dsa() const;
    // The issue picker for an event, a schedule entry or a project; the last
    // issue it wrote or 0.
    int runPicker(int typ, int id_m, int id_ev, const QString& cstr, const QString& mstr,
                  const QString& evstr);
    // The single issue editor, modally; the saved issue's id or 0.
    int runEditor(int idd, int mode, int typ, int id_c, int r_mode, const QString& cstr);
    // The sum of the issues the list holds.
    void sumUp();
    QMetaObject::Connection m_summing;
};

// Registers the list with the launchers, for the hosts of other modules.
void RegisterIssueList();

namespace fb {
class Query;
}
// Lowers a part's stock by an issued quantity where it is stored, in the
// caller's transaction: an issue booked meanwhile on another workstation
// keeps its share.
void LowerStock(fb::Query& q, int part, double quantity);
