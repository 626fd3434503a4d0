#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <memory>

class LoadedRowCheck;
class Panel;
class QPlainTextEdit;
class TXiButton;

// What the procedures and to-do windows share: a top panel with the OK button
// XiButton1 and the cancel button XiButton2, the heading panel Panel2 and the
// memo AdvMemo1. OK saves and closes; a save the database refused, or one
// that would write over a text another workstation saved after this window
// read it, has already said why, and the window stays open with what was
// typed. A text that could not be read is not shown as empty for editing: the
// window says why and offers no save.
class TORVOS_NoteWindow : public QDialog {
    Q_OBJECT
public:
    explicit TORVOS_NoteWindow(QWidget* parent = nullptr);
    ~TORVOS_NoteWindow() override;

    Panel* Panel1;
    TXiButton* XiButton1;
    TXiButton* XiButton2;
    Panel* Panel2;
    QPlainTextEdit* AdvMemo1;
    bool first = false; // set on the first activation
    bool edits = false; // the memo was changed since it was loaded

protected:
    // Once, when the window is first shown.
    virtual void FormActivate() = 0;
    // True when the memo's text was stored.
    virtual bool SaveMemo() = 0;

    // Fills the memo with column of row id of table (empty when there is none).
    // When it cannot be read: a message with the reason, and the memo stays
    // read-only without the OK button.
    void LoadMemo(const QString& table, const QString& column, int id);
    // Writes the memo's text into column of row id of table in one transaction;
    // a row missing at load is inserted with newRowColumns set to
    // newRowValues as well. A refusal shows the reason.
    bool StoreMemo(const QString& table, const QString& column, int id, const QStringList& newRowColumns = {},
                   const QVariantList& newRowValues = {});

    void showEvent(QShowEvent* event) override;

private:
    void okClick();

    std::unique_ptr<LoadedRowCheck> loadedRow; // the row as LoadMemo read it; none: not read
};
