#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A PDF's text as a reader compares it, whatever font set it: a ligature the
// font drew as one glyph ("ﬁ" of "identyﬁkacyjna") reads as its letters.
// Only the Latin ligatures fold: NFKC of the whole text would also change
// what the printout means to say ("m²", "½").
inline QString FoldedLigatures(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0xFB00 || c > 0xFB06) continue;
        const QString letters = QString(QChar(c)).normalized(QString::NormalizationForm_KC);
        text.replace(i, 1, letters);
        i += letters.size() - 1;
    }
    return text;
}

// Each page's text as poppler's pdftotext reads it, ligatures folded: laid
// out as on the page, or in the order the printout drew it with every run of
// blanks and line breaks read as one blank. Drawing order keeps the lines of
// a table cell together ("Zastosowany w" "urządzeniu"), where the reading
// order of the page would mix them with the lines of the next cell.
inline QStringList PdfPageTexts(const QString& path, bool layout = false)
{
    QProcess tool;
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")};
    arguments.prepend(layout ? QStringLiteral("-layout") : QStringLiteral("-raw"));
    tool.start(QStringLiteral("pdftotext"), arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    QStringList pages = FoldedLigatures(QString::fromUtf8(tool.readAllStandardOutput())).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    if (!layout)
        for (QString& page : pages)
            page = page.simplified();
    return pages;
}

// Whether a PDF's text holds phrase wherever its lines were wrapped: a word
// broken over two lines ("Dokładnoś" "ć") reads whole, and a blank that the
// reader found or missed between glyphs ("1 z 1", "1z1") does not count.
inline bool PdfTextHas(const QString& text, const QString& phrase)
{
    const auto unspaced = [](const QString& s) {
        QString out;
        for (const QChar c : s)
            if (!c.isSpace()) out += c;
        return out;
    };
    return unspaced(FoldedLigatures(text)).contains(unspaced(phrase));
}
