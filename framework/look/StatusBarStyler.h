#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QStatusBar;

// The office look of status bars. A bar takes the look of the styler it is
// attached to, and every bar of a styler follows it when its style changes.
// Panels show through to the bar (light) or paint the styler's panel colour
// (dark: background role Dark, text role BrightText).
class StatusBarStyler : public QObject {
    Q_OBJECT
public:
    enum class Style { Whidbey, Office2010Black };

    explicit StatusBarStyler(Style style, QObject* parent = nullptr);

    void setStyle(Style style);
    void attach(QStatusBar* bar);

private:
    void apply(QStatusBar* bar) const;

    Style m_style;
    QList<QPointer<QStatusBar>> m_bars;
};
