#pragma once

#include <QDialog>
#include <QString>

class HtmlLabel;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class TXiButton;

// A new forum topic (mode 0) of a chosen kind, optionally about an event
// (ev_use with ev_mode, ev_id, ev_name), or a comment (mode 1) appended to
// topic idd. Only the first lines of the text are stored; a label warns while
// there are more, and OK stores a longer text cut only when the user agrees.
// A text of blanks only is refused as an empty one. OK closes with tag 10 once
// the database took the entry; a refused one is told and the window stays open.
class TMMForum_edit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idd MEMBER idd)
    Q_PROPERTY(bool ev_use MEMBER ev_use)
    Q_PROPERTY(int ev_mode MEMBER ev_mode)
    Q_PROPERTY(int ev_id MEMBER ev_id)
    Q_PROPERTY(QString ev_name MEMBER ev_name)
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // The width of the comment window, which leaves the kind list out.
    static constexpr int CommentWidth = 633;

    explicit TMMForum_edit(QWidget* parent = nullptr);
    ~TMMForum_edit() override;

    int mode = 0; // 0 new topic, 1 comment
    int idd = 0;  // the topic commented on
    bool ev_use = false;
    int ev_mode = 0;
    int ev_id = 0;
    QString ev_name;
    int Tag = 0;

    QLabel* Label_text;
    QPlainTextEdit* Memo;
    QLabel* Label_warning; // "Maksymalnie 5 wierszy"
    QListWidget* ListBox_kind;
    HtmlLabel* HTMLabel_event;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void okClick();
    bool addTopic(const QString& author);
    bool addComment(const QString& author);

    bool m_first = true;
};
