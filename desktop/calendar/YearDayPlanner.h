#pragma once

#include "util/ColorValue.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QWidget>
#include <functional>

// A whole year as twelve rows of months by 31 day columns, each day on a
// background of its own; weekends shaded, today a filled circle. A click
// chooses a day; the arrows beside the year change the year.
class TYearDayPlanner : public QWidget {
    Q_OBJECT
public:
    static constexpr int Days = 31;

    explicit TYearDayPlanner(QWidget* parent = nullptr);

    int year() const { return m_year; }
    // Shows another year (its day colours go) and tells yearChanged.
    void setYear(int year);
    QDate selectedDate() const { return m_selected; }
    // Chooses a day of the shown year; no signal.
    void select(const QDate& day);
    // Month names, January first.
    void setMonthNames(const QStringList& names);
    const QStringList& monthNames() const { return m_monthNames; }

    // The background of a day of the shown year; ($BBGGRR).
    void setDayColor(const QDate& day, TColor color);
    TColor dayColor(const QDate& day) const { return m_colors.value(day, clNone); }
    void clearDayColors();
    int coloredDays() const { return int(m_colors.size()); }

    // Where a day is drawn, empty outside the shown year.
    QRect dayRect(const QDate& day) const;
    QDate dayAt(const QPoint& pos) const;
    // Where a month's name is written.
    QRect monthNameRect(int month) const;
    // The arrows that change the year.
    QRect previousYearRect() const;
    QRect nextYearRect() const;
    // Room for the month names and for two digits in each day.
    QSize minimumSizeHint() const override;

    std::function<QDate()> today = [] { return QDate::currentDate(); };

signals:
    void dayClicked(const QDate& day);
    void yearChanged(int year);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int nameWidth() const;
    int headerHeight() const;
    QRectF cell(int month, int day) const;

    int m_year;
    QDate m_selected;
    QStringList m_monthNames;
    QHash<QDate, TColor> m_colors;
};
