/*
 * Builds the mini-HTML pieces of information panels as strings. There are two families: PSet
 * prepares Par, which writes a coloured name and a value, and preset prepares P, which writes the
 * name as given. Both end in valued(), which adds the indent, colour and bold. Plain values are
 * escaped on the way, ready mini-HTML goes in through ParHtml, and Par also uses up settings meant
 * for one value.
 */
#include "core/uKVX_CORE.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "util/ColorNames.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;

// A link target made safe to stand between the tag's double quotes.
QString hrefOf(const QString& target)
{
    QString safe = target;
    safe.replace(u'"', u"%22"_s).replace(u'<', u"%3C"_s).replace(u'>', u"%3E"_s);
    return u"<a href=\""_s + safe + u"\">"_s;
}

} // namespace

// Sets the one-value colour too, since ParHtml takes the first value's colour from there. pBold
// and pAnchor are not reset here.
void THTMLProcessor::PSet(int aident, TColor ParNameColor)
{
    ident = aident;
    pNameColor = ParNameColor;
    pValueColor = clBlack;
    pValueColorOne = clBlack;
    color_no = clRed;
    color_yes = clGreen;
}

void THTMLProcessor::preset(int aident, TColor color_p)
{
    ident = aident;
    color_params = color_p;
    color_num = color_p;
    color_no = clRed;
    color_yes = clGreen;
}

// The value goes in unescaped, so it must be ready mini-HTML. The anchor, one-value colour and
// bold flag are used and reset on each call, so they have to be set again before every value that
// needs them.
QString THTMLProcessor::ParHtml(const QString& aName, const QString& aValueHtml, bool br)
{
    QString value = aValueHtml;
    if (!pAnchor.isEmpty()) {
        value = hrefOf(pAnchor) + value + u"</a>"_s;
        pAnchor.clear();
    }
    const TColor valueColor = pValueColorOne;
    // Refilled from pValueColor for the next call. A pValueColor changed after PSet therefore
    // shows from the second value on; the first still takes the black that PSet stored.
    pValueColorOne = pValueColor;
    const bool bold = pBold;
    pBold = false;
    return FontC(pNameColor) + slangf(aName) + u"</font>"_s + valued(QString(), value, valueColor, bold) +
           (br ? u"<br>"_s : QString());
}

QString THTMLProcessor::Par(const QString& aName, const QString& aValue, bool br)
{
    return ParHtml(aName, MiniHtml::Escape(aValue), br);
}

QString THTMLProcessor::Par(const QString& aName, int aValue, bool br)
{
    return ParHtml(aName, QString::number(aValue), br);
}

QString THTMLProcessor::Par(const QString& aName, double aValue, const QString& fmt, bool br)
{
    // Goes through the text form, so whatever the format puts around the number is escaped as
    // well.
    return Par(aName, myStr->MyFormatFloat(fmt, aValue), br);
}

// The name pn is not escaped here, so callers may pass markup and must escape plain text
// themselves.
QString THTMLProcessor::valued(const QString& pn, const QString& valueHtml, TColor color, bool bold) const
{
    return pn + I() + (bold ? u"<b>"_s : QString()) + FontC(color) + valueHtml + u"</font>"_s +
           (bold ? u"</b>"_s : QString());
}

QString THTMLProcessor::P(const QString& pn, const QString& pw, bool bold) const
{
    return valued(pn, MiniHtml::Escape(pw), color_params, bold);
}

QString THTMLProcessor::P(const QString& pn, int pi, bool bold) const
{
    return valued(pn, QString::number(pi), color_num, bold);
}

QString THTMLProcessor::P(const QString& pn, double pi, bool bold, const QString& fmt) const
{
    return valued(pn, MiniHtml::Escape(myStr->MyFormatFloat(fmt, pi)), color_num, bold);
}

QString THTMLProcessor::PC(const QString& pn, const QString& pw, TColor color) const
{
    return valued(pn, MiniHtml::Escape(pw), color, false);
}

QString THTMLProcessor::YN(bool b) const
{
    return YN(b, u"NIE"_s, u"TAK"_s);
}

// The yes text is bold and the no text is not. Both colours come from PSet or preset, so one of
// them should run first.
QString THTMLProcessor::YN(bool b, const QString& sN, const QString& sY) const
{
    if (b) return u"<b>"_s + FontC(color_yes) + MiniHtml::Escape(sY) + u"</font></b>"_s;
    return FontC(color_no) + MiniHtml::Escape(sN) + u"</font>"_s;
}

QString THTMLProcessor::Link(const QString& kod, const QString& adr) const
{
    return hrefOf(kod) + MiniHtml::Escape(adr) + u"</a>"_s;
}

QString THTMLProcessor::LinkM(const QString& kod, const QString& caption) const
{
    return Link(kod, caption);
}

// Gives just the opening tag; the caller has to close it.
QString THTMLProcessor::FontC(TColor c) const
{
    return u"<font color =\""_s + ColorToString(c) + u"\">"_s;
}

QString THTMLProcessor::I() const
{
    return u"<ind=\""_s + QString::number(ident) + u"\">"_s;
}
