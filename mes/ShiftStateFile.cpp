/*
 * Moves the last seen shift and month between a TShiftState and an ini file. Times travel as
 * myTime's 12-digit codes, so their seconds are lost on the way, and myTime must exist before a
 * file is read or written.
 */
#include "ShiftStateFile.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kFileName = QStringLiteral("data_pkzr.dat");
const QString kSection = QStringLiteral("ZR");

} // namespace

QString DefaultShiftStatePath()
{
    const QString exeFolder = MojKatalog();
    // The executable's folder is also the fallback while KVX or its CFG is missing, even if it is
    // not writable. The name is appended by plain concatenation, so both folders need a trailing
    // separator.
    if (QFileInfo(exeFolder).isWritable() || !KVX || !KVX->CFG) return exeFolder + kFileName;
    return KVX->CFG->A.path_user_folder + kFileName;
}

TShiftState LoadShiftState(const QString& path)
{
    TShiftState st;
    if (!QFileInfo::exists(path)) return st;
    const IniFile ini(path);
    // The code "202403051407" reads as 5 March 2024, 14:07.
    st.change_mc = myTime->decode_date_time(ini.readString(kSection, QStringLiteral("chm")));
    st.change_shift = myTime->decode_date_time(ini.readString(kSection, QStringLiteral("chz")));
    st.old_mc = ini.readInteger(kSection, QStringLiteral("oldmc"), 0);
    st.old_shift = ini.readInteger(kSection, QStringLiteral("oldzm"), 0);
    return st;
}

bool SaveShiftState(const QString& path, const TShiftState& state)
{
    IniFile ini(path);
    ini.writeString(kSection, QStringLiteral("chm"), myTime->date_time_code(state.change_mc));
    ini.writeString(kSection, QStringLiteral("chz"), myTime->date_time_code(state.change_shift));
    ini.writeInteger(kSection, QStringLiteral("oldmc"), state.old_mc);
    ini.writeInteger(kSection, QStringLiteral("oldzm"), state.old_shift);
    return ini.updateFile();
}
