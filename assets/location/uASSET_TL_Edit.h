#pragma once

#include <QDialog>
#include <memory>

class LoadedRowCheck;
class TMultiEdit;
class TXiButton;

// Sets, moves or clears the temporary location of one object (an entry of
// dictionary 38 in maszyny.id_tl) and logs the change in maszyna_tllog with
// its mode, the user and a remark. The object's column and its log row are
// written as one unit: either both land or neither does.
class TAsset_tl_edit : public QDialog {
    Q_OBJECT
public:
    // Log modes.
    enum Mode { Removal = 0, Change = 1, Placement = 2 };

    explicit TAsset_tl_edit(QWidget* parent = nullptr);
    ~TAsset_tl_edit() override;

    // The location logged and the mode for a save of chosen over loaded
    // (0: none): a removal logs the location removed; a first placement and
    // a confirmation of the same place are placements, anything else a change.
    struct LogEntry {
        int location;
        Mode mode;
    };
    static LogEntry LogFor(int chosen, int loaded);

    // Reads object idm with its location; false, after telling the user why,
    // when the object cannot be read.
    bool Open(int object);
    // OK: writes the object's location and its log row; on a refusal the
    // user is told why and the window stays open.
    bool Save();

    int idm = 0;     // the object
    int idtl = 0;    // the location chosen in the window
    int idtlold = 0; // the location when opened
    int Tag = 0;     // 10 after a save

    TMultiEdit* MultiEdit_th;
    TXiButton* XiButton_x;
    TMultiEdit* MultiEdit1; // remark
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

private:
    void choose();

    std::unique_ptr<LoadedRowCheck> m_loaded;
};
