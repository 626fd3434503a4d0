/*
 * Keeps an ini file as a list of lines, each with its raw text and, for headers and values, the
 * parsed name and value. Reads look up a section's line, then a key's line within it, through
 * indexes built on demand; writes replace or insert single lines and then call changed(), which
 * saves in write-through mode. Saving joins the raw texts, so untouched lines keep their content.
 * Line numbers hold only until the lines are reloaded, inserted or erased, so a method refreshes
 * from disk before it looks anything up.
 */
#include "util/IniFile.h"

#include "Win1250.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

namespace {

// A value that holds a line break is written between two of these marks with
// its line breaks and backslashes escaped, so that it cannot start a line of
// its own. The mark is a control character that no text of an older file
// holds: every value without it reads as it always did, backslashes and all.
constexpr QChar kEscapeMark = u'\x10';

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QString storedValue(const QString& value)
{
    // A value containing the mark is wrapped too, or one that starts and ends with it would lose
    // its marks on reading. Inside the marks, a line feed between a and b becomes a, backslash, n,
    // b.
    if (!hasLineBreak(value) && !value.contains(kEscapeMark)) return value;
    QString out = kEscapeMark;
    for (const QChar c : value) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out + kEscapeMark;
}

QString valueAsRead(const QString& stored)
{
    // A lone mark both starts and ends the text; the size test makes it read as itself.
    if (stored.size() < 2 || !stored.startsWith(kEscapeMark) || !stored.endsWith(kEscapeMark)) return stored;
    const QString body = stored.mid(1, stored.size() - 2);
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        QChar c = body[i];
        // The escaped character is consumed with its backslash, so a doubled backslash followed by
        // n gives one backslash and an n, not a line break. A backslash at the very end stays.
        if (c == u'\\' && i + 1 < body.size()) {
            c = body[++i];
            if (c == u'n') c = u'\n';
            if (c == u'r') c = u'\r';
        }
        out += c;
    }
    return out;
}

// Names are read from the file without their outer blanks, so a window's
// section named with a trailing blank is found again after a reload.
QString indexName(const QString& name)
{
    return name.trimmed().toLower();
}

// Decimal, or hexadecimal written "$1F" / "0x1F" as the platform's ini files allow.
bool parseInteger(const QString& text, int& out)
{
    bool ok = false;
    qlonglong v = 0;
    if (text.startsWith(QLatin1Char('$')))
        v = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = text.mid(2).toLongLong(&ok, 16);
    else
        v = text.toLongLong(&ok, 10);
    // A number outside int is refused, not wrapped: "$FFFFFFFF" is 4294967295 and fails. out is
    // untouched on failure.
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
    return true;
}

} // namespace

QString IniTextFromBytes(const QByteArray& bytes)
{
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringList lines;
    for (const QByteArray& line : text.split('\n'))
        lines << FromUtf8OrWin1250(line);
    return lines.join(QLatin1Char('\n'));
}

IniFile::IniFile(const QString& fileName, Mode mode) : m_fileName(fileName), m_mode(mode)
{
    loadFromDisk();
}

IniFile::Line IniFile::parseLine(const QString& raw)
{
    Line line;
    line.raw = raw;
    const QString t = raw.trimmed();
    // The name runs to the last "]", so "[a]b]" names "a]b", and text after that bracket is
    // ignored.
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
        line.kind = Line::Kind::Section;
        line.name = t.mid(1, t.lastIndexOf(QLatin1Char(']')) - 1).trimmed();
        return line;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // Only the first "=" divides, so "a=b=c" is key a with value "b=c". A line starting with "="
    // has no key and stays Other, kept in raw alone.
    if (eq > 0 && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#'))) {
        line.kind = Line::Kind::Value;
        line.name = t.left(eq).trimmed();
        line.value = valueAsRead(t.mid(eq + 1).trimmed());
    }
    return line;
}

