#pragma once

#include <QDialog>
#include <array>
#include <functional>

class Panel;
class QLabel;
class QWidget;
class TXiButton;

// What the asset subsystem adds to the dictionaries board when it is linked
// in. Until one is set its button stays disabled.
struct TORVOS_Setup_Dict_Windows {
    // The object-types register in edit mode.
    std::function<void()> objectTypes;
    // The dictionary of inspection-task templates, shown modally over owner.
    std::function<void(QWidget* owner)> taskTemplates;
};

TORVOS_Setup_Dict_Windows& SetupDictAssetWindows();

// "Słowniki": one button per user-editable dictionary, in four columns of
// groups. A button opens its dictionary's picker, which adds, edits and
// deletes entries only while the dictionaries are editable for the user.
class TORVOS_Setup_Dict : public QDialog {
    Q_OBJECT
public:
    explicit TORVOS_Setup_Dict(QWidget* parent = nullptr);

    // The columns, left to right; each holds its group labels and buttons top
    // to bottom.
    std::array<Panel*, 4> columns{};
    TXiButton* XiButton1 = nullptr;   // OK
    TXiButton* XiButton2 = nullptr;   // object types
    TXiButton* XiButton_sc = nullptr; // inspection-task templates

private:
    void FormCreate();
    // Every dictionary button: its Tag is the dictionary's number.
    void XiButton3Click();
    void XiButton2Click();
    void XiButton_scClick();
};

// Creates the board over owner, shows it modally and frees it.
void ShowDictionaryBoard(QWidget* owner);
