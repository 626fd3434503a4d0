/*
 * Lays out the work order as HTML and hands the finished report to the caller's `show`. The text
 * in square brackets stands for report variables and phrases: Print sets the machine name, has the
 * header and footer set when `ctools` exists, and puts the phrase labels from the same HTML that
 * becomes the layout.
 */
#include "terminal/TerminalWorkOrder.h"

#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "tools/uORVOS_Tools.h"

using namespace Qt::Literals::StringLiterals;

namespace terminal_work_order {

namespace {

// A box headed by its phrase, with room to write in.
QString box(const char* heading, int height)
{
    // The heading goes in as a bracketed phrase: box("Obiekt^L220", 20) gives a bold [Obiekt^L220]
    // above an inner table 20 high. The non-breaking space keeps the inner cell from being empty.
    return u"<tr><td style=\"font-size:11px\"><b>["_s + QString::fromUtf8(heading) +
           u"]</b><table width=\"100%\" height=\""_s + QString::number(height) +
           u"\"><tr><td>&nbsp;</td></tr></table></td></tr>"_s;
}

QString layout()
{
    QString html =
        u"<p style=\"font-size:20px\"><b>[v_header]</b></p><p style=\"font-size:11px\">[v_header2]</p>"
        u"<p style=\"font-size:18px\"><b>[mname]</b></p>"
        u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"6\" border=\"1\" "
        u"style=\"border-collapse:collapse\">"_s;
    html += box("Obiekt^L220", 20) + box("Zadanie^L529", 120) + box("Kategoria i Typ^L652", 20) +
            box("Zgłoszenie zdarzenia^L610", 20) + box("Rozpoczęcie obsługi^L611", 20) +
            box("Zakończenie obsługi^L612", 20) + box("Czas całkowity^L617", 20) +
            box("Czas przestoju^L618", 20) + box("Zawieszony^L583", 20) + box("Opis / uwagi^L229", 200) +
            box("Odpowiedzialny^L578", 40);
    return html + u"</table>"_s;
}

} // namespace

void Print(const QString& mname, const std::function<void(TfrxReport&)>& show)
{
    TfrxReport r;
    r.FooterLeft = u"[v_stopka]"_s;
    r.FooterRight = u"[Page] z [TotalPages#]"_s;
    if (ctools) ctools->SetHeaderFooter(&r, slang(919), WallClockNow().toString(HouseDateTimeFormat));
    r.SetVariable(u"mname"_s, mname);
    const QString html = layout();
    PrintBands::PutPhraseLabels(r, html);
    r.SetLayout(html);
    // The report is a local object, so `show` must be done with it before it returns.
    show(r);
}

} // namespace terminal_work_order
