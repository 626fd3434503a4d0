/*
 * Turns the loaded settings of one station into readable Polish lines appended to a string list.
 * SV_info_To_SL looks up the station and its model through mesBase, writes a header, then calls
 * the StationListing sections in the order they are to appear, with the model's tryb deciding
 * which. Filters, cycle time, micro-stop time and the Kx multiplier exist on both station and
 * model, and a nonzero station value wins. Listing gives the lines their form, and pick turns
 * numeric codes into texts. Both mesBase and MES_info must be set before a call.
 */
#include "uMES_info_SV.h"

#include "uMES_BASE.h"
#include "uMES_Config_Info.h"
#include "util/uKVXL_numberformat.h"

#include <initializer_list>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The text of a code from its list; a code outside the list has none.
QString pick(std::initializer_list<QString> texts, int code)
{
    // The cast keeps the comparison signed. With three texts, codes 0 to 2 pick one, while 3 or -1
    // gives an empty string, which the listing shows as an empty pair of quotes.
    return code >= 0 && code < int(texts.size()) ? texts.begin()[code] : QString();
}

QString num(qint64 v)
{
    return QString::number(v);
}

// Pads but never cuts: 7 at width 3 becomes 007, while 1234 at width 3 stays 1234.
QString zeroPadded(qint64 v, int width)
{
    return u"%1"_s.arg(v, width, 10, QChar(u'0'));
}

// The three line forms of the listing.
class Listing {
public:
    // Keeps a reference to the caller's list, so the list must outlive this object.
    explicit Listing(QStringList& sl) : m_sl(sl) {}

    // Writes a section heading. The blank line before it separates sections; the first heading of
    // a listing passes false to start without one.
    void comment(const QString& text, bool gapBefore = true)
    {
        if (gapBefore) m_sl << QString();
        m_sl << u"// "_s + text;
    }
    // A caption "kategoria" with the value X gives: kategoria, two spaces, then X in double
    // quotes. Quotes inside the value are not escaped.
    void value(const QString& caption, const QString& v) { m_sl << caption + u"  \""_s + v + u'"'; }
    void yesNo(const QString& caption, bool set) { value(caption, set ? u"TAK"_s : u"NIE"_s); }
    // Pads the caption to width so that the answers of neighbouring lines line up. A caption
    // longer than width is kept whole and pushes its answer to the right.
    void yesNoPadded(const QString& caption, int width, bool set)
    {
        yesNo(caption.leftJustified(width), set);
    }
    void line(const QString& text) { m_sl << text; }

private:
    QStringList& m_sl;
};

// Writes the sections for one station. It holds references to the output, the station and the
// model, so all three must outlive it. A section keeps no state for the next one, so the order of
// calls affects just the order of the text.
class StationListing {
public:
    StationListing(Listing& out, int nrsv, const TCFGSV& sv, const TCFGModel& m)
        : o(out), nr(nrsv), sv(sv), m(m)
    {
    }

    void inputs();
    void assistants();
    void cycle();
    void operations();
    void status();
    void operators();
    void defects();
    void orders();
    void notifications();
    void andon();
    void oee();
    void mail();
    void maintenance();
    void market();
    void inspections();
    void checkLists();

private:
    QString filter(int own, int model) const;

    Listing& o;
    int nr;
    const TCFGSV& sv;
    const TCFGModel& m;
};

// Chooses between the station's own filter time and the model's, where 0 in the station means "use
// the model". Own 3 and model 5 gives 3 sec. with the override remark, own 0 and model 5 gives a
// plain 5 sec., and 0 in both reads as switched off.
QString StationListing::filter(int own, int model) const
{
    const int used = own != 0 ? own : model;
    if (used == 0) return u"0 sec.  filtr wyłączony"_s;
    return own != 0 ? num(own) + u" sec.  nadpisuje czas z modelu"_s : num(model) + u" sec."_s;
}

