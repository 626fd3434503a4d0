/*
 * Opens files, addresses and programs through the desktop and places windows by monitor geometry.
 * The free functions work out an address, a program test, a height or a screen, and the TmySystem
 * methods act on the answer. An empty QUrl is the shared sign for nothing to open, which the
 * methods turn into false.
 */
#include "util/uKVXL_system.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWidget>

QString WebAddress(const QString& adress)
{
    if (adress.isEmpty()) return {};
    const QString lower = adress.toLower();
    if (lower.startsWith(QLatin1String("www")) || lower.startsWith(QLatin1String("http://")) ||
        lower.startsWith(QLatin1String("https://")))
        return adress;
    return QLatin1String("http://") + adress;
}

QUrl WebAddressUrl(const QString& adress)
{
    // A bare "www..." host needs its scheme spelled out for the desktop.
    const QString address = WebAddress(adress);
    return address.isEmpty() ? QUrl() : QUrl::fromUserInput(address);
}

QUrl DesktopUrl(const QString& target)
{
    if (target.isEmpty()) return {};
    const QFileInfo file(target);
    // An existing file wins over a reading as an address, so a file name with a colon still opens
    // as a file. A missing "docs/a.pdf" has no scheme and becomes a file URL, resolved against the
    // current folder.
    if (!file.exists()) {
        const QUrl url(target);
        if (url.isValid() && !url.scheme().isEmpty()) return url;
    }
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

bool IsProgram(const QString& path)
{
    const QFileInfo file(path);
    // Folders carry the execute bit too, so isFile() has to rule them out.
    if (!file.isFile() || !file.isExecutable()) return false;
    // Shares mounted from Windows often mark every file executable: only a real
    // program or script is started, anything else goes to its document handler.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(4);
    return head == "\177ELF" || head.startsWith("#!");
}

int TaskBarHeight(const QRect& screen, const QRect& workArea)
{
    // With a screen of height 1080 at 0, a work area from 30 gives 30; one from 0 with height 1040
    // gives 40.
    const int above = workArea.top() - screen.top();
    if (above > 0) return above;
    const int below = (screen.y() + screen.height()) - (workArea.y() + workArea.height());
    return below > 0 ? below : 0;
}

QScreen* MonitorScreen(int nrMonitor)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return nrMonitor >= 0 && nrMonitor < screens.size() ? screens.at(nrMonitor)
                                                        : QGuiApplication::primaryScreen();
}

bool TmySystem::execute(const QString& filename) const
{
    return executeEx(filename, {}, {});
}

bool TmySystem::executeEx(const QString& filename, const QStringList& params, const QString& cdir) const
{
    // The absolute path keeps the start on the very file just tested; a bare name would be
    // searched for in PATH instead.
    if (IsProgram(filename))
        return QProcess::startDetached(QFileInfo(filename).absoluteFilePath(), params, cdir);
    const QUrl url = DesktopUrl(filename);
    return !url.isEmpty() && QDesktopServices::openUrl(url);
}

bool TmySystem::execute_www(const QString& adress) const
{
    const QUrl url = WebAddressUrl(adress);
    return !url.isEmpty() && QDesktopServices::openUrl(url);
}

void TmySystem::FormCenter(QWidget* f, int nrMonitor) const
{
    const QRect monitor = MonitorScreen(nrMonitor)->geometry();
    const QSize size = f->frameGeometry().size();
    // Offset by the monitor's own position, so monitors beside the first one work too.
    f->move(monitor.x() + (monitor.width() - size.width()) / 2,
            monitor.y() + (monitor.height() - size.height()) / 2);
}

void TmySystem::FormMaxi(QWidget* f, int nrMonitor) const
{
    const QRect area = MonitorScreen(nrMonitor)->availableGeometry();
    // The work area takes the whole window, its frame included.
    const QRect frame = f->frameGeometry();
    // setGeometry() places the area inside the frame, so the work area is first shrunk by the
    // frame's margins: a 30 pixel title bar moves the top down by 30.
    const QRect inner = f->geometry();
    f->setGeometry(area.adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                                 inner.right() - frame.right(), inner.bottom() - frame.bottom()));
}

int TmySystem::GetTaskBarHeight() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? TaskBarHeight(primary->geometry(), primary->availableGeometry()) : 0;
}

void TmySystem::GoPopup(QMenu* pp) const
{
    // popup() returns at once, so the menu must outlive this call.
    pp->popup(QCursor::pos());
}

void TmySystem::PanelCenterForm(QWidget* f, QWidget* p) const
{
    p->move((f->width() - p->width()) / 2, (f->height() - p->height()) / 2);
}

void TmySystem::WaitWithProcess(int dsec, bool cur) const
{
    if (cur) QApplication::setOverrideCursor(Qt::WaitCursor);
    // Event handlers run inside this loop and may change the caller's state before it returns.
    // Their time adds to the 100 ms slices, so dsec 5 waits at least half a second.
    for (int i = 0; i < dsec; ++i) {
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
    if (cur) QApplication::restoreOverrideCursor();
}
