#pragma once

#include <QString>

class Panel;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

// The right side of a register: the list on top, under it the pages of the
// current row's details opening on a read-only memo, the border between them
// movable. Built on host (the register's PanelR), which owns it all.
struct ListOverMemo {
    Panel* list;
    QTabWidget* pages;              // "AdvPageControl1"
    QPlainTextEdit* memo = nullptr; // "AdvMemo1", its page captioned memoCaption; none without a caption

    ListOverMemo(QWidget* host, const QString& memoCaption, int listHeight, int pagesHeight);
};

// A read-only memo under its caption, on a box of parent's for the caller to lay out.
QWidget* LabelledMemo(QWidget* parent, QPlainTextEdit* memo, const QString& caption);
