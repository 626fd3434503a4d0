/*
 * Reads eight lists from the database and prints them one after another as tables of a single HTML
 * report. One static table of sections drives every step: the constructor creates a dataset for
 * each section's slot, BuildReport runs the selects in them, and the script handed to the report
 * walks the same table to turn the open datasets into HTML. The phrase and title variables have to
 * be set between the reading and the rendering, because the script looks its headings up by name.
 * A select that fails ends the build, and the pane then shows the reason.
 */
#include "urgent/uORVOS_Pilne.h"

#include "FbDataSet.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "record/EventCodes.h"
#include "reports/PrintBands.h"
#include "reports/ReportPreviewPane.h"
#include "reports/uKVXC_FRX.h"
#include "tools/ReportFooter.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"
#include "windows/uKVXC_SForm.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

constexpr int kTitlePhrase = 350;
constexpr int kSubjectLength = 100;

// What a planned order is for, by its subject kind: a text and the field
// that names the subject.
struct SubjectText {
    // Compared with the row's p_podmiot; the first entry that matches decides the text.
    int kind;
    const char16_t* prefix;
    const char16_t* field; // none: the text says it all
};
// Index and Line both read gIndex, the dictionary phrase that plannedSql joins on p_idi, so only
// the prefix tells them apart in print.
constexpr SubjectText kSubjects[] = {
    {PlannedSubject::Object, u"", u"maszyna"},
    {PlannedSubject::Index, u"GRUPA: ", u"gIndex"},
    {PlannedSubject::Department, u"WYDZIAŁ: ", u"wydzial"},
    {PlannedSubject::General, u"Zadanie ogólne", nullptr},
    {PlannedSubject::Tool, u"NARZĘDZIE: ", u"tool_nazwa"},
    {PlannedSubject::Instrument, u"OPOMIAROWANIE: ", u"op_nazwa"},
    {PlannedSubject::Line, u"LINIA: ", u"gIndex"},
};

// How a column prints its field.
enum class Shown { Text, Moment, Number };

struct Column {
    QString label; // a phrase label of the layout
    QString field;
    // Number right-aligns the cell and formats the value itself. Moment affects only the column's
    // width; its text is read the same way as Text.
    Shown shown = Shown::Text;
};

// One section of the report: its heading over the list of its select.
struct Section {
    // Must differ between sections: all the datasets stay open together until the script has
    // printed them.
    quint8 slot;
    // Written without brackets, unlike the column labels, because it is also the key the heading
    // is looked up by.
    QString heading; // a phrase label
    QString sql;
    QList<Column> columns;
    bool planned = false;  // rows of the planned-order select: they name their subject
    bool withDays = false; // the heading ends with the number of days ahead
};

// The planned orders with what they are for: object, index or line,
// department, tool or instrument.
QString plannedSql(const QString& condition)
{
    // The left joins keep an order whichever subject it has; the names of the other subjects are
    // then null. The condition goes in unchanged between the joins and the sort, so it must be a
    // whole where clause using the aliases given here.
    return u"select m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna ,\n"
           "  H.*, S.fraza as gIndex , s2.fraza ||' [ '||  s2.kod ||' ]'as wydzial,\n"
           "  T.nazwa as tool_nazwa, P.nazwa as op_nazwa  from ev H\n"
           " left join maszyny M on M.id = H.id_m\n"
           " Left Join kp_dict S on s.id= H.p_idi \n"
           "left join kp_dict S2 on s2.id = h.p_idw\n"
           "left join tools T on T.id = H.id_t\n"
           "left join pp_karta P on P.id = H.id_op\n"_s +
           condition + u"\norder by timeA desc"_s;
}

const QList<Column>& plannedColumns()
{
    // Shared by the three planned-order sections. The field spodmiot is not in the select: the
    // constructor adds it as a calculated field.
    static const QList<Column> columns{{u"[Data^L22]"_s, u"timeA"_s, Shown::Moment},
                                       {u"[Podmiot^L351]"_s, u"spodmiot"_s},
                                       {u"[Zlecenie^L529]"_s, u"Name"_s}};
    return columns;
}

