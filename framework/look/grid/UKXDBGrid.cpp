/*
 * Shows the rows of a dataset in a table view, with columns, colours and sort marker under the
 * grid's own control. Column settings live in the grid model; edits go through changeColumn or
 * editColumn, and applyColumnLayout then carries visibility and widths over to the header. Options
 * and style are kept in m_options and m_style, which applyOptions and applyStyle push into the Qt
 * widgets. The current row runs both ways between view and dataset, with m_following stopping the
 * echo, while m_laying does the same for widths the grid sets itself. The order text in
 * m_orderFields decides the sort marker, whatever the header shows after a click.
 */
#include "look/grid/UKXDBGrid.h"

#include "FbDataSet.h"
#include "database/DataSetModel.h"
#include "look/grid/XDBGridDelegate.h"
#include "look/grid/XDBGridModel.h"

#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kListTitleColor(223, 224, 206);
const QColor kSilver(192, 192, 192);

// The first item of an order text: its field, and whether it says DESC.
struct OrderItem {
    QString field;
    bool descending = false;
};

// Takes the text before the first comma and strips the word and the blanks: "NAME DESC,ID" gives
// field "NAME" with descending set. An empty order text gives an empty field, which
// updateSortMarker takes as "no marker".
OrderItem firstOrderItem(const QString& orderFields)
{
    QString item = orderFields.section(u',', 0, 0);
    OrderItem first;
    first.descending = item.contains(u"DESC"_s);
    first.field = item.remove(u"DESC"_s, Qt::CaseInsensitive).remove(u' ');
    return first;
}

} // namespace

TKXDBGrid::TKXDBGrid(QWidget* parent) : QTableView(parent), m_model(new XDBGridModel(this))
{
    // The model and the new header come before the connections below. Slots run in the order they
    // were connected, so on a reset the view and header have renewed their sections by the time
    // applyColumnLayout sizes them. Connecting to the horizontal header before it is replaced
    // would tie the slots to the wrong object.
    setModel(m_model);
    setHorizontalHeader(new XDBGridHeader(this));
    setItemDelegate(new XDBGridDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is as high as the others, so that a long list needs no
    // measuring to scroll.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Qt's own minimum depends on the style and font and would hold back narrow columns or low
    // rows; with 1 the widths and heights computed here are taken as they are.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TKXDBGrid::titleClick);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TKXDBGrid::sectionResized);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TKXDBGrid::applyColumnLayout);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &TKXDBGrid::applyColumnLayout);

    m_options = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs;
    applyOptions();
    applyStyle();
}

TKXDBGrid::~TKXDBGrid() = default;

// Puts the grid on another dataset, or on none when given null. The grid owns the DataSetModel
// wrapped round the dataset, and the wrapper is replaced even if the same dataset is set again.
void TKXDBGrid::setDataSet(fb::DataSet* dataSet)
{
    // Without this the former dataset would go on moving the current row of a grid that no longer
    // shows it.
    if (m_dataSetModel && m_dataSetModel->dataSet())
        disconnect(m_dataSetModel->dataSet(), nullptr, this, nullptr);
    auto model = dataSet ? std::make_unique<DataSetModel>(dataSet) : nullptr;
    // The grid model is switched to the new source first; the assignment after it destroys the old
    // wrapper, which must not be in use by then.
    m_model->setSource(model.get());
    m_dataSetModel = std::move(model);
    if (!dataSet) return;
    connect(dataSet, &fb::DataSet::currentRowChanged, this, &TKXDBGrid::showCurrentRow);
    showCurrentRow(dataSet->recNo());
}

fb::DataSet* TKXDBGrid::dataSet() const
{
    return m_dataSetModel ? m_dataSetModel->dataSet() : nullptr;
}

// Dataset to view: makes the given row current and scrolls to it. Rows outside the model, such as
// -1, are ignored. The flag is up during the change because setCurrentIndex leads to
// currentChanged, which would otherwise write the row back to the dataset.
void TKXDBGrid::showCurrentRow(int row)
{
    if (m_following || row < 0 || row >= m_model->rowCount()) return;
    m_following = true;
    // The user's column is kept when the dataset moves. With no current cell yet, a shown column
    // is chosen, as a hidden one gives scrollTo nothing to show.
    const int column = currentIndex().isValid() ? currentIndex().column() : firstShownColumn();
    const QModelIndex index = m_model->index(row, column);
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (m_options.testFlag(dgRowSelect)) how |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(index, how);
    scrollTo(index);
    m_following = false;
}

// View to dataset: a row chosen by key or mouse becomes the dataset's record. A move within the
// same row changes only the column and leaves the dataset alone. The flag keeps the dataset's
// currentRowChanged from coming back through showCurrentRow.
void TKXDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    fb::DataSet* ds = dataSet();
    if (m_following || !ds || !current.isValid() || ds->recNo() == current.row()) return;
    m_following = true;
    ds->setRecNo(current.row());
    m_following = false;
}

