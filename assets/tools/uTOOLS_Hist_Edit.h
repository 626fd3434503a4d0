#pragma once

#include "registers/HeaderRowEditor.h"

class QPlainTextEdit;

// The editor of one entry of a tool's history (repairs, modifications,
// faults): the event, required, its date and time and a description. A new
// entry belongs to the tool the register stands on and is dated now; an
// edited or cloned one stays with the tool of the row it was loaded from.
class TTOOLS_Hist_Edit : public HeaderRowEditor {
    Q_OBJECT
    Q_PROPERTY(int id_tool MEMBER id_tool)
public:
    explicit TTOOLS_Hist_Edit(QWidget* parent = nullptr);

    int id_tool = 0;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_czas;
    QPlainTextEdit* AdvMemo_opis;

protected:
    void prepare() override;
    bool load() override;
};
