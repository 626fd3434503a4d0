/*
 * Translates colour values to and from text and picks the QColor to draw with. Two tables serve
 * both text directions: fixed colours are matched by value, system colours by their position in
 * the second table, which ties a name to a palette role. Text that matches no name is parsed as a
 * number. Values that are not named system colours are drawn through ToQColor, so clNone and
 * clDefault give an invalid QColor.
 */
#include "util/ColorNames.h"

#include <QApplication>
#include <QPalette>
#include <array>

namespace {

struct NamedColor {
    TColor value;
    const char* name;
};

// The class library's own table, in its order: the first name of a value wins.
constexpr std::array<NamedColor, 20> kFixed = {{
    {0x000000, "clBlack"},      {0x000080, "clMaroon"},  {0x008000, "clGreen"}, {0x008080, "clOlive"},
    {0x800000, "clNavy"},       {0x800080, "clPurple"},  {0x808000, "clTeal"},  {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},     {0x0000FF, "clRed"},     {0x00FF00, "clLime"},  {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},       {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},  {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
}};

// The group matters as much as the role: the inactive caption and the active one share Highlight
// and differ only in the palette group.
struct SystemColor {
    const char* name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indexed by the system colour's number; the nearest role of Qt's palette.
constexpr std::array<SystemColor, 31> kSystem = {{
    {"clScrollBar", QPalette::Active, QPalette::Button},
    {"clBackground", QPalette::Active, QPalette::Window},
    {"clActiveCaption", QPalette::Active, QPalette::Highlight},
    {"clInactiveCaption", QPalette::Inactive, QPalette::Highlight},
    {"clMenu", QPalette::Active, QPalette::Window},
    {"clWindow", QPalette::Active, QPalette::Base},
    {"clWindowFrame", QPalette::Active, QPalette::Shadow},
    {"clMenuText", QPalette::Active, QPalette::WindowText},
    {"clWindowText", QPalette::Active, QPalette::Text},
    {"clCaptionText", QPalette::Active, QPalette::HighlightedText},
    {"clActiveBorder", QPalette::Active, QPalette::Window},
    {"clInactiveBorder", QPalette::Inactive, QPalette::Window},
    {"clAppWorkSpace", QPalette::Active, QPalette::Dark},
    {"clHighlight", QPalette::Active, QPalette::Highlight},
    {"clHighlightText", QPalette::Active, QPalette::HighlightedText},
    {"clBtnFace", QPalette::Active, QPalette::Button},
    {"clBtnShadow", QPalette::Active, QPalette::Dark},
    {"clGrayText", QPalette::Disabled, QPalette::WindowText},
    {"clBtnText", QPalette::Active, QPalette::ButtonText},
    {"clInactiveCaptionText", QPalette::Inactive, QPalette::HighlightedText},
    {"clBtnHighlight", QPalette::Active, QPalette::Light},
    {"cl3DDkShadow", QPalette::Active, QPalette::Shadow},
    {"cl3DLight", QPalette::Active, QPalette::Midlight},
    {"clInfoText", QPalette::Active, QPalette::ToolTipText},
    {"clInfoBk", QPalette::Active, QPalette::ToolTipBase},
    {nullptr, QPalette::Active, QPalette::NoRole}, // 25 has no name
    {"clHotLight", QPalette::Active, QPalette::Link},
    {"clGradientActiveCaption", QPalette::Active, QPalette::Highlight},
    {"clGradientInactiveCaption", QPalette::Inactive, QPalette::Highlight},
    {"clMenuHighlight", QPalette::Active, QPalette::Highlight},
    {"clMenuBar", QPalette::Active, QPalette::Window},
}};

// The whole top byte, not a single bit: a value counts as a system colour only when all eight bits
// are set. The other three bytes are the index.
constexpr quint32 kSystemBit = 0xFF000000u;
// Its top byte is 0x20, so systemIndex gives -1 for it and it needs its own test in both text
// directions.
constexpr TColor clDefault = 0x20000000;

// The index of a system colour, or -1.
int systemIndex(TColor c)
{
    // System colours are negative as TColor, so the bits are examined unsigned. 0xFF00000F leaves
    // index 15, clBtnFace; 0xFF000019 leaves 25, which has no name and gives -1, as does an index
    // past the table.
    const quint32 v = quint32(c);
    if ((v & kSystemBit) != kSystemBit) return -1;
    const quint32 index = v & ~kSystemBit;
    return index < kSystem.size() && kSystem[index].name ? int(index) : -1;
}

// Takes an optional sign, then an optional "$" or "0x", then digits to the end. A second sign or a
// blank makes the text no number.
std::optional<TColor> numberToColor(const QString& text)
{
    QString digits = text;
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1Char('$'))) {
        base = 16;
        digits.remove(0, 1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits.remove(0, 2);
    }
    // Only digits: Qt's number parsing would also take blanks and a sign here.
    for (const QChar ch : digits)
        if (!(base == 16 ? ch.isDigit() || QStringLiteral("abcdefABCDEF").contains(ch) : ch.isDigit()))
            return std::nullopt;
    bool ok = false;
    // An empty digit string fails here, so "", "-" and "$" alone give nothing. The 64-bit result
    // lets a number above 32 bits be refused instead of wrapped.
    const qulonglong value = digits.toULongLong(&ok, base);
    if (!ok || value > 0xFFFFFFFFull) return std::nullopt;
    // Negation wraps modulo 2^32, so the signed decimal spelling of a system colour works:
    // "-16777201" becomes 0xFF00000F, clBtnFace.
    const quint32 bits = negative ? quint32(0u - quint32(value)) : quint32(value);
    return TColor(bits);
}

} // namespace

QString ColorToString(TColor c)
{
    for (const NamedColor& named : kFixed)
        if (named.value == c) return QLatin1String(named.name);
    if (const int index = systemIndex(c); index >= 0) return QLatin1String(kSystem[size_t(index)].name);
    if (c == clNone) return QStringLiteral("clNone");
    if (c == clDefault) return QStringLiteral("clDefault");
    // The unsigned cast keeps the top byte of a negative value as it is: 0xFF000019 gives
    // "$FF000019", and 0x123456 gives "$00123456". numberToColor reads both back to the same
    // value.
    return QStringLiteral("$%1").arg(quint32(c), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> StringToColor(const QString& text)
{
    for (const NamedColor& named : kFixed)
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) return named.value;
    // The test for a missing name comes first because a null name would compare equal to an empty
    // text, and "" would then be read as system colour 25.
    for (size_t i = 0; i < kSystem.size(); ++i)
        if (kSystem[i].name && text.compare(QLatin1String(kSystem[i].name), Qt::CaseInsensitive) == 0)
            return TColor(kSystemBit | quint32(i));
    if (text.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0) return clNone;
    if (text.compare(QLatin1String("clDefault"), Qt::CaseInsensitive) == 0) return clDefault;
    return numberToColor(text);
}

QColor ResolveColor(TColor c)
{
    // The palette is asked on every call, so a changed application palette shows at the next
    // drawing.
    if (const int index = systemIndex(c); index >= 0) {
        const SystemColor& system = kSystem[size_t(index)];
        return QApplication::palette().color(system.group, system.role);
    }
    return ToQColor(c);
}