void IniFile::loadFromDisk() const
{
    m_lines.clear();
    dropIndex();
    if (m_fileName.isEmpty()) return;
    QFile f(m_fileName);
    const QFileInfo info(m_fileName);
    // Noted before the file is opened, so a file that cannot be read is not tried again on each
    // call until its time or size changes. Size -1 stands for a missing file.
    m_diskTime = info.lastModified();
    m_diskSize = info.exists() ? info.size() : -1;
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    // One "\r\n" anywhere makes every line end that way at the next save.
    m_lineBreak = bytes.contains("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    parseText(IniTextFromBytes(bytes));
}

void IniFile::refreshIfChangedOnDisk() const
{
    if (m_mode != Mode::WriteThrough || m_fileName.isEmpty()) return;
    const QFileInfo info(m_fileName);
    const qint64 size = info.exists() ? info.size() : -1;
    if (size != m_diskSize || info.lastModified() != m_diskTime) loadFromDisk();
}

// Call it last, once the lines are complete: in write-through mode it saves them at once. In
// memory it reports success without writing.
bool IniFile::changed()
{
    return m_mode == Mode::WriteThrough ? updateFile() : true;
}

QString IniFile::serialised() const
{
    QString out;
    for (const Line& l : m_lines)
        out += l.raw + m_lineBreak;
    return out;
}

QString IniFile::text() const
{
    refreshIfChangedOnDisk();
    return serialised();
}

// Replaces the lines in memory only; it does not call changed(). The old lines must go first
// because parseText appends.
void IniFile::setText(const QString& text)
{
    m_lines.clear();
    dropIndex();
    parseText(text);
}

void IniFile::parseText(const QString& text) const
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList rows = normalised.split(QLatin1Char('\n'));
    // A closing line break leaves an empty last row. Kept, it would add a blank line at each load
    // and save, since serialised() ends every line with a break.
    if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
    for (const QString& row : rows)
        m_lines.push_back(parseLine(row));
}

int IniFile::findSection(const QString& section) const
{
    if (!m_sectionIndex) {
        m_sectionIndex.emplace();
        // A name that appears twice is read from its first section.
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].kind == Line::Kind::Section) {
                const QString name = indexName(m_lines[i].name);
                if (!m_sectionIndex->contains(name)) m_sectionIndex->insert(name, int(i));
            }
    }
    return m_sectionIndex->value(indexName(section), -1);
}

int IniFile::sectionEnd(int sectionLine) const
{
    size_t i = size_t(sectionLine) + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Kind::Section)
        ++i;
    return int(i);
}

// Accepts the -1 of a missing section and passes it on, so callers can chain it with findSection.
// The index is keyed by the header's line number, which is why any insertion or removal must drop
// it.
int IniFile::findKey(int sectionLine, const QString& key) const
{
    if (sectionLine < 0) return -1;
    auto keys = m_keyIndex.find(sectionLine);
    if (keys == m_keyIndex.end()) {
        QHash<QString, int> lines;
        const int end = sectionEnd(sectionLine);
        // A key that appears twice is read from its first line.
        for (int i = sectionLine + 1; i < end; ++i)
            if (m_lines[size_t(i)].kind == Line::Kind::Value) {
                const QString name = indexName(m_lines[size_t(i)].name);
                if (!lines.contains(name)) lines.insert(name, i);
            }
        keys = m_keyIndex.insert(sectionLine, lines);
    }
    return keys->value(indexName(key), -1);
}

