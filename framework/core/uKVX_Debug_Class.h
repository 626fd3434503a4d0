#pragma once

// The debug console's shared block: the interface an outside console program
// reads, so its layout and size are fixed to the byte.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

class QSharedMemory;

#pragma pack(push, 1)
// One log line: a length byte and up to 200 bytes of 8-bit text.
struct TKVX_DEBUG_line {
    std::uint8_t len;
    char text[200];
};

struct TKVX_DEBUG_controll {
    double start_time; // days since 1899-12-30, local time
    std::uint8_t sInfo_change;
    std::uint8_t xInfo_change;
    std::uint8_t log_change;
    TKVX_DEBUG_line Log[201]; // index 0 is the newest line
    char sInfo[10001];
    char xInfo[20003]; // at most 20000 characters and a zero; the last two bytes are never written
};
#pragma pack(pop)

static_assert(sizeof(TKVX_DEBUG_controll) == 70416);
static_assert(offsetof(TKVX_DEBUG_controll, Log) == 11);
static_assert(offsetof(TKVX_DEBUG_controll, sInfo) == 40412);
static_assert(offsetof(TKVX_DEBUG_controll, xInfo) == 50413);

// The named block holding one TKVX_DEBUG_controll. A second copy of the program
// opens the same block, so both write into it.
class TKVX_DEBUG_map {
public:
    TKVX_DEBUG_map();
    ~TKVX_DEBUG_map();

    // Creates the block or opens the existing one; false (and a warning) when
    // neither works, the console staying inactive.
    bool CreateMap();
    void FreeMap();
    void SaveSInfo(const QByteArray& s);
    void SaveSLog(const QByteArray& s);
    QString GetSInfo() const;
    QString GetSLog() const;

    QString MailMapFileName;
    std::unique_ptr<QSharedMemory> hMapFile;
    bool is_active = false;
};

// The key an outside program opens the block under: a file of the block's
// name in the temp folder (the System V key Qt derives from it).
QString DebugBlockKey(const QString& mapName);

extern std::unique_ptr<TKVX_DEBUG_map> KVX_DEBUG_map;
// The record in the block; valid only while KVX_DEBUG_map->is_active.
extern TKVX_DEBUG_controll* KVX_DEBUG_controll;

// Creates KVX_DEBUG_map once at start-up, before the framework root.
void CreateDebugMap();
