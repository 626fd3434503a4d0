#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class TXiButton;

// Tries out rights: the current user's profile and rights 1..30 changed in
// memory only.
class TKVX_USR_TESTER : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRights = 30;

    explicit TKVX_USR_TESTER(QWidget* parent = nullptr);

    QComboBox* profile;
    QListWidget* rights;
    TXiButton* b_ok;
    TXiButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void apply();
};