QModelIndex TKXDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+End goes to the list's last row: rows still to come are read first.
    if (action == MoveEnd && modifiers.testFlag(Qt::ControlModifier))
        if (fb::DataSet* ds = dataSet()) ds->fetchAll();
    return QTableView::moveCursor(action, modifiers);
}

void TKXDBGrid::setOptions(TXDBGridOptions options)
{
    m_options = options;
    applyOptions();
}

// Translates the option flags into Qt settings. Code that changes m_options directly, as SetStyl
// and UseOrders do, has to call this afterwards, or the widgets keep the former settings.
void TKXDBGrid::applyOptions()
{
    horizontalHeader()->setVisible(m_options.testFlag(dgTitles));
    verticalHeader()->setVisible(m_options.testFlag(dgIndicator));
    setTabKeyNavigation(m_options.testFlag(dgTabs));
    setSelectionBehavior(m_options.testFlag(dgRowSelect) ? SelectRows : SelectItems);
    setVerticalScrollMode(m_options.testFlag(dgRowScroll) ? ScrollPerItem : ScrollPerPixel);
    setEditTriggers(m_options.testFlag(dgEditing) ? EditTriggers(DoubleClicked | EditKeyPressed)
                                                  : NoEditTriggers);
    horizontalHeader()->setSectionsClickable(m_options.testFlag(dgTitleButtons));
    // Stretching wins over dgColumnResize, so a stretched grid cannot be resized by hand even with
    // that option set.
    horizontalHeader()->setSectionResizeMode(m_stretch                            ? QHeaderView::Stretch
                                             : m_options.testFlag(dgColumnResize) ? QHeaderView::Interactive
                                                                                  : QHeaderView::Fixed);
    viewport()->update();
}

void TKXDBGrid::setGridStyle(const TXDBGridStyle& style)
{
    m_style = style;
    applyStyle();
}

void TKXDBGrid::applyStyle()
{
    // At a font height of 16, one line and a space of 1, a row is 16 + 2 + 1 = 19 pixels high. The
    // last pixel makes room for the row line, which the delegate draws inside the cell. A line
    // count of 0 or less still gives one line.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * std::max(1, m_style.DataRowLines) +
                                            2 * m_style.DataRowSpace + 1);
    setFrameShape(m_style.Border ? QFrame::StyledPanel : QFrame::NoFrame);
    const Qt::ScrollBarPolicy bars = m_style.ScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
    QPalette fixed = verticalHeader()->palette();
    // An invalid colour falls back to the grid's own palette, which also undoes a colour set by an
    // earlier style.
    fixed.setColor(QPalette::Button,
                   m_style.FixedColor.isValid() ? m_style.FixedColor : palette().color(QPalette::Button));
    verticalHeader()->setPalette(fixed);
    // The title height comes from the header's sizeHint, which reads m_style. Qt has to be told
    // that the hint changed, and updateGeometries then lays out header and viewport anew.
    horizontalHeader()->updateGeometry();
    updateGeometries();
    viewport()->update();
}

int TKXDBGrid::columnCount() const
{
    return m_model->columnCount();
}

const TXColumn& TKXDBGrid::column(int index) const
{
    return m_model->column(index);
}

int TKXDBGrid::findColumn(const QString& fieldName) const
{
    return m_model->findColumn(fieldName);
}

void TKXDBGrid::addColumn(const QString& fieldName, const QString& caption)
{
    m_model->addColumn(fieldName, caption);
}

void TKXDBGrid::clearColumns()
{
    m_model->clearColumns();
}

// The common way to alter a column: edit in place, tell the model, then lay out all columns again,
// as width, visibility or folding may have changed. The function is run before this returns, so
// callers may capture their arguments by reference.
void TKXDBGrid::changeColumn(const QString& fieldName, const std::function<void(TXColumn&)>& change)
{
    const int index = findColumn(fieldName);
    if (index < 0) return;
    change(m_model->editColumn(index));
    m_model->columnChanged(index);
    applyColumnLayout();
}

// A column is hidden by an earlier, folded group that reaches it: with ExpandCols 2 on folded
// column 1, columns 2 and 3 are hidden and column 4 is not. The group's own column stays, since
// the search stops before the column asked about.
bool TKXDBGrid::folded(int column) const
{
    for (int group = 0; group < column; ++group) {
        const TXColumn& c = m_model->column(group);
        if (c.ExpandCols > 0 && !c.Expanded && column <= group + c.ExpandCols) return true;
    }
    return false;
}

