/*
 * Holds two small dialogs, the picture legend and a machine's RM/PM lists, and the comment list
 * that other windows embed. The comment list needs create before anything else, since that builds
 * the data object and the view. Get_Data then turns a filter into a statement with selectSql,
 * opens it, sorts it and moves to the first row. After each load or move, scrolled passes the
 * current row on to the memo and the card button, if the host has set them.
 */
#include "entry/uTPM_WF_windows.h"

#include "FbDataSet.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/grid/UKXDBGrid.h"
#include "look/uKVX_VCL.h"
#include "settings/uORVOS_Setup.h"
#include "util/ColorValue.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"
#include "views/EventListOpen.h"
#include "views/uORVOS_EVV.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The button is owned by the dialog and accepts it, which ends the exec call the dialog was run
// with.
QPushButton* okButton(QDialog* d)
{
    auto* ok = new QPushButton(slangf(u"OK^L3"_s), d);
    ok->setObjectName(u"XiButton_ok"_s);
    ok->setMinimumWidth(100);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    return ok;
}

} // namespace

TTPM_Legend::TTPM_Legend(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_Legend"_s);
    setWindowTitle(u"Legend"_s);
    auto* layout = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    QImage legend;
    // The tool is created here if need be, so the legend can be the first TPM window opened. The
    // pixmap keeps its own picture, so the local image may go.
    CreateTpmTool().legenda(legend);
    Image1->setPixmap(QPixmap::fromImage(legend));
    layout->addWidget(Image1);
    XiButton_ok = okButton(this);
    layout->addWidget(XiButton_ok, 0, Qt::AlignRight);
}

TTPM_RMPM_View::TTPM_RMPM_View(int mid, const QString& mname, QWidget* parent)
    : QDialog(parent), m_mid(mid), m_mname(mname)
{
    setObjectName(u"TTPM_RMPM_View"_s);
    setWindowTitle(slang(333) + u"  "_s + slang(334));
    resize(960, 600);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    // Plain text keeps a machine name that contains markup characters from being read as HTML.
    Label1->setTextFormat(Qt::PlainText);
    layout->addWidget(Label1);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    KVX->VCL->ADVTabStyl(PageControl1, 0, false);
    PageControl1->setStyleSheet(u"QTabBar::tab { height: 24px; }"_s);
    layout->addWidget(PageControl1, 1);
    // One value serves both the caption and EVV1's range, so the heading cannot disagree with the
    // rows. Without settings it is 4, and &&1 in the caption becomes 4.
    const int days = orvo_set ? orvo_set->tm_day : 4;
    // Builds one tab, with grid and memo sharing the height three to one, and stores the memo and
    // the event view in the members passed by reference. MemoBind ties the memo to the column
    // txt1.
    const auto page = [&](const QString& caption, int viewMode, QPlainTextEdit*& memo,
                          std::unique_ptr<TORVOS_EVV>& evv) {
        auto* tab = new QWidget;
        auto* v = new QVBoxLayout(tab);
        auto* grid = new QWidget(tab);
        v->addWidget(grid, 3);
        memo = new QPlainTextEdit(tab);
        KVX->VCL->ADVMemoSetOnlyStyle(memo);
        v->addWidget(memo, 1);
        PageControl1->addTab(tab, caption);
        evv = std::make_unique<TORVOS_EVV>(viewMode, grid);
        evv->MemoBind(memo, u"txt1"_s);
    };
    page(slang(1183).replace(u"&&1"_s, QString::number(days)), 0, memo1, EVV1);
    page(slang(1182), 6, memo2, EVV2);
    // This must be set before the first showEvent, which loads the events.
    EVV1->ev_day = days;
    PageControl1->setCurrentIndex(0);
    XiButton_ok = okButton(this);
    layout->addWidget(XiButton_ok, 0, Qt::AlignRight);
}

TTPM_RMPM_View::~TTPM_RMPM_View() = default;

