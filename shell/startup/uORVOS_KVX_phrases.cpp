// The application's built-in Polish phrases, kept in phrases/phrases_pl.json
// as [number, text] pairs in number order, one pair a line. Every text is kept
// letter for letter, blanks, misspellings and tags included.
#include "core/uKVX_CORE.h"
#include "phrases/uKVX_Lang.h"
#include "startup/uORVOS_KVX.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kPhraseTable = QStringLiteral(":/phrases/phrases_pl.json");
constexpr int kFirstOfSecondSet = 1400;

std::vector<std::pair<int, QString>> readPhraseTable()
{
    std::vector<std::pair<int, QString>> phrases;
    QFile file(kPhraseTable);
    QJsonParseError error{};
    const QJsonDocument doc =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    if (!doc.isArray()) {
        qCWarning(lcStart).noquote() << "Tabela fraz programu nieczytelna:" << error.errorString();
        return phrases;
    }
    const QJsonArray rows = doc.array();
    phrases.reserve(size_t(rows.size()));
    for (const QJsonValue& row : rows) {
        const QJsonArray pair = row.toArray();
        phrases.emplace_back(pair.at(0).toInt(), pair.at(1).toString());
    }
    return phrases;
}

// Stores the phrases numbered first..last into the built-in bank.
void storePhrases(int first, int last)
{
    for (const auto& [nr, text] : BuiltInApplicationPhrases())
        if (nr >= first && nr <= last) nlang->SetPhrase(0, nr, text);
}

} // namespace

const std::vector<std::pair<int, QString>>& BuiltInApplicationPhrases()
{
    static const std::vector<std::pair<int, QString>> phrases = readPhraseTable();
    return phrases;
}

void tORVOS_KVX::initPhrases()
{
    storePhrases(0, kFirstOfSecondSet - 1);
    initCD2();
}

void tORVOS_KVX::initCD2()
{
    storePhrases(kFirstOfSecondSet, TKVX_LANG::MaxPhrase);
}