int TKXDBGrid::firstShownColumn() const
{
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c)) return c;
    return 0;
}

// Carries the model's visibility and widths over to the header. Resizing a section emits
// sectionResized, and m_laying keeps those signals from being taken for a drag by the user. The
// marker is set last because a field may now stand at another index.
void TKXDBGrid::applyColumnLayout()
{
    m_laying = true;
    for (int c = 0; c < columnCount(); ++c) {
        const TXColumn& column = m_model->column(c);
        setColumnHidden(c, !column.Visible || folded(c));
        horizontalHeader()->resizeSection(c, column.Width);
    }
    m_laying = false;
    updateSortMarker();
}

// Stores a width the user has dragged, held within the column's limits. With WidthMin 40, a drag
// to 30 stores 40 and sets the section back to 40. The maximum is applied last, so it wins if the
// limits cross; a negative limit means none.
void TKXDBGrid::sectionResized(int section, int, int newSize)
{
    // Size 0 is what the header reports for a section being hidden, and storing it would lose the
    // width for when it is shown again. Stretched widths are not stored either, so the columns'
    // own widths survive stretching.
    if (m_laying || m_stretch || newSize == 0 || section >= columnCount()) return;
    TXColumn& column = m_model->editColumn(section);
    int width = newSize;
    if (column.WidthMin >= 0) width = std::max(width, column.WidthMin);
    if (column.WidthMax >= 0) width = std::min(width, column.WidthMax);
    column.Width = width;
    if (width == newSize) return;
    // Setting the corrected width emits sectionResized once more; the flag makes that inner call
    // return at once.
    m_laying = true;
    horizontalHeader()->resizeSection(section, width);
    m_laying = false;
}

void TKXDBGrid::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0 || event->modifiers() != Qt::NoModifier) {
        QTableView::wheelEvent(event);
        return;
    }
    // One wheel notch is 120 units, but fine wheels and touchpads send less. The remainder is
    // carried over: three events of 50 give 0, 0 and then 1 notch, with 30 left. Division rounds
    // towards zero, so turning the other way adds up alike.
    m_wheelRest += delta;
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    // The scroll bar counts rows when scrolling per item and pixels otherwise, so a row is worth 1
    // or its height.
    const int step = verticalScrollMode() == ScrollPerItem ? 1 : verticalHeader()->defaultSectionSize();
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * m_style.WheelScrollRows * step);
    event->accept();
}

// The selected row's colours depend on the focus: the whole row is drawn anew.
void TKXDBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void TKXDBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void TKXDBGrid::setOrderFields(const QString& orderFields)
{
    m_orderFields = orderFields;
    updateSortMarker();
}

