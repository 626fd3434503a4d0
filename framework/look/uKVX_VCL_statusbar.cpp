/*
 * Adds panels to status bars and keeps the date, time and lock-key ones up to date.
 * StatusBarAddPanel sets up a label, fills it through refresh() and gives it a timer that repeats
 * this each second. Panels of another kind get no timer, as their text is the caller's. The bar's
 * own look comes from one shared styler.
 */
#include "look/text/HtmlLabel.h"
#include "look/uKVX_RES_DM.h"
#include "look/uKVX_VCL.h"
#include "util/FormatSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The values are the spec numbers callers pass. They must stay without gaps, because
// StatusBarAddPanel tests the range from first to last.
enum PanelKind : quint8 { DatePanel = 1, TimePanel = 2, NumLockPanel = 3, CapsLockPanel = 4 };

// The lock keys' state as the keyboard's lights show it; off where the system
// has no such light.
bool lockKeyOn(const QString& light)
{
    // A name such as "input3::numlock" matches the light "numlock". One lit keyboard is enough,
    // and without this directory the list is empty and the key counts as off.
    const QDir leds(u"/sys/class/leds"_s);
    for (const QString& name :
         leds.entryList({u"*::"_s + light}, QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)) {
        QFile brightness(leds.filePath(name + u"/brightness"_s));
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0) return true;
    }
    return false;
}

// For lock keys only the enabled state changes: the caption is set once by StatusBarAddPanel and
// looks greyed while the key is off.
void refresh(HtmlLabel* panel, quint8 spec)
{
    switch (spec) {
    case DatePanel:
        panel->setMiniHtml(QDate::currentDate().toString(FormatSettings.ShortDateFormat));
        break;
    case TimePanel:
        panel->setMiniHtml(QTime::currentTime().toString(FormatSettings.LongTimeFormat));
        break;
    case NumLockPanel:
        panel->setEnabled(lockKeyOn(u"numlock"_s));
        break;
    case CapsLockPanel:
        panel->setEnabled(lockKeyOn(u"capslock"_s));
        break;
    default:
        break;
    }
}

} // namespace

HtmlLabel* TKVX_VCL::StatusBarAddPanel(QStatusBar* sb, int awidth, bool dark, quint8 spec) const
{
    auto* panel = new HtmlLabel(sb);
    panel->setFixedWidth(awidth);
    if (dark) {
        panel->setAutoFillBackground(true);
        panel->setBackgroundRole(QPalette::Dark);
        panel->setForegroundRole(QPalette::BrightText);
    }
    sb->addWidget(panel);
    if (spec < DatePanel || spec > CapsLockPanel) return panel;
    panel->setAlignment(Qt::AlignCenter);
    if (spec == NumLockPanel) panel->setMiniHtml(u"NUM"_s);
    if (spec == CapsLockPanel) panel->setMiniHtml(u"CAPS"_s);
    // Shows the state at once instead of after the first second.
    refresh(panel, spec);
    // The timer is a child of the panel and stops with it, so the callback cannot reach a deleted
    // panel.
    auto* ticker = new QTimer(panel);
    QObject::connect(ticker, &QTimer::timeout, panel, [panel, spec] { refresh(panel, spec); });
    ticker->start(1000);
    return panel;
}

void TKVX_VCL::StatusBarStyl(QStatusBar* sb, bool black) const
{
    StatusBarStyler& styler = ResDM()->AdvOfficeStatusBarOfficeStyler1;
    styler.attach(sb);
    // With black false the style is not touched, so a styler already turned black stays black.
    if (black) styler.setStyle(StatusBarStyler::Style::Office2010Black);
}
