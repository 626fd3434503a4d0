/*
 * Turns stored codes, station settings and logged events into the Polish or phrase-list texts
 * shown to users. Simple codes index a fixed list of names; events go through GetModeName, where
 * the mode decides what the other arguments mean. Functions that take a station number fetch its
 * row or its model from mesBase on each call and keep nothing, so a text reflects the tables as
 * they are at that moment. mesBase, and the phrase, string and time helpers, must be ready before
 * the first call.
 */
#include "uMES_Config_Info.h"

#include "MesPhrases.h"
#include "core/uKVX_CORE.h"
#include "look/text/MiniHtml.h"
#include "uMES_Status.h"
#include "uMES_info_FORM.h"
#include "util/uKVXL.h"

#include <initializer_list>

std::unique_ptr<TMES_Config_Info> MES_info;

namespace {

// The position in the list is the stored code, so a new name goes at the end; inserted earlier, it
// would rename the codes after it. The names are decoded as UTF-8 because several contain Polish
// letters. With four names, 3 gives the last one and 4 or -1 an empty text.
QString named(std::initializer_list<const char*> names, int nr)
{
    if (nr < 0 || nr >= int(names.size())) return {};
    return QString::fromUtf8(names.begin()[nr]);
}

QString fmt(const char* format, double v)
{
    return myStr->MyFormatFloat(QString::fromLatin1(format), v);
}

QString duration(qint64 seconds)
{
    return myTime->SecTcDGM(seconds);
}

} // namespace

QString TMES_Config_Info::inspekcja_lista(int nr) const
{
    return named({"------", "Lista 1", "Lista 2", "Lista 3"}, nr);
}

QString TMES_Config_Info::inspekcja_reset(int nr) const
{
    return named({"1h", "2h", "4h", "8h"}, nr);
}

QString TMES_Config_Info::inspekcja_warunek(int nr) const
{
    return named({"Za X min.", "Za X min. pracy", "Po X cykli", "Po X szt.", "??"}, nr);
}

QString TMES_Config_Info::asystent_typ(int nr) const
{
    return named({"Liczy braki", "Liczy odpad", "Liczy kWh", "Liczy produkt", "Liczy takt",
                  "Liczy motogodziny", "Dodaje zdarzenia On/Off", "Monitor zasilania", "Steruje statusem"},
                 nr);
}

QString TMES_Config_Info::asystent_typ_as(int nras) const
{
    // The use flag is not looked at: an unfilled row has mode 0 and is named like an assistant
    // that counts defects.
    const TcfgAS* as = MesRow(mesBase->cfg_as, nras);
    return as ? asystent_typ(as->mode) : QString();
}

QString TMES_Config_Info::model_mode_name(int nr, bool num) const
{
    const QString name = named({"Maszyna", "Agregat", "Kontener dla asystenta zdarzeń On/Off",
                                "Kontener dla asystenta energii", "Wyspa andon"},
                               nr);
    // With num the number appears even when it has no name, so an unknown code 9 still shows as "[
    // 9 ] ".
    return num ? QStringLiteral("[ ") + QString::number(nr) + QStringLiteral(" ] ") + name : name;
}

QString TMES_Config_Info::sv_kategoria(int nr) const
{
    return named({"Maszyna główna", "Maszyna pomocnicza", "urządzenie pomocnicze"}, nr);
}

QString TMES_Config_Info::sv_kategoria_html(int nr) const
{
    return named({"M. główna", "M. pomocnicza", "U pomocnicze"}, nr);
}

QString TMES_Config_Info::preformance_name(int nr) const
{
    return named({"2 min.", "4 min.", "12 min.", "30 min.", "w/g czasu cyklu"}, nr);
}

QString TMES_Config_Info::performance_name_sv(int nrsv) const
{
    const TCFGModel* m = mesBase->modelOf(nrsv);
    return m ? preformance_name(m->Time_mp.podstawa_wydajnosci) : QString();
}

QString TMES_Config_Info::RangeName(int nr) const
{
    // The six names are consecutive phrases: 2 gives phrase 382.
    return nr >= 0 && nr <= 5 ? mslang(380 + nr) : QString();
}

