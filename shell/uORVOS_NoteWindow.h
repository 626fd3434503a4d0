#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>

class Panel;
class QPlainTextEdit;
class TXiButton;

// What the procedures and to-do windows share: a top panel with the OK button
// XiButton1 and the cancel button XiButton2, the heading panel Panel2 and the
// memo AdvMemo1. OK saves and closes; a save the database refused has already
// said why, and the window stays open with what was typed.
class TORVOS_NoteWindow : public QDialog {
    Q_OBJECT
public:
    explicit TORVOS_NoteWindow(QWidget* parent = nullptr);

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
    void LoadMemo(const QString& table, const QString& column, int id);
    // Writes the memo's text into column of row id of table in one transaction;
    // a missing row is inserted with newRowColumns set to newRowValues as well.
    // A refusal shows the database's reason.
    bool StoreMemo(const QString& table, const QString& column, int id, const QStringList& newRowColumns = {},
                   const QVariantList& newRowValues = {});

    void showEvent(QShowEvent* event) override;

private:
    void okClick();
};
