// The translation files of the "lang" folder and the Polish reference files
// written for translators.

#include "phrases/uKVX_Lang.h"
#include "util/IniFile.h"
#include "util/uKVXL_str.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcLang, "orvo.lang")

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPhraseSection = u"txt"_s;
constexpr int PhraseReferenceCount = 1500;
constexpr int TextBlockCount = 100; // long texts 0..99 come from files
const QString kTextBreak = u"\r\n"_s;
const QString kHeader = u"###"_s;

// The [txt] section as number -> text; the first of repeated keys wins, as a
// plain key lookup would give.
QHash<QString, QString> phraseKeys(const IniFile& file)
{
    QHash<QString, QString> keys;
    for (const QString& line : file.sectionValues(kPhraseSection)) {
        const qsizetype eq = line.indexOf(u'=');
        const QString key = line.left(eq);
        if (!keys.contains(key)) keys.insert(key, line.mid(eq + 1));
    }
    return keys;
}

// Why the phrase file cannot serve a translation, or an empty text when it can.
QString phraseFileProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) return u"nie ma takiego pliku"_s;
    if (!info.isFile()) return u"to nie jest plik"_s;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    file.readAll();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

} // namespace

void TKVX_LANG::ReadTranslation()
{
    lcfg = std::make_unique<IniFile>(lang_path + u"lang.ini"_s);
    const QString phraseFile = lang_path + lcfg->readString(u"lang"_s, u"lang_file"_s);
    // A translation whose phrase file cannot be read would leave every
    // application text empty: the Polish texts stay instead.
    use_translate = lcfg->readBool(u"lang"_s, u"use"_s, false);
    if (use_translate) {
        const QString problem = phraseFileProblem(phraseFile);
        if (!problem.isEmpty()) {
            qCWarning(lcLang).noquote()
                << "Tłumaczenie wyłączone, plik fraz" << phraseFile << "nie daje się odczytać:" << problem;
            use_translate = false;
        }
    }
    add_label = lcfg->readBool(u"test"_s, u"label"_s, false);
    if (use_translate) {
        F_File = std::make_unique<IniFile>(phraseFile);
        const QHash<QString, QString> translated = phraseKeys(*F_File);
        // Only the framework's own Polish phrases exist yet: the application
        // writes its phrases later, so it gets nothing to fall back on.
        for (int nr = 1; nr <= MaxPhrase; ++nr) {
            const QString value = translated.value(QString::number(nr));
            SetPhrase(1, nr, value.isEmpty() ? Phrase(0, nr) : value);
        }
        IDF = 1;
        const QString textFile = lcfg->readString(u"lang"_s, u"text_file"_s);
        Txts_fileName = textFile.isEmpty() ? QString() : lang_path + textFile;
        LoadTextsToTable();
        LangPrefix = lcfg->readString(u"lang"_s, u"prefix"_s);
        read_nr_ver = lcfg->readInteger(u"lang"_s, u"ver"_s, 0);
    }
    generate_pl_file = lcfg->readBool(u"test"_s, u"savepl"_s, false);
    PL_File = std::make_unique<IniFile>(lang_path + u"lang_pl_read_only.ini"_s);
    PL_txts_fileName = lang_path + u"text_pl_read_only.txt"_s;
}

// Blocks open with "###" and their number; a block's text is every following
// line not starting with "#". Lines before the first header, and blocks whose
// number is not one of 0..99, belong to no text.
void TKVX_LANG::LoadTextsToTable()
{
    if (Txts_fileName.isEmpty()) return;
    QFile file(Txts_fileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);

    std::array<QString, TextBlockCount> texts;
    int block = -1;
    for (const QString& line : TmyStr::SplitLines(QString::fromUtf8(bytes))) {
        if (line.startsWith(kHeader)) {
            bool ok = false;
            const int nr = line.mid(kHeader.size(), 4).toInt(&ok, 10);
            block = ok && nr >= 0 && nr < TextBlockCount ? nr : -1;
        } else if (block >= 0 && !line.startsWith(u'#')) {
            texts[size_t(block)] += line + kTextBreak;
        }
    }
    for (int nr = 0; nr < TextBlockCount; ++nr)
        SetLongText(1, nr, texts[size_t(nr)]);
}

void TKVX_LANG::WritePolishReferenceFile()
{
    if (!PL_File) return;
    for (int nr = 1; nr <= PhraseReferenceCount; ++nr)
        PL_File->writeString(kPhraseSection, QString::number(nr), Phrase(0, nr));
    PL_File->updateFile();
}

void TKVX_LANG::WritePolishTextsFile() const
{
    QString out;
    for (int nr = 0; nr < TextBlockCount; ++nr) {
        out += kHeader + u"%1"_s.arg(nr, 3, 10, QLatin1Char('0')) + kTextBreak;
        const QString body = LongText(0, nr);
        out += body;
        // Texts read from a file end with a line break; one set by code may not,
        // and the next header must start a line of its own.
        if (!body.isEmpty() && !body.endsWith(u'\n')) out += kTextBreak;
    }
    QSaveFile file(PL_txts_fileName);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(out.toUtf8());
        file.commit();
    }
}
