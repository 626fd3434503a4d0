#pragma once

#include <QDialog>
#include <QString>

class HtmlLabel;
class QPlainTextEdit;
class TMultiEdit;
class TXiButton;

// One mini-mail message to one user, optionally about an event (mode, mode_id,
// mode_name, shown by BuildForm as a strip with a link to the event). OK
// stores it unread, sent now by the current user, and closes with tag 10; a
// text of blanks only is refused as an empty one, a text over the limit is
// sent cut only when the user agrees to the cut, and a message the database
// refuses is told; in each case the window stays open.
class TMiniMail_Edit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int mode_id MEMBER mode_id)
    Q_PROPERTY(QString mode_name MEMBER mode_name)
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // The stored text's length; a longer one is cut once the user agreed.
    static constexpr int BodyLimit = 1000;

    explicit TMiniMail_Edit(QWidget* parent = nullptr);
    ~TMiniMail_Edit() override;

    // Shows the strip of the event the message is about.
    Q_INVOKABLE void BuildForm();
    // A reply to a message of sender: the recipient is fixed to him and the
    // text starts with his message quoted line by line.
    void Reply(int sender, const QString& body);

    int mode = 0;    // the event's kind
    int mode_id = 0; // the event; 0: the message is about none
    QString mode_name;
    int Tag = 0;

    TMultiEdit* ME_adresat; // the recipient's name; his id in the tag
    QPlainTextEdit* AdvMemo;
    HtmlLabel* HTMLabel_link;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void okClick();
    bool save();

    bool m_first = true;
};
