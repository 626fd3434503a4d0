/*
 * Computes the MTTR and MTBF page in two passes over one KPI engine object, CHD. The first pass
 * runs the engine per object and stores a record for each listed one in the dataset of m_tools.
 * The second, made only if the first succeeded and left records, treats the whole scope as one
 * unit and keeps its figures in the a_, u_ and au_ members. Head and summary figures reach the
 * page as report variables named in the bracketed HTML constants, while the object list is read
 * from the dataset. raport() therefore fills both before it refreshes the preview.
 */
#include "reports/uREPORTS_D_MTBF.h"

#include "FbDataSet.h"
#include "look/controls/Panel.h"
#include "look/uKVX_VCL.h"
#include "reports/KpiObjectRuns.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uKVXC_VDS.h"
#include "reports/uREPORTS_HD.h"
#include "tools/ReportFooter.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"
#include "util/uKVXL_time.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

const QString kSection = u"rmtbf"_s;
const QString kKey = u"pa"_s;

// The pointer is borrowed from the configuration and is null while KVX, its configuration or the
// ini object is absent. Both callers test it and then skip the read or the write.
IniFile* UserIni()
{
    return KVX && KVX->CFG ? KVX->CFG->A.AppLIniFile.get() : nullptr;
}

// Takes hours, so a caller holding seconds divides by 3600 first: 7200 s go in as 2.
QString Hours(double h)
{
    return myStr->MyFormatFloat(u"# ##0.00h"_s, h);
}

// Seconds rounded to the nearest whole one, halves to even, as days and a clock.
QString SecondsText(double seconds)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return myTime->SecTcDGM(qint64(std::nearbyint(seconds)));
}

// The head of the report: the scope, the base time and the three summary blocks.
const QString kTitle =
    u"<p style=\"font-size:15px; font-weight:bold; color:#800000; margin-bottom:2px\">[v_header]</p>"
    "<p style=\"margin-top:0px; margin-bottom:2px\">[v_header2]</p><p style=\"margin-top:0px\">[pvz]</p>"
    "<p>[podstawa^L1032]: [cbase] ([cbaseh])<br>[korekta_mtbf] [cbasek] [cbasehk]</p>"_s;

// Yields one table cell holding placeholders, not values. The prefix makes the variable names:
// "au" gives [au_mttr1], [au_mttr2], [au_mtbf] and [au_mtbf_d], the names raport() sets, so a
// suffix changed here must change there too.
QString SummaryBlock(const QString& heading, const QString& prefix)
{
    return u"<td valign=\"top\"><b>"_s + heading +
           u"</b><table cellpadding=\"2\">"
           "<tr><td>MTTR1</td><td align=\"right\">["_s +
           prefix +
           u"_mttr1]</td></tr>"
           "<tr><td>MTTR2</td><td align=\"right\">["_s +
           prefix +
           u"_mttr2]</td></tr>"
           "<tr><td>MTBF</td><td align=\"right\">["_s +
           prefix +
           u"_mtbf]</td></tr>"
           "<tr><td></td><td align=\"right\">["_s +
           prefix + u"_mtbf_d]</td></tr></table></td>"_s;
}

const QString kSummary = u"<table width=\"100%\" cellpadding=\"4\"><tr>"_s +
                         SummaryBlock(u"[Awaria^L500]"_s, u"a"_s) +
                         SummaryBlock(u"[Usterka^L504]"_s, u"u"_s) +
                         SummaryBlock(u"[Awaria^L500] + [Usterka^L504]"_s, u"au"_s) + u"</tr></table>"_s;

// Headings of the two leading columns, in the order in which ObjectList() writes the name and the
// designation.
const QStringList kLabels = {u"[Obiekt^L220]"_s, u"[Oznaczenie^L261]"_s};

QString Figure(double value)
{
    // The decimal sign is a point whatever the locale: 3.14159 prints as 3.14.
    return QString::asprintf("%2.2f", value);
}