void StationListing::inputs()
{
    o.comment(u"wejście główne i fitry"_s);
    o.value(u"Koncentrator nr"_s, num(sv.we.koncentrator));
    // A second concentrator number of 0 means there is none, so the line is left out.
    if (sv.we.koncentrator2 != 0)
        o.value(u"Koncentrator dla wejść funkcyjnych nr"_s, num(sv.we.koncentrator2) + u"  !!"_s);
    o.value(u"Wejście główne"_s, num(sv.we.weG) + (sv.we.not_weG ? u" zanegowane"_s : QString()));
    o.value(u"filtr opóźnienia załączenia:"_s, filter(sv.modelov.top_on, m.filtry.top_on));
    o.value(u"filtr opóźnienia wyłączenia:"_s, filter(sv.modelov.top_off, m.filtry.top_off));
    o.value(u"filtr blokady:"_s, filter(sv.modelov.tblokada, m.filtry.tblokada));
}

// Searches the whole assistant table for entries in use that belong to this station. The heading
// is written inside the loop, once per assistant, so a station without assistants adds nothing at
// all.
void StationListing::assistants()
{
    // Assistant numbers start at 0 and include MesStationLoop, so the table needs MesStationLoop +
    // 1 entries.
    for (int a = 0; a <= MesStationLoop; ++a) {
        const TcfgAS& as = mesBase->cfg_as[size_t(a)];
        if (!as.use || as.sv != nr) continue;
        o.comment(u"Asystent nr"_s + num(a) + u"   "_s + as.nazwa);
        o.value(u"tryb"_s, MES_info->asystent_typ(as.mode));
        o.value(u"Koncentrator nr"_s, num(as.koncentrator));
        o.value(u"Wejście "_s, num(as.weG));
        // An assistant has no model to fall back on here, so a filter time of 0 is simply not
        // listed.
        if (as.top_on > 0) o.value(u"Filtr opóźnienia załaczenia"_s, num(as.top_on));
        if (as.top_off > 0) o.value(u"Filtr opóźnienia wyłączenia"_s, num(as.top_off));
        if (as.tblokada > 0) o.value(u"Filtr blokady"_s, num(as.tblokada));
        // The next three settings belong to one assistant mode each, so at most one of them is
        // listed per assistant.
        if (as.mode == 2) o.value(u"-przelicznik"_s, FormatFloat(u"#0.0000"_s, as.pkwh));
        if (as.mode == 3)
            o.value(u"krotność"_s, as.pc_mode != 0 ? u"Krtność w/g nadzorcy"_s
                                                   : u"gx:"_s + FormatFloat(u"#0.##"_s, as.pc_gx));
        if (as.mode == 8) o.value(u"status R"_s, num(as.st_nr));
    }
}

