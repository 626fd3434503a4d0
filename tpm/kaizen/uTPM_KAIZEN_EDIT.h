#pragma once

#include "registers/HeaderRowEditor.h"

#include <array>

class QCheckBox;
class QPlainTextEdit;
class QTabWidget;

// The editor of one Kaizen proposal, opened by the register: mode 0 adds a
// proposal filed today with status "Zgłoszony", 1 edits proposal idd and 2
// adds a copy of it (the source stays as it is). The four descriptions hold
// at most kaizen::TextLimit characters, the internal note kaizen::NoteLimit:
// a longer one is refused by name, never cut; an empty closing date is
// stored as the zero date.
class TTPM_KAIZEN_EDIT : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TTPM_KAIZEN_EDIT(QWidget* parent = nullptr);
    ~TTPM_KAIZEN_EDIT() override;

    TMultiEdit* ME_nazwa;
    TMultiEdit* ME_maszyna; // the machine's name; its id in the tag
    TMultiEdit* ME_grupa;   // the group's text; its id in the tag
    TMultiEdit* ME_status;
    TMultiEdit* ME_data;
    TMultiEdit* ME_dataz;
    TMultiEdit* ME_dodal; // the users' names; their ids in the tags
    TMultiEdit* ME_zatwierdzil;
    std::array<QCheckBox*, 5> CheckBox_k{}; // k1 .. k5
    QCheckBox* CheckBox_bhp;
    QTabWidget* PageControl;
    QPlainTextEdit* AdvMemo_problem;
    QPlainTextEdit* AdvMemo_propozycja;
    QPlainTextEdit* AdvMemo_opinia;
    QPlainTextEdit* AdvMemo_rozwiazanie;
    QPlainTextEdit* AdvMemo_opisw;

protected:
    void prepare() override;
    bool load() override;
    bool valid() override;
    void beforeSave() override;

private:
    QPlainTextEdit* textMemo(QWidget* page, const QString& caption, const QString& column, int row, int col);
};
