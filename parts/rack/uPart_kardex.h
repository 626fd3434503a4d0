#pragma once

#include <QString>
#include <optional>
#include <utility>

class QPushButton;

// The storage-rack button of a parts window. A part's location text may carry
// "{{shelf,sector}}"; for such a part the button names the place and a press
// writes "shelf,sector" and CR LF into the command file an outside program on
// the rack controller watches. The link is in use when the installation's
// settings switch the rack on and name the file; with the rack on the button
// is shown even when no file is named, disabled.
class Tkardex {
public:
    // Binds btn ("create"); the settings are read now.
    void create(QPushButton* button);
    // The current part's location text: the button follows its marker.
    void after_scroll(const QString& location);
    // Writes the command of the current part, then says so; a write the system
    // refuses is told with the file and the reason, and the old file stays.
    void click();
    // "Shelf:<p>  Sector:<s>".
    QString pcaption() const;

    // The shelf and sector of a location text; nullopt without a whole marker
    // or when either is no whole number of 32 bits.
    static std::optional<std::pair<int, int>> Marker(QString location);
    // Replaces the content of the file at path by the command line, in place
    // (the watcher keeps watching the same file); empty when written, else why
    // not. A failed write leaves the old content.
    static QString WriteCommand(const QString& path, int shelf, int sector);

    QPushButton* btn = nullptr;
    bool use = false;
    bool usecmd = false;
    int nr_p = 0;
    int nr_s = 0;

private:
    QString m_file;
};
