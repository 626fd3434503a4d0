#include "exports/uKVXC_Import.h"

#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "look/grid/StringGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Faults listed in one message; the rest are left to the next paste.
constexpr int kFaultsShown = 10;

// A cell's number, or none when the text is no number. An empty cell is 0.
// Spreadsheets copy numbers as shown: decimal comma, blanks between groups.
std::optional<double> ReadNumber(const QString& cell)
{
    QString text;
    for (const QChar c : cell)
        if (!c.isSpace()) text += c == u',' ? u'.' : c;
    if (text.isEmpty()) return 0.0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A whole number as a sheet shows it: digits with an optional sign, blanks
// between groups, and decimal places of zeros only. "1e3" or "12,5" is none.
// An empty cell is 0.
std::optional<double> ReadInteger(const QString& cell)
{
    QString text;
    for (const QChar c : cell)
        if (!c.isSpace()) text += c;
    if (text.isEmpty()) return 0.0;
    static const QRegularExpression whole(u"^([+-]?[0-9]+)(?:[.,]0*)?$"_s);
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toDouble();
}

bool IsWhole(const TKVXC_Import_Rec& column)
{
    return column.mode == TKVXC_Import::Integer || column.mode == TKVXC_Import::Rounded;
}

// The whole number of a cell of a whole-number column as its kind reads it,
// or none; its range is not yet checked.
std::optional<double> ReadWhole(const TKVXC_Import_Rec& column, const QString& cell)
{
    if (column.mode == TKVXC_Import::Integer) return ReadInteger(cell);
    const std::optional<double> number = ReadNumber(cell);
    if (!number) return std::nullopt;
    return std::round(*number);
}

bool InRange(const TKVXC_Import_Rec& column, double value)
{
    return value >= double(column.least) && value <= double(column.most);
}

// What is wrong with a cell of column `column`, or nothing.
std::optional<QString> CellFault(const TKVXC_Import_Rec& column, const QString& cell)
{
    if (column.mode == TKVXC_Import::Number) {
        if (!ReadNumber(cell)) return u"„%1” nie jest liczbą."_s.arg(cell.toHtmlEscaped());
    } else if (IsWhole(column)) {
        const std::optional<double> value = ReadWhole(column, cell);
        if (!value)
            return column.mode == TKVXC_Import::Integer
                       ? u"„%1” nie jest liczbą całkowitą."_s.arg(cell.toHtmlEscaped())
                       : u"„%1” nie jest liczbą."_s.arg(cell.toHtmlEscaped());
        // Stored as it is or not at all: never wrapped or cut to the column.
        if (!InRange(column, *value))
            return u"„%1” jest poza zakresem kolumny (od %2 do %3)."_s.arg(
                cell.toHtmlEscaped(), QString::number(column.least), QString::number(column.most));
    } else if (column.maxLength > 0) {
        // The database counts characters, not UTF-16 units.
        const qsizetype length = cell.toUcs4().size();
        if (length > column.maxLength)
            return u"tekst ma %1 znaków, kolumna mieści %2."_s.arg(length).arg(column.maxLength);
    }
    return std::nullopt;
}

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// The rows of a spreadsheet's text copy: cells end at tabs, rows at line
// breaks. A cell holding a tab, a line break or a quote comes wrapped in
// quotes, its own quotes doubled. A quote that opens no such cell (text after
// its closing quote, or no closing quote at all) is part of the text, as
// spreadsheets copy a cell that merely starts with a quote.
QList<QStringList> SheetRows(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (true) {
        QString cell;
        bool quoted = false;
        if (i < n && text[i] == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (text[j] != u'"') {
                    cell += text[j++];
                } else if (j + 1 < n && text[j + 1] == u'"') {
                    cell += u'"';
                    j += 2;
                } else {
                    quoted = j + 1 == n || text[j + 1] == u'\t' || IsLineBreak(text[j + 1]);
                    ++j;
                    break;
                }
            }
            if (quoted) {
                i = j;
                cell.replace(u"\r\n"_s, u"\n"_s);
            }
        }
        if (!quoted) {
            const qsizetype start = i;
            while (i < n && text[i] != u'\t' && !IsLineBreak(text[i]))
                ++i;
            cell = text.mid(start, i - start);
        }
        row << cell;
        if (i < n && text[i] == u'\t') {
            ++i;
            continue;
        }
        rows << row;
        row.clear();
        if (i + 1 < n && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
        // The line break after the last row ends it; it opens no empty row.
        if (++i >= n) break;
    }
    return rows;
}

bool IsBlank(const QStringList& cells)
{
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty()) return false;
    return true;
}

// Cells of a line up to its last one that holds something, but never fewer
// than the grid's width: a sheet copied a column too wide adds only empty cells.
int Width(const QStringList& cells, int columns)
{
    int width = int(cells.size());
    while (width > columns && cells[width - 1].trimmed().isEmpty())
        --width;
    return width;
}

} // namespace

void TKVXC_Import::Add(const QString& field, const QString& nazwa, const QString& mode, int cwidth,
                       int maxLength)
{
    if (idx >= MaxColumns) return;
    cl[size_t(idx)] = {true, slangf(nazwa), cwidth, field, mode, maxLength};
    ++idx;
}

void TKVXC_Import::SetGrid()
{
    if (!sg) return;
    sg->SetColCount(idx);
    sg->SetRowCount(MaxRows + 1);
    sg->SetFixedRows(1);
    sg->SetFixedCols(0);
    for (int c = 0; c < idx; ++c) {
        sg->SetCell(c, 0, cl[size_t(c)].colName);
        sg->SetColWidth(c, cl[size_t(c)].colWidth);
    }
}

