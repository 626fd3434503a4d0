#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "uASSET_TYP_Edit.h"

#include <QDialog>
#include <memory>

class Panel;
class QLabel;
class TKVX_TitleBar;
class TMultiEdit;
class TXiButton;

// The dictionary of inspection-task templates. The user marks templates in
// column M; OK hands the marked ids to the caller in KVX_DBIdList and closes
// with tag 10. The marks are cleared whenever the window opens.
class TASSET_TYP_SL : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TASSET_TYP_SL(QWidget* parent = nullptr);
    ~TASSET_TYP_SL() override;

    void ds1_getData(bool scroll_after, int find_id);

    int Tag = 0;
    QString ini_key;
    std::unique_ptr<TKVX_TitleBar> title_bar;
    TKVXC_DataObject TDO;
    TKVXC_DataView DV;
    Panel* Panel_titlebar;
    Panel* Panel_select;
    QLabel* Label_select;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_close;
    bool first = false;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void dv_action(int nr);
    void okClick();
};

// The editor of a task template. With simple_mode it only collects the name,
// the category (its id in MultiEdit2's tag) and the remarks for its caller,
// who stores them; otherwise it saves the template itself.
class TASSET_TYP_SL_Edit : public TASSET_RowEditor {
    Q_OBJECT
    Q_PROPERTY(bool simple_mode MEMBER simple_mode)
public:
    explicit TASSET_TYP_SL_Edit(QWidget* parent = nullptr);

    bool simple_mode = false;
    TMultiEdit* MultiEdit1; // name
    TMultiEdit* MultiEdit2; // category: its text, the dictionary id in the tag
    TMultiEdit* MultiEdit3; // remarks

protected:
    void prepare() override;
    bool load() override;
    bool valid() override;
    int save() override;
};
