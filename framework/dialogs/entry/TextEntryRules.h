#pragma once

#include <QValidator>

class QLineEdit;

// The rules of a one-line text entry, judged on what each change brings in
// (typed, typed over a selection, or pasted): with noSymbol no special
// character may come in; with a limit (0: none) the text may not grow beyond
// it, and a change that does not fit whole keeps only the whole characters that
// fit (never half a surrogate pair, never a letter without its combining
// marks). The text already in the edit when the rules start stays as it is,
// even beyond the limit: it may only get shorter. A refused change beeps.
class TextEntryRules : public QValidator {
public:
    TextEntryRules(QLineEdit* edit, int limit, bool noSymbol);

    State validate(QString& input, int& pos) const override;

private:
    QString m_accepted; // the text as the rules last let it be
    int m_limit;
    bool m_noSymbol;
};