// Stacks two values in one cell, to match the headings that carry two names split by a line break.
QString TwoLines(const QString& upper, const QString& lower)
{
    return u"<td align=\"right\">"_s + ReportValueHtml(upper) + u"<br>"_s + ReportValueHtml(lower) +
           u"</td>"_s;
}

// The list of objects: name, designation and for A, U and A+U the count, the
// hours, MTTR and MTBF; the counts summed under it.
QString ObjectList(const TfrxReport& r, const fb::DataSet& v)
{
    QString head = u"<thead><tr>"_s;
    for (const QString& l : kLabels)
        head += u"<th align=\"left\" bgcolor=\"#E0E0E0\">"_s + r.Text(l) + u"</th>"_s;
    // Each kind takes four columns. The order here must stay that of the prefixes array below, or
    // the figures land under the wrong kind.
    for (const QString& kind : {u"A"_s, u"U"_s, u"A+U"_s})
        head += u"<th bgcolor=\"#E0E0E0\">"_s + kind +
                u"</th><th bgcolor=\"#E0E0E0\">Ttotal<br>Twork</th>"
                "<th bgcolor=\"#E0E0E0\">MTTR1<br>MTTR2</th><th bgcolor=\"#E0E0E0\">MTBF</th>"_s;
    head += u"</tr></thead>"_s;
    QString body;
    int sums[3] = {};
    const QString prefixes[3] = {u"a"_s, u"u"_s, u"au"_s};
    for (int row = 0; row < v.rowCount(); ++row) {
        body += u"<tr>"_s + Cell(RowText(v, row, u"maszyna"_s)) + Cell(RowText(v, row, u"oznaczenie"_s));
        // The field suffix rg7 is printed over rg11, as the heading puts Ttotal over Twork.
        for (int k = 0; k < 3; ++k) {
            const QString p = prefixes[k];
            const int count = RowInt(v, row, p + u"_c"_s);
            sums[k] += count;
            body +=
                Cell(QString::number(count), u" align=\"right\""_s) +
                TwoLines(Figure(RowFloat(v, row, p + u"_rg7"_s)), Figure(RowFloat(v, row, p + u"_rg11"_s))) +
                TwoLines(Figure(RowFloat(v, row, p + u"_mttr1"_s)),
                         Figure(RowFloat(v, row, p + u"_mttr2"_s))) +
                Cell(Figure(RowFloat(v, row, p + u"_mtbf"_s)), u" align=\"right\""_s);
        }
        body += u"</tr>"_s;
    }
    // Only counts are totalled, because averages such as MTTR cannot be added. Blanks keep the
    // columns aligned: 2 leading cells and 3 times 4 make 14, as in the head.
    QString foot = u"<tr><td></td><td></td>"_s;
    for (int sum : sums)
        foot +=
            u"<td align=\"right\"><b>"_s + QString::number(sum) + u"</b></td><td></td><td></td><td></td>"_s;
    return u"<p><b>lista obiektów</b></p>"_s + ListTable + head + body + foot + u"</tr></table>"_s;
}

} // namespace

