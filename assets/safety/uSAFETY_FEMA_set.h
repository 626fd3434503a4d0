#pragma once

#include <QDialog>
#include <array>
#include <memory>

class LoadedRowCheck;
class QPlainTextEdit;
class TXiButton;

// The texts every risk-assessment card prints (row 1 of oryzyka_set): the
// legal basis, the procedure applied, the text before the list of hazards
// and the closing text. OK stores them and closes; a save the database
// refused, or one that would write over texts another workstation saved
// after this window read them, says why and the window stays open with what
// was typed. Texts that could not be read are not offered for saving.
class TSAFETY_FEMA_set : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // The texts' columns in the memos' order, and the characters each holds.
    struct Text {
        const char* column;
        int length;
    };
    static const std::array<Text, 4> Texts;

    explicit TSAFETY_FEMA_set(QWidget* parent = nullptr);
    ~TSAFETY_FEMA_set() override;

    int Tag = 0;
    bool first = true;
    bool is_id = false; // row 1 exists
    std::array<QPlainTextEdit*, 4> Memos{};
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void okClick();

    std::unique_ptr<LoadedRowCheck> m_row;
};