void StationListing::cycle()
{
    const Tcfg_m_time_mp& t = m.Time_mp;
    // A station time of 0 means the model's time applies. The choice is made once here, so that
    // the number and the remark about its origin cannot disagree.
    const bool ownTt = sv.modelov.time_tt != 0;
    const QString tt = FormatFloat(u"0.##"_s, ownTt ? sv.modelov.time_tt : t.time_tt) + u"sec. "_s +
                       (ownTt ? u"pokrywa wartość z modelu"_s : QString());
    const bool ownMp = sv.modelov.mp_time != 0;
    const QString tmp = num(ownMp ? sv.modelov.mp_time : t.mp_time) + u"sec. "_s +
                        (ownMp ? u"pokrywa wartość z modelu"_s : QString());
    o.comment(u"czas pracy i mikro postojów"_s);
    // The candidate texts are all built before pick selects one, so tt is formatted even when the
    // mode does not show it. Time mode 1 is the one that does.
    o.value(u"Efektywny czas pracy"_s, pick({u"Czas pracy narasta jak wejście jest aktywne"_s,
                                             u"Po impulsie na wejściu doliczaj czas Tt ,Tt:"_s + tt,
                                             u"Po impulsie na wejściu doliczaj czas OCC ze zlecenia"_s},
                                            t.time_mode));
    // The field mp_krotnosc has two readings: a multiplier of the order's OCC in mode 1 and a
    // percentage of it in mode 2. Mode 0 ignores it and shows the Tmp time.
    o.value(u"Podstawa mikro postojów"_s,
            pick({u"Podstawą jest czas Tmp,  Tmp:"_s + tmp,
                  u"Podstawą jest OCC zlecenia x krotność ,krotność:"_s + num(t.mp_krotnosc),
                  u"Podstawą jest procent czasu OCC, %:"_s + num(t.mp_krotnosc)},
                 t.mp_mode));
    o.value(u"Wyznaczanie wydajności"_s, pick({u"Co 2 minuty"_s, u"Co 4 minuty"_s, u"Co 12 minut"_s,
                                               u"Co 30 minut"_s, u"w/g czasu cyklu"_s},
                                              t.podstawa_wydajnosci));
    const QString px = num(t.podstawa_wydajnosci_px) + u"/h"_s;
    o.value(u"Metoda wyznaczania podstawy wydajności  (wykres)"_s,
            pick({u"Wyznaczana z czasu cyklu i krotnosci"_s, u"Stała podstawa Px, Px:"_s + px,
                  u"Wyznaczana z czasu cyklu i krotnosci +/- Px, Px:"_s + px},
                 t.podstawa_wydajnosci_metoda));
    o.yesNo(u"Zezwalaja na inspekcję cyklu"_s, t.ic_use);
    // In time mode 0 work time grows while the input is active, and the inspector is described by
    // ic_min; in the other modes, by ic_limit.
    if (t.time_mode != 0)
        o.value(u" Inspektor cyklu limit"_s, num(t.ic_limit) + u" sec"_s);
    else
        o.value(u" Inspektor cyklu minimum"_s, num(t.ic_min) + u" sec"_s);
    o.value(u"Motogodziny"_s, pick({u"Czas efektywnej pracy"_s, u"Czas efektywnej pracy + Mikro postoje"_s,
                                    u"Czas ststusu PRACA"_s, u"Status inny niż postój planowany"_s,
                                    u"Motogodziny liczone przez asystenta"_s},
                                   t.motogodziny_mode));
}

void StationListing::operations()
{
    const Tcfg_m_Cykl& c = m.cykl;
    o.comment(u"Operacje i krotność"_s);
    // With counting by inputs disabled, a single line replaces the operation, multiplier and
    // format settings. The two settings for manual entry at the end are listed either way.
    if (c.krotnosc_op_disable) {
        o.value(u"liczenie operacji, cykli i produktu za pomocą wejść"_s, u"WYŁĄCZONE"_s);
    } else {
        o.value(u"ilość operacji"_s, pick({u"zawsze 1"_s, u"określa Cop   Cop:"_s + num(c.operacja_cop),
                                           u"określana w zleceniu"_s},
                                          c.operacja_mode));
        // As with the cycle time, a station Kx of 0 leaves the model's value in force. Multiplier
        // modes 1 and 3 show it.
        const bool ownKx = sv.modelov.krotnosc_kx != 0;
        const QString kx = FormatFloat(u"0.####"_s, ownKx ? sv.modelov.krotnosc_kx : c.krotnosc_kx) + u' ' +
                           (ownKx ? u"nadpisuje wartość z modelu"_s : QString());
        o.value(u"krotność"_s, pick({u"zawsze 1"_s, u"stała krotność określona parametrem Kx  Kx:"_s + kx,
                                     u"krotność określa parametr ze zlecenia"_s,
                                     u"krotność określa parametr ze zlecenia * Kx  Kx:"_s + kx},
                                    c.krotnosc_mode));
        o.value(u"format"_s, pick({u"xx"_s, u"xx.x"_s, u"xx.xx"_s}, c.krotnosc_precyzja));
        if (c.licz_jak_nie_praca) o.value(u"LICZ JAK STATUS INNY NIŻ PRACA"_s, u"!"_s);
    }
    o.yesNo(u"Zezwalaj na RĘCZNE dodawanie produktu"_s, c.manual_product);
    o.yesNo(u"Zezwalaj na RĘCZNĄ korektę produktu"_s, c.manual_product_correct);
}

