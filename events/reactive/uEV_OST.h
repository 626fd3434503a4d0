#pragma once

#include "record/EventEditorWindow.h"

class TMultiEdit;
class TXiButton;

// The warning editor: a warning is either considered or not. It adds (mode 0)
// and edits (mode 1) warnings, and a request converted into a warning opens
// here on the request's row.
class TEV_OST : public TEV_EventEditorWindow {
    Q_OBJECT
public:
    explicit TEV_OST(QWidget* parent = nullptr);
    ~TEV_OST() override;

    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_maszyna;
    TXiButton* XiButton_info;
    TMultiEdit* MultiEdit_pracownik;
    TMultiEdit* MultiEdit_czas;
    TMultiEdit* MultiEdit_status;
    TMultiEdit* MultiEdit_udp;

protected:
    void activate() override;
    void save() override;

private:
    EventEditorParts::CommonControls common() const;
    void afterObject();
};
