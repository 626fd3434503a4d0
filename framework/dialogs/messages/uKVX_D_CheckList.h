#pragma once

#include <QDialog>

struct Tcheck_list_set;
class QListView;
class CheckListModel;

// Ticks in a list of mini-HTML items under an optional HTML text.
class TKVX_D_CheckList : public QDialog {
    Q_OBJECT
public:
    // set must hold no more items than it has room for.
    TKVX_D_CheckList(Tcheck_list_set& set, int aWidth, int aHeight, QWidget* parent = nullptr);

    QListView* list() const { return m_list; }

private:
    void confirm();

    Tcheck_list_set& m_set;
    CheckListModel* m_model;
    QListView* m_list;
};
