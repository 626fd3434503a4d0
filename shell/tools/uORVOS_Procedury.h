#pragma once

#include "tools/uORVOS_NoteWindow.h"

// One numbered text of the company's procedures of conduct (1 spare parts,
// 2 equipment, 3 tools, 4 metering, 5 history, 6 schedule, 7 investments) or
// the handy contacts (10), shared by all users in table prik. Shown, or with
// edit_mode edited; set both before showing.
class TORVO_Procedury : public TORVOS_NoteWindow {
    Q_OBJECT
public:
    explicit TORVO_Procedury(QWidget* parent = nullptr);

    int procedure_nr = 0;
    bool edit_mode = false;

protected:
    void FormActivate() override;
    bool SaveMemo() override;
};

// The handy contacts' number: a window of its own caption and no heading.
inline constexpr int kHandyContacts = 10;

// Shows procedure nr modally, editable with edit_mode.
void ShowProcedure(int nr, bool edit_mode, QWidget* parent = nullptr);
