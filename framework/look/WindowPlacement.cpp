/*
 * Saves a window's restored bounds and state to the settings file and puts them back. Loading
 * parses the stored text, falls back to the window's present bounds, fits the result to a screen
 * and only then applies it.
 */
#include "look/WindowPlacement.h"

#include "core/uKVX_CORE.h"
#include "util/IniFile.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString SizeKey = u"FormSize"_s;
const QString StateKey = u"FormState"_s;

// Bounds stored as "left,top,right,bottom"; anything else is no bounds.
std::optional<QRect> storedBounds(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    // Empty or inverted bounds are refused too. "10,20,310,220" passes and gives a rectangle at
    // 10, 20 of 300 by 200.
    if (v[2] <= v[0] || v[3] <= v[1]) return std::nullopt;
    return QRect(v[0], v[1], v[2] - v[0], v[3] - v[1]);
}

// A window never shown has no normal bounds of its own yet.
QRect normalBounds(const QWidget* w)
{
    const QRect r = w->normalGeometry();
    return r.isEmpty() ? w->geometry() : r;
}

IniFile* localSettings(const QString& section)
{
    if (section.isEmpty() || !KVX || !KVX->CFG) return nullptr;
    return KVX->CFG->A.AppLIniFile.get();
}

} // namespace

QRect FitWithin(const QRect& bounds, const QRect& available)
{
    // Shrinking comes first, so that the moves below can bring the whole rectangle inside. On an
    // area 1920 wide starting at 0, bounds at 1800 with width 400 move left to 1520.
    QRect r(bounds.topLeft(), bounds.size().boundedTo(available.size()));
    if (r.right() > available.right()) r.moveRight(available.right());
    if (r.bottom() > available.bottom()) r.moveBottom(available.bottom());
    if (r.left() < available.left()) r.moveLeft(available.left());
    if (r.top() < available.top()) r.moveTop(available.top());
    return r;
}

QRect FitOnScreen(const QWidget* w, const QRect& bounds)
{
    const QScreen* screen = QGuiApplication::screenAt(bounds.center());
    if (!screen) screen = w->screen();
    return screen ? FitWithin(bounds, screen->availableGeometry()) : bounds;
}

void SaveWindowPlacement(const QWidget* w, const QString& section)
{
    IniFile* ini = localSettings(section);
    if (!ini) return;
    const QRect r = normalBounds(w);
    // Right and bottom are written as position plus size, since QRect::right() is one less;
    // storedBounds subtracts them the same way.
    ini->writeString(section, SizeKey,
                     u"%1,%2,%3,%4"_s.arg(r.x()).arg(r.y()).arg(r.x() + r.width()).arg(r.y() + r.height()));
    // Minimised is tested first, so a window that is both is stored as 1 and opens in its normal
    // state.
    ini->writeInteger(section, StateKey, w->isMinimized() ? 1 : w->isMaximized() ? 2 : 0);
}

void LoadWindowPlacement(QWidget* w, const QString& section)
{
    const IniFile* ini = localSettings(section);
    if (!ini) return;
    QRect bounds = storedBounds(ini->readString(section, SizeKey)).value_or(normalBounds(w));
    // The restored bounds count, not the maximised ones: a maximised window
    // would otherwise come back to a monitor that is no longer there.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() == 1 && bounds.left() >= screens.first()->geometry().width()) bounds.moveTo(1, 1);
    bounds = FitOnScreen(w, bounds);

    // The special states are cleared before the geometry is set, so that the bounds become the
    // normal ones; maximising afterwards leaves them as the size to restore to.
    w->setWindowState(w->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    w->setGeometry(bounds);
    if (ini->readInteger(section, StateKey, 0) == 2)
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
}
