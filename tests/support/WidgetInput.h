#pragma once

#include "ModalDriver.h"
#include "look/controls/UMultiEdit.h"

#include <QAbstractButton>
#include <QMenu>
#include <QString>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// The user's hand in the window tests: a click, typing, a pop-up menu's entry.

// A left click on a button; a missing button fails the test.
inline void click(QAbstractButton* b)
{
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// A left click on a check box's or radio button's own box: a box laid out
// wider than its caption takes no click in its empty middle.
inline void tick(QAbstractButton* b)
{
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Replaces a multi-edit's text by typing over it.
inline void typeInto(TMultiEdit* me, const QString& text)
{
    me->Fedit->selectAll();
    QTest::keyClicks(me->Fedit, text);
}

// Chooses the entry at this place in the next pop-up menu, once the check (if
// any) has looked at the menu.
inline void pickEntry(int entry, std::function<void(QMenu*)> check = {})
{
    ModalDriver::whenModal<QMenu>([entry, check](QMenu* menu) {
        if (check) check(menu);
        QAction* a = menu->actions().value(entry);
        ASSERT_NE(a, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    });
}
