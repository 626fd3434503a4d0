#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text operations of the utility library. A "space" is the character 32 only;
// character positions count from 1. 8-bit texts are QByteArray.
class TmyStr {
public:
    QString FirstWord(const QString& s) const;
    QString iff(bool state, const QString& str_false, const QString& str_true) const;
    int WordInString(const QString& s, QChar ds) const;
    bool IsCharInString(QChar c, const QString& S) const;
    int CountCharInStr(QChar c, const QString& S) const;
    QString WywalOstatniZnak(const QString& s, const QString& znak) const;
    QString StoHTML(const QString& s, const QString& px) const;
    void SL_copylines(const QStringList& ssource, QStringList& sdest, int acount) const;
    void SL_Sort_RemoveDuplicate(QStringList& sl) const;
    QString WywalOgonki(const QString& s) const;
    QString MyFormatFloat(const QString& aFormat, double aValue) const;
    QString MyStringReplace(const QString& str, const QString& old, const QString& replacement) const;
    QString DeleteSubStringInString(const QString& substring, const QString& InputString) const;
    QString DeleteLineBreaks(const QString& S) const;
    QByteArray StrRestOf(const QByteArray& S, int N) const;
    QByteArray StrLeft(const QByteArray& S, int Count) const;
    QByteArray StrAfter(const QByteArray& SubStr, const QByteArray& S) const;
    QByteArray StrBefore(const QByteArray& SubStr, const QByteArray& S) const;
    QString stringof(const QString& s, int c) const;
    QString stringofAddSp(const QString& s, int c) const;
    bool CharIsHex(QChar C) const;
    bool StrIsHex(const QString& S) const;
    bool CharIsAlpha(QChar C) const; // a decimal digit, as the name has always meant here
    bool StrIsAlpha(const QString& S) const;
    bool StrIsRealAlpha(const QString& S) const;
    QString BezSpacji(const QString& InputString) const;
    QString BezSpacjiZPrawej(const QString& InputString) const;
    QString BezSpacjiZLewej(const QString& InputString) const;

    // Lines of a text split at CR LF, LF or CR; a final line break opens no new line.
    static QStringList SplitLines(const QString& s);
    // The items as one comma text, the form combo and filter controls read back
    // into a list: an item holding a space, a comma, a double quote or a control
    // character goes between double quotes (inner ones doubled); a single empty
    // item gives two double quotes.
    static QString CommaText(const QStringList& items);
    // A comma text read back: items end at a comma or, outside double quotes,
    // at a space or control character; a comma at the very end adds an empty item.
    static QStringList FromCommaText(const QString& text);
};
