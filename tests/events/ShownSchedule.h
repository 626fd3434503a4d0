/*
 * Keeps a schedule window open for the length of a test and reads its list through the data set
 * behind the grid. The constructor shows and sizes the window before the period filter is changed;
 * the destructor closes it unless the test already has.
 */
#pragma once

#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_dataView.h"
#include "look/grid/StringGrid.h"
#include "schedule/uEV_Harmonogram.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// The schedule as its launcher opens it, as large as a 1024 x 768 screen
// allows, over every period.
class ShownSchedule {
public:
    explicit ShownSchedule(bool everyPeriod = true)
    {
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.resize(1016, 740);
        QCoreApplication::processEvents();
        if (!everyPeriod) return;
        w.fc->ob[1].rmd->SetState(5);
        // The filter was changed after the list had opened, so the rows are read again.
        reload();
    }
    ~ShownSchedule()
    {
        if (w.isVisible()) w.close();
    }

    void reload() { w.DV.OnActionEvent(dvaReload); }
    void select(int id) { ASSERT_TRUE(w.DV.DSA->LocateId(1, id)); }
    QStringList names()
    {
        fb::DataSet& ds = *w.DV.DSA->FDS;
        // Rows arrive in blocks; without fetching the rest, rowCount() would cover just those read
        // so far.
        ds.fetchAll();
        QStringList r;
        for (int row = 0; row < ds.rowCount(); ++row)
            r << ds.value(row, ds.fieldIndex(QStringLiteral("NAME"))).toString();
        return r;
    }
    int rowCount()
    {
        w.DV.DSA->FDS->fetchAll();
        return w.DV.DSA->FDS->rowCount();
    }

    // The columns of the year graph that show an entry.
    QStringList yearGraphFilled() const
    {
        QStringList cells;
        for (int c = 0; c < w.SG_YG->ColCount(); ++c)
            if (!w.SG_YG->Cell(c, 1).isEmpty()) cells << QString::number(c);
        return cells;
    }

    TEV_Harmonogram w;
};
