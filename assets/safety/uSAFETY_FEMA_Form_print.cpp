// The printouts of the risk register: the assessment card and the
// description of the method.

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "look/text/MiniHtml.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "safety/uSAFETY_FEMA_Edit_LZ.h"
#include "safety/uSAFETY_FEMA_Form.h"
#include "tools/ReportFooter.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

// Builds two printouts of the risk register as HTML strings and hands each to a report through a
// script. The assessment card takes its device fields from the current row of the register list,
// its standing texts from the first row of the MethodSlot data set and its hazards from the loaded
// lines. The method description needs no row: it is put together from phrases and the band table
// below. Both paths work alike: clear the report's variables, put the standard ones back, build
// the whole page, set a script that returns it, show the report and drop the script.
QString Paragraph(const QString& text)
{
    return u"<p>"_s + ReportValueHtml(text) + u"</p>"_s;
}

// The hazards of the lines: kind, source, effects, RPN and class, each
// followed by the measures taken against it.
QString LinesTable(const fb::DataSet& lz)
{
    // ListTable begins the table and this function closes it. With no hazards the card still shows
    // the header row.
    QString html = ListTable + u"<thead><tr>"_s;
    for (const QString& label : {slang(1405), slang(1406), slang(1407), u"RPN"_s, u"Ocena ryzyka"_s})
        html += u"<th align=\"left\" bgcolor=\"#E0E0E0\">"_s + ReportValueHtml(label) + u"</th>"_s;
    html += u"</tr></thead>"_s;
    for (int row = 0; row < lz.rowCount(); ++row) {
        html += u"<tr>"_s + Cell(RowText(lz, row, u"typ"_s)) + Cell(RowText(lz, row, u"zrodlo"_s)) +
                Cell(RowText(lz, row, u"skutki"_s)) +
                Cell(RowText(lz, row, u"rpn"_s), u" align=\"right\""_s) + Cell(RowText(lz, row, u"rs"_s)) +
                u"</tr>"_s;
        // The measures take a second row that spans the hazard's columns, so colspan 5 has to
        // follow the number of labels in the header above.
        html += u"<tr><td colspan=\"5\"><i>"_s + ReportValueHtml(slang(1411).trimmed()) + u":</i> "_s +
                ReportValueHtml(RowText(lz, row, u"rozwiazaniak"_s)) + u"<br><i>"_s +
                ReportValueHtml(slang(1412)) + u":</i> "_s +
                ReportValueHtml(RowText(lz, row, u"rozwiazaniam"_s)) + u"</td></tr>"_s;
    }
    return html + u"</table>"_s;
}

// One level of a scale: its name, description and, for probability, the
// frequency, as the phrase gives them between its indents.
QStringList LevelParts(int phrase)
{
    // Matches an indent mark whose number may stand with or without quotes, in upper or lower
    // case. Being static, the pattern is compiled once and not anew for each level.
    static const QRegularExpression indent(u"<ind=\"?\\d+\"?>"_s, QRegularExpression::CaseInsensitiveOption);
    QStringList parts;
    // Splitting keeps what stands before the first mark, so a phrase with two marks gives three
    // parts and one without marks a single part. A phrase that begins with a mark yields an empty
    // first part and so an empty cell.
    for (const QString& part : slang(phrase).split(indent))
        parts << MiniHtml::ToPlainText(part).trimmed();
    return parts;
}

QString ScaleTable(const QString& title, int firstPhrase)
{
    QString html = u"<p><b>"_s + ReportValueHtml(title) + u"</b></p>"_s + ListTable;
    // The phrases of a scale must be numbered consecutively: level 1 reads firstPhrase itself,
    // level 4 reads firstPhrase + 3.
    for (int i = 0; i < TSAFETY_FEMA_Edit_LZ::Levels; ++i) {
        html += u"<tr>"_s + Cell(QString::number(i + 1), u" align=\"right\" width=\"24\""_s);
        for (const QString& part : LevelParts(firstPhrase + i))
            html += Cell(part);
        html += u"</tr>"_s;
    }
    return html + u"</table>"_s;
}

// One class of risk in the method's closing table: an RPN range with both ends included, and what
// has to be done about it.
struct Band {
    int from, to;
    const char* advice;
};
// The bands meet without gap or overlap and cover 1 to 1000, the range of a product of three
// scores from 1 to 10. Scores of 5, 6 and 7 give 210, which lies in the second band, while 10 × 10
// × 9 = 900 lies in the last.
const Band kBands[] = {
    {1, 150, "ryzyko dopuszczalne; wystarczy utrzymywać przyjęte środki i okresowo je sprawdzać"},
    {151, 500, "ryzyko dopuszczalne; należy zaplanować działania, które je zmniejszą"},
    {501, 800, "ryzyko niepożądane; działania zmniejszające je należy podjąć niezwłocznie"},
    {801, 1000,
     "ryzyko niedopuszczalne; pracy nie wolno rozpocząć ani kontynuować, dopóki nie zostanie zmniejszone"},
};

