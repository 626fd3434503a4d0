/*
 * Stores the phrase banks end to end in one array and reads from the active one.
 */
#include "uKVX_Lang.h"

std::unique_ptr<TKVX_LANG> nlang;

TKVX_LANG::TKVX_LANG() { Load_PL(0); }

void TKVX_LANG::SetPhrase(int bank, int nr, const QString& text)
{
    if (bank >= 0 && bank < 3 && nr >= 0 && nr <= MaxPhrase)
        fpl[size_t(bank * BankSize + nr)] = text;
}

QString TKVX_LANG::fraza(int nr) const
{
    if (nr < 0 || nr > MaxPhrase)
        return QString();
    // Only nr is checked here, so IDF must stay within 0..2.
    return fpl[size_t(IDF * BankSize + nr)];
}

void CreatePhraseTable()
{
    if (!nlang)
        nlang = std::make_unique<TKVX_LANG>();
}
