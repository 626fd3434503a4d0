/*
 * Puts log lines, an info text and timing readings into the shared block that the debug console
 * reads. Init names the block and opens it; while it is inactive, toLog and info write nothing, so
 * callers need no test of their own. Text goes in as Windows-1250 because the record's fields are
 * fixed arrays of 8-bit characters.
 */
#include "core/uKVX_Debug.h"

#include "Win1250.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_Debug_Class.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL.h"
#include "util/uKVXL_numberformat.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

const QString kDebugBlockName = QStringLiteral("pwalmugfvmw");
constexpr int kLogLines = 201;
constexpr int kLogLineLength = 200;

std::int64_t tickCountMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TKVX_DEBUGER::TKVX_DEBUGER(TKVXCore& owner) : m_owner(owner)
{
    CreateDebugMap();
}

void TKVX_DEBUGER::Init()
{
    KVX_DEBUG_map->MailMapFileName = kDebugBlockName;
    if (!KVX_DEBUG_map->CreateMap()) return;
    KVX_DEBUG_controll->start_time = TDateTime::now().days();
    QString lines;
    for (const QString& line : m_owner.config_info)
        lines += line + QStringLiteral("\r\n");
    KVX_DEBUG_map->SaveSInfo(ToWin1250(lines));
}

void TKVX_DEBUGER::Log(const QString& ev)
{
    toLog(ev);
}

void TKVX_DEBUGER::toLog(const QString& s)
{
    if (!KVX_DEBUG_map->is_active) return;
    TKVX_DEBUG_line* lines = KVX_DEBUG_controll->Log;
    // Newest first: every line moves one place down and the oldest drops out.
    std::memmove(&lines[1], &lines[0], sizeof(TKVX_DEBUG_line) * (kLogLines - 1));
    // Two cuts: 255 characters, then 200 bytes after conversion, which is what text holds. A
    // longer line loses its end, and the length still fits the one byte of len.
    const QByteArray text = ToWin1250(s.left(255)).left(kLogLineLength);
    lines[0].len = std::uint8_t(text.size());
    std::memcpy(lines[0].text, text.constData(), size_t(text.size()));
    KVX_DEBUG_controll->log_change = 1;
}

void TKVX_DEBUGER::info(const QString& s)
{
    KVX_DEBUG_map->SaveSLog(ToWin1250(s));
}

void TKVX_DEBUGER::Ticks_Start()
{
    toLog(QStringLiteral("Tick start"));
    tick_count = 0;
    tick_start = tickCountMs();
}

void TKVX_DEBUGER::Ticks(const QString& aText, const QString& pname)
{
    // Counts from Ticks_Start or from the previous Ticks: one call after 40 ms and another 25 ms
    // later show 40 and 25, not 40 and 65.
    tick_stop = tickCountMs() - tick_start;
    ++tick_count;
    last_tick_str = QStringLiteral("Tick: %1  %2 %3")
                        .arg(tick_count)
                        .arg(aText, FormatFloat(QStringLiteral("# ###"), double(tick_stop)));
    toLog(last_tick_str + QLatin1Char(' ') + pname);
    // Writing the line is not part of the next reading.
    tick_start = tickCountMs();
}

void TKVX_DEBUGER::stop()
{
    KVX_DEBUG_map->FreeMap();
}
