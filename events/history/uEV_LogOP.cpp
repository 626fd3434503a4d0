/*
 * Fills two grids from the change log, one for reactive events and one for planned work, each with
 * its own statement. The constructor builds the pages and buttons and creates the data set; the
 * first showEvent then calls fill for each page in turn, and both runs use that one data set. Each
 * filled line keeps its event's id in the last column, and a double click hands that id to the
 * information window.
 */
#include "history/uEV_LogOP.h"

#include "FbDataSet.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVVLog.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_WF.h"
#include "util/uKVXL_time.h"
#include "windows/uKVXC_SForm.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr TColor kBand = 0xFDF7F4;
constexpr TColor kClosed = 0xDDFFE9; // the name of a closed event
// Sizes the width table and the header array; the Column values in the header must stay below it.
constexpr int kColumns = 10;
// One width per column, in column order. The time column's 86 is only a start, as fill sizes it to
// its text at the end.
constexpr int kWidths[kColumns] = {4, 86, 35, 204, 226, 7, 46, 380, 142, 68};
// Rows set up before filling. A statement returns at most 100 entries, which with the header need
// 101 rows; the rest is cut off afterwards.
constexpr int kFillRows = 1000;

// The kinds are listed in the statements: they are the pages' whole point.
const QString kReactiveSql =
    u"select first 100 L.*, u1.nazwisko ||' '||  u1.imie as dodal, u1.id as dodal_id,\n"
    "e.name as ename, e.mode, e.id as eid ,m.nazwa as mname, m.symbol as ms, e.ok as ok\n"
    "from EV_Log L\n"
    "left join kp_users U1 on u1.id = L.id_user\n"
    "left join ev E on e.id = L.id_ev\n"
    "left join maszyny M on M.id = e.id_m\n"
    "where e.mode in (0,1,2,4,5)\n"
    "order by L.czas DESC"_s;
// The left joins keep an entry whose user, object or department is missing. An entry without an
// event still drops out, because its null mode fails the where clause. The dictionary text gindex
// serves both as group name and as line name, depending on the subject kind.
const QString kPlannedSql =
    u"select first 100 L.*, u1.nazwisko ||' '||  u1.imie as dodal, u1.id as dodal_id,\n"
    "e.name as ename, e.mode, e.id as eid, e.p_podmiot ,m.nazwa as mname, m.symbol as ms, e.ok as ok\n"
    ",s.fraza as gindex\n"
    ",SW.fraza ||' [ '||  SW.kod ||' ]'as wydzial \n"
    "from EV_Log L\n"
    "left join kp_users U1 on u1.id = L.id_user\n"
    "left join ev E on e.id = L.id_ev\n"
    "left join maszyny M on M.id = e.id_m\n"
    "Left Join kp_dict S on s.id= e.p_idi \n"
    "left join kp_dict SW on SW.id = e.p_idw\n"
    "where e.mode in (6,7)\n"
    "order by L.czas DESC"_s;

// What a planned entry concerns, by its subject kind.
QString plannedSubject(const fb::DataSet& ds)
{
    // The result goes into a markup cell, so the database text is escaped; otherwise a "<" in a
    // name would be read as a tag.
    const auto named = [&](const QString& caption, const QString& field) {
        return slangf(caption).toUpper() + u": "_s + MiniHtml::Escape(ds.field(field).asString());
    };
    // A subject kind not listed here leaves the cell empty.
    switch (ds.field(u"p_podmiot"_s).asInteger()) {
    case PlannedSubject::Object:
        return MiniHtml::Escape(ds.field(u"mname"_s).asString());
    case PlannedSubject::Index:
        return named(u"GRUPA^L298"_s, u"gindex"_s);
    case PlannedSubject::Department:
        return named(u"WYDZIAŁ^L267"_s, u"wydzial"_s);
    case PlannedSubject::General:
        return slangf(u"Zadanie ogólne^L495"_s).toUpper();
    case PlannedSubject::Line:
        return named(u"LINIA^L309"_s, u"gindex"_s);
    default:
        return {};
    }
}

// Builds the empty grid of one page. The page is the parent of the grid and its layout, so both
// are deleted with it.
StringGrid* logGrid(QWidget* page, const QString& name)
{
    auto* sg = new StringGrid(page);
    sg->setObjectName(name);
    sg->SetColCount(kColumns);
    for (int col = 0; col < kColumns; ++col)
        sg->SetColWidth(col, kWidths[col]);
    sg->SetFixedRows(1);
    sg->SetBanding(true, kBand);
    sg->SetShowSelection(false);
    // One fixed header row and one empty row, the same shape fill leaves when there are no
    // entries.
    sg->SetRowCount(2);
    // The kind column refers to its pictures by index, and this is the list they come from.
    if (ORVOS_Res) sg->SetImages(&ORVOS_Res->ImageList_evm);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sg);
    return sg;
}

} // namespace

