#pragma once

#include "registers/RowEditor.h"

class QLabel;
class TMultiEdit;
class TXiButton;

// A one-row editor whose fields stand in rows, each with its caption left of
// it, under a header line by mode; OK and Cancel under the rows.
class FieldRowsEditor : public RowEditor {
    Q_OBJECT
public:
    ~FieldRowsEditor() override;

    QLabel* Label_operacja;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    FieldRowsEditor(QWidget* parent, const QString& table);
    // A field editor in row `row` of the form, its caption left of it.
    TMultiEdit* field(int row);
    // Places OK and Cancel under `rows` rows and sizes the window.
    void finishLayout(int rows);
    // Modes 1 and 2 read row idd through the engine; mode 0 reads nothing.
    bool load() override;
};
