#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;
namespace fb {
class DataSet;
}

// The list of part issues (table czesci_r) that the windows of other modules
// lay on a panel of theirs: the asset register, the event history and the
// schedule list the issues of their current row through it without knowing
// the spare-parts store, which registers the maker at start-up (the store
// stands on them, not they on it).
class TEmbeddedIssueList {
public:
    // What the list is for: one part, event, schedule entry, object (the last
    // 100 days, list only) or project.
    enum Mode { PartMode = 0, EventMode = 1, ScheduleMode = 2, ObjectMode = 3, ProjectMode = 4 };
    // The commands the hosts' buttons carry in their tags.
    enum Command { Add = 0, Edit = 1, Delete = 5 };

    virtual ~TEmbeddedIssueList() = default;

    // Loads the issues of host record idd and moves to issue find_id (0: the
    // first); the sum and isrecords follow.
    virtual void GetData(int idd, int find_id) = 0;
    // The host's add, edit or delete of an issue; what to find after the
    // reload: the issue's id, -1 after a delete, 0 when nothing changed.
    virtual int IED_Action(int typ, int command, int id_c, int id_m, int id_ev, const QString& cstr,
                           const QString& mstr, const QString& evstr) = 0;
    // The loaded issues, for a host's printout (czesc, data, ile, cena, ...).
    virtual fb::DataSet& GetDataSet() const = 0;
    // Whether this list's mode adds issues (the object's list only shows).
    virtual bool CanAdd() const = 0;

    double suma_rc = 0;  // Σ ile × cena of the rows the last load shows
    QString suma_rc_str; // the sum for the host's label
    bool isrecords = false;
    // Told whenever suma_rc_str changes: after each load, and again when the
    // last row of a long list has come.
    std::function<void()> OnSumChanged;
};

// Makes the list of mode on panel; registered by the spare-parts store.
using IssueListMaker = std::function<std::unique_ptr<TEmbeddedIssueList>(int mode, QWidget* panel)>;
