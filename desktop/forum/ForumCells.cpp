#include "forum/ForumCells.h"

#include "core/uKVX_CORE.h"
#include "look/text/MiniHtml.h"
#include "record/uORVOS_EVT.h"

#include <array>
#include <utility>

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
    static const std::array<std::pair<QString, QString>, 5> placeholders{{
        {u"$$1"_s, u"<b><i>"_s},
        {u"$$2"_s, u"</b></i>"_s},
        {u"$$3"_s, u"<font color=\"clred\">"_s},
        {u"$$4"_s, u"</font>"_s},
        {u"$$5"_s, u"<ind=\"30\">"_s},
    }};
    QString note = stored;
    for (const auto& [placeholder, markup] : placeholders)
        note.replace(placeholder, markup, Qt::CaseInsensitive);
    return u"<b></b>"_s + note;
}

QString Kind(int ico)
{
    return u"<img src=\"idx:"_s + QString::number(ico) + u"\"><br>"_s;
}

QString When(const QString& date, const QString& time, bool closed, bool admin)
{
    QString cell = u"<b></b>"_s + date + u"<br>"_s + time + u"<br>"_s + link(Comment, slang(833));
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
