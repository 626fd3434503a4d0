#pragma once

#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB_rule.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "richtext/uKVXC_RTFEdit.h"

#include <QDialog>
#include <memory>

class Panel;
class QLabel;
class QMenu;
class TKVX_TitleBar;
class TMultiEdit;
class TXiButton;

// The text patterns: letters, protocols and orders kept as rich text (RTF)
// with six-character placeholders. The list of patterns on top, the current
// one below in a rich-text editor whose pop-up menu inserts the placeholders.
// Beside the list the fields the generator fills them from: an object, an
// employee and two free texts; "Generuj" opens the generated document. Only administrators change the
// patterns; the others read them and generate documents.
class TASSET_Wzory : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    static constexpr int NameLength = 200;

    explicit TASSET_Wzory(QWidget* parent = nullptr);
    ~TASSET_Wzory() override;

    // Reloads the list and moves to find_id (0: the first row); scroll_after
    // loads the current pattern into the editor even when its id is the same.
    void GetData(int find_id, bool scroll_after);
    // The current pattern into the editor, as saved.
    void LoadPattern();
    // Inserts placeholder (its first six characters) at the caret, in place of
    // the selection, and leaves the caret after it.
    void InsertPlaceholder(const QString& caption);
    // Whether the editor holds changes not saved yet (the save button's colour).
    bool Unsaved() const;

    // The buttons of Panel3; each tells a refusal with its reason.
    void AddPattern();
    void RenamePattern();
    void DeletePattern();
    void SavePattern();
    // Opens the generated document of the current pattern.
    void Generate();

    int Tag = 0;
    QString ini_key = QStringLiteral("awzory");

    QMenu* PopupMenu1; // the placeholders
    std::unique_ptr<TKVX_TitleBar> title_bar;
    TKVXC_DataObject TDO;
    TKVXC_DataViewSimple DVS;
    TKVXC_RTFEdit RTFE;

    Panel* Panel_titlebar;
    Panel* Panel_top;  // the list, and beside it:
    Panel* Panel_side; // the fields and the buttons
    Panel* Panel_dv;
    Panel* Panel3; // add, rename, delete, save
    Panel* Panel_fields;
    Panel* Panel2; // the page's grey ground
    Panel* Panel_rtf;
    TXiButton* XiButton_add;
    TXiButton* XiButton_rename;
    TXiButton* XiButton_delete;
    TXiButton* XiButton_save;
    TXiButton* XiButton_generate;
    TMultiEdit* MultiEdit1; // object: the name, its id in the tag
    TMultiEdit* MultiEdit2; // employee: the name, the user id in the tag
    TMultiEdit* MultiEdit3; // text field 1
    TMultiEdit* MultiEdit4; // text field 2
    QLabel* Label3;
    QLabel* Label4;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildButtons();
    void buildFields();
    void buildEditor();
    void applyRights();
    void centrePage();
    int currentId() const;
    void setSaved(bool saved);
    // One column of the loaded pattern's row (setSql "update wzory set c = :v"),
    // checked against its version as loaded.
    TransactionRule::Result writeLoadedRow(const QString& setSql, const QVariant& value);

    bool m_activated = false;
    bool m_loading = false; // the editor's change is the load, not an edit
    int m_loadedId = -1;    // the pattern in the editor (0: none)
    // Its row as loaded: a save or rename does not write over another
    // workstation's change made since.
    LoadedRowCheck m_row{QStringLiteral("wzory")};
};
