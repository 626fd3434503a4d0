#pragma once

#include "FbDatabase.h"
#include "FbScript.h"
#include "MessageRecorder.h"
#include "TempDatabase.h"
#include "database/LoadedRowCheck.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// An editor shown in edit mode on one row, as this workstation has it open.
struct OpenRowEditor {
    std::unique_ptr<QWidget> window;
    TMultiEdit* field = nullptr; // shows the row's checked column
    QAbstractButton* ok = nullptr;

    // Editor on row id (mode 1) as its list opens it; `beforeShow` does what
    // the list does between making the window and showing it.
    template <class Editor>
    static OpenRowEditor Edit(int id, TMultiEdit* Editor::*field,
                              const std::function<void(Editor&)>& beforeShow = {})
    {
        auto w = std::make_unique<Editor>();
        w->mode = 1;
        w->idd = id;
        if (beforeShow) beforeShow(*w);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        TMultiEdit* me = w.get()->*field;
        QAbstractButton* ok = w->XiButton_ok;
        return {std::move(w), me, ok};
    }
};

// One kind of row editor: its table (id column ID), a text column it edits,
// how a row it saves without complaint is made, and how it opens on a row.
struct RowEditorKind {
    const char* name;
    QString table;
    QString column;
    std::function<int()> addRow;
    std::function<OpenRowEditor(int id)> open;
};

// Two workstations on one row: this one's editor has loaded the row, the
// other (on its own connection `other`) saves a change to it or deletes it,
// and then this one saves. The save is refused with the reason, the editor
// stays open with what was typed, and the other's work stands.
inline void ExpectNoLostUpdate(fb::Database& other, const RowEditorKind& kind)
{
    const QString theirs = QStringLiteral("Z drugiego stanowiska");
    const QString mine = QStringLiteral("Z tego stanowiska");
    const struct {
        const char* what;
        QString sql; // %1: the row's id
        const QString& reason;
    } cases[] = {
        {"changed",
         QStringLiteral("update %1 set %2 = '%3' where id = ").arg(kind.table, kind.column, theirs) +
             QStringLiteral("%1"),
         kRowChangedMeanwhile},
        {"deleted", QStringLiteral("delete from %1 where id = ").arg(kind.table) + QStringLiteral("%1"),
         kRowGone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kind.name) + ", " + c.what + " on the other workstation");
        const int id = kind.addRow();
        ASSERT_GT(id, 0);
        const OpenRowEditor e = kind.open(id);
        ASSERT_TRUE(e.window && e.field && e.ok);
        ASSERT_TRUE(e.window->isVisible()) << "the row loads";
        e.field->Fedit->selectAll();
        QTest::keyClicks(e.field->Fedit, mine);
        fb::RunScript(other, c.sql.arg(id) + u';');

        MessageRecorder messages;
        QTest::mouseClick(e.ok, Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(c.reason.section(u'\n', 0, 0)))
            << qPrintable(messages.shown[0].second);
        EXPECT_TRUE(e.window->isVisible());
        EXPECT_EQ(e.field->vString(), mine);
        const QString row =
            QStringLiteral("select %1 from %2 where id = %3").arg(kind.column, kind.table).arg(id);
        EXPECT_EQ(TempDatabase::rows(other, row), c.reason == kRowGone ? QStringList() : QStringList{theirs});
        const QString typed =
            QStringLiteral("select id from %1 where %2 = '%3'").arg(kind.table, kind.column, mine);
        EXPECT_EQ(TempDatabase::rows(other, typed), QStringList()) << "what was typed is not saved anywhere";
        e.window->close();
    }
}
