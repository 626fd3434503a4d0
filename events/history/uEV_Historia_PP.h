#pragma once

#include "registers/ListStatement.h"
#include "reports/uREPORTS_HD.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <functional>
#include <vector>

class ImageList;
class Panel;
class QPainter;
class TKVXC_DSA;
class TKVXC_DataObject;
class TKVXC_DataView;
class TKVXC_DataViewPhoto;
class TKVXC_Filtry;
namespace fb {
class DataSet;
}

// The SELECT of the history list up to its WHERE: the events with their
// object, people, dictionaries and file resource.
QString HistorySelect();

// The two photo views of the history's photo page. The companion makes them
// on the window's panels, so they live and die with that window.
struct THistoria_FotoViews {
    QPointer<TKVXC_DataViewPhoto> Foto1;
    QPointer<TKVXC_DataViewPhoto> Foto2;
};

// One thing the summary page draws: a picture of an image list, a frame or
// a text. The drawing and the checks of what it shows read the same list.
struct THistoria_StatItem {
    enum Kind { Icon, Frame, Text };
    Kind kind = Text;
    QPoint at;        // top-left; for a right-aligned text its right edge and top
    QSize size;       // of a frame
    QString text;     // of a text
    int fontSize = 0; // of a text
    QColor color = Qt::black;
    bool rightAligned = false;
    const ImageList* images = nullptr; // of an icon
    int image = 0;
};

// The companion of the reactive history list: its columns, calculated fields,
// filter items, statement, photo views and the statistics of every listed
// event, counted into row 0 of evstat while the list loads and drawn as the
// summary page. Made once at start-up; it lives until the process ends.
class TEV_Historia_PP {
public:
    // The statistics of the last load: row 0, one block per event kind
    // (EV.MODE 0 to 10), the slots of the KPI engine.
    RRetDat evstat;

    // The list: columns (after the window's grid-menu column) and the value of
    // calculated field `field` of one row, bound as the calculated-field handler.
    void SetColumn(TKVXC_DataObject& TDM) const;
    static QVariant ev_calcfields(const fb::DataSet& ds, int physicalRow, const QString& field);
    void FiltrSet(TKVXC_Filtry& fc) const;

    // The list's statement: the joined select, then the one event of the
    // view's one-record mode, or every event the filter items let through,
    // each item's clause in the list's order, every value a parameter.
    register_list::ListStatement ListSelect(const TKVXC_DataView& dv, const TKVXC_Filtry& fc) const;
    // The same rows as the statistics read them, unordered: kind, closed and
    // weight, then the count and the sums of the times.
    register_list::ListStatement StatisticsSelect(const TKVXC_DataView& dv, const TKVXC_Filtry& fc) const;

    // Photos 1 and 2 of the list's current event, stored in id_f1 and id_f2;
    // afterEdit runs after a photo was added or removed.
    void FotoViewCreate(THistoria_FotoViews& v, TKVXC_DSA& dsa, Panel* panel1, Panel* panel2,
                        std::function<void(TKVXC_DataViewPhoto* sender)> afterEdit) const;
    void FotoViewView(THistoria_FotoViews& v) const;
    void FotoLogin(THistoria_FotoViews& v, bool on) const;

    // Counts one row of a loaded list into row 0 (after its reset; the list
    // calls recalc of row 0 when every row is counted).
    void EVStatCount(const fb::DataSet& ds, int physicalRow);
    // Row 0 reset, every row of the list's view counted (the rows still to
    // come are read first), row 0 recalculated.
    void EVStatCountList(fb::DataSet& ds);
    // Row 0 as EVStatCountList makes it from every row of the list, counted
    // by the database from rows (StatisticsSelect) grouped by kind, closed
    // and weight, in list's transaction: before the last row has come, for
    // a list its find box does not filter. False, row 0 untouched, when the
    // database refused.
    bool EVStatCountQuery(const fb::DataSet& list, const register_list::ListStatement& rows);

    // The summary page of row 0, drawn on a white canvas.
    void EVStatDraw(QPainter& canvas) const;
    // What EVStatDraw draws, in drawing order.
    std::vector<THistoria_StatItem> EVStatItems() const;
};

extern TEV_Historia_PP HFPP;
