#include "dialogs/entry/TextEntryRules.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// The part of after that differs from before: after = head + added + tail,
// where head and tail are as long as both texts allow.
struct Change {
    qsizetype at;
    qsizetype added;
};

Change changeFrom(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    return {head, after.size() - head - tail};
}

bool hasSymbol(QStringView text)
{
    static const QString refused = QStringLiteral(".,/\\@#$%&()[]<>?*\"^{}-:;");
    return std::any_of(text.begin(), text.end(), [](QChar c) { return refused.contains(c); });
}

// The longest start of the added text, at most room long, that ends between
// two whole characters of the text.
qsizetype wholeCharactersFitting(const QString& text, const Change& change, qsizetype room)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype kept = std::min(room, change.added); kept > 0; --kept) {
        characters.setPosition(change.at + kept);
        if (characters.isAtBoundary()) return kept;
    }
    return 0;
}

} // namespace

TextEntryRules::TextEntryRules(QLineEdit* edit, int limit, bool noSymbol)
    : QValidator(edit), m_accepted(edit->text()), m_limit(limit), m_noSymbol(noSymbol)
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_accepted = text; });
    connect(edit, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
}

QValidator::State TextEntryRules::validate(QString& input, int& pos) const
{
    const Change change = changeFrom(m_accepted, input);
    if (m_noSymbol && hasSymbol(QStringView(input).mid(change.at, change.added))) return Invalid;
    if (m_limit <= 0) return Acceptable;
    const qsizetype room = std::max<qsizetype>(m_limit, m_accepted.size()) - (input.size() - change.added);
    if (change.added <= room) return Acceptable;
    const qsizetype kept = wholeCharactersFitting(input, change, room);
    if (kept == 0) return Invalid;
    input.remove(change.at + kept, change.added - kept);
    pos = int(change.at + kept);
    return Acceptable;
}
