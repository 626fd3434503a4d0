/*
 * Shows the log table czesci_lg as a filtered list with two panels below it for the selected row's
 * state before and after the operation. The constructor describes the columns, panels and filters;
 * setListSql turns the filter settings into the query. calcFields supplies the calculated columns,
 * and ds1_record_update refills the panels for the current record. The columns and panels read the
 * same b_ and a_ fields through the helpers at the top, which expect physical row numbers of the
 * dataset.
 */
#include "log/uPARTS_LogView.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "forms/PlainPanels.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kIndent = 100;
constexpr TColor kValueColour = 128;
constexpr int kPanelsHeight = 210;

// Rows here are physical rows of the dataset (the calculated fields' rows).
QVariant Value(const fb::DataSet& ds, int row, const QString& field)
{
    return ds.physicalValue(row, ds.fieldIndex(field));
}

// Rounds to the nearest whole number, halves away from zero: 2.5 shows as 3. NULL shows as 0.
QString WholeNumber(const fb::DataSet& ds, int row, const QString& field)
{
    return QString::number(std::llround(Value(ds, row, field).toDouble()));
}

QString Price(const fb::DataSet& ds, int row, const QString& field, const QString& unit)
{
    return myStr->MyFormatFloat(u"# ##0.00"_s, Value(ds, row, field).toDouble()) + u' ' + unit;
}

// Stock and first price of one side, as the list's column shows them.
QString Summary(const fb::DataSet& ds, int row, const QString& side)
{
    // The side is the field prefix: "b" reads b_ile and b_cena, "a" reads a_ile and a_cena. Before
    // the settings exist the price is shown without a unit.
    return WholeNumber(ds, row, side + u"_ile"_s) + u"  |  "_s +
           Price(ds, row, side + u"_cena"_s, orvo_set ? orvo_set->cena1_unit : QString());
}

// The names compared here must match those given to AddCalcString in the constructor; a field not
// known here gets an empty value.
QVariant calcFields(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    if (field.compare(u"sOperacja"_s, Qt::CaseInsensitive) == 0)
        return TPARTS_LogView::OperationText(Value(ds, physicalRow, u"mode"_s).toInt());
    if (field.compare(u"sBefore"_s, Qt::CaseInsensitive) == 0) return Summary(ds, physicalRow, u"b"_s);
    if (field.compare(u"sAfter"_s, Qt::CaseInsensitive) == 0) return Summary(ds, physicalRow, u"a"_s);
    return {};
}

} // namespace

