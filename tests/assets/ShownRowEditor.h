#pragma once

#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

// A one-row editor with an edit header as its register opens it: mode and
// row set, shown and laid out.
template <class Editor> class ShownRowEditor {
public:
    ShownRowEditor(int mode, int idd)
    {
        w.mode = mode;
        w.idd = idd;
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    ~ShownRowEditor() { w.hide(); }

    void ok() { QTest::mouseClick(w.XiButton_ok, Qt::LeftButton); }
    bool closedWithSave() const { return !w.isVisible() && w.Tag == 10 && w.idd_out > 0; }
    // The first line of the header.
    QString headerLine() const
    {
        for (const QLabel* l : w.Panel_header->template findChildren<QLabel*>())
            if (l->y() < 10 && l->isVisible()) return l->text();
        return {};
    }

    Editor w;
};