void StationListing::status()
{
    const Tcfg_m_Status& st = m.status;
    o.comment(u"Status"_s);
    o.value(
        u"status"_s,
        pick({u"zawsze praca"_s, u"sterowany przez operatora"_s, u"ROZSZERZONY sterowany przez operatora"_s,
              u"sterowany wejściem A"_s, u"sterowany wejściem A i B"_s, u"sterowany wejściem A,B i C"_s,
              u"ROZSZERZONY sterowany wejściami ABC"_s, u"ROZSZERZONY sterowany wejściami ABCD"_s,
              u"ROZSZERZONY  Rezerwa"_s, u"sterowany w skrypcie"_s, u"ROZSZERZONY sterowany w skrypcie"_s},
             st.tryb));
    // Modes 3 to 7 read one to four inputs.
    const int inputs = st.tryb == 3                   ? 1
                       : st.tryb == 4                 ? 2
                       : st.tryb == 5 || st.tryb == 6 ? 3
                       : st.tryb == 7                 ? 4
                                                      : 0;
    // The order matters: the loop takes the first entries up to the number of inputs, so tryb 5,
    // with three inputs, lists weA, weB and weC.
    const std::pair<QString, qint32> named[] = {
        {u"  weA"_s, sv.we.weA}, {u"  weB"_s, sv.we.weB}, {u"  weC"_s, sv.we.weC}, {u"  weD"_s, sv.we.weD}};
    for (int i = 0; i < inputs; ++i)
        o.value(named[i].first, num(named[i].second));
    if (st.app_comment) o.value(u"po zmianie na awarię lub postój nieplanowany"_s, u"wymuś komentarz"_s);
    // Describes one technological break. Both active modes end in the same tail, so mode 1 with
    // name X and negated input 5 ends in "nazwa:X   ,wejście 5 zanegowane". Mode 0 shows neither
    // name nor input.
    const auto pause = [](int mode, const QString& name, int input, bool negated) {
        const QString tail = name + u"   ,wejście "_s + num(input) + (negated ? u" zanegowane"_s : QString());
        return pick({u"wyłaczona"_s, u"Tryb 1, zastępuje tEP,tMP,tNone,  nazwa:"_s + tail,
                     u"Tryb 2, zastępuje tNone,  nazwa:"_s + tail},
                    mode);
    };
    o.value(u"Przerwa technologiczna Pt1"_s, pause(st.pt1_mode, st.pt1_name, sv.we.pt1, sv.we.pt1n));
    o.value(u"Przerwa technologiczna Pt2"_s, pause(st.pt2_mode, st.pt2_name, sv.we.pt2, sv.we.pt2n));
    if (st.tryb == 2 || st.tryb == 6 || st.tryb == 7 || st.tryb == 8) {
        o.line(QString());
        o.line(u"status rozszerzony:"_s);
        // The loop includes MesStatusRSlots, so the slot arrays need one entry more than that
        // number.
        for (int q = 0; q <= MesStatusRSlots; ++q) {
            const size_t s = size_t(q);
            // An id of 0 marks an empty slot. Skipping it leaves a gap in the numbering, since the
            // printed number is the slot's position and not a running count.
            if (st.sr_id[s] == 0) continue;
            // Position, id, base name and own name share one line. Slot 0 with id 7 begins with 01
            // 007, and the base name is padded to 37 so that the quoted names line up.
            QString line = u"  "_s + zeroPadded(q + 1, 2) + u' ' + zeroPadded(st.sr_id[s], 3) + u"  "_s +
                           st.sr_base_name[s].leftJustified(37) + u'"' + st.sr_name[s] + u'"';
            // Modes 6 and 7 are driven by inputs, so the slot's input is added in braces, one
            // lower than the stored number: a stored 3 shows as {2}.
            if (st.tryb == 6 || st.tryb == 7) line += u" {"_s + num(st.sr_input[s] - 1) + u'}';
            o.line(line);
        }
        o.value(u"numer statusu R dla postoju planowanego "_s, num(st.sr_pplanowany));
        o.value(u"numer statusu R dla pracy "_s, num(st.sr_praca));
    }
    // Modes 1 and 2 share the cycle count and differ in the time window, 4 or 2 minutes; mode 3
    // uses autostart_time in seconds instead.
    o.value(u"Automatyczna PRACA (!)"_s,
            pick({u"funkcja wyłączona"_s, num(st.autostart_cycle) + u" cykli w ciągu 4 minut"_s,
                  num(st.autostart_cycle) + u" cykli w ciągu 2 minut"_s,
                  num(st.autostart_time) + u" sekund załączonego wejścia"_s},
                 st.autostart_mode));
}

