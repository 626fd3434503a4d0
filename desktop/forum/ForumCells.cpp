/*
 * Turns stored notes and topic values into the mini-HTML that the forum grid shows in its cells.
 * Notes, object names and event titles are escaped before the markup goes round them, so a tag
 * typed by a user appears as text. Note works line by line: it recognises the forms that carry
 * markup of their own and escapes what is left. The link anchors are the header's constants, which
 * the panel compares with the anchor of a click.
 */
#include "forum/ForumCells.h"

#include "core/uKVX_CORE.h"
#include "look/text/MiniHtml.h"
#include "record/uORVOS_EVT.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace forum_cells {

namespace {

QString link(const QString& anchor, const QString& caption)
{
    return u"<A href=\""_s + anchor + u"\">"_s + caption + u"</a>"_s;
}

} // namespace

QString Note(const QString& stored)
{
    using MiniHtml::Escape;
    static const QRegularExpression lineEnd(u"<br>"_s, QRegularExpression::CaseInsensitiveOption);
    constexpr auto anyText = QRegularExpression::DotMatchesEverythingOption;
    // With "dodał $$1abc$$2" the capture is "abc", shown bold and italic; the $$ marks themselves
    // are dropped.
    static const QRegularExpression author(u"^dodał \\$\\$1(.*)\\$\\$2$"_s, anyText);
    static const QRegularExpression comment(u"^\\$\\$5\\$\\$3 (.*)\\$\\$4 Skomentował \\$\\$1(.*)\\$\\$2$"_s,
                                            anyText);
    // The blank after "$$5" tells a comment's text line from a comment header, which goes on with
    // "$$3" at once.
    static const QString commentLine = u"$$5 "_s;
    const QStringList lines = stored.split(lineEnd);
    // A comment's block ends with "</b>" alone: before the next comment or at the end.
    const auto endsComment = [&](qsizetype i) {
        // A "</b>" followed by ordinary text is no end mark; it falls through to the last branch
        // and shows as typed.
        return lines[i].compare(u"</b>"_s, Qt::CaseInsensitive) == 0 &&
               (i + 1 == lines.size() || comment.match(lines[i + 1]).hasMatch());
    };
    QStringList shown;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (const auto m = author.match(line); m.hasMatch())
            shown << u"dodał <b><i>"_s + Escape(m.captured(1)) + u"</b></i>"_s;
        else if (const auto c = comment.match(line); c.hasMatch())
            shown << u"<ind=\"30\"><font color=\"clred\"> "_s + Escape(c.captured(1)) +
                         u"</font> Skomentował <b><i>"_s + Escape(c.captured(2)) + u"</b></i>"_s;
        else if (line.startsWith(commentLine))
            shown << u"<ind=\"30\"> "_s + Escape(line.mid(commentLine.size()));
        else if (endsComment(i))
            shown << QString();
        else
            shown << Escape(line);
    }
    return u"<b></b>"_s + shown.join(u"<br>"_s);
}

QString Kind(int ico)
{
    return u"<img src=\"idx:"_s + QString::number(ico) + u"\"><br>"_s;
}

QString When(const QString& date, const QString& time, bool closed, bool admin)
{
    QString cell = u"<b></b>"_s + date + u"<br>"_s + time + u"<br>"_s + link(Comment, slang(833));
    // A closed topic gets a plain text in place of the link, so it offers nothing to close again.
    cell += closed ? u"<br>"_s + slang(836) : u"<br>"_s + link(Close, slang(832));
    if (admin) cell += u"<br>"_s + link(Delete, slang(837));
    return cell;
}

QString Event(const QString& machine, int kind, const QString& title)
{
    return u"<b></b>"_s + MiniHtml::Escape(machine) + u"<br>"_s + evtools->ModeAsString(kind) + u"<br>"_s +
           MiniHtml::Escape(title) + u"<br>"_s + link(Info, u"info"_s);
}

} // namespace forum_cells
