#pragma once

#include <QDialog>

class QLineEdit;

// A bar-code prompt: a scanner types the code and ends it with Enter.
class TKVX_D_BARCODE : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_D_BARCODE(const QString& aCaption, QWidget* parent = nullptr);

    QString resultStr; // the code when Enter was pressed, else empty

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_edit;
};
