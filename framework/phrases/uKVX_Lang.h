#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class IniFile;
class QWidget;

// The phrase table: every visible text is a numbered phrase. Bank 0 holds the
// built-in Polish texts (1..199 the framework's own, 200..2000 written by the
// application at start-up); bank 1 a translation read from the "lang" folder next
// to the program. One bank is active for the whole run. Beside the phrases each
// bank holds long texts 0..100.
//
// Window designs mark a text with "^L" and a phrase number ("Usuń^L153"); such a
// text is replaced whole by that phrase.
class TKVX_LANG {
public:
    static constexpr int MaxPhrase = 2000;
    static constexpr int BankSize = MaxPhrase + 1;
    static constexpr int PhraseBanks = 3; // bank 2 is never filled
    static constexpr int MaxText = 100;
    static constexpr int TextBankSize = MaxText + 1;
    static constexpr int TextBanks = 2;

    // Reads "lang.ini" and the translation of the program's "lang" folder.
    TKVX_LANG();
    ~TKVX_LANG();
    TKVX_LANG(const TKVX_LANG&) = delete;
    TKVX_LANG& operator=(const TKVX_LANG&) = delete;

    // Writes the built-in Polish phrases 1..199 into bank lID.
    void Load_PL(quint8 lID);
    // Reads the long-text file (Txts_fileName) into bank 1.
    void LoadTextsToTable();
    // Finishes the table once the application has written its phrases; called
    // once, before the full start pass.
    void AfterLoad();
    // Puts phrases on the shared memo pop-up menu through OnSetLangAdvMemo.
    void SetLangAdvMemo();
    // Texts of the memo pop-up menu's items by position; separators (4 and 10)
    // get an empty text.
    QStringList AdvMemoTexts() const;

    // The phrase number of a marked text: what follows the first "^L", blanks
    // removed; 0 when that is not an integer.
    int clnr(const QString& sx) const;
    // The phrase of a marked text, or s unchanged when it carries no marker.
    QString FrazaL(const QString& s) const;
    // Phrase nr of the active bank; numbers outside 0..2000 give an empty text.
    QString fraza(int nr) const;
    // Long text nr of the active bank; numbers outside 0..100 give an empty text.
    QString text(int nr) const;
    // Phrase nr with every "&&1" (then "&&2", "&&3") replaced, ignoring case.
    QString frazaParam(int nr, const QString& par) const;
    QString fraza2Param(int nr, const QString& par1, const QString& par2) const;
    QString fraza3Param(int nr, const QString& par1, const QString& par2, const QString& par3) const;
    // Replaces the marked texts of a window and of everything it holds.
    void FormCaptions(QWidget* F) const;

    // Direct access to the banks: the application writes its Polish phrases
    // 200..2000 into bank 0 with SetPhrase before AfterLoad.
    void SetPhrase(int bank, int nr, const QString& value);
    QString Phrase(int bank, int nr) const;
    void SetLongText(int bank, int nr, const QString& value);
    QString LongText(int bank, int nr) const;

    bool use_lang = false;          // the "lang" folder exists
    bool use_translate = false;     // [lang] use: a translation is active
    QString LangPrefix;             // [lang] prefix: short name of the translation
    QString LangPrefixLong;         // status-bar text built by AfterLoad
    int nr_ver = 0;                 // translation version the application expects
    int read_nr_ver = 0;            // [lang] ver
    QString lang_path;              // the program folder, "lang" and '/'
    int IDF = 0;                    // active bank: 0 Polish, 1 translation
    bool add_label = false;         // [test] label: prefix phrases with their numbers
    bool generate_pl_file = false;  // [test] savepl: write the Polish reference files
    bool not_use_text_file = false; // set by the application: no long-text reference file
    QString PL_txts_fileName;       // the Polish long-text reference file
    QString Txts_fileName;          // the translated long-text file, empty for none

    // The resource module owning the shared memo pop-up menu registers here; it
    // gets the item texts of AdvMemoTexts.
    std::function<void(const QStringList& itemTexts)> OnSetLangAdvMemo;

private:
    void ReadTranslation();
    void WritePolishReferenceFile();
    void WritePolishTextsFile() const;
    void AddNumberLabels();

    std::unique_ptr<IniFile> lcfg;    // "lang.ini"
    std::unique_ptr<IniFile> F_File;  // the translation's phrase file
    std::unique_ptr<IniFile> PL_File; // "lang_pl_read_only.ini"
    std::array<QString, PhraseBanks * BankSize> fpl;
    std::array<QString, TextBanks * TextBankSize> ftxt;
};

// The framework root's LANG: every operation forwards to nlang.
class TKVX_LANG_CORE {
public:
    void AfterLoad();
    void FormCaptions(QWidget* F);
    QString fraza(int nr) const;
    QString fraza2Param(int nr, const QString& par1, const QString& par2) const;
    QString fraza3Param(int nr, const QString& par1, const QString& par2, const QString& par3) const;
    QString frazaParam(int nr, const QString& par) const;
    QString frazaL(const QString& s) const;
    QString text(int nr) const;
    // The first character of phrase nr, or an empty text for an empty phrase.
    QString frazaFCH(int nr) const;
    // Report variables named with a marker print their phrase; any other
    // variable's value is left alone.
    void var_name(const QString& varname, QVariant& value) const;
};

extern std::unique_ptr<TKVX_LANG> nlang;

// Creates nlang at start-up; a second call changes nothing.
void CreatePhraseTable();
// Builds nlang anew from the current program folder's "lang" files (tests move
// the program folder).
void RecreatePhraseTable();