TREPORTS_D_MTBF::TREPORTS_D_MTBF(QWidget* parent)
    : QWidget(parent), CHD(std::make_unique<TORVO_HD>()), m_tools(std::make_unique<TORVO_HD_TOOLS>())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* Panel3 = new QWidget(this);
    auto* checks = new QHBoxLayout(Panel3);
    CheckBox1 = new QCheckBox(u"Pomiń awarie / usterki ^L1033"_s, Panel3);
    CheckBox2 = new QCheckBox(u"Pomiń maszyny bez awarii i usterek^L1038"_s, Panel3);
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    checks->addStretch();
    column->addWidget(Panel3);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(32);
    Panel_pv = KVX->VCL->CreatePanel(bar, alLeft, 0xC0C0C0, QString());
    column->addWidget(bar);
    frxPreview1 = new TfrxPreview(this);
    column->addWidget(frxPreview1, 1);

    frxReport1 = new TfrxReport(this);
    frxReport1->FooterLeft = u"[v_stopka]"_s;
    frxReport1->FooterRight = u"[Page] z [TotalPages#]"_s;
    // Bound once: raport() refills this dataset and does not assign it again.
    frxReport1->DataSet = m_tools->vds->VDS.get();
    // These are the texts that the script passes through Text(). A bracketed phrase added to
    // another piece of the page has to be registered here as well.
    for (const QString& band : {kTitle, kSummary, kLabels.join(QString())})
        PutPhraseLabels(*frxReport1, band);
    frxReport1->SetScript([](const TfrxReport& r) {
        return Document(r.Text(kTitle) + r.Text(kSummary) + ObjectList(r, *r.DataSet));
    });
    // The report joins the preview with its first result: until a scope is
    // chosen the page stays empty and nothing can be printed.
    prv = new TPreviewController(frxPreview1, Panel_pv, false);
    Panel_pv->setEnabled(false);
    prv->AfterCreate();
    prv->ZoomWithCtrlWheel();

    // The clicked signal is not sent by setChecked(), so restoring the saved choice in FormBuild()
    // does not start a run. A click by the user does.
    connect(CheckBox1, &QCheckBox::clicked, this, &TREPORTS_D_MTBF::raport);
    connect(CheckBox2, &QCheckBox::clicked, this, &TREPORTS_D_MTBF::raport);
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the full types.
TREPORTS_D_MTBF::~TREPORTS_D_MTBF() = default;

void TREPORTS_D_MTBF::FormBuild()
{
    if (KVX && KVX->LANG) KVX->LANG->FormCaptions(this);
    if (IniFile* ini = UserIni()) CheckBox2->setChecked(ini->readBool(kSection, kKey, false));
}

int TREPORTS_D_MTBF::FormCommand(const QString& cmd, int, int)
{
    if (cmd == u"refresh"_s) raport();
    // The flag matters only to a run already under way, since raport() clears it on entry. Other
    // commands are ignored and also return 0.
    if (cmd == u"stop"_s) {
        m_stopRequested = true;
        keepChoice();
    }
    return 0;
}

void TREPORTS_D_MTBF::keepChoice() const
{
    // Only the second box is remembered between sessions; the weight choice is not stored.
    if (IniFile* ini = UserIni()) ini->writeBool(kSection, kKey, CheckBox2->isChecked());
}

