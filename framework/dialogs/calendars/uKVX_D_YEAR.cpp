/*
 * Shows a whole year in a planner and returns the marked day or range. The constructor hands the
 * planner its month names, mode and year; OK, or a double-click when ranges are off, leads to
 * confirm, which copies the planner's selection into dtStart and dtStop. GetFromYear wraps this in
 * one call and returns the pair.
 */
#include "dialogs/calendars/uKVX_D_YEAR.h"

#include "dialogs/calendars/CalendarRange.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"
#include "look/controls/YearPlanner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TKVX_D_YEAR::TKVX_D_YEAR(const QString& aCaption, int aYear, bool aRange, QWidget* parent)
    : QDialog(parent, Qt::Tool), asRange(aRange)
{
    setWindowTitle(aCaption);
    auto* column = new QVBoxLayout(this);

    planner = new YearPlanner(this);
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << dialog_tool->glang(29 + month);
    planner->setMonthNames(names);
    planner->setRangesAllowed(asRange);
    planner->setYear(aYear);
    column->addWidget(planner, 1);

    auto* bar = new QHBoxLayout;
    // The planner's rows carry month names only: the year stands here.
    yearLabel = new QLabel(QString::number(aYear), this);
    QFont big = yearLabel->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    yearLabel->setFont(big);
    bar->addWidget(yearLabel);
    bar->addSpacing(12);
    rangeHint = new QLabel(dialog_tool->glang(47), this);
    rangeHint->setVisible(asRange);
    bar->addWidget(rangeHint);
    bar->addStretch();
    okButton = new TXiButton(this);
    cancelButton = new TXiButton(this);
    dialog_tool->SetYesNoButton(okButton, cancelButton, true);
    for (TXiButton* button : {okButton, cancelButton}) {
        // Keeps the buttons from becoming the default one as the focus moves, so Enter elsewhere
        // in the window does not press them.
        button->setAutoDefault(false);
        button->setMinimumWidth(100);
        bar->addWidget(button);
    }
    column->addLayout(bar);

    connect(okButton, &TXiButton::clicked, this, &TKVX_D_YEAR::confirm);
    connect(cancelButton, &TXiButton::clicked, this, [this] {
        // Set by this button alone: Esc also rejects the window but leaves d_abort false.
        d_abort = true;
        reject();
    });
    // With ranges a double-click would end a marking, not confirm a day.
    connect(planner, &YearPlanner::dayDoubleClicked, this, [this] {
        if (!asRange) confirm();
    });

    setFixedSize(827, 492);
    dialog_tool->FormPosition(0, this);
}

void TKVX_D_YEAR::confirm()
{
    dtStart = TDateTime::fromQDate(planner->selectionStart());
    // Without ranges dtStop keeps its initial value, and GetFromYear passes it on like that, so
    // callers should read the second date just when they asked for a range.
    if (asRange) dtStop = TDateTime::fromQDate(planner->selectionEnd());
    accept();
}

namespace kvx_windows {

std::optional<std::pair<TDateTime, TDateTime>> GetFromYear(const QString& aCaption, int aYear, bool aSelect)
{
    // A refused year gives the same empty answer as a cancel.
    if (!calendar_range::AcceptYear(aYear)) return std::nullopt;
    TKVX_D_YEAR window(aCaption, aYear, aSelect);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return std::pair{window.dtStart, window.dtStop};
}

} // namespace kvx_windows