// The sections in the order the report prints them.
const std::vector<Section>& sections()
{
    using S = TORVOS_Pilne;
    // Print order is the order of this list and has nothing to do with the slot numbers: SlotZA is
    // 5 and prints first.
    static const std::vector<Section> all{
        {S::SlotZA,
         u"Niezatwierdzone zgłoszenia awarii^L479"_s,
         u"select m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna , u1.nazwisko ||' '||  "
         "u1.imie as po, u1.id as po_id , \n"
         "KA.id as kod_id, KA.kod as kod_kod, KA.opis as kod_opis,  H.* from ev H\n"
         " left join maszyny M on M.id = H.id_m\n"
         "left join kp_users U1 on u1.id = h.id_po\n"
         "left join MASZYNA_TYP_KA KA on KA.id = h.a_kod\n"
         "where H.mode =3 and ok=0\n"
         "order by timeA desc"_s,
         {{u"[Czas^L21]"_s, u"timeA"_s, Shown::Moment},
          {u"[Obiekt^L220]"_s, u"maszyna"_s},
          {u"[Zgłoszenie^L503]"_s, u"Name"_s}}},
        {S::SlotNA,
         u"Niezakończone awarie / usterki^L480"_s,
         u"select E.ID, E.timeA, E.name ,m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna   from EV E\n"
         "left join maszyny M on M.id = E.id_m\n"
         "where  (E.mode=0 or E.mode=4) and E.OK = 0 order by timeA desc"_s,
         {{u"[Czas^L21]"_s, u"timeA"_s, Shown::Moment},
          {u"[Obiekt^L220]"_s, u"maszyna"_s},
          {u"[Awaria / usterka^L469]"_s, u"Name"_s}}},
        {S::SlotHT, u"Zadania i zlecenia w toku^L481"_s,
         plannedSql(u"where  H.mode =7 and H.p_status = 1   "_s), plannedColumns(), true},
        {S::SlotH, u"Zadania i zlecenia zaplanowane na dni ^L482"_s,
         plannedSql(u"where  H.mode >6 and H.p_status = 0 and  h.timea>= :day  and h.timea <= :day2 "_s),
         plannedColumns(), true, true},
        {S::SlotCC,
         u"Zadania i zlecenia z przekroczonym licznikiem^L483"_s,
         u"select m.id as maszyna_id, h.timea, m.nazwa as maszyna , l.stan as stanl,h.p_count as stanv,\n"
         "  H.id, h.name  from ev H\n"
         " left join maszyny M on M.id = H.id_m\n"
         " left join maszyny_liczniki L on l.id_m= h.id_m \n"
         "where  h.p_cm=1 and h.p_status=0   and l.stan > h.p_count  \n"
         "order by timeA desc"_s,
         {{u"[Data^L22]"_s, u"timeA"_s, Shown::Moment},
          {u"[Obiekt^L220]"_s, u"maszyna"_s},
          {u"[Zlecenie^L529]"_s, u"name"_s},
          {u"Nastawa"_s, u"stanv"_s, Shown::Number},
          {u"Licznik"_s, u"stanl"_s, Shown::Number}}},
        {S::SlotHP, u"Zadania i zlecenia przeterminowane^L484"_s,
         plannedSql(u"where  H.mode >6 and H.p_status = 0 and   h.timea <= :day "_s), plannedColumns(), true},
        {S::SlotCMIN,
         u"Części poniżej stanów minimalnych^L485"_s,
         u"select id,nazwa,symbol,ile,imin from czesci C \n"
         "where C.not_use=0 and imin<>0 and imin > ile \n"
         "order by c.symbol"_s,
         {{u"[Symbol^L262]"_s, u"symbol"_s},
          {u"[Nazwa^L210]"_s, u"nazwa"_s},
          {u"[Ilość^L388]"_s, u"ile"_s, Shown::Number},
          {u"[Ilość minimalna^L397]"_s, u"imin"_s, Shown::Number}}},
        {S::SlotU,
         u"Przekroczone terminy uprawnień pracowników^L478"_s,
         u"select U.*, S.fraza as Grupa, u1.nazwisko ||' '||  u1.imie as pracownik from uprawnienia U\n"
         " left join kp_dict S on s.id = U.id_g\n"
         "left join kp_users U1 on u1.id = U.id_u\n"
         "where  U.cw=1 and u.wazne < :nowx "_s,
         {{u"[Pracownik^L576]"_s, u"pracownik"_s},
          {u"[Uprawnienie ^L476]"_s, u"nazwa"_s},
          {u"[Termin^L477]"_s, u"wazne"_s}}},
    };
    return all;
}