void TREPORTS_D_MTBF::raport()
{
    // A stop left over from an earlier run would otherwise end this one too. The figures are
    // zeroed next, so a run that fails or lists no object prints zeros and not the previous
    // results.
    m_stopRequested = false;
    m_tools->VDS_reset();
    a_mttr1 = a_mttr2 = a_mtbf = u_mttr1 = u_mttr2 = u_mtbf = au_mttr1 = au_mttr2 = au_mtbf = 0;
    a_c = u_c = au_c = c_maszyn = 0;
    const bool noW0 = CheckBox1->isChecked();
    const bool onlyWithFailures = CheckBox2->isChecked();
    TKVX_VDSSimple& v = *m_tools->vds;
    const bool read = RunPerObject(*CHD, noW0, m_stopRequested, [&](const tMaszyny_rec& object) {
        // Block 6 holds failures and defects together. Leaving before append() keeps the skipped
        // object out of both the dataset and c_maszyn.
        if (onlyWithFailures && CHD->dOut.z[KpiObjectRow][6][RRetDat::Count] == 0) return;
        ++c_maszyn;
        v.VDS->append();
        v.SStr(u"maszyna"_s, object.nazwa);
        v.SStr(u"oznaczenie"_s, object.oznaczenie);
        m_tools->VDS_load(*CHD, KpiObjectRow);
        v.VDS->post();
    });

    const Tr_kryteria& k = *r_kryteria;
    const auto vadd = [this](const QString& name, const QString& value) {
        FR_TOOL.VAdd(frxReport1, name, value);
    };
    const double base = double(k.time_as_sec);
    vadd(u"cbase"_s, k.time_as_sec_str);
    vadd(u"cbaseh"_s, Hours(base / 3600));
    const int mode = k.podstawa_mtbf_mode;
    const QString ofBase = slang(1013);
    vadd(u"korekta_mtbf"_s, mode == 1 ? u"1/3 "_s + ofBase : mode == 2 ? u"2/3 "_s + ofBase : slang(1012));
    // The texts round one third and double it; the engine rounds two thirds.
    const double third = std::nearbyint(base / 3);
    // For a base of 100 s, mode 1 shows 33 s and mode 2 shows 66 s, although two thirds would
    // round to 67. Any other mode leaves both correction texts empty.
    vadd(u"cbasek"_s, mode == 1 ? SecondsText(third) : mode == 2 ? SecondsText(third * 2) : QString());
    vadd(u"cbasehk"_s, mode == 1   ? Hours(base / 3600 / 3)
                       : mode == 2 ? Hours(base / 3600 / 3 * 2)
                                   : QString());

    if (read && c_maszyn > 0) {
        // The scope as one unit: all its events over one base time.
        CHD->rok_mc_dz_k();
        // The row number, the reset and the read below must all name row 0. If GetAll() fails, the
        // figures stay at the zeros set on entry.
        CHD->idz = 0;
        CHD->dOut.reset(0);
        if (CHD->GetAll(noW0)) {
            const RRetDat::Row& row = CHD->dOut.z[0];
            const auto figures = [&row](int block, double& mttr1, double& mttr2, double& mtbf, int& count) {
                mttr1 = row[block][RRetDat::Mttr1];
                mttr2 = row[block][RRetDat::Mttr2];
                mtbf = row[block][RRetDat::Mtbf];
                // Counts are held as doubles, and a plain cast would turn 2.9999999 into 2 where
                // rounding gives 3.
                count = int(std::nearbyint(row[block][RRetDat::Count]));
            };
            figures(0, a_mttr1, a_mttr2, a_mtbf, a_c);
            figures(4, u_mttr1, u_mttr2, u_mtbf, u_c);
            figures(6, au_mttr1, au_mttr2, au_mtbf, au_c);
        }
    }
    // The values are copied into this table, so it has to be built after the scope pass has filled
    // the members.
    const struct {
        const char16_t* name;
        double mttr1, mttr2, mtbf;
    } blocks[] = {{u"a", a_mttr1, a_mttr2, a_mtbf},
                  {u"u", u_mttr1, u_mttr2, u_mtbf},
                  {u"au", au_mttr1, au_mttr2, au_mtbf}};
    for (const auto& b : blocks) {
        const QString p = QString::fromUtf16(b.name);
        vadd(p + u"_mttr1"_s, Hours(b.mttr1));
        vadd(p + u"_mttr2"_s, Hours(b.mttr2));
        vadd(p + u"_mtbf"_s, Hours(b.mtbf));
        // MTBF is kept in hours, so 1.5 becomes 5400 s before it is written as days and a clock.
        vadd(p + u"_mtbf_d"_s, SecondsText(double(b.mtbf) * 3600));
    }
    PutStandardVariables(*frxReport1, u"MTTR / MTBF dla "_s + k.target_as_str + u" "_s + k.select_as_str,
                         k.time_as_str);
    // Set on every run, with an empty text when the box is clear, so that the note of an earlier
    // run does not remain.
    vadd(u"pvz"_s, noW0 ? u"Pominięto awarie / usterki o wadze \"0\""_s : QString());
    frxPreview1->SetReport(frxReport1);
    Panel_pv->setEnabled(true);
    frxPreview1->RefreshReport();
    prv->LastZoom();
}