void IniFile::dropIndex() const
{
    m_sectionIndex.reset();
    m_keyIndex.clear();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    refreshIfChangedOnDisk();
    const int i = findKey(findSection(section), key);
    return i < 0 ? def : m_lines[size_t(i)].value;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    // A missing key reads as empty text, which is no number, so it gives def just as an unreadable
    // value does.
    int v = def;
    return parseInteger(readString(section, key), v) ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const
{
    QString s = readString(section, key);
    // Both "1,5" and "1.5" read as 1.5. With digit groups, "1,234.5" becomes "1.234.5", which is
    // no number, and def is returned.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : def;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // A name cannot be escaped: one that would break its line is refused.
    if (hasLineBreak(section) || hasLineBreak(key)) return false;
    refreshIfChangedOnDisk();
    int sec = findSection(section);
    if (sec < 0) {
        // A blank line sets the new section apart, unless the text is empty or already ends with
        // one.
        if (!m_lines.empty() && !m_lines.back().raw.trimmed().isEmpty())
            m_lines.push_back(parseLine(QString()));
        m_lines.push_back(parseLine(QLatin1Char('[') + section + QLatin1Char(']')));
        dropIndex();
        sec = int(m_lines.size()) - 1;
    }
    const int existing = findKey(sec, key);
    // An existing key keeps its spelling: writing "WIDTH" over "Width=5" leaves the name "Width".
    const QString keyName = existing >= 0 ? m_lines[size_t(existing)].name : key;
    const Line line = parseLine(keyName + QLatin1Char('=') + storedValue(value));
    if (existing >= 0) {
        // Replacing in place moves no line, so the indexes stay valid.
        m_lines[size_t(existing)] = line;
    } else {
        // After the section's last line that is not blank.
        int at = sectionEnd(sec);
        while (at - 1 > sec && m_lines[size_t(at - 1)].raw.trimmed().isEmpty())
            --at;
        m_lines.insert(m_lines.begin() + at, line);
        dropIndex();
    }
    return changed();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeFloat(const QString& section, const QString& key, double value)
{
    return writeString(section, key, QString::number(value, 'g', 15));
}

bool IniFile::writeValues(const IniFile& values)
{
    refreshIfChangedOnDisk();
    // In memory mode, writeString neither saves nor re-reads the file, so the single save comes
    // from changed() after the mode is restored. writeString stands before "&& ok" so that a
    // refused key does not stop the ones after it.
    const Mode mode = std::exchange(m_mode, Mode::InMemory);
    bool ok = true;
    for (const QString& section : values.sections())
        for (const QString& key : values.keys(section))
            ok = writeString(section, key, values.readString(section, key)) && ok;
    m_mode = mode;
    return changed() && ok;
}

bool IniFile::sectionExists(const QString& section) const
{
    refreshIfChangedOnDisk();
    return findSection(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    refreshIfChangedOnDisk();
    return findKey(findSection(section), key) >= 0;
}

QStringList IniFile::sections() const
{
    refreshIfChangedOnDisk();
    QStringList out;
    for (const Line& l : m_lines)
        if (l.kind == Line::Kind::Section && !out.contains(l.name, Qt::CaseInsensitive)) out << l.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    for (const QString& kv : sectionValues(section))
        out << kv.section(QLatin1Char('='), 0, 0);
    return out;
}

// The span points into m_lines, so it must be used up before any call that may reload or edit the
// lines.
std::span<const IniFile::Line> IniFile::sectionBody(const QString& section) const
{
    refreshIfChangedOnDisk();
    const int sec = findSection(section);
    if (sec < 0) return {};
    return std::span<const Line>(m_lines).subspan(size_t(sec) + 1, size_t(sectionEnd(sec) - sec - 1));
}

QStringList IniFile::sectionValues(const QString& section) const
{
    QStringList out;
    for (const Line& l : sectionBody(section))
        if (l.kind == Line::Kind::Value) out << l.name + QLatin1Char('=') + l.value;
    return out;
}

QStringList IniFile::sectionLines(const QString& section) const
{
    QStringList out;
    for (const Line& l : sectionBody(section))
        if (!l.raw.trimmed().isEmpty()) out << l.raw;
    return out;
}

// Erases the first section of that name with its header, comments and blank lines. A missing
// section counts as success and saves nothing.
bool IniFile::eraseSection(const QString& section)
{
    refreshIfChangedOnDisk();
    const int sec = findSection(section);
    if (sec < 0) return true;
    m_lines.erase(m_lines.begin() + sec, m_lines.begin() + sectionEnd(sec));
    dropIndex();
    return changed();
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    refreshIfChangedOnDisk();
    const int i = findKey(findSection(section), key);
    if (i < 0) return true;
    m_lines.erase(m_lines.begin() + i);
    dropIndex();
    return changed();
}

bool IniFile::updateFile()
{
    if (m_fileName.isEmpty()) return false;
    // QSaveFile writes a temporary file and puts it in place at commit, so a failure before that
    // leaves the old file as it was.
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Set before the text goes in, so that no other user may read it even for a moment.
    if (m_ownerOnly && !f.setPermissions(kOwnerOnly)) return false;
    f.write(serialised().toUtf8());
    if (!f.commit()) return false;
    const QFileInfo info(m_fileName);
    // Remembering the state just written keeps the next refresh from taking this save for a change
    // by someone else.
    m_diskTime = info.lastModified();
    m_diskSize = info.size();
    return true;
}

bool IniFile::keepToOwner()
{
    m_ownerOnly = true;
    if (m_fileName.isEmpty() || !QFileInfo(m_fileName).isFile()) return true;
    // The User flags describe the current user's own access and would spoil the comparison, so
    // they are masked out. A missing file needs nothing now, as updateFile sets the permissions
    // when it creates it.
    const QFileDevice::Permissions now =
        QFile::permissions(m_fileName) &
        ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    return now == kOwnerOnly || QFile::setPermissions(m_fileName, kOwnerOnly);
}
