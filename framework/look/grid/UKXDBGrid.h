#pragma once

#include "look/grid/XDBGridColumn.h"

#include <QColor>
#include <QRect>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>

namespace fb {
class DataSet;
}
class DataSetModel;
class ImageList;
class XDBGridModel;

// One data cell as the grid is about to draw it. A cell painter may change
// the two colours; the grid then draws the cell with them.
struct TXDrawCell {
    QRect Rect;
    int DataCol = 0; // the grid's column
    int Row = 0;     // the dataset's row (as filtered and sorted)
    const TXColumn* Column = nullptr;
    bool Selected = false;
    bool Focused = false; // the grid has the focus
    QColor FontColor;
    QColor BrushColor;
    bool Bold = false; // the text in bold; the column's own setting to start with
};

// The data grid of list and dictionary windows: a dataset's rows under
// columns set up by field name, three house looks, column-group folding, sort
// buttons on chosen titles and a painter of the selected row.
class TKXDBGrid : public QTableView {
    Q_OBJECT
public:
    enum TXDBGridOption {
        dgEditing = 0x1,
        dgTitles = 0x2,
        dgIndicator = 0x4,
        dgColumnResize = 0x8,
        dgColLines = 0x10,
        dgRowLines = 0x20,
        dgTabs = 0x40,
        dgRowSelect = 0x80,
        dgRowScroll = 0x100,
        dgTitleButtons = 0x200,
        dgMarkerAutoToggle = 0x400,
    };
    Q_DECLARE_FLAGS(TXDBGridOptions, TXDBGridOption)

    // Spacing, lines and frame of the grid (pixels).
    struct TXDBGridStyle {
        int DataRowLines = 1;   // text lines per row
        int DataRowSpace = 1;   // above and below the text of a row
        int TitleRowSpace = 2;  // above and below a title
        int TitleColMargin = 2; // left and right of a title
        int WheelScrollRows = 1;
        QColor DataColLineColor = QColor(192, 192, 192);
        QColor DataRowLineColor = QColor(192, 192, 192);
        QColor FixedColor; // the indicator column; invalid: the style's
        bool Border = true;
        bool ScrollBars = true;
    };

    using DrawColumnCell = std::function<void(TKXDBGrid& sender, TXDrawCell& cell)>;

    explicit TKXDBGrid(QWidget* parent = nullptr);
    ~TKXDBGrid() override;

    // The grid follows the dataset's current row and moves it.
    void setDataSet(fb::DataSet* dataSet);
    fb::DataSet* dataSet() const;
    XDBGridModel* gridModel() const { return m_model; }

    TXDBGridOptions Options() const { return m_options; }
    void setOptions(TXDBGridOptions options);
    const TXDBGridStyle& gridStyle() const { return m_style; }
    void setGridStyle(const TXDBGridStyle& style);

    // Columns. Until one is added, the grid shows every field of the dataset.
    int columnCount() const;
    const TXColumn& column(int index) const;
    int findColumn(const QString& fieldName) const; // -1 when none
    void addColumn(const QString& fieldName, const QString& caption);
    void clearColumns();
    // Changes the column of that field (nothing when there is none) and shows
    // the change.
    void changeColumn(const QString& fieldName, const std::function<void(TXColumn&)>& change);

    // The sort order the titles show: field names, each followed by " DESC"
    // when descending, separated by commas.
    QString OrderFields() const { return m_orderFields; }
    void setOrderFields(const QString& orderFields);

    void setOnDrawColumnCell(DrawColumnCell painter);
    const DrawColumnCell& onDrawColumnCell() const { return m_onDrawColumnCell; }

    // The look: 1 list, 2 plain, 3 row select; with drawHeader also the painter
    // of the selected row.
    void SetStyl(int Styl, bool Draw_header);
    void SetDrawHeader();
    // White on pure blue while the grid has the focus, black on light blue
    // when it has not.
    static void XdbgridDrawCellHeader(TKXDBGrid& Sender, TXDrawCell& cell);

    void Column_As_string(const QString& fName, const QString& caption, int cwidth, int min, int max);
    void Column_As_CheckBox(const QString& fName, const QString& fCaption, int cwidth, bool asMark,
                            const QColor& cl);
    void Column_as_ico(const QString& fName, const QString& caption, const ImageList* il, int cwidth);
    void Column_as_list(const QString& fName, const QString& caption, const QString& l1, const QString& l2,
                        int cwidth);
    void Column_as_DT(const QString& fName, const QString& caption, const QString& zformat, int cwidth);
    void Column_Visible(const QString& fName, bool v);
    // Widens the column of that field, where needed, to show its title whole.
    void FitTitle(const QString& fName);
    void ColumnResizeEnable();
    void ColumnResizeDisable();
    // Folds or unfolds every column group at once.
    void ColumnCUNCollaps();
    // Stretching: the columns share the grid's width (their own widths are
    // kept for when it ends).
    void setStretch(bool on);
    bool stretch() const { return m_stretch; }
    // The current row's place among the rows shown, from 1; 0 when it is not shown.
    int Position() const;
    // Only the titles of these fields act as sort buttons.
    void UseOrders(const QStringList& OrderFields);
    // The ORDER BY clause of the current order.
    QString GetOrderString() const;

signals:
    // A title that acts as a button was clicked.
    void titleClicked(const QString& fieldName);
    // A sort title changed the order (and the dataset is sorted by it).
    void orderChanged();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applyOptions();
    void applyStyle();
    void applyColumnLayout();
    void showCurrentRow(int row);
    void titleClick(int section);
    void sectionResized(int section, int oldSize, int newSize);
    void updateSortMarker();
    bool folded(int column) const;
    int firstShownColumn() const;

    XDBGridModel* m_model;
    std::unique_ptr<DataSetModel> m_dataSetModel;
    TXDBGridOptions m_options;
    TXDBGridStyle m_style;
    QString m_orderFields;
    DrawColumnCell m_onDrawColumnCell;
    bool m_laying = false;    // the grid itself sizes its sections
    bool m_following = false; // the grid follows the dataset's row
    bool m_stretch = false;
    int m_wheelRest = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TKXDBGrid::TXDBGridOptions)
