#pragma once

#include <QDate>
#include <QStringList>
#include <QWidget>

// A whole year on one page: a row per month, the days laid out under weekday
// columns (Monday first) so that weekends form shaded stripes; today is framed.
// A click chooses one day; with ranges allowed, a drag or a shift-click marks
// the days from the chosen one to the day under the mouse.
class YearPlanner : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 37; // a month starting on Sunday reaches the 37th weekday column

    explicit YearPlanner(QWidget* parent = nullptr);

    int year() const { return m_year; }
    // Shows the year; the marking becomes today in the current year, else 1 January.
    void setYear(int year);
    // Month names, January first (phrases of the caller's language).
    void setMonthNames(const QStringList& names);

    bool rangesAllowed() const { return m_rangesAllowed; }
    // Without ranges a marked range shrinks to its first day.
    void setRangesAllowed(bool on);

    // The marked days in order; both the same day for a single day.
    QDate selectionStart() const { return std::min(m_anchor, m_end); }
    QDate selectionEnd() const { return std::max(m_anchor, m_end); }
    // Marks from..to (either order); days outside the shown year are ignored.
    void select(const QDate& from, const QDate& to);

    // Where a day is drawn, empty for a day outside the shown year.
    QRect dayRect(const QDate& day) const;
    // The day under a point, null between the days.
    QDate dayAt(const QPoint& pos) const;

    QSize sizeHint() const override { return {800, 400}; }
    QSize minimumSizeHint() const override { return {500, 250}; }

signals:
    void selectionChanged();
    void dayDoubleClicked(const QDate& day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int nameWidth() const;
    int headerHeight() const;
    QRectF cellRect(int month, int column) const;
    // The weekday column of the first day of the month.
    int firstColumn(int month) const;
    void mark(const QDate& anchor, const QDate& end);

    int m_year;
    bool m_rangesAllowed = false;
    bool m_dragging = false;
    QDate m_anchor;
    QDate m_end;
    QStringList m_monthNames;
};