// Marks the title of the first field in the order text. With an empty text, or a field that has no
// column, the section is -1 and the marker is hidden.
void TKXDBGrid::updateSortMarker()
{
    const OrderItem first = firstOrderItem(m_orderFields);
    const int section = first.field.isEmpty() ? -1 : findColumn(first.field);
    horizontalHeader()->setSortIndicatorShown(section >= 0);
    horizontalHeader()->setSortIndicator(section,
                                         first.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TKXDBGrid::titleClick(int section)
{
    // The header turns its marker by itself; the order text decides it.
    updateSortMarker();
    if (!m_options.testFlag(dgTitleButtons) || section < 0 || section >= columnCount()) return;
    const TXColumn& column = m_model->column(section);
    if (!column.Title.Button) return;
    // Sent for a button title even if it does not sort. A receiver may set another order, so the
    // order text is read only after this.
    emit titleClicked(column.FieldName);
    if (!m_options.testFlag(dgMarkerAutoToggle) || !column.Title.AutoToggle) return;

    const OrderItem first = firstOrderItem(m_orderFields);
    // A second click on the ascending first field turns it round: "NAME" becomes "NAME DESC", and
    // the next click gives "NAME" again. A click on another field starts ascending, and the new
    // text replaces the whole former order.
    const bool descending =
        first.field.compare(column.FieldName, Qt::CaseInsensitive) == 0 && !first.descending;
    m_orderFields = descending ? column.FieldName + u" DESC"_s : column.FieldName;
    fb::DataSet* ds = dataSet();
    const int field = ds ? ds->fieldIndex(column.FieldName) : -1;
    // Without a dataset, or with a negative field index, the sort is skipped; the order text, the
    // marker and the signal still change.
    if (field >= 0) ds->sort({{field, descending}});
    updateSortMarker();
    emit orderChanged();
}

void TKXDBGrid::setOnDrawColumnCell(DrawColumnCell painter)
{
    m_onDrawColumnCell = std::move(painter);
    viewport()->update();
}

// Applies one of three looks. Another number leaves options and style as they are, though
// Draw_header still works. Style fields not set here, such as DataRowLines, keep their present
// values.
void TKXDBGrid::SetStyl(int Styl, bool Draw_header)
{
    if (Styl >= 1 && Styl <= 3) {
        TXDBGridStyle style = m_style;
        style.WheelScrollRows = 3;
        style.DataColLineColor = kSilver;
        style.DataRowLineColor = kSilver;
        style.DataRowSpace = 2;
        style.TitleRowSpace = 6;
        style.TitleColMargin = Styl == 2 ? 0 : 4;
        if (Styl == 1) {
            // The options are replaced as a whole, so the title buttons switched on by UseOrders
            // are lost; call UseOrders after this look, not before.
            m_options = dgTitles | dgColLines | dgRowLines | dgTabs | dgRowSelect | dgRowScroll;
            for (int c = 0; c < columnCount(); ++c) {
                // A title that already has a colour keeps it. Only columns present now are
                // coloured, so add the columns first.
                if (m_model->column(c).Title.Color.isValid()) continue;
                m_model->editColumn(c).Title.Color = kListTitleColor;
                m_model->columnChanged(c);
            }
        } else if (Styl == 2) {
            // This look only takes options away, so row selection or titles stay as the caller had
            // them.
            m_options &= ~TXDBGridOptions(dgEditing | dgIndicator | dgTitleButtons | dgMarkerAutoToggle);
            style.Border = false;
            style.FixedColor = Qt::white;
            style.ScrollBars = false;
        } else {
            // With dgTitles and dgIndicator absent, applyOptions hides both headers.
            m_options = dgColLines | dgRowLines | dgRowSelect;
        }
        m_style = style;
        applyOptions();
        applyStyle();
    }
    if (Draw_header) SetDrawHeader();
}

void TKXDBGrid::SetDrawHeader()
{
    setOnDrawColumnCell(&TKXDBGrid::XdbgridDrawCellHeader);
}

// Runs after the delegate has filled in its default colours, so an unselected cell returned
// untouched keeps them.
void TKXDBGrid::XdbgridDrawCellHeader(TKXDBGrid&, TXDrawCell& cell)
{
    if (!cell.Selected) return;
    cell.FontColor = cell.Focused ? QColor(Qt::white) : QColor(Qt::black);
    cell.BrushColor = cell.Focused ? QColor(0, 0, 255) : QColor(204, 204, 255);
}

// A limit of 0 means none and is stored as -1: a call with width 100, min 50 and max 0 can be
// dragged to 50 or wider.
void TKXDBGrid::Column_As_string(const QString& fName, const QString& caption, int cwidth, int min, int max)
{
    changeColumn(fName, [&](TXColumn& c) {
        c.Title.Caption = caption;
        c.WidthBase = c.Width = cwidth;
        c.WidthMin = min == 0 ? -1 : min;
        c.WidthMax = max == 0 ? -1 : max;
    });
}

namespace {

// Both limits equal the width, so sectionResized brings a dragged column straight back to it.
void fixWidth(TXColumn& c, const QString& caption, int cwidth)
{
    c.Title.Caption = caption;
    c.WidthBase = c.Width = c.WidthMin = c.WidthMax = cwidth;
}

} // namespace

void TKXDBGrid::Column_As_CheckBox(const QString& fName, const QString& fCaption, int cwidth, bool asMark,
                                   const QColor& cl)
{
    changeColumn(fName, [&](TXColumn& c) {
        c.ReadOnly = true;
        fixWidth(c, fCaption, cwidth);
        c.Color = cl;
        c.CheckBox = true;
        c.CheckBoxValues = u"1;0"_s;
        c.CheckBoxStyle = TXColumn::cbFlat;
        c.CheckBoxKind = asMark ? TXColumn::cbBox : TXColumn::ckCheck;
    });
}

// The column keeps the bare pointer, so the image list must live as long as the column uses it.
void TKXDBGrid::Column_as_ico(const QString& fName, const QString& caption, const ImageList* il, int cwidth)
{
    changeColumn(fName, [&](TXColumn& c) {
        fixWidth(c, caption, cwidth);
        c.Images = il;
    });
}

// Values and texts pair up by position: "0,1" with "No,Yes" shows "Yes" for 1. Empty parts are
// kept by the split, so a gap in one list does not shift the pairs after it.
void TKXDBGrid::Column_as_list(const QString& fName, const QString& caption, const QString& l1,
                               const QString& l2, int cwidth)
{
    changeColumn(fName, [&](TXColumn& c) {
        c.PickList = l1.split(u',');
        c.PickText = l2.split(u',');
        fixWidth(c, caption, cwidth);
        c.Alignment = Qt::AlignHCenter;
    });
}

void TKXDBGrid::Column_as_DT(const QString& fName, const QString& caption, const QString& zformat, int cwidth)
{
    // A date or a time never breaks inside itself: the column holds the
    // widest part of its format in the grid's font, whatever width it was given.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    int widest = 0;
    // The parts between blanks are measured one by one and the widest counts, not their sum:
    // "dd.MM.yyyy hh:mm" needs room for the date alone, as the time can wrap to a second line when
    // DataRowLines is above 1.
    for (const QString& part : zformat.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(part) + margins);
    changeColumn(fName, [&](TXColumn& c) {
        c.PickList = QStringList{zformat};
        c.PickText = QStringList{u"--------"_s};
        fixWidth(c, caption, std::max(cwidth, widest));
    });
}

// Call this after the width and caption are set, since it measures the present caption and later
// setters overwrite the width. Limits in force are raised too: a column fixed at 40 that needs 57
// becomes fixed at 57, while -1 stays unlimited. An unknown field changes nothing.
void TKXDBGrid::FitTitle(const QString& fName)
{
    const int need = static_cast<const XDBGridHeader*>(horizontalHeader())->titleWidth(findColumn(fName));
    changeColumn(fName, [need](TXColumn& c) {
        if (c.Width >= need) return;
        c.WidthBase = c.Width = need;
        if (c.WidthMin >= 0) c.WidthMin = std::max(c.WidthMin, need);
        if (c.WidthMax >= 0) c.WidthMax = std::max(c.WidthMax, need);
    });
}

void TKXDBGrid::Column_Visible(const QString& fName, bool v)
{
    changeColumn(fName, [&](TXColumn& c) { c.Visible = v; });
}

void TKXDBGrid::ColumnResizeEnable()
{
    setOptions(m_options | dgColumnResize);
}

void TKXDBGrid::ColumnResizeDisable()
{
    setOptions(m_options & ~TXDBGridOptions(dgColumnResize));
}

// Each group turns its own state round, so groups in different states stay different. The layout
// is applied once, after the last group.
void TKXDBGrid::ColumnCUNCollaps()
{
    for (int c = 0; c < columnCount(); ++c) {
        if (m_model->column(c).ExpandCols == 0) continue;
        TXColumn& group = m_model->editColumn(c);
        group.Expanded = !group.Expanded;
    }
    applyColumnLayout();
}

// On ending, the widths kept in the columns are put back, as the header still has the stretched
// ones.
void TKXDBGrid::setStretch(bool on)
{
    if (m_stretch == on) return;
    m_stretch = on;
    applyOptions();
    if (!on) applyColumnLayout();
}

// Counts from the row at the viewport's upper edge: with row 5 there and row 7 current, the result
// is 3. A current row whose top is scrolled out of view gives 0, even if its lower part can still
// be seen.
int TKXDBGrid::Position() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || isRowHidden(current.row())) return 0;
    const int top = rowViewportPosition(current.row());
    if (top < 0 || top >= viewport()->height()) return 0;
    return rowAt(top) - rowAt(0) + 1;
}

// Clears each column's title flags before setting them, so a new call replaces the former list.
// Field names match in any case, and columns added later are not covered.
void TKXDBGrid::UseOrders(const QStringList& OrderFields)
{
    m_options |= dgTitleButtons | dgMarkerAutoToggle;
    for (int c = 0; c < columnCount(); ++c) {
        TXColumn& column = m_model->editColumn(c);
        column.Title.AutoToggle = column.Title.Button = false;
        for (const QString& field : OrderFields)
            if (column.FieldName.compare(field, Qt::CaseInsensitive) == 0)
                column.Title.AutoToggle = column.Title.Button = true;
    }
    applyOptions();
}

// "NAME" gives "order by upper(NAME)". For "NAME DESC" the part before the word goes inside the
// brackets and DESC follows them.
QString TKXDBGrid::GetOrderString() const
{
    const qsizetype desc = m_orderFields.indexOf(u"DESC"_s);
    if (desc < 0) return u"order by upper("_s + m_orderFields + u')';
    return u"order by upper("_s + m_orderFields.left(desc) + u") DESC"_s;
}
