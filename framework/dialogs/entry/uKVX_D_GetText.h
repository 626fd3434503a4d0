#pragma once

#include "dialogs/FramedDialog.h"

class QLineEdit;

// A line of text under an HTML caption.
class TKVX_D_GetText : public FramedDialog {
    Q_OBJECT
public:
    // len limits the text (0: no limit); noSymbol refuses special characters.
    TKVX_D_GetText(const QString& aCaption, const QString& aStart, int len, bool noSymbol,
                   QWidget* parent = nullptr);

    QString sOut; // the answer: the text when confirmed, else the start value

    void reject() override;

protected:
    void confirm() override;
    void activated(bool first) override;

private:
    QString aStart;
    QLineEdit* m_edit;
};
