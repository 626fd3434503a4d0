#pragma once

#include "tools/uORVOS_NoteWindow.h"

// The logged-in user's private note pad, kept in table todo under the user's id.
class TTODO_Form : public TORVOS_NoteWindow {
    Q_OBJECT
public:
    explicit TTODO_Form(QWidget* parent = nullptr);

protected:
    void FormActivate() override;
    bool SaveMemo() override;
};

// Shows the logged-in user's notes modally; nothing while nobody is logged in.
void ShowTodo(QWidget* parent = nullptr);
