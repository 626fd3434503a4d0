#pragma once

#include <QMap>
#include <QString>
#include <array>

// One column of the simple list print.
struct TKVX_FRX_SP_C {
    QString field;
    QString fname;   // caption
    int width = 0;   // pixels at 96 per inch
    quint8 styl = 0; // 1 right-aligned, 0 left
};

// The simple list print: up to 16 columns of any list on a ready A4 layout
// (title band, a header row repeated on each page, page numbers).
class TKVX_FRX_SP {
public:
    int ccount = 0;
    std::array<TKVX_FRX_SP_C, 17> cc{}; // columns 1..16
    QString header, header2, stopka;

    // The last column takes what the others leave of w.
    void TableWidth(int w);
    // The print's variables from the columns and the three texts.
    void GenerateVariable();
    void VAdd(const QString& s, const QString& d);
    // Variables by name, letter case ignored. Values are literal text: the
    // report puts them on the page as they are, never evaluating them.
    QString variable(const QString& name) const;

private:
    QMap<QString, QString> m_variables; // by upper-case name
};

extern TKVX_FRX_SP FR_Simple_Print;
