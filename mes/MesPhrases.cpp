/*
 * Loads numbered phrases from an ini file into a hash and looks them up there. MesPhraseFileName
 * finds the file through lang.ini, the constructor reads it, and mslang asks the shared mesLang
 * table.
 */
#include "MesPhrases.h"

#include "util/IniFile.h"

#include <QDir>
#include <QFileInfo>

std::unique_ptr<TMesPhrases> mesLang;

TMesPhrases::TMesPhrases(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return;
    const IniFile file(fileName);
    const QString section = QStringLiteral("txt");
    for (const QString& key : file.keys(section)) {
        bool ok = false;
        const int nr = key.toInt(&ok);
        // Keys that are not whole numbers are skipped.
        if (ok) m_texts.insert(nr, file.readString(section, key));
    }
}

QString TMesPhrases::fraza(int nr) const
{
    const auto it = m_texts.constFind(nr);
    return it != m_texts.constEnd() ? *it : QStringLiteral("#") + QString::number(nr);
}

QString MesPhraseFileName(const QString& langFolder)
{
    if (langFolder.isEmpty()) return {};
    const IniFile langIni(QDir(langFolder).filePath(QStringLiteral("lang.ini")));
    const QString name = langIni.readString(QStringLiteral("mes"), QStringLiteral("lang_file")).trimmed();
    return name.isEmpty() ? QString() : QDir(langFolder).filePath(name);
}

QString mslang(int nr)
{
    // Before mesLang exists an empty temporary table answers, so phrase 17 reads "#17".
    return mesLang ? mesLang->fraza(nr) : TMesPhrases().fraza(nr);
}