// The values of the selects' parameters, taken once for the whole report.
struct Moments {
    // One reading of the clock serves all the selects and the report's footer text. With a reading
    // for each select, an order timed between two readings could be listed both as due and as
    // overdue.
    QDateTime now = WallClockNow();

    // With now at 1 March 14:00, day2 is 11 March 14:00. The value for nowx is a bare date, so a
    // qualification that ends today is not yet listed as expired. An unknown name gives an invalid
    // value.
    QVariant param(const QString& name) const
    {
        if (name.compare(u"day"_s, Qt::CaseInsensitive) == 0) return now;
        if (name.compare(u"day2"_s, Qt::CaseInsensitive) == 0) return now.addDays(TORVOS_Pilne::DaysAhead);
        if (name.compare(u"nowx"_s, Qt::CaseInsensitive) == 0) return now.date();
        return {};
    }
};

// A null number leaves the cell empty instead of printing 0. Fifteen significant digits print
// 12.50 as 12.5 and hide binary rounding, so 0.1 + 0.2 shows as 0.3.
QString cellText(const fb::DataSet& ds, int row, const Column& c)
{
    if (c.shown != Shown::Number) return RowText(ds, row, c.field);
    const QVariant v = RowValue(ds, row, c.field);
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
}

// A moment or number column keeps its values and caption on one line (a
// moment measured as a caption is, bold: a little to spare).
int columnWidth(const TfrxReport& r, const Column& c)
{
    if (c.shown == Shown::Text) return 0;
    const int label = OneLineHeaderWidth(r, c.label);
    // The sample has the length of a full date and time; a translated caption may still be wider,
    // so the larger of the two counts.
    return c.shown == Shown::Moment ? std::max(label, OneLineHeaderWidth(r, u"2000-00-00 00:00:00"_s))
                                    : label;
}

QString sectionHtml(const TfrxReport& r, const Section& s, const fb::DataSet& ds)
{
    QString heading = r.Variable(s.heading);
    // BuildReport stores DaysAhead under ld, so the heading is followed by 10.
    if (s.withDays) heading += r.Variable(u"ld"_s);
    QStringList labels;
    QList<int> widths;
    // Labels and widths are filled in step, because HeaderRow gets them as two parallel lists.
    for (const Column& c : s.columns) {
        labels << c.label;
        widths << columnWidth(r, c);
    }
    QString html = Heading(heading) + ListTable + HeaderRow(r, labels, widths);
    // An empty list still prints its heading and header row, which shows the reader that the
    // section was read and had nothing in it.
    for (int row = 0; row < ds.rowCount(); ++row) {
        html += u"<tr>"_s;
        for (const Column& c : s.columns)
            html += Cell(cellText(ds, row, c), c.shown == Shown::Number ? u" align=\"right\""_s : QString());
        html += u"</tr>"_s;
    }
    return html + u"</table>"_s;
}

} // namespace

TORVOS_Pilne::TORVOS_Pilne(QWidget* parent) : QDialog(parent), frxReport1(std::make_unique<TfrxReport>())
{
    setObjectName(u"TORVOS_Pilne"_s);
    setModal(true);
    resize(1000, 700);

    Panel_titlebar = new Panel(this);
    Panel_titlebar->setObjectName(u"Panel_titlebar"_s);
    Panel_titlebar->setFrameStyle(QFrame::NoFrame);
    Panel_titlebar->setCaption(QString());
    SetAlign(Panel_titlebar, alTop);
    // The script dereferences each section's dataset. Those are created further down and opened in
    // BuildReport, so the report must not be rendered before both have happened.
    frxReport1->SetScript([this](const TfrxReport& r) {
        QString html = r.Text(TitleBand);
        for (const Section& s : sections())
            html += sectionHtml(r, s, *dsa.A[s.slot].DS);
        return Document(html);
    });
    pane = std::make_unique<ReportPreviewPane>(this, *frxReport1, u"Panel_pv"_s);
    Panel_pv = pane->buttons;
    frxPreview1 = pane->preview;
    Label_failure = pane->failure;

    dsa.DB = KVX->DB->BaseDataBase.get();
    // The datasets start without a select; BuildReport sets it on each run.
    for (const Section& s : sections()) {
        dsa.CreateDS(s.slot, {}, nullptr, QString());
        // Podmiot reads joined names such as tool_nazwa, which only plannedSql returns.
        if (s.planned)
            dsa.A[s.slot].DS->addCalculatedField(u"spodmiot"_s, fb::FieldType::String,
                                                 &TORVOS_Pilne::Podmiot);
    }

    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar,
                                                slangf(u"pilne i przeterminowane ^L350 "_s), ini_key);
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->Make();
}