void StationListing::operators()
{
    o.comment(u"Operator"_s);
    // The longest of the three captions has 35 characters, so a width of 36 puts the answers in
    // one column.
    o.yesNoPadded(u"Możliwość przypisania operatora"_s, 36, m.uoperator_use);
    o.yesNoPadded(u"Możliwość przypisania pracownika UR"_s, 36, m.uur_use);
    o.yesNoPadded(u"Możliwość przypisania ustawiacza"_s, 36, m.usetup_use);
}

void StationListing::defects()
{
    const Tcfg_m_braki& b = m.braki;
    o.comment(u"Braki i odpad"_s);
    o.value(u"Sposób liczenia braków"_s,
            pick({u"Nie liczone"_s, u"liczone tylko przez asystentów"_s, u"Dodawane ręcznie"_s,
                  u"Dodawane ręcznie z uwzględnieniem klasyfikacji"_s},
                 b.braki_mode));
    // The classes matter in mode 3 alone, the one that counts defects by class, so the table is
    // left out in the other modes.
    if (b.braki_mode == 3) {
        o.line(QString());
        o.line(u"klasyfikacja braków:"_s);
        // Twenty slots, shown as 01 to 20; an id of 0 marks an unused one. Slot 4 with id 12
        // begins with 05 012.
        for (int q = 0; q <= 19; ++q)
            if (b.kb_id[size_t(q)] != 0)
                o.line(u"  "_s + zeroPadded(q + 1, 2) + u' ' + zeroPadded(b.kb_id[size_t(q)], 3) + u"  "_s +
                       b.kb_name[size_t(q)]);
    }
    // In mode 3 scrap is not counted separately but taken from one defect class, whose number is
    // odpad_k_nr.
    o.value(u"Sposób liczenia odpadu"_s,
            pick({u"Nie liczony"_s, u"liczone tylko przez asystentów"_s, u"Dodawane ręcznie"_s,
                  u"Odpadem jest brak o wybranej klasyfikacji    nr klasyfikacji: "_s + num(b.odpad_k_nr)},
                 b.odpad_mode));
    // Correcting the ordered quantity makes sense just for orders that carry one, so the line
    // depends on the model's task settings and not on its defect settings.
    if (m.task.zamowienie)
        o.value(
            u"Korekta ilości zamówionej "_s,
            pick({u"Nie koryguj"_s, u"Zaproponuj korektę"_s, u"Koryguj automatycznie"_s}, b.korekta_target));
    o.yesNo(u"Użycie przycisku +1 brak"_s, b.use_p1);
    o.yesNo(u"Wprowadzanie braków wagowo"_s, b.use_waga);
    o.yesNo(u"Zezwalaj na korektę braków"_s, b.use_kshift);
    o.yesNo(u"Dodawanie danych SPC"_s, b.use_spc);
}

