#include "reports/uKVXC_FRX.h"

#include "FbDataSet.h"
#include "database/DataSetModel.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

TKVX_FRX_SP FR_Simple_Print;

namespace {

// The simple print's bands, filled in by the report's variables.
const QString kTitleBand =
    u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" bgcolor=\"#800000\"><tr><td>"
    "<span style=\"font-size:13px; font-weight:bold; color:#ffffff\">[v_header]</span>"
    "</td></tr></table>"
    "<p style=\"font-size:11px; margin-top:2px; margin-bottom:6px\">[v_header2]</p>"_s;

struct PrintedColumn {
    int field = -1; // in the dataset; -1 prints nothing
    bool number = false;
    QString caption;
    int width = 0;
    bool right = false;
};

// What the template's own script does before the page is printed: the columns
// from the variables, column 1 always and the next ones up to c_count, eight
// at most, each bound to its field.
std::vector<PrintedColumn> PrintedColumns(const TfrxReport& r)
{
    const int count = r.Variable(u"c_count"_s).toInt();
    std::vector<PrintedColumn> columns;
    for (int n = 1; n <= TKVX_FRX_SP::PrintedColumns && (n == 1 || n <= count); ++n) {
        const QString k = u"k%1_"_s.arg(n);
        PrintedColumn c;
        if (r.DataSet) {
            c.field = r.DataSet->fieldIndex(r.Variable(k + u'F'));
            if (c.field >= 0) c.number = fb::IsNumericType(r.DataSet->fieldDef(c.field).type);
        }
        c.caption = r.Variable(k + u'L');
        c.width = r.Variable(k + u'W').toInt();
        c.right = r.Variable(k + u'S').toInt() == 1;
        columns.push_back(c);
    }
    return columns;
}

QString SimplePrintHtml(const TfrxReport& r)
{
    const std::vector<PrintedColumn> columns = PrintedColumns(r);
    int tableWidth = 0;
    for (const PrintedColumn& c : columns)
        tableWidth += c.width;
    QString html = u"<html><body style=\"font-size:11px\">"_s + r.Text(kTitleBand);
    html += u"<table cellspacing=\"0\" cellpadding=\"2\" border=\"1\" width=\"%1\" "
            "style=\"border-collapse:collapse; border-color:#808080; border-style:solid\"><thead><tr>"_s.arg(
                tableWidth);
    for (const PrintedColumn& c : columns)
        html += u"<th width=\"%1\" align=\"left\">%2</th>"_s.arg(c.width).arg(ReportValueHtml(c.caption));
    html += u"</tr></thead>"_s;
    // Rows are read by index: the list's current row stays where it is. The
    // print holds the whole list.
    fb::DataSet* ds = r.DataSet;
    if (ds) ds->fetchAll();
    DataSetModel model(ds);
    for (int row = 0; ds && row < ds->rowCount(); ++row) {
        html += u"<tr>"_s;
        for (const PrintedColumn& c : columns) {
            QString text;
            if (c.field >= 0) {
                const QVariant value = ds->value(row, c.field);
                const bool zero = c.number && value.isValid() && value.toDouble() == 0;
                if (!zero) text = model.index(row, c.field).data().toString();
            }
            html += (c.right ? u"<td width=\"%1\" align=\"right\">"_s : u"<td width=\"%1\">"_s).arg(c.width) +
                    ReportValueHtml(text) + u"</td>"_s;
        }
        html += u"</tr>"_s;
    }
    return html + u"</table></body></html>"_s;
}

} // namespace

TKVX_FRX_SP::TKVX_FRX_SP() : m_template(std::make_unique<TfrxReport>())
{
    m_template->SetScript(SimplePrintHtml);
    m_template->FooterLeft = u"[v_stopka]"_s;
    m_template->FooterRight = u"[Page] z [TotalPages#]"_s;
    frx = m_template.get();
}

TKVX_FRX_SP::~TKVX_FRX_SP() = default;

void TKVX_FRX_SP::LinkDS(fb::DataSet* ds)
{
    m_template->DataSet = ds;
    frx = m_template.get();
}

void TKVX_FRX_SP::TableWidth(int w)
{
    if (ccount < 1) return;
    int others = 0;
    for (int n = 1; n < ccount; ++n)
        others += cc[size_t(n)].width;
    TKVX_FRX_SP_C& last = cc[size_t(ccount)];
    if (w - others >= kNarrowestLastColumn) {
        last.width = w - others;
        return;
    }
    // The other columns alone fill the page: every column shrinks in
    // proportion, so the last one keeps a share and nothing runs off the page.
    const int total = others + std::max(last.width, kNarrowestLastColumn);
    last.width = std::max(last.width, kNarrowestLastColumn);
    for (int n = 1; n <= ccount; ++n)
        cc[size_t(n)].width = cc[size_t(n)].width * w / total;
}

void TKVX_FRX_SP::GenerateVariable()
{
    frx->ClearVariables();
    VAdd(QStringLiteral("c_count"), QString::number(ccount));
    for (int n = 1; n <= ccount; ++n) {
        const auto& c = cc[size_t(n)];
        const QString k = QStringLiteral("k%1_").arg(n);
        VAdd(k + u'F', c.field);
        VAdd(k + u'L', c.fname);
        VAdd(k + u'W', QString::number(c.width));
        VAdd(k + u'S', QString::number(c.styl));
    }
    VAdd(QStringLiteral("v_header"), header);
    VAdd(QStringLiteral("v_header2"), header2);
    VAdd(QStringLiteral("v_stopka"), stopka);
}

void TKVX_FRX_SP::Print()
{
    frx->ShowReport();
}

void TKVX_FRX_SP::VAdd(const QString& s, const QString& d)
{
    frx->SetVariable(s, d);
}

QString TKVX_FRX_SP::variable(const QString& name) const
{
    return frx->Variable(name);
}
