// The picker of one list.

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "dialogs/dictionary/uKVX_DIC_P_parts.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace dict_window;

namespace {

constexpr int kWidthWithRemarks = 470;
constexpr int kWidthPlain = 330;
constexpr int kHeight = 420;

} // namespace

TKVX_DIC_FORM1::TKVX_DIC_FORM1(QWidget* parent) : DictDialog(parent), dbe(std::make_unique<DictDbObjects>())
{
    XDBGrid1 = MakeListGrid(this, u"XDBGrid1"_s, dbe->DS.get());
    // MakeListGrid makes the window's column on its first call, so layout() can be cast only after
    // it.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // nrsl is read through a lambda because it is set after construction. This list has no upper
    // entry, so owner stays empty, and a change reloads through LoadList, which applies the filter
    // boxes again.
    Panel1 = MakeEntryBar(
        {this, dbe->Q.get(), dbe->DS.get(), XDBGrid1, [this] { return nrsl; }, {}, [this] { LoadList(); }});
    Panel1->setObjectName(u"Panel1"_s);
    column->addWidget(Panel1);

    // The clear button and the two filter boxes; without the code box the text
    // box takes its place next to the clear button.
    Panel2 = new Panel(this);
    Panel2->setObjectName(u"Panel2"_s);
    auto* filters = new QHBoxLayout(Panel2);
    filters->setContentsMargins(4, 3, 4, 3);
    filters->setSpacing(4);
    auto* clear = new TXiButton(Panel2);
    clear->setText(u"X"_s);
    clear->setFixedWidth(24);
    clear->setAutoDefault(false);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setFixedWidth(70);
    Edit2 = new QLineEdit(Panel2);
    Edit2->setObjectName(u"Edit2"_s);
    auto* filterLabel = new QLabel(u"Filtr"_s, Panel2);
    filters->addWidget(clear);
    filters->addWidget(Edit1);
    filters->addWidget(Edit2, 1);
    filters->addWidget(filterLabel);
    column->addWidget(Panel2);
    connect(clear, &TXiButton::clicked, this, &TKVX_DIC_FORM1::clearFilters);
    connect(Edit1, &QLineEdit::textChanged, this, &TKVX_DIC_FORM1::filterChanged);
    connect(Edit2, &QLineEdit::textChanged, this, &TKVX_DIC_FORM1::filterChanged);

    column->addWidget(XDBGrid1, 1);
    connect(XDBGrid1, &TKXDBGrid::doubleClicked, this, &TKVX_DIC_FORM1::choose);
    for (QWidget* w :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(XDBGrid1)})
        ChooseOnEnter(w, [this] { choose(); });
    column->addLayout(MakeBottomBar(
        this, true, [this] { choose(); }, Label3, Label2));
    connect(dbe->DS.get(), &fb::DataSet::currentRowChanged, this, &TKVX_DIC_FORM1::showCurrentId);

    KVX->LANG->FormCaptions(this);
}

TKVX_DIC_FORM1::~TKVX_DIC_FORM1() = default;

void TKVX_DIC_FORM1::Build()
{
    // Entries are added under a dictionary number, which a caller's SQL does not go by, so mode 1
    // hides the bar even from those who may edit.
    Panel1->setVisible(KVX->DIC->S.master_edit && mode == 0);
    // Written before the load, because a current row replaces the number with its id; on an empty
    // list the number stays.
    Label3->setText(QString::number(nrsl));
    resize(DicData.nuwagi.isEmpty() ? kWidthPlain : kWidthWithRemarks, kHeight);
    dialog_tool->FormAtCursor(this);
    SetupGrid(XDBGrid1, DicData.nfraza, DicData.nkod, DicData.nuwagi, DicData.nfraza.isEmpty() ? 3 : 1);
    // The box is only hidden, and the filter code still reads it; being empty, it sets no
    // condition.
    Edit1->setVisible(!DicData.nkod.isEmpty());
    LoadList();
}

namespace {

// The column of the list a filter field of the caller's SQL names ("d.kod"
// names KOD); -1 when none.
int NamedColumn(const fb::DataSet& ds, const QString& field)
{
    // Only the part after the last dot counts: for "d.kod" lastIndexOf gives 1 and mid(2) leaves
    // "kod"; without a dot it gives -1 and mid(0) keeps the whole name.
    return field.isEmpty() ? -1 : ds.fieldIndex(field.mid(field.lastIndexOf(u'.') + 1).trimmed());
}

} // namespace