// The value of use_mode decides how much is written: 1 and 2 give a heading alone, 0 gives the
// full section, and other values give nothing.
void StationListing::orders()
{
    const Tcfg_m_task& t = m.task;
    if (t.use_mode == 1) {
        o.comment(u"Zlecenie - Pseudo zlecenie ze zmianą parametrów podczas aksowania licznika"_s);
        return;
    }
    if (t.use_mode == 2) {
        o.comment(u"Zlecenie nie jest używane"_s);
        return;
    }
    if (t.use_mode != 0) return;
    o.comment(u"Zlecenie"_s);
    // MesRow may find no planning group for the station's number; the name is then shown empty and
    // the rest of the section still follows.
    const TcfgGrupaSG* sg = MesRow(mesBase->cfg_grupaSG, sv.sgnr);
    o.value(u"Grupa planistyczna"_s, sg ? sg->nazwa : QString());
    o.value(u"Sposób zmiany zlecenia"_s,
            pick({u"Operator wprowadza zlecenie ręcznie"_s,
                  u"Operator wybiera produkt, dodaje numer i ilość zamówioną"_s,
                  u"Operator wybiera zlecenie z listy zleceń"_s, u"Pseudo - Zlecenie"_s},
                 t.mode));
    o.value(u"Generator numeru zlecenia"_s,
            pick({u"wyłączony"_s, u"z numeru ID"_s, u"z numeru nadzorcy i daty"_s}, t.gen_mode));
    // Yes/no captions padded to 28, with the two names among them.
    const auto flags = [this](std::initializer_list<std::pair<QString, bool>> lines) {
        for (const auto& [caption, set] : lines)
            o.yesNoPadded(caption, 28, set);
    };
    // The flags are split over three calls because the names of the part number and the program
    // number are text values that must follow directly after their own flags.
    flags({{u"Ilość zamówiona"_s, t.zamowienie},
           {u"Wybór narzędzia"_s, t.tool},
           {u"Narzedzie nie jest wymagane"_s, t.tool_nr},
           {u"Opakowanie zbiorcze"_s, t.p_pakiet},
           {u"Gramatura"_s, t.p_gramatura},
           {u"Optymalna krotność"_s, t.p_optkrotnosc},
           {u"Numer detalu"_s, t.p_nr_detalu}});
    o.value(u"Nazwa numeru detalu"_s, t.p_nr_detalu_name);
    flags({{u"Numer programu"_s, t.p_nr_code}});
    o.value(u"Nazwa numeru programu"_s, t.p_nr_code_name);
    flags({{u"DUI - Defect Unit Index"_s, t.p_dui},
           {u"Zawieszanie zleceń"_s, t.suspend},
           {u"Korekta OCC"_s, t.k_occ},
           {u"Korekta gramatury"_s, t.k_gram},
           {u"Korekta ilości zamówionej"_s, t.k_target},
           {u"Korekta krotności"_s, t.k_krotnosc}});
    o.yesNo(u"BLOKADA EDYCJJI W MANADŹERZE ZLECEŃ"_s, t.menager_lock_edit);
    o.yesNo(u"Uproszczona prognoza zakończenia zlecenia (w/g OCC)"_s, t.simple_prog);
}

void StationListing::notifications()
{
    const Tcfg_m_ev& e = m.evp;
    o.comment(u"Powiadomienia"_s);
    // The threshold is part of the caption and the switch is the answer, so the time stays visible
    // when the notification is off: a limit of 10 reads as longer than 10min. with NIE.
    o.yesNo(u"Awaria trwa dłużej niż "_s + num(e.so_awaria_t) + u"min.             "_s, e.so_awaria);
    o.yesNo(u"Postój nieplanowany trwa dłużej niż "_s + num(e.so_pnp_t) + u"min."_s, e.so_pnp);
    o.yesNo(u"Wznowienie pracy po  "_s + num(e.wznowienie_t) + u" min. przerwy"_s, e.wznowienie);
    o.yesNo(u"Do końca zlecenia  "_s + num(e.task_procent_p) + u" % ilości zamówionej"_s, e.task_procent);
}

