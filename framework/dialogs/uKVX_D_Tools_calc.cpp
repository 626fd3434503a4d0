#include "dialogs/uKVX_D_Tools.h"
#include "util/uKVXL_numberformat.h"

#include <QLabel>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

// The number txt starts with: '.' is the decimal point whatever the locale; a
// leading sign and an exponent are allowed. `length` says how much it took.
// A number too large for a double is infinite, so that it is refused rather
// than taken as 0.
std::optional<double> leadingNumber(const QString& txt, qsizetype* length = nullptr)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(txt);
    if (!match.hasMatch()) return std::nullopt;
    if (length) *length = match.capturedLength();
    bool ok = false;
    const double value = match.captured().toDouble(&ok); // C locale
    if (!ok && !std::isinf(value)) return std::nullopt;
    return value;
}

std::optional<double> wholeNumber(const QString& txt)
{
    qsizetype length = 0;
    const std::optional<double> value = leadingNumber(txt, &length);
    return value && length == txt.size() ? value : std::nullopt;
}

} // namespace

TKalkulator::TKalkulator(QLabel* p) : entry(p)
{
    reset();
}

void TKalkulator::reset()
{
    ShowNumber(0);
    Complete = true;
    Total = 0;
    Operacja = QLatin1Char('+');
}

void TKalkulator::Display()
{
    ShowNumber(Total);
}

void TKalkulator::ShowNumber(double value)
{
    m_shownText = FormatFloat(QStringLiteral("###0.####"), value);
    m_shown = value;
    entry->setText(m_shownText);
}

bool TKalkulator::showsNumber(const QString& txt) const
{
    return !m_shownText.isEmpty() && txt == m_shownText;
}

std::optional<double> TKalkulator::numberOf(const QString& txt) const
{
    if (showsNumber(txt)) return m_shown;
    return wholeNumber(txt);
}

void TKalkulator::Calculate(const QString& txt, QChar NextOp)
{
    const std::optional<double> number = numberOf(txt);
    if (!number) return;
    if (!Complete || Total == 0) {
        switch (Operacja.unicode()) {
        case u'+':
            Total += *number;
            break;
        case u'-':
            Total -= *number;
            break;
        case u'x':
            Total *= *number;
            break;
        case u'/':
            if (*number != 0) Total /= *number;
            break;
        default:
            break;
        }
    }
    Operacja = NextOp;
    Complete = true;
}

void TKalkulator::Digit(int nr)
{
    if (Complete) {
        entry->clear();
        Complete = false;
    }
    m_shownText.clear();
    entry->setText(entry->text() + QString::number(nr));
}

void TKalkulator::OpKey(quint8 nr)
{
    static constexpr char16_t ops[] = u"+-x/";
    if (nr > 3) return;
    Calculate(entry->text(), QChar(ops[nr]));
    Display();
}

void TKalkulator::OKKey()
{
    Calculate(entry->text(), QLatin1Char('+'));
    Display();
    Complete = true;
    Total = 0;
}

void TKalkulator::DotKey()
{
    // A point after a finished value starts a new number: the digits that
    // follow would otherwise replace the display and drop the point.
    if (Complete) {
        entry->setText(QStringLiteral("0"));
        Complete = false;
    }
    m_shownText.clear();
    if (!entry->text().contains(QLatin1Char('.'))) entry->setText(entry->text() + QLatin1Char('.'));
}

void TKalkulator::SignKey()
{
    QString text = entry->text();
    const bool shown = showsNumber(text);
    if (text.contains(QLatin1Char('-')))
        text.remove(QLatin1Char('-'));
    else
        text.prepend(QLatin1Char('-'));
    entry->setText(text);
    // A shown result keeps its every digit with the other sign.
    m_shownText = shown ? text : QString();
    m_shown = -m_shown;
}

void TKalkulator::IncKey()
{
    step(1);
}

void TKalkulator::DecKey()
{
    step(-1);
}

void TKalkulator::step(double by)
{
    Total = displayed() + by;
    Complete = true;
    Display();
}

double TKalkulator::displayed() const
{
    const QString text = entry->text();
    if (showsNumber(text)) return m_shown;
    if (text.isEmpty() || text == QLatin1String(".")) return Total;
    return leadingNumber(text).value_or(0);
}

double TKalkulator::EndCalc()
{
    Total = displayed();
    return Total;
}