TEV_LogOP::TEV_LogOP(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TEV_LogOP"_s);
    setModal(true);
    setWindowTitle(slangf(u"Log ostatnich operacji RM/PM^L1166"_s));
    // Creates the transaction and the data set that fill uses without a null test, so this has to
    // happen before the window is shown.
    KVX->DBTool->createDST(*KVX->DB->BaseDataBase, m_tr, m_ds);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    const QString pageCaption = slangf(u"100 ostatnich operacji^L1167"_s);
    auto* reactive = new QWidget;
    sg1 = logGrid(reactive, u"sg1"_s);
    PageControl1->addTab(reactive, u"RM - "_s + pageCaption);
    auto* planned = new QWidget;
    sg2 = logGrid(planned, u"sg2"_s);
    PageControl1->addTab(planned, u"PM - "_s + pageCaption);
    PageControl1->setCurrentIndex(0);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(u"Panel_buttons"_s);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    XiButton_legend = KVX->VCL->CreateXIButton(buttons, csNeoDesert, 100, -1, 0, 0, alNone, u"legenda"_s);
    XiButton_legend->setObjectName(u"XiButton_legend"_s);
    XiButton_ok = KVX->VCL->CreateXIButton(buttons, csNeoGrass, 100, -1, 10, 0, alNone, slangf(u"OK^L3"_s));
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    row->addWidget(XiButton_legend);
    row->addStretch();
    row->addWidget(XiButton_ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(buttons);
    resize(1000, 640);
    TsForm::ADV_PG_Memo(this);

    // The change prefixes of planned work differ from the reactive ones.
    connect(XiButton_legend, &QPushButton::clicked, this,
            [this] { TORVO_EV_AR::log_legenda(PageControl1->currentIndex() == 1); });
    // Tag is set before accept, so a caller finds it in place once the dialog has closed.
    connect(XiButton_ok, &QPushButton::clicked, this, [this] {
        Tag = 10;
        accept();
    });
    // Each handler captures its own grid by value, so a row number is looked up in the grid that
    // was clicked.
    for (StringGrid* sg : {sg1, sg2})
        connect(sg, &StringGrid::doubleClicked, this,
                [this, sg](const QModelIndex& index) { openInfo(sg, index.row()); });
}

// Defined here because the header only declares the fb types, and unique_ptr needs the complete
// types to delete them. The data set is released before its transaction.
TEV_LogOP::~TEV_LogOP()
{
    m_ds.reset();
}

void TEV_LogOP::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exchange returns the old value: false at the first showing, which goes on to fill, and true
    // at later ones, which stop here and keep the entries already read.
    if (std::exchange(m_activated, true)) return;
    fill(sg1, false);
    fill(sg2, true);
}

// Writes the headers, then one line per entry, then trims the grid. The planned flag selects the
// statement, two of the headers and the way the subject is shown.
void TEV_LogOP::fill(StringGrid* sg, bool planned)
{
    sg->BeginUpdate();
    sg->ClearAll();
    sg->SetRowCount(kFillRows);
    // Empty texts mark the columns without a caption; the loop below skips them.
    const QString headers[kColumns] = {
        QString(),
        slangf(u"Czas^L21"_s),
        QString(),
        planned ? slangf(u"Podmiot zlecenia^L493"_s) : slangf(u"Obiekt^L220"_s),
        planned ? slangf(u"Zadanie^L529"_s) : slangf(u"Zdarzenie^L530"_s),
        QString(),
        u"OP"_s,
        slangf(u"dokonane zmiany^L491"_s),
        slangf(u"zmian dokonał^L492"_s),
        u"ID"_s,
    };
    for (int col = 0; col < kColumns; ++col)
        if (!headers[col].isEmpty()) sg->SetMarkupCell(col, 0, MiniHtml::Fill(u"<b>%1</b>"_s, headers[col]));

    int filled = 0;
    fb::DataSet& ds = *m_ds;
    // The second page runs through the same data set with another statement, so it is closed
    // first.
    ds.close();
    // A failed read leaves the headers alone: the user has been told.
    if (myFib->SelectSQL(ds, planned ? kPlannedSql : kReactiveSql, {})) {
        for (int i = 0; i < ds.rowCount(); ++i) {
            // field reads from the current record, so the data set has to be moved there first.
            ds.setRecNo(i);
            // Row 0 holds the headers, so record 0 goes to row 1 and record 99 to row 100.
            const int r = ++filled;
            const TDateTime czas = TDateTime::fromQDateTime(ds.field(u"czas"_s).asDateTime());
            sg->SetCell(ColTime, r, DateTimeText(czas));
            sg->SetMarkupCell(ColKind, r,
                              u"<b></b><IMG src=\"idx:%1\"> "_s.arg(ds.field(u"mode"_s).asInteger()));
            sg->SetMarkupCell(ColSubject, r,
                              planned ? plannedSubject(ds)
                                      : MiniHtml::Fill(u"<b>[%1]</b><br>%2"_s, ds.field(u"ms"_s).asString(),
                                                       ds.field(u"mname"_s).asString()));
            sg->SetCell(ColEvent, r, ds.field(u"ename"_s).asString());
            // Only the event's name is coloured, and only when ok is exactly 1.
            if (ds.field(u"ok"_s).asInteger() == 1) sg->SetCellColor(ColEvent, r, kClosed);
            sg->SetCell(ColPrefix, r, ds.field(u"prx"_s).asString());
            sg->SetMarkupCell(ColChange, r, TORVOS_EVVLog::CellText(ds.field(u"name"_s).asString()));
            sg->SetCell(ColUser, r, ds.field(u"dodal"_s).asString());
            // openInfo reads the id back from this column, so it must be the event's id and not
            // that of the log entry.
            sg->SetInts(ColId, r, int(ds.field(u"eid"_s).asInteger()));
        }
        ds.close();
    }
    // 100 entries leave 101 rows. With none, 2 rows remain: the header and an empty line.
    sg->SetRowCount(filled + (filled == 0 ? 2 : 1));
    sg->EndUpdate();
    // The time is one line: its design width is narrower than this font's date-time text.
    sg->AutoSizeColumn(ColTime);
    // Done last, since the row heights depend on the final column widths and the reactive subject
    // takes two lines.
    sg->resizeRowsToContents();
}

void TEV_LogOP::openInfo(const StringGrid* sg, int row)
{
    // The header and an empty row hold no id: the window opens on 0.
    orvo_wf->W.EV.info(sg->Ints(ColId, row));
}