void TTPM_RMPM_View::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get further show events, for instance when it is restored, and the lists are to
    // be loaded just once.
    if (m_shown) return;
    m_shown = true;
    Label1->setText(u"RM/PM dla "_s + m_mname);
    EVV1->Get_Mode0(m_mid);
    EVV2->Get_Mode0(m_mid);
}

TTPM_CMTView::TTPM_CMTView() : now([] { return WallClockNow(); }) {}

TTPM_CMTView::~TTPM_CMTView()
{
    // The view goes first, while the data object it points to and the members its callbacks use
    // are still alive.
    MView.reset();
}

// The mode is fixed here and decides the columns: type and card from mode 1, the machine from mode
// 2, the elapsed time in mode 3 alone. selectSql and calcfields read the same mode later, so a
// list cannot be switched by changing the filter.
void TTPM_CMTView::create(quint8 m, QWidget* basep)
{
    mode = m;
    base_panel = basep;
    MDO = std::make_unique<TKVXC_DataObject>();
    MView = std::make_unique<TKVXC_DataViewSimple>();
    TKVXC_DataObject& o = *MDO;
    o.Q_table = u"tpm_pm_cmt"_s;
    o.Q_alias = u"C"_s;
    // The statement has no order of its own. Red Labels come newest first, the other lists oldest
    // first.
    o.DefaultSortField = m == 3 ? u"czas DESC"_s : u"czas"_s;
    const bool typed = m >= 1;
    const bool group = m >= 2;
    o.AddInteger(u"id"_s, u"id"_s, QString(), 40);
    o.AddInteger(u"mode"_s, u"mode"_s, u"h"_s, 30);
    if (typed) o.AddCalcString(u"sMode"_s, u"Typ"_s, QString(), 80, 0, 0);
    o.AddDateTime(u"czas"_s, u"Czas"_s, u"S"_s, 90);
    if (m == 3) o.AddCalcString(u"ctime"_s, u"od zdarzenia"_s, QString(), 80, 0, 0);
    if (group) o.AddString(u"maszyna"_s, u"Objekt"_s, u"S"_s, 180, 0, 0);
    o.AddString(u"note"_s, u"Komentarz"_s, QString(), 400, 0, 0);
    o.AddBoolean(u"K"_s, u"K"_s, QString(), 1);
    o.AddBoolean(u"ck"_s, u"RL"_s, QString(), 1);
    o.AddString(u"dodal"_s, u"Dodał"_s, u"S"_s, 180, 0, 0);
    if (typed) o.AddString(u"card"_s, u"Karta"_s, QString(), 70, 0, 0);

    TKVXC_DataViewSimple& v = *MView;
    v.base_panel = basep;
    v.DataO = MDO.get();
    v.lines_count = 2;
    v.OnDSAfterScroll = [this](fb::DataSet&) { scrolled(); };
    v.MakeView();
    v.DSA->BindCalcEvent(1, [this](const fb::DataSet& ds, int row, const QString& field) {
        return calcfields(ds, row, field);
    });
    v.dbgrid->setOnDrawColumnCell([this](TKXDBGrid&, TXDrawCell& cell) {
        const fb::DataSet& ds = dataset();
        // Selection colours win, so a marked cell loses its red or blue while its row is selected.
        if (cell.Selected) {
            cell.FontColor = cell.Focused ? Qt::white : Qt::black;
            cell.BrushColor = cell.Focused ? QColor(0, 0, 255) : QColor(204, 204, 255);
            return;
        }
        // The column is declared as K, so the name is lowered before it is compared. A ck of 1 is
        // painted red and a k of 1 blue, both with white text; otherwise the cell is black on
        // white.
        const QString field = cell.Column ? cell.Column->FieldName.toLower() : QString();
        if (cell.Row < 0 || cell.Row >= ds.rowCount() || (field != u"ck" && field != u"k")) return;
        const bool on = ds.value(cell.Row, ds.fieldIndex(field)).toInt() == 1;
        cell.FontColor = on ? Qt::white : Qt::black;
        cell.BrushColor = !on ? QColor(Qt::white) : field == u"ck" ? QColor(Qt::red) : QColor(0, 128, 255);
    });
}

