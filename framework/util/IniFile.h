#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

// The text of an ini file's bytes as the file reads: a leading byte-order mark
// dropped, each line UTF-8 where it is valid and Windows-1250 where it is not
// (a line an older installation wrote in the code page spoils no other), the
// line breaks as they were.
QString IniTextFromBytes(const QByteArray& bytes);

// A Windows-style ini file (sections in brackets, one key=value per line).
// Section and key names are compared without regard to case; a missing file,
// section or key gives the caller's default. Writing a key rewrites only its own
// line: comments, blank lines and the order of everything else stay as they were.
// Files are read as UTF-8, line by line falling back to Windows-1250 where a line
// is not valid UTF-8, and are written as UTF-8. A value holding a line break is
// written escaped and reads back as written; a section or key name holding one
// is refused (the write gives false and changes nothing).
//
// InMemory keeps changes until updateFile(). WriteThrough writes the file on every
// change and re-reads it when it changed on disk, so each call sees what the last
// call (of any process) wrote.
class IniFile {
public:
    enum class Mode { InMemory, WriteThrough };

    IniFile() = default;
    explicit IniFile(const QString& fileName, Mode mode = Mode::InMemory);

    QString fileName() const { return m_fileName; }

    // The whole ini text, as it would be written.
    QString text() const;
    void setText(const QString& text);

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    double readFloat(const QString& section, const QString& key, double def) const;

    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool writeFloat(const QString& section, const QString& key, double value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    // "key=value" lines of a section.
    QStringList sectionValues(const QString& section) const;
    // A section's lines that are not blank, as they stand in the text
    // (comments and lines without "=" too).
    QStringList sectionLines(const QString& section) const;

    // Writes every key of values, each as writeString would; a write-through
    // file is written once for all of them. False when one was refused or the
    // file could not be written.
    bool writeValues(const IniFile& values);

    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

    // Writes the file (atomically); false when it cannot be written.
    bool updateFile();

    // From now on every write leaves the file readable and writable by its
    // owner only (a file that holds a password).
    void setOwnerOnly(bool on) { m_ownerOnly = on; }
    // setOwnerOnly, and the file as it is now made so too; false when it is
    // there and its permissions cannot be changed (its owner is another user).
    bool keepToOwner();

private:
    struct Line {
        enum class Kind { Other, Section, Value } kind = Kind::Other;
        QString raw;  // the line as read or written
        QString name; // section name or key
        QString value;
    };

    QString serialised() const;
    void refreshIfChangedOnDisk() const;
    void loadFromDisk() const;
    bool changed();
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;
    int sectionEnd(int sectionLine) const;
    // The lines after a section's header up to the next one; none when missing.
    std::span<const Line> sectionBody(const QString& section) const;
    static Line parseLine(const QString& raw);
    // Appends the lines of text (line breaks "\n" or "\r\n").
    void parseText(const QString& text) const;

    QString m_fileName;
    Mode m_mode = Mode::InMemory;
    bool m_ownerOnly = false;
    mutable QString m_lineBreak = QStringLiteral("\n");
    // Re-read on demand in write-through mode, hence mutable.
    mutable std::vector<Line> m_lines;
    // The first line of each section by its lower-case name, and of each key
    // of a section read, made on demand and dropped whenever lines come or
    // go: a configuration of a thousand sections is read key by key.
    mutable std::optional<QHash<QString, int>> m_sectionIndex;
    mutable QHash<int, QHash<QString, int>> m_keyIndex; // by the section's line
    void dropIndex() const;
    mutable QDateTime m_diskTime;
    mutable qint64 m_diskSize = -1;
};