// Defined here because the header only declares the classes its unique_ptr members hold, and
// deleting them needs the full types.
TORVOS_Pilne::~TORVOS_Pilne() = default;

// A Department row with wydzial "Montaż [ M1 ]" gives "WYDZIAŁ: Montaż [ M1 ]". The cut to 100
// characters includes the prefix, so "NARZĘDZIE: " with its 11 leaves 89 for the tool's name. An
// unknown kind gives an empty text.
QString TORVOS_Pilne::Podmiot(const fb::DataSet& ds, int physicalRow)
{
    const auto value = [&](const QString& field) {
        return ds.physicalValue(physicalRow, ds.fieldIndex(field));
    };
    const int kind = value(u"p_podmiot"_s).toInt();
    for (const SubjectText& t : kSubjects)
        if (t.kind == kind)
            return (QString::fromUtf16(t.prefix) +
                    (t.field ? value(QString::fromUtf16(t.field)).toString() : QString()))
                .left(kSubjectLength);
    return {};
}

bool TORVOS_Pilne::BuildReport()
{
    using namespace TransactionRule;
    const Moments moments;
    for (const Section& s : sections()) {
        TDSARRAYREC& slot = dsa.A[s.slot];
        fb::DataSet& ds = *slot.DS;
        // Each list is read in a run of its own, with a rollback on error. Closing first lets the
        // report be built again while the datasets are still open from the last time.
        const Result r = Run(*slot.T, Access::Read, OnError::RollBack, [&] {
            ds.close();
            ds.setSelectSql(s.sql);
            // The names come from the select just set, so the loop must follow setSelectSql; a
            // section without parameters passes through it.
            for (const QString& name : ds.paramNames())
                ds.setParam(name, moments.param(name));
            ds.open();
        });
        if (r.error) {
            // Kept for the crash log, as every failing select is.
            ESQL = s.sql;
            EXCPT = r.error->message();
            showFailure(slangf(s.heading), r.error->message());
            return false;
        }
    }

    TfrxReport& r = *frxReport1;
    // The variables of an earlier build are dropped before the new ones go in.
    r.ClearVariables();
    QString labels;
    for (const Section& s : sections()) {
        // The heading gets its brackets here. Column labels go in as they stand, since those that
        // name a phrase carry their own.
        labels += u'[' + s.heading + u']';
        for (const Column& c : s.columns)
            labels += c.label;
    }
    PutPhraseLabels(r, labels);
    r.SetVariable(u"ld"_s, QString::number(DaysAhead));
    PutStandardVariables(r, slang(kTitlePhrase),
                         u"  wygenerowano "_s + DateTimeText(TDateTime::fromQDateTime(moments.now)));
    pane->ShowReport();
    return true;
}

// Some headings end with a space, which trimming keeps away from the closing quote. Passing both
// texts to one arg call means that a percent mark in the database's message is not taken for a
// placeholder.
void TORVOS_Pilne::showFailure(const QString& section, const QString& reason)
{
    pane->ShowFailure(
        u"Nie udało się przygotować raportu: nie można odczytać sekcji „%1”.\n\nPowód: %2"_s.arg(
            section.trimmed(), reason));
}

void TORVOS_Pilne::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!title_bar->AfterActive()) return;
    // Lets the window paint itself before the selects hold up the event loop.
    QCoreApplication::processEvents();
    BuildReport();
}

void TORVOS_Pilne::done(int r)
{
    title_bar->BeforeClose();
    QDialog::done(r);
}