void StationListing::andon()
{
    const Tcfg_m_andon& a = m.andon;
    o.comment(u"Andon"_s);
    o.value(
        u"Sterowanie"_s,
        pick({u"system Andon wyłaczony"_s, u"z panelu operatora "_s,
              u"z panelu operatora i wejściami (przyciski)"_s, u"tylko wejściami (przyciski)"_s,
              u"wejściem AN1 (przełącznik 2 pozycje)"_s, u"wejściem AN1 i  AN2 (przełącznik 3 pozycje)"_s},
             a.mode));
    o.yesNo(u"Wezwanie pomocy logistycznej"_s, a.use_logistic);
    // The names of the two extra calls come from the configuration and are joined to the caption,
    // so they appear even when the call is not in use.
    o.yesNo(u"dodatkowe wezwanie 1 "_s + a.u1_name, a.use_u1);
    o.yesNo(u"dodatkowe wezwanie 2 "_s + a.u2_name, a.use_u2);
}

void StationListing::oee()
{
    const Tcfg_m_oee& e = m.oee;
    // Changeover and setup share these four classes; the caller supplies the text of class 2 with
    // its own limit. For example, modep 2 with tpz 45 shows a loss above TPZ: 45min.
    const auto loss = [](int mode, const QString& limit) {
        return pick({u"nie jest stratą"_s, u"jest stratą"_s, limit,
                     u"jest stratą powyżej czasu z definicji zlecenia"_s},
                    mode);
    };
    o.comment(u"OEE"_s);
    o.value(u"Klasyfikacja czasu przezbrajania"_s,
            loss(e.modep, u"jest stratą powyżej TPZ: "_s + num(e.tpz) + u"min."_s));
    o.value(u"Klasyfikacja czasu ustawiania"_s,
            loss(e.modeu, u"jest stratą powyżej TPU: "_s + num(e.tpu) + u"min."_s));
    o.yesNo(u"wskaźnik CAVITY w wykorzystaniu"_s, e.use_cv);
    o.yesNo(u"wykorzystanie - mikro postoje nie są stratą"_s, e.mp_notloss);
    o.yesNo(u"wykorzystanie - przerwa pt1 nie jest stratą"_s, e.pt1_notloss);
}

void StationListing::mail()
{
    o.comment(u"Mail"_s);
    // With mail off for the station, the four actions are not listed, whatever they contain.
    if (!sv.mail_use) {
        o.value(u"system mailowy "_s, u"wyłączony"_s);
        return;
    }
    // Actions are numbered from 1 in the text but stored from 0, hence k - 1. The group number is
    // added after pick, so it is shown even for an action set to none.
    for (int k = 1; k <= 4; ++k) {
        const Tcfg_sv_mail& action = sv.mail[size_t(k - 1)];
        o.value(u"Akcja "_s + num(k),
                pick({u"Brak akcji"_s, u"Wszystkie powiadomienia"_s, u"Powiadomienia produkcja"_s,
                      u"Powiadomienia UR"_s, u"Mikroraport końca zmiany"_s, u"Mikroraport końca zlecenia"_s},
                     action.mode) +
                    u" dla grupy "_s + num(action.lista));
    }
}

void StationListing::maintenance()
{
    o.comment(u"ORVO"_s);
    if (!sv.orvo.use) {
        // The remark about the global settings is added when the master switch is off too, so the
        // reader can tell a station setting from a global one.
        o.value(u"obsługa ORVO "_s,
                u"wyłączona"_s +
                    (mesBase->masterCFG.orvo_use ? QString() : u" [ w ustawieniach globalnych ]"_s));
        return;
    }
    o.value(u"ID z programu ORVO Kelmar"_s, num(sv.orvo.mid));
    o.yesNo(u"Aktualizacja licznika motogodzin"_s, sv.orvo.motogodziny);
    o.yesNo(u"Zmiana statusu na Awarię generuje zgłoszenie awarii"_s, sv.orvo.za_status);
    o.yesNo(u"Wezwanie techniczne Andon generuje zgłoszenie awarii"_s, sv.orvo.za_andon);
    o.yesNo(u"Panel zgłaszania awarii dostępny w panelu operatora"_s, sv.orvo.panel_za);
}

