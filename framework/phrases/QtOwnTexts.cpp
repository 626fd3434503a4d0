/*
 * Loads Qt's own translation for the phrase table's language and swaps it in for the one installed
 * before.
 */
#include "phrases/QtOwnTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

using namespace Qt::Literals::StringLiterals;

void InstallQtOwnTexts(const QString& langPrefix)
{
    // One translator for the process: a language loaded again replaces it.
    static std::unique_ptr<QTranslator> texts;
    if (texts) QCoreApplication::removeTranslator(texts.get());
    texts = std::make_unique<QTranslator>();
    // A prefix " DE " becomes "de" and loads "qt_de"; an empty prefix loads "qt_pl".
    const QString language = langPrefix.isEmpty() ? u"pl"_s : langPrefix.trimmed().toLower();
    if (texts->load(u"qt_"_s + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts.get());
}
