#pragma once

#include <QDialog>

class QLineEdit;

// Text typed on the on-screen keyboard.
class TKVX_D_TKEY : public QDialog {
    Q_OBJECT
public:
    // masked shows a "#" for every character.
    explicit TKVX_D_TKEY(bool masked, QWidget* parent = nullptr);

    QString text() const;

    void reject() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_edit;
};
