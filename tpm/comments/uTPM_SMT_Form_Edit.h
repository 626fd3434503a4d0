#pragma once

#include "registers/HeaderRowEditor.h"

class QCheckBox;
class QPlainTextEdit;

// The remark editor of the comment register: machine, time, author, the
// important and Red Label marks and the text of one comment. Mode 0 adds a
// comment written now by the current user, any other mode edits comment
// idd. The comment counts under the date of its time; its kind, card and
// filled-card link are never written here (none on a new comment).
class TTPM_SMT_Form_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    static constexpr int NoteLimit = 10000;

    explicit TTPM_SMT_Form_Edit(QWidget* parent = nullptr);
    ~TTPM_SMT_Form_Edit() override;

    TMultiEdit* ME_maszyna; // the machine's name; its id in the tag
    TMultiEdit* ME_czas;
    TMultiEdit* ME_dodal; // the author's name; the id in the tag
    QCheckBox* CheckBox_k;
    QCheckBox* CheckBox_ck;
    QPlainTextEdit* AdvMemo_note;

protected:
    void prepare() override;
    bool load() override;
    bool valid() override;
    void beforeSave() override;
};