QString TMES_Config_Info::Andon_namev(int nr, int nrsv, int styl) const
{
    // May be nullptr for an unknown station; states 4 and 5 then use the standard phrases, and the
    // name is still returned.
    const TCFGModel* m = mesBase->modelOf(nrsv);
    QString name;
    if (nr >= 0 && nr <= 3)
        name = mslang(390 + nr);
    else if (nr == 4)
        name = m && !m->andon.u1_name.isEmpty() ? m->andon.u1_name : mslang(394);
    else if (nr == 5)
        name = m && !m->andon.u2_name.isEmpty() ? m->andon.u2_name : mslang(395);
    else
        return {};
    // An unknown state has already returned an empty text, so a prefix never stands without a
    // name.
    if (styl == 0) return mslang(396) + QStringLiteral(" ") + name;
    if (styl == 1) return mslang(397) + QStringLiteral(" ") + name;
    return name;
}

QString TMES_Config_Info::Andon_name_state(int nrsv, int state, int styl) const
{
    // The station and the state change places here: Andon_namev takes the state first. Both are
    // int, so the compiler would not notice a mix-up.
    return Andon_namev(state, nrsv, styl);
}

QString TMES_Config_Info::Andon_name_sv(int nrsv, int styl) const
{
    const TSVDataRec* d = MesRow(mesBase->SVData, nrsv);
    return d ? Andon_namev(d->Andon_status, nrsv, styl) : QString();
}

QString TMES_Config_Info::MiniconfigInfo(int nrsv) const
{
    const QString si = QStringLiteral("<ind=\"100\">");
    QString s = QStringLiteral("SV: ") + QString::number(nrsv) + QStringLiteral("<br>");
    const TCFGSV* sv = mesBase->station(nrsv);
    const TCFGModel* m = mesBase->modelOf(nrsv);
    // Without both rows only the heading with the station number remains, since the lines below
    // read them directly.
    if (!sv || !m) return s;
    const auto line = [&](const QString& name, const QString& value) {
        s += name + si + value + QStringLiteral("<br>");
    };
    // The model's name is free text from the configuration and is escaped so that a character such
    // as "<" is not read as a tag.
    line(QStringLiteral("model"), MiniHtml::Escape(m->nazwa));
    line(QStringLiteral("tryb"), model_mode_name(m->tryb, true));
    line(QStringLiteral("KIn nr"), QString::number(sv->we.koncentrator));
    line(QStringLiteral("We główne"),
         QString::number(sv->we.weG) + (sv->we.not_weG ? QStringLiteral(" zanegowane") : QString()));
    return s;
}

