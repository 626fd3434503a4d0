#pragma once

#include <QDialog>

class HtmlLabel;
class QLabel;
class TXiButton;

// A user's card: photo, name, function, profile, department, contacts and rights.
class TKVX_USR_Uinfo : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_USR_Uinfo(int id, QWidget* parent = nullptr);

    bool mini = false;
    QLabel* photo;
    HtmlLabel* text;
    HtmlLabel* rights_text;
    TXiButton* b_ok;
};