QString TKVX_DIC_FORM1::listSql(QVariantList& values) const
{
    if (mode == 1) {
        // The # marks where filter conditions go. Without it the SQL runs as it stands and
        // filterList sets no condition either, so the boxes do not narrow such a list.
        if (!sql_command.contains(u'#')) return sql_command;
        // Only the fixed condition goes into the text; what was typed is a value.
        QString condition;
        const QString code = Edit1->text();
        const QString text = Edit2->text();
        // Values are appended in the order their parameters stand in the text, :ss before :ss2,
        // and a condition left out adds no value. While the filtering is done in memory both are
        // left out and the # is replaced by nothing.
        if (m_filtersInSql && !code.isEmpty() && !filtr_field_kod.isEmpty()) {
            condition += u" and upper("_s + filtr_field_kod + u") containing upper(:ss) "_s;
            values << code;
        }
        if (m_filtersInSql && !text.isEmpty() && !filtr_field_fraza.isEmpty()) {
            condition += u"and upper("_s + filtr_field_fraza + u") containing upper(:ss2) "_s;
            values << text;
        }
        return QString(sql_command).replace(u'#', condition);
    }
    values << nrsl;
    return u"Select * from kp_dict where  typ = :nr\norder by upper(FRAZA) "_s;
}

void TKVX_DIC_FORM1::LoadList()
{
    QVariantList values;
    const QString sql = listSql(values);
    Label2->setToolTip(sql);
    OpenList(*dbe->DS, XDBGrid1, sql, values, mode == 0);
    const fb::DataSet& ds = *dbe->DS;
    const auto unknown = [&](const QString& field) { return !field.isEmpty() && NamedColumn(ds, field) < 0; };
    // The check needs the columns of the opened list, so the SQL above was built with the previous
    // answer, false on the first load. One unknown field sends both boxes to the database: with
    // "d.kod" found and "x.opis" not, a key in either box runs the query again.
    m_filtersInSql =
        mode == 1 && sql_command.contains(u'#') && (unknown(filtr_field_kod) || unknown(filtr_field_fraza));
    filterList();
}

void TKVX_DIC_FORM1::filterList()
{
    fb::DataSet& ds = *dbe->DS;
    // When the database filters, the opened rows are already the matches and only the colours
    // remain to be set.
    if (!m_filtersInSql) {
        std::vector<FilterBox> boxes;
        if (mode == 0)
            boxes = {{ds.fieldIndex(u"KOD"_s), Edit1->text()}, {ds.fieldIndex(u"FRAZA"_s), Edit2->text()}};
        else if (sql_command.contains(u'#'))
            boxes = {{NamedColumn(ds, filtr_field_kod), Edit1->text()},
                     {NamedColumn(ds, filtr_field_fraza), Edit2->text()}};
        XDBGrid1->setUpdatesEnabled(false);
        ds.setFilter(MatchingRows(boxes));
        // The new filter may hide the row that was current, so the first row shown takes its
        // place.
        ds.first();
        XDBGrid1->setUpdatesEnabled(true);
    }
    const int rows = ds.rowCount();
    myFib->FiltrEditColor(rows, Edit1);
    myFib->FiltrEditColor(rows, Edit2);
}

// Each key narrows the list loaded once, unless the database has to filter.
void TKVX_DIC_FORM1::filterChanged()
{
    if (m_filtersInSql)
        LoadList();
    else
        filterList();
}

// With no row shown the dictionary's number stands there again, never the id
// of a row gone from the list.
void TKVX_DIC_FORM1::showCurrentId(int row)
{
    Label3->setText(row >= 0 ? u"id:"_s + dbe->DS->field(u"ID"_s).asString() : QString::number(nrsl));
}

void TKVX_DIC_FORM1::clearFilters()
{
    // Blocked signals keep each clear from running filterChanged, so emptying both boxes costs one
    // pass, the call below, instead of two.
    for (QLineEdit* e : {Edit1, Edit2}) {
        const QSignalBlocker quiet(e);
        e->clear();
    }
    filterChanged();
}

void TKVX_DIC_FORM1::choose()
{
    // On an empty list TakeChoice returns false and the window stays open.
    if (TakeChoice(*dbe->DS)) closeWithResult();
}
