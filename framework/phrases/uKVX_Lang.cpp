/*
 * Holds numbered phrases in banks and answers lookups from the one that IDF selects. Construction
 * fills the Polish bank and then, when the folder exists, reads the translation; the application
 * adds its own phrases through SetPhrase, and AfterLoad hands the finished table to Qt, the memo
 * menu and the reference files. Reads and writes by bank go through one bounds check.
 * TKVX_LANG_CORE forwards to the shared nlang without testing it, so CreatePhraseTable has to run
 * first.
 */
#include "phrases/uKVX_Lang.h"

#include "phrases/QtOwnTexts.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<TKVX_LANG> nlang;

namespace {

constexpr QLatin1String kMarker("^L");

} // namespace

TKVX_LANG::TKVX_LANG()
{
    lang_path = PodKatalog(u"lang"_s);
    use_lang = QFileInfo(lang_path).isDir();
    IDF = 0;
    // Polish goes in before the translation is read, because ReadTranslation copies the bank 0
    // phrase wherever the translation has none.
    Load_PL(0);
    if (use_lang) ReadTranslation();
}

// Out of line: the ini-file members are incomplete in the header.
TKVX_LANG::~TKVX_LANG() = default;

namespace {

// The entry of bank × size + nr, or none when bank or number is out of range.
template <typename Banks> auto* bankEntry(Banks& banks, int bankCount, int bankSize, int bank, int nr)
{
    // Bank and number are checked separately: with 2001 phrases a bank, number 2001 of bank 0
    // would otherwise land on phrase 0 of bank 1. Bank 1 number 5 is entry 2006.
    const bool valid = bank >= 0 && bank < bankCount && nr >= 0 && nr < bankSize;
    return valid ? &banks[size_t(bank * bankSize + nr)] : nullptr;
}

} // namespace

void TKVX_LANG::SetPhrase(int bank, int nr, const QString& value)
{
    if (QString* entry = bankEntry(fpl, PhraseBanks, BankSize, bank, nr)) *entry = value;
}

QString TKVX_LANG::Phrase(int bank, int nr) const
{
    const QString* entry = bankEntry(fpl, PhraseBanks, BankSize, bank, nr);
    return entry ? *entry : QString();
}

void TKVX_LANG::SetLongText(int bank, int nr, const QString& value)
{
    if (QString* entry = bankEntry(ftxt, TextBanks, TextBankSize, bank, nr)) *entry = value;
}

QString TKVX_LANG::LongText(int bank, int nr) const
{
    const QString* entry = bankEntry(ftxt, TextBanks, TextBankSize, bank, nr);
    return entry ? *entry : QString();
}

QString TKVX_LANG::fraza(int nr) const
{
    return Phrase(IDF, nr);
}

QString TKVX_LANG::text(int nr) const
{
    return LongText(IDF, nr);
}

int TKVX_LANG::clnr(const QString& sx) const
{
    const qsizetype at = sx.indexOf(kMarker);
    if (at < 0) return 0;
    // Everything after the marker has to form one integer once blanks are gone: "^L15 90" gives
    // 1590, while "^L153 cm" gives 0, which FrazaL then looks up as phrase 0.
    QString number = sx.mid(at + kMarker.size());
    number.remove(QLatin1Char(' '));
    bool ok = false;
    const int nr = number.toInt(&ok, 10);
    return ok ? nr : 0;
}

QString TKVX_LANG::FrazaL(const QString& s) const
{
    return s.contains(kMarker) ? fraza(clnr(s)) : s;
}

QString TKVX_LANG::frazaParam(int nr, const QString& par) const
{
    return myStr->MyStringReplace(fraza(nr), u"&&1"_s, par);
}

// Each placeholder is filled in the result of the one before, so a parameter
// may itself carry a later placeholder.
QString TKVX_LANG::fraza2Param(int nr, const QString& par1, const QString& par2) const
{
    return myStr->MyStringReplace(frazaParam(nr, par1), u"&&2"_s, par2);
}