QString MethodHtml()
{
    QString html = u"<p style=\"font-size:16px; font-weight:bold\">Metoda  FMEA</p>"_s;
    html += Paragraph(
        u"Analiza rodzajów i skutków możliwych błędów (FMEA) ocenia każde zagrożenie w trzech skalach "
        "dziesięciostopniowych: prawdopodobieństwa wystąpienia (P), zagrożenia, czyli ciężkości skutków (Z), "
        "i wykrywalności (W). Iloczyn ocen daje liczbę priorytetu ryzyka:"_s);
    html += u"<p align=\"center\"><b>RPN = P × Z × W</b></p>"_s;
    html += Paragraph(u"Każda ocena leży między 1 a 10, więc RPN leży między 1 a 1000."_s);
    html += ScaleTable(slang(1419) + u" (P)"_s, TSAFETY_FEMA_Edit_LZ::ProbabilityPhrase);
    html += ScaleTable(slang(1410) + u" (Z)"_s, TSAFETY_FEMA_Edit_LZ::SeverityPhrase);
    html += ScaleTable(slang(1418) + u" (W)"_s, TSAFETY_FEMA_Edit_LZ::DetectabilityPhrase);
    html += u"<p><b>Klasy ryzyka</b></p>"_s + ListTable;
    // RPN_name is asked with the band's lower end (1, 151, 501, 801), so these limits have to
    // agree with the ones it uses; otherwise a range would be printed beside another class's name.
    for (const Band& b : kBands)
        html += u"<tr>"_s + Cell(u"%1 - %2"_s.arg(b.from).arg(b.to)) +
                Cell(TSAFETY_FEMA_Edit_LZ::RPN_name(b.from)) + Cell(QString::fromUtf8(b.advice)) + u"</tr>"_s;
    return Document(html + u"</table>"_s);
}

} // namespace

void TSAFETY_FEMA_Form::printCard()
{
    const fb::DataSet& ar = *DV.DSA->FDS;
    const fb::DataSet& lz = *LZDV.DSA->FDS;
    const fb::DataSet& texts = *DV.DSA->A[MethodSlot].DS;
    const int row = ar.recNo();
    // Both lambdas hold references to locals, so they serve while the page is being built and must
    // not go into the report's script.
    const auto value = [&](const char* column) { return RowText(ar, row, QLatin1String(column)); };
    const auto text = [&](const char* column) { return RowText(texts, 0, QLatin1String(column)); };

    TfrxReport& r = *frxReport1;
    r.ClearVariables();
    PutStandardVariables(r, u"Dokument analizy i oceny ryzyka w/g metody FEMA"_s);
    QString html =
        u"<p style=\"font-size:16px; font-weight:bold\">Dokument analizy i oceny ryzyka urządzenia</p>"_s;
    html += FieldLines(
        {{slang(1450), value("numer")}, {slang(220), value("maszyna")}, {slang(22), value("data")}});
    html += Heading(u"1. Podstawa analizy zagrożeń i oceny"_s) + Paragraph(text("podstawa"));
    html += Heading(u"2. Zastosowana procedura oceny ryzyka"_s) + Paragraph(text("procedura"));
    html += Heading(u"3. Urządzenie podlegające ocenie"_s);
    html += FieldLines({{u"Nazwa"_s, value("maszyna")},
                        {u"Numer fabryczny"_s, value("nfab")},
                        {u"Numer ewidencyjny"_s, value("newid")},
                        {u"Rok produkcji"_s, value("rok")},
                        {u"Producent"_s, value("producent")},
                        {u"Kategoria"_s, value("km")},
                        {u"Przeznaczenie"_s, value("pm")}});
    html += Heading(u"3. Osoba (osoby) podlegające zagrożeniom"_s) + Paragraph(value("osoby"));
    html += Heading(u"4. Analiza zagrożeń z odniesieniem do akceptowalnego poziomu ryzyka"_s) +
            Paragraph(text("analiza")) + LinesTable(lz);
    html += Heading(u"5. Wynik analizy zagrożeń i oceny ryzyka urządzenia"_s) + Paragraph(text("ocena")) +
            Paragraph(value("uwagiR"));
    html += FieldLines({{u"Oceny dokonał"_s, value("po")}, {u"Ocenę zatwierdził"_s, value("pz")}});
    const QString page = Document(html);
    // The script owns a copy of the finished page, so it needs neither the data sets nor the
    // lambdas when the report calls it.
    r.SetScript([page](const TfrxReport&) { return page; });
    // Without a ShowReport handler nothing is displayed, and the script is still cleared below.
    if (ShowReport) ShowReport(r);
    // The rows belong to the lists: nothing of them stays behind.
    r.SetScript({});
}

void TSAFETY_FEMA_Form::printMethod()
{
    TfrxReport& r = *frxReport_fema;
    r.ClearVariables();
    PutStandardVariables(r, u"opis metody fema"_s);
    // The page rests on phrases and constants, so the description can be printed with no
    // assessment selected.
    const QString page = MethodHtml();
    r.SetScript([page](const TfrxReport&) { return page; });
    if (ShowReport) ShowReport(r);
    r.SetScript({});
}
