#pragma once

#include "record/EventEditorWindow.h"

#include <QString>

class TMultiEdit;

// A planned inspection task of a tool: its name, date, status (planned or
// done), the user responsible and two descriptions, stored as a tool-check
// event. The caller sets mode (0 new, 1 edit), idd (the task), id_tool and
// tool (the tool and its text), shows it and reads idd_out after tag 10.
class TTOOLS_Har_Edit : public TEV_EventEditorWindow {
    Q_OBJECT
public:
    explicit TTOOLS_Har_Edit(QWidget* parent = nullptr);
    ~TTOOLS_Har_Edit() override;

    int id_tool = 0;
    QString tool;

    TMultiEdit* MultiEdit_tools;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_data;
    TMultiEdit* MultiEdit_status;
    TMultiEdit* MultiEdit_pracownik;

protected:
    void activate() override;
    void save() override;
};