void TKVXC_Import::ColsToClipboard() const
{
    if (!sg) return;
    QString line;
    for (int c = 0; c < sg->ColCount(); ++c)
        line += sg->Cell(c, 0) + u'\t';
    QGuiApplication::clipboard()->setText(line);
}

void TKVXC_Import::clearGrid()
{
    rows = 0;
    m_sheetRows.fill(0);
    sg->BeginUpdate();
    for (int r = 1; r < sg->RowCount(); ++r)
        for (int c = 0; c < sg->ColCount(); ++c)
            sg->SetCell(c, r, QString());
    sg->EndUpdate();
}

QString TKVXC_Import::FromClipboard()
{
    rows = 0;
    if (!sg) return {};
    clearGrid();

    // Blank rows are gaps, dropped so that the data rows follow one another;
    // the first row left is the sheet's caption line. The import goes by the
    // first column, so a data row without it is left out and counted apart.
    struct Line {
        int number; // the sheet's row, for the messages
        QStringList cells;
    };
    std::vector<Line> lines;
    int nameless = 0;
    const QList<QStringList> sheet = SheetRows(QGuiApplication::clipboard()->text());
    for (int i = 0; i < sheet.size(); ++i) {
        if (IsBlank(sheet[i])) continue;
        if (!lines.empty() && sheet[i].constFirst().trimmed().isEmpty()) {
            ++nameless;
            continue;
        }
        lines.push_back({i + 1, sheet[i]});
    }
    const int dataRows = std::max(int(lines.size()) - 1, 0);

    QStringList faults;
    if (dataRows > MaxRows) {
        faults << u"Liczba wierszy danych w schowku: %1. Jednorazowo można dodać maksymalnie %2 pozycji."_s
                      .arg(dataRows)
                      .arg(MaxRows);
    } else {
        for (size_t n = 0; n < lines.size(); ++n) {
            const Line& line = lines[n];
            const int width = Width(line.cells, idx);
            if (width != idx) {
                faults << u"Wiersz %1 ma inną liczbę kolumn (%2) niż tabela na formularzu (%3)."_s
                              .arg(line.number)
                              .arg(width)
                              .arg(idx);
                continue;
            }
            if (n == 0) continue;
            for (int c = 0; c < idx; ++c) {
                if (const std::optional<QString> fault = CellFault(cl[size_t(c)], line.cells[c]))
                    faults << u"Wiersz %1, kolumna „%2”: "_s.arg(line.number)
                                      .arg(cl[size_t(c)].colName.toHtmlEscaped()) +
                                  *fault;
            }
        }
    }
    if (!faults.isEmpty()) {
        const qsizetype more = faults.size() - kFaultsShown;
        if (more > 0) {
            faults = faults.mid(0, kFaultsShown);
            faults << u"… i %1 dalszych błędów."_s.arg(more);
        }
        ShowMessage(MessageKind::Warning, u"<b>Dane ze schowka nie zostały wpisane do tabeli.</b><br><br>"_s +
                                              faults.join(u"<br>"_s));
        return {};
    }

    sg->BeginUpdate();
    for (size_t n = 0; n < lines.size(); ++n) {
        m_sheetRows[n] = lines[n].number;
        for (int c = 0; c < idx; ++c)
            sg->SetCell(c, int(n), lines[n].cells[c]);
    }
    sg->EndUpdate();
    rows = dataRows;
    if (rows == 0 && nameless == 0) return {};
    QString text = u"rekordów do dodania: "_s + QString::number(rows);
    if (nameless > 0)
        text += u", pominięte wiersze z pustą kolumną „%1”: %2"_s.arg(cl[0].colName).arg(nameless);
    return text;
}

double TKVXC_Import::asFloat(int col, int row) const
{
    return sg ? ReadNumber(sg->Cell(col, row)).value_or(0.0) : 0.0;
}

qint64 TKVXC_Import::asWhole(int col, int row) const
{
    if (!sg || col < 0 || col >= idx || !IsWhole(cl[size_t(col)])) return 0;
    const std::optional<double> value = ReadWhole(cl[size_t(col)], sg->Cell(col, row));
    return value && InRange(cl[size_t(col)], *value) ? qint64(*value) : 0;
}

int TKVXC_Import::SheetRow(int row) const
{
    return row >= 0 && row <= rows ? m_sheetRows[size_t(row)] : 0;
}

QString TKVXC_Import::info() const
{
    const QString text =
        u"Formularz pozwala na import danych z arkusza Excela lub pliku tekstowego za pośrednictwem schowka<br>"_s
        u"Układ kopiowanego arkusza tabeli musi być identyczny jak widoczna na formularzu tabela.<br>"_s
        u"Jeśli kopiowana tabela pochodzi z pliku tekstowego to kolumny powinny być rozdzielane tabulatorem.<br>"_s
        u"<br>"_s
        u"Pierwszy wiesz powinien zawierać nagłówki tabeli ale nie zostanie on dodany do bazy <br>"_s
        u"<b>Jednaorazowo można dodać maksymalnie 200 pozycji</b><br>"_s
        u"<br>"_s +
        info2;
    ShowMessage(MessageKind::Info, text);
    return text;
}

QString TKVXC_Import::postep(int sn) const
{
    return slang(1107) + u' ' + QString::number(sn) + u" z "_s + QString::number(rows) + u"  "_s +
           slang(1108);
}