QString TKVX_LANG::fraza3Param(int nr, const QString& par1, const QString& par2, const QString& par3) const
{
    return myStr->MyStringReplace(fraza2Param(nr, par1, par2), u"&&3"_s, par3);
}

void TKVX_LANG::AfterLoad()
{
    if (LangPrefix.isEmpty()) {
        LangPrefixLong = u"noLang"_s;
    } else {
        // With version 5 expected, a translation of version 5 shows "5" and one of version 3 shows
        // "5/3".
        const QString version = read_nr_ver == nr_ver
                                    ? QString::number(read_nr_ver)
                                    : QString::number(nr_ver) + u'/' + QString::number(read_nr_ver);
        LangPrefixLong = u"  Lang "_s + LangPrefix + u"  ["_s + version + u']';
    }
    InstallQtOwnTexts(LangPrefix);
    // The menu gets its texts before the labels are added, so this call hands them over without
    // numbers.
    SetLangAdvMemo();
    // The reference file goes out before the labels, so translators never see
    // the number prefixes in it.
    if (generate_pl_file) WritePolishReferenceFile();
    if (add_label) AddNumberLabels();
    if (generate_pl_file && !not_use_text_file) WritePolishTextsFile();
}

QStringList TKVX_LANG::AdvMemoTexts() const
{
    const QString mark = fraza(143);
    return {fraza(142),      fraza(127),      fraza(128),        fraza(129),      QString(),
            mark + u" ^^"_s, mark + u" ||"_s, mark + u" \"\""_s, mark + u" {}"_s, fraza(144),
            QString(),       fraza(100),      fraza(141)};
}

void TKVX_LANG::SetLangAdvMemo()
{
    if (OnSetLangAdvMemo) OnSetLangAdvMemo(AdvMemoTexts());
}

// Label test mode: a translator sees the number of every visible text.
void TKVX_LANG::AddNumberLabels()
{
    // The number becomes part of the stored phrase, so a phrase 7 of "Tak" turns into "7.Tak" and
    // a second run would make it "7.7.Tak". Empty phrases get their number too.
    constexpr int LastLabelled = 1800;
    for (int bank : {0, 1})
        for (int nr = 1; nr <= LastLabelled; ++nr)
            SetPhrase(bank, nr, QString::number(nr) + u'.' + Phrase(bank, nr));
}

void TKVX_LANG_CORE::AfterLoad()
{
    nlang->AfterLoad();
}

void TKVX_LANG_CORE::FormCaptions(QWidget* F)
{
    nlang->FormCaptions(F);
}

QString TKVX_LANG_CORE::fraza(int nr) const
{
    return nlang->fraza(nr);
}

QString TKVX_LANG_CORE::fraza2Param(int nr, const QString& par1, const QString& par2) const
{
    return nlang->fraza2Param(nr, par1, par2);
}

QString TKVX_LANG_CORE::fraza3Param(int nr, const QString& par1, const QString& par2,
                                    const QString& par3) const
{
    return nlang->fraza3Param(nr, par1, par2, par3);
}

QString TKVX_LANG_CORE::frazaParam(int nr, const QString& par) const
{
    return nlang->frazaParam(nr, par);
}

QString TKVX_LANG_CORE::frazaL(const QString& s) const
{
    return nlang->FrazaL(s);
}

QString TKVX_LANG_CORE::text(int nr) const
{
    return nlang->text(nr);
}

QString TKVX_LANG_CORE::frazaFCH(int nr) const
{
    return nlang->fraza(nr).left(1);
}

void TKVX_LANG_CORE::var_name(const QString& varname, QVariant& value) const
{
    if (varname.contains(kMarker)) value = nlang->fraza(nlang->clnr(varname));
}

void CreatePhraseTable()
{
    if (!nlang) nlang = std::make_unique<TKVX_LANG>();
}

void RecreatePhraseTable()
{
    // The new table is built in full before the old one is destroyed. It starts without the
    // application's phrases, its nr_ver and its OnSetLangAdvMemo, so these must be set again, and
    // pointers to the old table become invalid.
    nlang = std::make_unique<TKVX_LANG>();
}
