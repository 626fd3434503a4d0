#pragma once

#include "record/uEV_EditorParts.h"
#include "registers/RowWindow.h"

#include <memory>

class Panel;
class QPlainTextEdit;
class QTabWidget;
class StringGrid;
class TKVX_SDBEditForm;
class TORVO_EV_AR;
class TORVOS_EVVLog;
class TXiButton;

// An editor of one event on the event record EVE. The header
// panel runs along the top, the fields stand in one column under it, and the
// pages of details, actions taken and (optionally) the change log under them,
// with OK and Cancel below. The first showing runs activate(); OK runs save(),
// which closes with tag 10 once the event is written; Cancel closes with tag 0
// and no idd_out.
class TEV_EventEditorWindow : public RowWindow {
    Q_OBJECT
public:
    ~TEV_EventEditorWindow() override;

    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<TORVO_EV_AR> EVE;
    std::unique_ptr<TORVOS_EVVLog> EVL; // with the change log only

    Panel* Panel_head;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit* AdvMemo1 = nullptr; // the details
    QPlainTextEdit* AdvMemo2 = nullptr; // the actions taken
    StringGrid* sg1 = nullptr;          // the change log
    TXiButton* XiButton_ok = nullptr;
    TXiButton* XiButton_cancel = nullptr;

protected:
    // The window called name, Width wide.
    TEV_EventEditorWindow(QWidget* parent, const QString& name);

    static constexpr int Width = 720;
    static constexpr int FieldX = 170;
    static constexpr int RowStep = 26;

    // Where the fields go, one under another from the header down.
    EventEditorParts::FieldColumn fieldColumn();
    // The pages, OK and Cancel under the fields that end at top, then the
    // edit helper EDB, which dresses the window's controls as they are then.
    void finishWithPages(int top, bool withLog = true);

    virtual void activate() = 0;
    virtual void save() = 0;

    void showEvent(QShowEvent* event) override;
};
