#pragma once

#include <QHash>
#include <QString>
#include <memory>

// The phrases of the MES add-on: its statuses, andon calls, order labels and
// event texts are numbered in the add-on's own list, not in this program's
// phrase table (where the same numbers name other texts). They come from the
// add-on's phrase file named by "lang.ini" [mes] lang_file (section [txt],
// key = number); a phrase the file does not give shows as "#<number>", so a
// missing text is seen rather than silently blank.
class TMesPhrases {
public:
    TMesPhrases() = default;
    // Reads the phrase file; an empty name or a missing file gives none.
    explicit TMesPhrases(const QString& fileName);

    QString fraza(int nr) const;

private:
    QHash<int, QString> m_texts;
};

// The add-on's phrase file as "lang.ini" in langFolder names it, relative to
// that folder; empty when none is named.
QString MesPhraseFileName(const QString& langFolder);

extern std::unique_ptr<TMesPhrases> mesLang;

// Phrase nr of the add-on's list.
QString mslang(int nr);
