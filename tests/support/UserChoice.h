#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

// Chooses a list entry as a user does: opens the drop-down, moves to the entry
// and takes it with Enter.
inline void ChooseInList(QComboBox* cb, const QString& text)
{
    const int index = cb->findText(text);
    ASSERT_GE(index, 0) << qPrintable(text);
    cb->showPopup();
    QAbstractItemView* list = cb->view();
    ASSERT_TRUE(list->isVisible());
    list->setCurrentIndex(cb->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_FALSE(list->isVisible());
    ASSERT_EQ(cb->currentText(), text);
}

// The captions of a menu's items, separators left out.
inline QStringList MenuCaptions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) captions << a->text();
    return captions;
}

// Clicks the menu item with this caption.
inline void ClickMenuItem(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    ADD_FAILURE() << "no menu item " << qPrintable(caption);
    QTest::keyClick(menu, Qt::Key_Escape);
}