void StationListing::market()
{
    o.comment(u"Market"_s);
    // The market id is shown in mode 1 alone, where the market is tied to the model or station; in
    // mode 2 it comes with the product.
    o.value(u"Market"_s,
            pick({u"nie obsługiwany"_s, u"przypisany do modelu / nadzorcy, ID:"_s + num(m.market.id),
                  u"przypisany do produktu"_s},
                 m.market.mode));
}

void StationListing::inspections()
{
    o.comment(u"Inspekcja"_s);
    o.yesNo(u"Inspoekcja załączona"_s, m.inspekcja.use);
    if (!m.inspekcja.use) return;
    // Twelve slots, and one without a name counts as unused. The printed number is the slot's
    // position, so gaps stay visible.
    for (int i = 0; i <= 11; ++i) {
        const Tcfg_m_inspekcja_r& slot = m.inspekcja.icfg[size_t(i)];
        if (slot.name.isEmpty()) continue;
        // The name fills a column of 46 characters and the condition, list and reset columns 20
        // each. A longer text is not cut but shifts the columns after it.
        o.line((zeroPadded(i + 1, 2) + u" \""_s + slot.name + u'"').leftJustified(46) +
               (u"W: "_s + MES_info->inspekcja_warunek(slot.cnd)).leftJustified(20) +
               (u"L: "_s + MES_info->inspekcja_lista(slot.clist)).leftJustified(20) +
               (u"R: "_s + MES_info->inspekcja_reset(slot.res)).leftJustified(20));
    }
}

void StationListing::checkLists()
{
    // The three lists are written whether or not inspection is enabled, and each gets its heading
    // even when its eight names are all empty.
    for (int k = 1; k <= 3; ++k) {
        o.comment(u"Inspekcja-lista "_s + num(k));
        for (int j = 0; j <= 7; ++j) {
            const QString& name = m.clist[size_t(k - 1)].name[size_t(j)];
            if (!name.isEmpty()) o.line(zeroPadded(j + 1, 2) + u'"' + name + u"\"  "_s);
        }
    }
}

} // namespace

void SV_info_To_SL(int nrsv, QStringList& sl)
{
    const TCFGSV* sv = mesBase->station(nrsv);
    const TCFGModel* m = mesBase->modelOf(nrsv);
    // Both lookups must succeed before the first line is written, so a failed one leaves sl
    // exactly as it was and never half a listing.
    if (!sv || !m) return;
    Listing o(sl);
    o.comment(u"Ustawienia nadzorcy SV "_s + num(nrsv), false);
    o.value(u"nazwa nadzorcy"_s, sv->nazwa);
    o.value(u"nazwa krótka (andon)"_s, sv->nazwaA);
    o.value(u"krótki opis"_s, sv->opis);
    o.value(u"kategoria"_s, MES_info->sv_kategoria(sv->kategoria));
    o.value(u"model z którego dziedziczy nadzorca"_s, m->nazwa);
    o.value(u"tryb pracy modelu"_s, MES_info->model_mode_name(m->tryb, true));
    StationListing station(o, nrsv, *sv, *m);
    // For a tryb other than 0 and 1 the listing consists of the header lines and the closing blank
    // lines.
    if (m->tryb == 0) {
        station.inputs();
        station.assistants();
        station.cycle();
        station.operations();
        station.status();
        station.operators();
        station.defects();
        station.orders();
        station.notifications();
        station.andon();
        station.oee();
        station.mail();
        station.maintenance();
        station.market();
        station.inspections();
        station.checkLists();
    } else if (m->tryb == 1) {
        // An empty heading gives a blank line and a bare comment mark, which sets the header apart
        // from the inputs.
        o.comment(QString());
        station.inputs();
        station.assistants();
    }
    // Two blank lines end each station, so that listings appended one after another stay apart.
    o.line(QString());
    o.line(QString());
}
