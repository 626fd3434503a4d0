#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"

#include <QDialog>
#include <QString>

class HtmlLabel;
class Panel;
class QCheckBox;
class QPlainTextEdit;
class QTabWidget;
class TXiButton;

// The mini-mail inbox of one user (id_odb; 0 shows every user's messages),
// newest first, unread ones in bold. A double-click on the read flag marks a
// message read or unread; reading it does not. Replies quote the message and
// go back to its sender; a new message goes to whoever the user picks.
class TMiniMail_form : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int id_odb MEMBER id_odb)
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TMiniMail_form(QWidget* parent = nullptr);
    ~TMiniMail_form() override;

    // Reloads the list and stands on message id when it is still listed.
    void GetData(int id = 0);

    int id_odb = 0;
    int Tag = 0;
    // The field of the grid column clicked last (what a double-click acts on).
    QString click_field;

    TKVXC_DataObject TDO;
    TKVXC_DataViewSimple DVS;
    TXiButton* XiButton_reply;
    QCheckBox* CheckBox_unread;
    TXiButton* XiButton_delete;
    TXiButton* XiButton_new;
    Panel* Panel_dv;
    QTabWidget* PageControl;
    QPlainTextEdit* AdvMemo;
    HtmlLabel* HTMLabel_link;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The new-message (tag 0) and reply (tag 1) buttons.
    void write(int tag);
    void toggleRead();
    void unreadChanged();
    void deleteMessage();
    void showCurrent();

    bool m_first = true;
};
