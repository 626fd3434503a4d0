/*
 * Asks for a span in days, hours and minutes and hands it back as seconds. The constructor splits
 * the given seconds over three fields, confirm joins them again into startsec, and DGMToSec
 * returns that value or, after a cancel, the one it was given.
 */
#include "dialogs/calendars/uKVX_D_TimeSec.h"

#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {

constexpr int SecondsPerDay = 86400;
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;

} // namespace

TKVX_D_TimeSec::TKVX_D_TimeSec(const QString& aCaption, int startsec, QWidget* parent)
    : FramedDialog(parent), startsec(startsec)
{
    auto* caption = new HtmlLabel(aCaption, this);
    content()->addWidget(caption);

    auto* fields = new QGridLayout;
    // box refers to the member pointer itself, so the loop below fills m_days, m_hours and
    // m_minutes.
    const struct {
        QSpinBox*& box;
        const char* name;
        int max;
        int phrase;
    } rows[] = {
        {m_days, "days", 99999, 65},
        {m_hours, "hours", 9999, 66},
        {m_minutes, "minutes", 9999, 67},
    };
    int column = 0;
    for (const auto& row : rows) {
        row.box = new QSpinBox(this);
        row.box->setObjectName(QString::fromLatin1(row.name));
        row.box->setRange(0, row.max);
        fields->addWidget(row.box, 0, column);
        fields->addWidget(new QLabel(dialog_tool->glang(row.phrase), this), 1, column);
        ++column;
    }
    m_reset = new TXiButton(this);
    m_reset->setText(QStringLiteral("reset"));
    // Without this Enter could press reset and wipe the fields; NoFocus keeps the cursor in the
    // field being edited.
    m_reset->setAutoDefault(false);
    m_reset->setFocusPolicy(Qt::NoFocus);
    fields->addWidget(m_reset, 0, column);
    content()->addLayout(fields);
    content()->addStretch();
    connect(m_reset, &TXiButton::clicked, this, [this] {
        for (QSpinBox* box : {m_days, m_hours, m_minutes})
            box->setValue(0);
    });

    // 100000 seconds give 1 day with 13600 left, then 3 hours and 46 minutes; the last 40 seconds
    // are dropped. Zero or a negative value leaves the fields at 0.
    if (startsec > 0) {
        m_days->setValue(startsec / SecondsPerDay);
        const int rest = startsec % SecondsPerDay;
        m_hours->setValue(rest / SecondsPerHour);
        m_minutes->setValue(rest % SecondsPerHour / SecondsPerMinute);
    }

    dialog_tool->SetYesNoButton(firstButton(), secondButton(), true);
    setBody(281, 163, 34, 11);
    dialog_tool->FormPosition(1, this);
}

void TKVX_D_TimeSec::confirm()
{
    // The fields allow spans beyond the answer's range: those give its largest value.
    const qint64 span = qint64(m_minutes->value()) * SecondsPerMinute +
                        qint64(m_hours->value()) * SecondsPerHour + qint64(m_days->value()) * SecondsPerDay;
    // 99999 days alone are 8639913600 seconds, beyond the int limit of 2147483647, so the sum is
    // made in 64 bits and cut before the conversion.
    startsec = int(std::min<qint64>(span, std::numeric_limits<int>::max()));
    accept();
}

void TKVX_D_TimeSec::activated(bool)
{
    dialog_tool->mouse_goto(this, 10, 10);
}

namespace kvx_windows {

int DGMToSec(const QString& aCaption, int StartSec)
{
    TKVX_D_TimeSec window(aCaption, StartSec);
    // A cancel returns StartSec with its odd seconds, while OK on untouched fields returns whole
    // minutes.
    return window.exec() == QDialog::Accepted ? window.startsec : StartSec;
}

} // namespace kvx_windows