TPARTS_LogView::TPARTS_LogView(QWidget* parent)
    : TORVOS_RegisterForm(u"partslog"_s, slangf(u"Części LOG operacji^L990"_s), parent)
{
    setObjectName(u"TPARTS_LogView"_s);
    setWindowTitle(slangf(u"Części LOG operacji^L990"_s));
    resize(1000, 680);

    TDM.Q_table = u"czesci_lg"_s;
    TDM.Q_alias = u"A"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddDateTime(u"czas"_s, u"Czas"_s, u"PX"_s, 128);
    TDM.AddString(u"cr"_s, u"Część^L387"_s, u"LPX"_s, 230, 0, 0);
    TDM.AddCalcString(u"sOperacja"_s, u"Operacja^L467"_s, u"PX"_s, 90, 0, 0);
    TDM.AddString(u"pracownik"_s, u"Pracownik^L576"_s, u"LPX"_s, 200, 40, 120);
    TDM.AddCalcString(u"sBefore"_s, u"Przed operacją^L991"_s, u"PX"_s, 140, 0, 0);
    TDM.AddCalcString(u"sAfter"_s, u"Po operacji^L992"_s, u"PX"_s, 140, 0, 0);
    // The statement gives the newest operation first.
    TDM.DefaultSortField = u"czas DESC"_s;
    statement_order = TDM.DefaultSortField;

    DV.cfg.use_scroll_timer_action = true;
    // A log is read, never written.
    DV.cfg.no_tool_button = true;
    DV.cfg.show_button_print = true;
    DV.cfg.button_print_caption = u"Print"_s;
    DV.cfg.button_print_width = 130;
    DV.cfg.use_column_m = true;

    Panel* panels = forms::PlainPanel(PanelR, u"Panel_sides"_s, alBottom);
    panels->setFixedHeight(kPanelsHeight);
    auto* row = new QHBoxLayout;
    Label_part = new QLabel(panels);
    Label_part->setObjectName(u"Label_part"_s);
    // Keeps a part name that contains markup characters from being read as rich text.
    Label_part->setTextFormat(Qt::PlainText);
    QFont bold = Label_part->font();
    bold.setBold(true);
    Label_part->setFont(bold);
    HTMLabel_before = new HtmlLabel(panels);
    HTMLabel_before->setObjectName(u"HTMLabel_before"_s);
    HTMLabel_after = new HtmlLabel(panels);
    HTMLabel_after->setObjectName(u"HTMLabel_after"_s);
    row->addWidget(HTMLabel_before, 1, Qt::AlignTop);
    row->addWidget(HTMLabel_after, 1, Qt::AlignTop);
    auto* column = new QVBoxLayout(panels);
    column->addWidget(Label_part);
    column->addLayout(row, 1);
    Panel* list = forms::PlainPanel(PanelR, u"Panel_dv"_s, alClient);

    chooseUserIn(ItemUser);
    makeList(list);
    DV.DSA->BindCalcEvent(1, &calcFields);
    makeFilters([](TKVXC_Filtry& f) {
        // The part's name is set by the launcher: FormBuild captions the box.
        f.AddCheckBox(ItemPart, u"-"_s, false, false);
        f.AddMultiFiltr(ItemUser, slangf(u"Praacownik^L576"_s), 65);
        // The position of an entry is its meaning: setListSql compares the box's index with the
        // Operation enum, so all, added, edited and deleted must stay in this order. The texts
        // travel as one string joined by commas, so a comma inside a translation would look like a
        // separator.
        f.AddComboBox(ItemOperation,
                      QStringList{slangf(u"all^L239"_s), slangf(u"Dodano^L150"_s), slangf(u"Edycja^L151"_s),
                                  slangf(u"Usunięto^L153"_s)}
                          .join(u','),
                      0, true, false);
        f.AddCheckBox(ItemQuantities, slangf(u"Tylko zmiany ilości^L989"_s), false, true);
        f.AddTimeSelector(ItemPeriod, 2, 3, QString());
    });
}

TPARTS_LogView::~TPARTS_LogView() = default;

// A mode outside 0 to 3 gives an empty text, so an unknown operation leaves its cell blank.
QString TPARTS_LogView::OperationText(int mode)
{
    switch (mode) {
    case 0:
        return slangf(u"Dodano^L150"_s);
    case 1:
        return slangf(u"Edycja^L151"_s);
    case 2:
        return slangf(u"Dodano^L152"_s);
    case 3:
        return slangf(u"Usunięto^L153"_s);
    default:
        return QString();
    }
}

QString TPARTS_LogView::SideHtml(const fb::DataSet& ds, int row, bool after)
{
    // The mode decides whether this side has anything to show. For an add (0) or a copy (2) the
    // before panel is just its heading, for a delete (3) the after panel is; an edit (1) fills
    // both.
    const int mode = Value(ds, row, u"mode"_s).toInt();
    QString s = u"<u>"_s + slangf(after ? u"Po operacją^L992"_s : u"Przed operacją^L991"_s) + u"</u><br>"_s;
    // An add has nothing before it, a delete nothing after it.
    if (after ? mode == 3 : (mode == 0 || mode == 2)) return s;
    const QString side = after ? u"a_"_s : u"b_"_s;
    THTMLProcessor& ph = *KVX->PH;
    // The processor is shared through KVX, so the indent and colour are set again before each
    // panel is built and don't depend on what used it last.
    ph.preset(kIndent, kValueColour);
    const QString c1 = orvo_set ? orvo_set->cena1_unit : QString();
    const QString c2 = orvo_set ? orvo_set->cena2_unit : QString();
    s += ph.P(slangf(u"ilość^L388"_s), WholeNumber(ds, row, side + u"ile"_s), true) + u"<br>"_s;
    s += ph.P(slang(389) + u" 1"_s, Price(ds, row, side + u"cena"_s, c1), false) + u"<br>"_s;
    s += ph.P(slang(389) + u" 2"_s, Price(ds, row, side + u"cena2"_s, c2), false) + u"<br>"_s;
    s += ph.P(slangf(u"minimum^L946"_s), WholeNumber(ds, row, side + u"imin"_s), false) + u"<br>"_s;
    s += ph.P(slangf(u"optimum^L947"_s), WholeNumber(ds, row, side + u"iopt"_s), false) + u"<br>"_s;
    // This line is put together without ph.P, so it adds the indent itself to line up with the
    // values above.
    s += slangf(u"Wycofano^L977"_s) + u"<ind=\"%1\">"_s.arg(kIndent) +
         ph.YN(Value(ds, row, side + u"use"_s).toInt() != 0) + u"<br>"_s;
    return s;
}