// p1 and p2 have no fixed meaning: depending on mode they are seconds, a call state, an inspection
// row or plain numbers. For a changed setting, firstValue is the new value and secondValue the old
// one.
QString TMES_Config_Info::GetModeName(int mode, int nrsv, int /*old_s*/, int new_s, int p1, int p2,
                                      float firstValue, float secondValue, bool break_line) const
{
    const QString sep = break_line ? QStringLiteral("\r") : QStringLiteral(" ");
    const QString andon = QStringLiteral("ANDON") + sep;
    // Old value first: with firstValue 12 and secondValue 10 the text reads "z 10 na 12", from 10
    // to 12.
    const auto change = [&](const char* format) {
        return QStringLiteral("z ") + fmt(format, secondValue) + QStringLiteral(" na ") +
               fmt(format, firstValue);
    };
    const auto inspection = [&](const char* what) {
        const TCFGModel* m = mesBase->modelOf(nrsv);
        // A row number outside the table, or a station without a model, leaves the quotes empty
        // but keeps the event readable.
        const Tcfg_m_inspekcja_r* slot = m ? MesRow(m->inspekcja.icfg, p1) : nullptr;
        return QString::fromUtf8(what) + sep + QStringLiteral("\"") + (slot ? slot->name : QString()) +
               QStringLiteral("\"");
    };
    switch (mode) {
    case 0:
        return mslang(672);
    case 1: {
        // Here p1 is a duration in seconds, left out at 0, and p2 is a mere flag that adds "[A]".
        QString s = mslang(671) + sep + MesTool->Status.GetNRFulName(nrsv, new_s);
        if (p2 != 0) s += QStringLiteral(" [A]");
        if (p1 != 0) s += QStringLiteral("  [") + duration(p1) + QStringLiteral("]");
        return s;
    }
    case 10:
    case 11:
    case 15:
        return mslang(673);
    case 12:
    case 13:
    case 14:
        // Neighbouring modes map to neighbouring phrases: mode 13 gives 675. The case labels bound
        // the range, so a mode added to such a group needs its phrase at the matching number.
        return mslang(674 + mode - 12);
    case 16:
    case 17:
        return mslang(677 + mode - 16);
    case 20:
        return mslang(697) + sep +
               mslang(698).replace(QStringLiteral("&&1"), duration(p1), Qt::CaseInsensitive);
    case 21:
    case 22:
        // The phrases run against the modes, 21 to 215 and 22 to 214, hence the explicit choice
        // and no arithmetic.
        return mslang(200) + QStringLiteral(" ") + mslang(mode == 21 ? 215 : 214) + sep + mslang(699) +
               QStringLiteral(" ") + duration(p1);
    case 30:
        return andon + Andon_name_state(nrsv, p1, 1) + QStringLiteral(" po ") + duration(p2);
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
        // Modes 31..35 carry the call state in the mode itself, as 1..5, while mode 30 takes it
        // from p1 and the elapsed seconds from p2.
        return andon + Andon_name_state(nrsv, mode - 30, 0);
    case 40:
    case 41:
        return mslang(679 + mode - 40) + sep;
    case 42:
        return mslang(681) + sep + QStringLiteral(" ") + slang(17) + QStringLiteral(" ") +
               fmt("# ### ##0", secondValue) + QStringLiteral(" ") + slang(18) + QStringLiteral(" ") +
               fmt("# ### ##0", firstValue);
    case 43:
        return mslang(682) + sep + change("0.00 s.");
    case 44:
        return mslang(683) + sep + change("0.##");
    case 45:
        return mslang(684) + sep + change("0.00g");
    case 47:
    case 48:
    case 49:
    case 50:
        return mslang(685 + mode - 47);
    case 51:
        return mslang(688) + sep + mslang(476);
    case 52:
    case 53:
        return mslang(461 + mode - 52);
    case 54:
        return mslang(696);
    case 55:
        return mslang(466);
    case 59:
        return mslang(689);
    case 60:
        return mslang(644) + sep + mslang(690);
    case 61:
        return mslang(644) + sep + mslang(691) + QString::number(p1) + QStringLiteral(" + ") +
               QString::number(p2);
    case 62:
        return mslang(338);
    case 70:
    case 71:
        return mslang(692 + mode - 70) + sep + QString::number(p2);
    case 75:
    case 76:
        return mslang(694 + mode - 75) + sep + fmt("# ##0.##", firstValue);
    case 80:
        return inspection("Koniec inspekcji");
    case 81:
        return inspection("Inspekca anulowana");
    case 82:
        return inspection("Dodanie inspekcji");
    case 83:
        return inspection("Inspekcja wygasła");
    case 84:
        return inspection("Inspekcja AKTYWNA");
    }
    // A mode without a case gives an empty text.
    return {};
}

QString TMES_Config_Info::kr_info(int nrsv, const TMesTaskRec& p) const
{
    const TCFGModel* m = mesBase->modelOf(nrsv);
    if (!m) return {};
    const QString cfg = QStringLiteral(" [cfg]");
    QString s;
    switch (m->cykl.krotnosc_mode) {
    case 0:
        return QStringLiteral("1") + cfg;
    case 1:
        return fmt("0.##", m->cykl.krotnosc_kx) + cfg;
    case 2:
        // Modes 2 and 3 leave the switch by break, because they use the order's multiplicity and
        // can be followed by its opt_kr. Modes 0 and 1 come from the configuration alone and
        // return at once.
        s = fmt("0.##", p.krotnosc);
        break;
    case 3:
        s = fmt("0.##", p.krotnosc) + QStringLiteral(" x ") + fmt("0.##", m->cykl.krotnosc_kx) + cfg;
        break;
    default:
        return {};
    }
    if (p.opt_kr != 0) s += QStringLiteral("     [opt: ") + QString::number(p.opt_kr) + QStringLiteral("]");
    return s;
}

QString TMES_Config_Info::occ_info(int nrsv, const TMesTaskRec& p) const
{
    const TCFGModel* m = mesBase->modelOf(nrsv);
    if (!m) return {};
    switch (m->Time_mp.time_mode) {
    case 0:
        return QStringLiteral("signal  [cfg]");
    case 1:
        return fmt("0.## sec.", m->Time_mp.time_tt) + QStringLiteral("  [cfg]");
    case 2:
        return fmt("0.## sec.", p.occ);
    }
    return {};
}

void TMES_Config_Info::ViewConfig(int nrsv) const
{
    TMES_info_FORM window;
    // The station is added before exec(), which blocks until the window is closed; the window is
    // then destroyed on return.
    window.AddSv(nrsv);
    window.exec();
}
