/*
 * Loads the lists of the register windows and decides whether their rows still need sorting in
 * memory. ReloadList closes the dataset, lets the caller set the statement and, through
 * StatementOrdersBy, compares the grid's order with the text of that statement. MarkerAction puts
 * a caller's reload between writing the marks and the closing step on the row. PhotoPanel stands
 * apart and builds a photo view on a panel of its own.
 */
#include "registers/RegisterList.h"

#include "FbDataSet.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/grid/UKXDBGrid.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// The terms of an order, each "column [direction]" in lower case without
// its table alias.
QStringList orderTerms(const QString& order)
{
    static const QRegularExpression alias(u"^\\w+\\."_s);
    QStringList terms;
    for (const QString& term : order.split(u',')) {
        QString t = term.simplified().toLower();
        // "T.timeA  DESC, t.id asc" becomes "timea desc" and "id". Ascending is the default in
        // SQL, so dropping the word makes both spellings equal.
        t.remove(alias);
        if (t.endsWith(u" asc"_s)) t.chop(4);
        terms << t;
    }
    return terms;
}

} // namespace

namespace register_list {

bool StatementOrdersBy(const QString& sql, const QString& order)
{
    if (order.trimmed().isEmpty()) return false;
    static const QRegularExpression orderBy(u"\\border\\s+by\\b"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    // Brackets and quoted texts before each ORDER BY: only one at the top
    // level orders the rows the statement gives.
    qsizetype tail = -1;
    int depth = 0;
    bool quoted = false;
    qsizetype scanned = 0;
    for (const QRegularExpressionMatch& m : orderBy.globalMatch(sql)) {
        // The scan goes on where the last match left it, so depth and quoted cover all the text
        // before this match. A doubled quote inside a text flips quoted twice and changes nothing.
        for (; scanned < m.capturedStart(); ++scanned) {
            const QChar c = sql[scanned];
            if (c == u'\'')
                quoted = !quoted;
            else if (!quoted && c == u'(')
                ++depth;
            else if (!quoted && c == u')')
                --depth;
        }
        // An ORDER BY in a bracketed subselect is met at depth 1 and passed over. A later one at
        // the top level replaces an earlier one.
        if (depth == 0 && !quoted) tail = m.capturedEnd();
    }
    if (tail < 0) return false;
    const QString terms = sql.mid(tail);
    // The commas inside a function call would be split into false terms. Answering no costs only a
    // sort in memory.
    if (terms.contains(u'(') || terms.contains(u')')) return false;
    return orderTerms(terms) == orderTerms(order);
}

void ReloadList(TKVXC_DataView& view, TKVXC_DataObject& model, bool scroll_after,
                const std::function<void(fb::DataSet&)>& setSql, const QString& statementOrder)
{
    TKVXC_DSA& dsa = *view.DSA;
    fb::DataSet& ds = *dsa.FDS;
    dsa.tpomiar_start(1);
    dsa.Disable(1);
    ds.close();
    // The statement must be in ds before the order test below, which reads it back with selectSql.
    setSql(ds);
    // A statement that does not give the order it is said to give is
    // sorted in memory like any other.
    const bool inStatementOrder =
        !statementOrder.isEmpty() &&
        view.dbgrid->OrderFields().simplified().compare(statementOrder, Qt::CaseInsensitive) == 0 &&
        StatementOrdersBy(ds.selectSql(), statementOrder);
    // clearSort comes before the opening and LSort after it, since sorting in memory needs the
    // rows.
    if (inStatementOrder) ds.clearSort();
    OpenListOrTell(model, ds);
    if (!inStatementOrder) view.LSort();
    view.LabelCount();
    dsa.Enable(1, scroll_after);
}

bool MarkerAction(TKVXC_DSA& dsa, int nr, const std::function<void()>& reload)
{
    if (nr == dvaMarkerReset) {
        dsa.MarkerReset_before(1, u"M"_s);
    } else if (nr == dvaMarkerToggle) {
        // With no row to mark, the action still counts as handled and nothing is reloaded.
        if (dsa.NoRecord(1)) return true;
        dsa.MarkerChange_before(1, u"M"_s);
    } else {
        return false;
    }
    reload();
    dsa.MarkerChange_end(1);
    return true;
}

TKVXC_DataViewPhoto* PhotoPanel(QWidget* parent, const QString& name, TKVXC_DSA* dsa, const QString& table,
                                const QString& column, int height, const std::function<void(int)>& afterEdit)
{
    auto* panel = new Panel(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::NoFrame);
    panel->setCaption(QString());
    panel->setFixedSize(193, height);
    auto* photo = new TKVXC_DataViewPhoto(panel, panel);
    photo->DSA = dsa;
    photo->foto_table = table;
    photo->foto_field = column;
    // The lambda holds its own copy of afterEdit, because it is called after this function has
    // returned, when the reference may be gone.
    photo->OnAfterEdit = [afterEdit](TKVXC_DataViewPhoto* sender) { afterEdit(sender->idd_out); };
    photo->MakeView();
    return photo;
}

} // namespace register_list
