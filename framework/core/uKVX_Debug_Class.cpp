/*
 * Creates or joins the named shared memory block and moves zero-terminated texts in and out of it.
 * CreateMap sets KVX_DEBUG_controll and is_active together and FreeMap clears both, so each access
 * tests is_active before it touches the pointer. MailMapFileName has to be set before CreateMap,
 * which builds the key from it.
 */
#include "core/uKVX_Debug_Class.h"

#include "Win1250.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSharedMemory>
#include <cstring>

TKVX_DEBUG_controll* KVX_DEBUG_controll = nullptr;

namespace {

Q_LOGGING_CATEGORY(lcConsole, "orvo.console")

// Copies at most `max` bytes of s and a terminating zero.
void copyText(char* to, const QByteArray& s, qsizetype max)
{
    // Callers pass the field's size less one, such as 10000 for the 10001 bytes of sInfo, which
    // leaves room for the zero.
    const qsizetype n = qMin(s.size(), max);
    std::memcpy(to, s.constData(), size_t(n));
    to[n] = '\0';
}

QString readText(const char* from, qsizetype max)
{
    return FromWin1250(QByteArray(from, qstrnlen(from, size_t(max) + 1)));
}

} // namespace

QString DebugBlockKey(const QString& mapName)
{
    return QDir::tempPath() + QLatin1Char('/') + mapName;
}

TKVX_DEBUG_map::TKVX_DEBUG_map() = default;

TKVX_DEBUG_map::~TKVX_DEBUG_map()
{
    FreeMap();
}

bool TKVX_DEBUG_map::CreateMap()
{
    // Lets go of an earlier block before a new one is tried.
    FreeMap();
    auto block = std::make_unique<QSharedMemory>();
    block->setNativeKey(DebugBlockKey(MailMapFileName));
    const bool created = block->create(int(sizeof(TKVX_DEBUG_controll)));
    if (!created && !(block->error() == QSharedMemory::AlreadyExists && block->attach())) {
        qCWarning(lcConsole).noquote() << "error maped file" << block->errorString();
        return false;
    }
    // An existing block keeps the size its creator gave it, and the pointer below is used for the
    // whole record, so a smaller one is refused; the local pointer detaches it on return.
    if (block->size() < qsizetype(sizeof(TKVX_DEBUG_controll))) {
        qCWarning(lcConsole).noquote() << "error maped file: blok za mały" << block->size();
        return false;
    }
    hMapFile = std::move(block);
    KVX_DEBUG_controll = static_cast<TKVX_DEBUG_controll*>(hMapFile->data());
    is_active = true;
    return true;
}

void TKVX_DEBUG_map::FreeMap()
{
    if (!is_active) return;
    is_active = false;
    KVX_DEBUG_controll = nullptr;
    hMapFile.reset();
}

void TKVX_DEBUG_map::SaveSInfo(const QByteArray& s)
{
    if (!is_active) return;
    copyText(KVX_DEBUG_controll->sInfo, s, 10000);
    KVX_DEBUG_controll->sInfo_change = 1;
}

void TKVX_DEBUG_map::SaveSLog(const QByteArray& s)
{
    if (!is_active) return;
    copyText(KVX_DEBUG_controll->xInfo, s, 20000);
    KVX_DEBUG_controll->xInfo_change = 1;
}

QString TKVX_DEBUG_map::GetSInfo() const
{
    return is_active ? readText(KVX_DEBUG_controll->sInfo, 10000) : QString();
}

QString TKVX_DEBUG_map::GetSLog() const
{
    return is_active ? readText(KVX_DEBUG_controll->xInfo, 20000) : QString();
}

void CreateDebugMap()
{
    if (!KVX_DEBUG_map) KVX_DEBUG_map = std::make_unique<TKVX_DEBUG_map>();
}