void TPARTS_LogView::setListSql(fb::DataSet& ds)
{
    // The left join keeps log rows whose user no longer has a record; their name is then NULL.
    register_list::ListStatement s(
        u"select L.*, u1.nazwisko ||' '||  u1.imie as pracownik from czesci_lg L \n"
        u"left join kp_users U1 on u1.id = L.id_u\n"_s,
        DV, u"L"_s);
    // The filters are left out when the statement is for one record, so that record is found even
    // if it doesn't fit the current filter settings.
    if (!s.oneRecord()) {
        const auto& ob = fc->ob;
        // The opener's part narrows the list just while the box is ticked; otherwise idc has no
        // effect on the query.
        if (ob[ItemPart].cb->isChecked()) s.add(u"and L.id_c=:idc"_s, u"idc"_s, idc);
        s.addFilterConditions(*fc, {{ItemUser, u"and L.id_u=:idu "_s, u"idu"_s}});
        switch (ob[ItemOperation].combo->currentIndex()) {
        // A copy also creates a part, so mode 2 is listed together with mode 0.
        case OperationAdded:
            s.add(u"and (L.mode=0 or L.mode=2 )"_s);
            break;
        case OperationEdited:
            s.add(u"and L.mode=1"_s);
            break;
        case OperationDeleted:
            s.add(u"and L.mode=3"_s);
            break;
        default:
            break;
        }
        // Lets through edits in which the stock or the first price changed, the two figures the
        // summary columns show. As it demands mode 1, choosing added or deleted at the same time
        // gives an empty list. A comparison with NULL is not true in SQL, so a change from or to
        // NULL doesn't count by itself.
        if (ob[ItemQuantities].cb->isChecked())
            s.add(u"and L.mode=1 and (  L.a_ile<> l.b_ile  or l.a_cena<>L.b_cena      ) "_s);
        s.addPeriod(*fc, ItemPeriod, u"L.czas"_s);
    }
    s.orderBy(u"czas desc"_s);
    s.applyTo(ds);
}

void TPARTS_LogView::applyRights()
{
    // Printing only once signed in; the launcher has set the part by now.
    DV.login_change(false, false, false, true);
    // The box was created with a placeholder caption because c_name is set after the constructor;
    // it is resized since the name is usually longer.
    QCheckBox* part = fc->ob[ItemPart].cb;
    part->setText(c_name);
    part->adjustSize();
}

void TPARTS_LogView::printMenu()
{
    printOrExportList(u"Log operacji rejestru części"_s, PrintedNow());
}

void TPARTS_LogView::ds1_record_update()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    // With no record to show, all three labels are emptied, or they would go on describing the row
    // selected before.
    if (dsa.NoVisibleRecord(1)) {
        Label_part->clear();
        HTMLabel_before->setMiniHtml(QString());
        HTMLabel_after->setMiniHtml(QString());
        return;
    }
    const fb::DataSet& ds = *dsa.FDS;
    // The record number is a position in the visible list, while SideHtml reads physical rows, so
    // it is converted first; the two can differ.
    const int row = ds.physicalRow(ds.recNo());
    Label_part->setText(dsa.FBN(1, u"cr"_s));
    HTMLabel_before->setMiniHtml(SideHtml(ds, row, false));
    HTMLabel_after->setMiniHtml(SideHtml(ds, row, true));
}
