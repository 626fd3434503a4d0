#pragma once

#include <QString>

#include <array>
#include <memory>

// The phrase table: every visible text is a numbered phrase. Bank 0 holds the
// built-in Polish texts (1..199 the framework's own, 200..2000 written by the
// application at start-up); bank 1 a translation.
class TKVX_LANG {
public:
    static constexpr int MaxPhrase = 2000;
    static constexpr int BankSize = MaxPhrase + 1;

    TKVX_LANG();

    // Writes the built-in Polish phrases 1..199 into bank lID.
    void Load_PL(quint8 lID);
    // Phrase nr of the active bank; numbers outside 0..2000 give an empty text.
    QString fraza(int nr) const;
    void SetPhrase(int bank, int nr, const QString& text);

    int IDF = 0; // active bank: 0 Polish, 1 translation

private:
    std::array<QString, 3 * BankSize> fpl;
};

extern std::unique_ptr<TKVX_LANG> nlang;

void CreatePhraseTable();