fb::DataSet& TTPM_CMTView::dataset() const
{
    return *MView->DSA->FDS;
}

QString TTPM_CMTView::selectSql(const TTPM_cmt_set& gcs, QList<std::pair<QString, QVariant>>* params) const
{
    QStringList sql{u"select C.*,u1.nazwisko ||' '||  u1.imie as dodal, "_s,
                    u"m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna  "_s, u"from tpm_pm_cmt c"_s,
                    u"left join kp_users U1 on u1.id = c.u_id"_s, u"left join maszyny M on m.id = c.m_id"_s};
    // The group's ids come as a text of whole numbers only, so they go into
    // the statement as written.
    QStringList ids;
    for (int id : TTPMtool::IdsFromText(gcs.key))
        ids << QString::number(id);
    // An empty group becomes 0, because "in ()" would be a syntax error. The ids 5 and 9 give
    // "5,9".
    const QString group = ids.isEmpty() ? u"0"_s : ids.join(u',');
    switch (mode) {
    case 0:
        sql << u"where c.pm_id=:pmid"_s;
        params->append({u"pmid"_s, gcs.pm_id});
        break;
    case 1:
        sql << u"where c.m_id=:mid and c.rok=:rok and c.mc=:mc"_s;
        params->append({u"mid"_s, gcs.m_id});
        params->append({u"rok"_s, gcs.rok});
        params->append({u"mc"_s, gcs.mc});
        break;
    case 2:
        sql << u"where c.m_id in ("_s + group + u") and c.rok=:rok and c.mc=:mc"_s;
        params->append({u"rok"_s, gcs.rok});
        params->append({u"mc"_s, gcs.mc});
        break;
    default:
        sql << u"where c.m_id in ("_s + group + u") and c.ck=1"_s;
        break;
    }
    // Mode 3 already demands ck=1 and ignores the k box; the other modes narrow their result by
    // whichever boxes are set.
    if (mode <= 2) {
        if (gcs.ck) sql << u"and c.ck=1"_s;
        if (gcs.k) sql << u"and c.k=1"_s;
    }
    return sql.join(u'\n');
}

int TTPM_CMTView::Get_Data(const TTPM_cmt_set& gcs)
{
    QList<std::pair<QString, QVariant>> params;
    const QString sql = selectSql(gcs, &params);
    const bool opened = OpenEventList(*MDO, *MView->DSA, sql, params);
    MView->LSort();
    fb::DataSet& ds = dataset();
    if (opened && !ds.isEmpty()) ds.first();
    // Called outright so that the memo and the button are also reset when the result is empty or
    // could not be opened.
    scrolled();
    return opened ? ds.rowCount() : 0;
}

QVariant TTPM_CMTView::calcfields(const fb::DataSet& ds, int physicalRow, const QString& field) const
{
    if (field.compare(u"sMode", Qt::CaseInsensitive) == 0)
        return TTPMtool::CMTTypeName(ds.physicalValue(physicalRow, ds.fieldIndex(u"mode"_s)).toInt());
    if (field.compare(u"ctime", Qt::CaseInsensitive) == 0 && mode == 3) {
        const QDateTime when = ds.physicalValue(physicalRow, ds.fieldIndex(u"czas"_s)).toDateTime();
        if (!when.isValid()) return QString();
        // A comment dated ahead of the clock counts as zero: 30 seconds in the future gives 0, not
        // -30.
        return myTime->SecTcDGM(std::max<qint64>(0, when.secsTo(now())));
    }
    return {};
}

void TTPM_CMTView::scrolled()
{
    const fb::DataSet& ds = dataset();
    const bool row = ds.active() && !ds.isEmpty() && ds.recNo() >= 0;
    // Either widget may be unset or already destroyed: TTPM_PM_List, for one, sets just the memo.
    // The card button needs a row whose pm_id is not 0, since other comments belong to no filled
    // card.
    if (advmemo) advmemo->setPlainText(row ? ds.field(u"note"_s).asString() : QString());
    if (xibutton_card) xibutton_card->setEnabled(row && ds.field(u"pm_id"_s).asInteger() != 0);
}
