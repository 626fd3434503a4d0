#pragma once

#include "lists/uKVXC_Index.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"

#include <QDialog>
#include <memory>

class Panel;
class QLabel;
class QTabWidget;
class TKVX_SSimpleForm;
class TXiButton;

// The register of object types: the types on top, below them six tabs of
// what belongs to the current type (inspection definitions with their tasks,
// failure index, operational, formal-legal and TPM activities, failure
// codes). BuildForm opens it for maintenance, AsSelect as the type picker,
// which writes the choice into the module factory's return record itself.
class TASSET_TYP : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int fid MEMBER fid)
    Q_PROPERTY(bool get_mode MEMBER get_mode)
    Q_PROPERTY(int id_out MEMBER id_out)
public:
    // The tabs of the lower page control.
    enum Tab { TabDefinitions, TabFailureIndex, TabOperational, TabFormalLegal, TabFailureCodes, TabTPM };

    explicit TASSET_TYP(QWidget* parent = nullptr);
    ~TASSET_TYP() override;

    Q_INVOKABLE void BuildForm();
    Q_INVOKABLE void AsSelect();

    // Reloads the types and moves to find_id (0: stays where the list starts);
    // scroll_after runs the current row's work even when its id is the same.
    void GetTyp(bool scroll_after, int find_id);
    // Reloads the active tab for the current type.
    void zakladki();
    // Tab 0: the definitions of the current type, then the tasks of the
    // current definition.
    void GetData_DP(int find_id = 0);
    void GetData_DPSC(int find_id = 0);

    int Tag = 0;
    int fid = 0;
    bool get_mode = false;
    int id_out = 0;
    bool first = false;

    std::unique_ptr<TKVX_SSimpleForm> SF;
    TKVXC_DataObject TDO;
    TKVXC_DataViewSimple TDV;
    TKVXC_DataObject KDO;
    TKVXC_DataViewSimple KDV;
    TKVX_Panel_Index IndexAW;
    std::unique_ptr<TKVX_index_controller> IndexCE, IndexFP, IndexTPM;
    TKVXC_DataObject DPDO;
    TKVXC_DataViewSimple DPDV;
    TKVXC_DataObject DPSCDO;
    TKVXC_DataViewSimple DPSCDV;

    Panel* Panel3;      // type buttons
    Panel* Panel_types; // the type grid
    Panel* Panel_down;  // the tabs
    QTabWidget* PGC;
    Panel* Panel5;       // definition buttons
    Panel* Panel7;       // task buttons
    Panel* Panel1;       // failure-code buttons
    Panel* Panel_select; // picker: label, OK, Cancel
    QLabel* Label_select;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_close;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing stores the window's place and its lower panel.
    void done(int r) override;

private:
    void buildTypeList(QWidget* top);
    void buildDefinitionsTab(QWidget* page);
    void buildFailureCodesTab(QWidget* page);
    // The rights: who may change the types and what belongs to them.
    void applyRights();
    int typeId() const;

    void typeAction(int mode);
    void typeDelete();
    void failureCodeAction(int tag);
    void failureIndexClick(int nr);
    // Tab 0 (uASSET_TYP_dp.cpp).
    void definitionAction(int tag);
    void taskAction(int tag);
    void tasksFromTemplates();
    // Inserts a definition of the current type (and, from source, its tasks)
    // as one unit; the new id, 0 after telling the user why not.
    int insertDefinition(const QString& nazwa, int source = 0);

    void okClick();
    void cancelClick();
};
