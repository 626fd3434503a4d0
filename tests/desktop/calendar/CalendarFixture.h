#pragma once

#include "StartPageFixture.h"
#include "calendar/CalendarGrid.h"
#include "calendar/YearDayPlanner.h"
#include "calendar/uORVOS_D_CAL.h"
#include "calendar/uORVOS_D_CALYEAR.h"
#include "dialogs/calendars/uKVX_D_Period.h"
#include "look/text/MiniHtml.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>

// The desktop with its calendars docked (slots 2 and 3) over a database of its
// own; events are added as the program's windows store them.
class CalendarDesk : public StartPage {
protected:
    TORVOS_D_CAL& month()
    {
        if (!orvo_wf->WF) dock();
        auto* p = dynamic_cast<TORVOS_D_CAL*>(orvo_wf->WF->Window(2));
        EXPECT_TRUE(p);
        return *p;
    }

    TORVOS_D_CALYEAR& year()
    {
        if (!orvo_wf->WF) dock();
        auto* p = dynamic_cast<TORVOS_D_CALYEAR*>(orvo_wf->WF->Window(3));
        EXPECT_TRUE(p);
        return *p;
    }

    // Chooses the month in the panel's selector as a choice in its lists does; the panel reloads.
    void showMonth(TORVOS_D_CAL& p, int y, int m)
    {
        p.DMS->cbr->setCurrentIndex(y - p.DMS->start_year);
        p.DMS->cbmc->setCurrentIndex(m - 1);
        p.DMS->cb_handler(p.DMS->cbmc);
    }

    // One event, open unless `more` says otherwise; the database fills its
    // day, month and year from timea.
    void event(int mode, const QString& timea, const QString& more = {}, const QString& values = {})
    {
        const QString cols = more.isEmpty() ? QString() : QStringLiteral(", ") + more;
        const QString vals = values.isEmpty() ? QString() : QStringLiteral(", ") + values;
        script(QStringLiteral("insert into ev (mode, timea, name%1) values (%2, '%3', 'Zdarzenie'%4)")
                   .arg(cols.contains(QStringLiteral("ok")) ? cols : cols + QStringLiteral(", ok"),
                        QString::number(mode), timea,
                        cols.contains(QStringLiteral("ok")) ? vals : vals + QStringLiteral(", 0")));
    }

    // A card painted as the grid paints it into a 150 x 75 cell.
    static QImage painted(const Tplan_data_a& tc, int c, int r)
    {
        QImage img(150, 75, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        caltool.DrawCard(tc, c, r, p, QRect(0, 0, 150, 75));
        return img;
    }

    static QString plainHint(const Tplan_data_a& tc, int c, int r)
    {
        // The indent stands as " | " between a line's label and its value.
        return MiniHtml::ToPlainText(
                   caltool.TCtoHint(tc, c, r).replace(QStringLiteral("<ind=\"100\">"), QStringLiteral(" | ")))
            .trimmed();
    }
};
