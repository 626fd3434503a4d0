#pragma once

#include "dialogs/FramedDialog.h"
#include "dialogs/uKVX_D_Tools.h"

class HtmlLabel;
class QScrollArea;

// The message and question box. Its style (dset.styl) gives the colours, the
// picture, the buttons and the place on the screen; the window sizes itself to
// its mini-HTML text, up to the screen's free area, where the text scrolls.
class TKVX_D_DBOX : public FramedDialog {
    Q_OBJECT
public:
    explicit TKVX_D_DBOX(QWidget* parent = nullptr);

    // Lays the box out for dset; called once, before it is shown.
    void Build();

    // Esc, the second button and "X": "ANULUJ".
    void reject() override;

    TDialogSet dset;
    int Tag = 0;       // 1 when confirmed
    QString resultStr; // "OK", "ANULUJ", a clicked link's target in upper case, or empty

    HtmlLabel* HTMLabel1;

protected:
    // Enter and the first button: "OK".
    void confirm() override;
    void activated(bool first) override;
    // Closed any other way: no answer.
    void closeEvent(QCloseEvent* event) override;

private:
    void answer(int tag, const QString& result);

    QScrollArea* m_textArea;
    bool m_closingByFrame = false;
};
