#include "rack/uPart_kardex.h"

#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "look/text/MiniHtml.h"
#include "settings/uORVOS_Setup.h"

#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kNoteSeconds = 5;
}

void Tkardex::create(QPushButton* button)
{
    btn = button;
    m_file = orvo_set->regal_file;
    use = orvo_set->regal && !m_file.isEmpty();
    btn->setText(u"Regał"_s);
    btn->setVisible(orvo_set->regal);
    btn->setEnabled(false);
}

std::optional<std::pair<int, int>> Tkardex::Marker(QString location)
{
    location.remove(u' ');
    const qsizetype open = location.indexOf(u"{{"_s);
    if (open < 0 || !location.contains(u"}}"_s)) return std::nullopt;
    QString inside = location.mid(open + 2);
    if (const qsizetype close = inside.indexOf(u"}}"_s); close >= 0) inside.truncate(close);
    const qsizetype comma = inside.indexOf(u',');
    const QString shelf = comma < 0 ? inside : inside.left(comma);
    const QString sector = comma < 0 ? QString() : inside.mid(comma + 1);
    // toInt refuses what does not fit 32 bits: such a marker names no place.
    bool shelfOk = false;
    bool sectorOk = false;
    const int p = shelf.toInt(&shelfOk, 10);
    const int s = sector.toInt(&sectorOk, 10);
    if (!shelfOk || !sectorOk) return std::nullopt;
    return std::pair{p, s};
}

void Tkardex::after_scroll(const QString& location)
{
    if (!use) return;
    usecmd = false;
    btn->setEnabled(false);
    btn->setText(QString());
    nr_p = 0;
    nr_s = 0;
    const auto place = Marker(location);
    if (!place) return;
    std::tie(nr_p, nr_s) = *place;
    usecmd = true;
    btn->setEnabled(true);
    btn->setText(pcaption());
    // Large shelf and sector numbers need more room than the button's caption "Regał".
    btn->setFixedWidth(std::max(btn->width(), btn->sizeHint().width()));
}

QString Tkardex::pcaption() const
{
    return u"Shelf:"_s + QString::number(nr_p) + u"  Sector:"_s + QString::number(nr_s);
}

QString Tkardex::WriteCommand(const QString& path, int shelf, int sector)
{
    const QByteArray line = QByteArray::number(shelf) + ',' + QByteArray::number(sector) + "\r\n";
    QFile f(path);
    // Opened for reading too, so that opening truncates nothing: the old
    // content stays until the new line is written whole.
    if (!f.open(QIODevice::ReadWrite)) return f.errorString();
    // Only as much as the file holds: a device would read on without end.
    const QByteArray old = f.read(f.size());
    // A device (no size, no seeking) is written where it stands.
    if ((old.isEmpty() || f.seek(0)) && f.write(line) == line.size() && f.flush() && f.resize(line.size()))
        return {};
    const QString reason = f.errorString();
    if (!old.isEmpty() && f.seek(0)) {
        f.write(old);
        f.flush();
        f.resize(old.size());
    }
    return reason;
}

void Tkardex::click()
{
    if (!use || !usecmd) return;
    if (const QString reason = WriteCommand(m_file, nr_p, nr_s); !reason.isEmpty()) {
        ShowMessage(MessageKind::Stop, u"Nie zapisano polecenia dla regału do pliku <b>"_s +
                                           MiniHtml::Escape(m_file) + u"</b>:<br>"_s +
                                           MiniHtml::Escape(reason));
        return;
    }
    KVX->D->MSG_Note(u"save command  "_s + MiniHtml::Escape(btn->text()) + u"<br> in file "_s +
                         MiniHtml::Escape(m_file),
                     kNoteSeconds);
}
