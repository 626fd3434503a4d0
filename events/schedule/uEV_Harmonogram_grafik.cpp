/*
 * Loads and draws a chart of planned work per object and month for one year. Loading goes through
 * getData: loadObjects fills lm by the filters, loadCounts adds the year's counts to its records
 * and to sums, fillGrid draws both, and showSelected then passes the current row's object to the
 * view below. Grid row n stands for lm[n - 1], so lm and the grid have to be refilled together.
 * The first load waits for the first show, after the stored filters are read; a year or filter
 * change loads again, and closing stores the filters.
 */
#include "schedule/uEV_Harmonogram_grafik.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "core/uKVX_DIC.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/calendars/uKVX_D_Period.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/grid/StringGrid.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "util/IniFile.h"
#include "views/uORVOS_EVV.h"
#include "windows/uKVXC_SForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 406;
const QString kFilterSection = u"gpm"_s;
constexpr TColor kEmptyMonth = 0xFCFCFC;
// The dictionaries the filters choose from.
constexpr int kDepartments = 5;
constexpr int kProductionLines = 7;
constexpr int kObjectIndexes = 8;
// One width per column, in the order of Column. Entries 3 to 14 are the twelve months, so ColYear
// at 15 takes the last width, 110; entry 2 is a narrow strip between the object and January.
constexpr int kWidths[TEV_Harmonogram_grafik::ColCount] = {4,  245, 2,  40, 40, 40, 40, 40,
                                                           40, 40,  40, 40, 40, 40, 40, 110};

// The objects in service, by symbol; the statement gets the conditions of
// the filters that are set.
const QString kObjects = u"select m.id,  m.nazwa, m.symbol from maszyny M  where M.status=0 "_s;
const QString kByDepartment = u"and m.id_w  = :idw "_s;
const QString kByIndex = u"and m.id  in ( select idM from maszyny_i LI  where LI.ids = :ids) "_s;
const QString kByLine = u"and m.id_lp  = :idlp "_s;
const QString kBySymbol = u"order by m.symbol"_s;

// The year's planned work of every object in one pass, counted by object,
// month, kind and whether it is still open: the status column reads 0 for
// open work, 1 for the rest (a status not given counts as planned, as the
// schedule reads it). ROK follows TIMEA; the bounds of the year let the
// index on TIMEA pass over the other years.
const QString kYearCounts =
    u"select ev.id_m, ev.mc, ev.mode, iif(coalesce(ev.p_status, 0) = 0, 0, 1) as status, count(*)\n"
    u"from EV\n"
    u"where ev.timea >= :t1 and ev.timea < :t2 and ev.rok = :rok\n"
    u"and ev.mode in (7,8) and ev.id_m is not null\n"
    u"group by 1, 2, 3, 4"_s;

// Runs one read of the chart in a short transaction of its own; a refusal
// is told to the user.
bool readChart(const std::function<void(fb::Query&)>& statement)
{
    using namespace TransactionRule;
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r = Run(tr, Access::Read, OnError::RollBack, [&] { statement(q); });
    tr.rollback(); // a read: nothing to keep
    if (!r.ok())
        ShowMessage(MessageKind::Warning,
                    u"Nie udało się odczytać grafiku:<br>"_s + SaveFailureReason(*r.error));
    return r.ok();
}

IniFile* userSettings()
{
    return KVX->CFG->A.AppLIniFile.get();
}

Panel* plainPanel(QWidget* parent, const QString& name)
{
    auto* p = new Panel(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::NoFrame);
    p->setCaption(QString());
    return p;
}

// The work of one kind not open and open, each after its icon.
QString otherAndOpen(int otherImage, int other, int open)
{
    // The icon for open work directly follows the one for the rest in the image list:
    // otherAndOpen(2, 3, 1) shows image 2 with 3 and image 3 with 1. Each arg fills the lowest
    // marker still left, so the order of the calls matters.
    return u"<img src=\"idx:%1\"> %2  <img src=\"idx:%3\"> %4"_s.arg(otherImage)
        .arg(other)
        .arg(otherImage + 1)
        .arg(open);
}

// The year text of an object: its orders on the first line, its formal-legal
// activities on the second.
QString yearText(const YearGraphCounts& c)
{
    // An object without work keeps an empty text, which hideRowsWithoutWork takes as its sign.
    // With formal-legal work only, the line break still comes first, so those counts stay on the
    // second line.
    QString text = c.empty() ? QString() : u"<b></b>"_s;
    if (c.ordersOther != 0 || c.ordersOpen != 0) text += otherAndOpen(0, c.ordersOther, c.ordersOpen);
    if (c.legalOther != 0 || c.legalOpen != 0) text += u"<br>"_s + otherAndOpen(2, c.legalOther, c.legalOpen);
    return text;
}

// The chart's totals in the header of the totals column.
QString totalsText(const YearGraphCounts& c)
{
    return u"<b></b>"_s + otherAndOpen(0, c.ordersOther, c.ordersOpen) + u"<br>"_s +
           otherAndOpen(2, c.legalOther, c.legalOpen);
}

} // namespace

TEV_Harmonogram_grafik::TEV_Harmonogram_grafik(QWidget* parent) : QDialog(parent), ini_key(u"gpmw "_s)
{
    setObjectName(u"TEV_Harmonogram_grafik"_s);
    setModal(true);
    resize(1000, 720);
    FillYearGraphImages(ImageList1);

    Panel_titlebar = plainPanel(this, u"Panel_titlebar"_s);
    SetAlign(Panel_titlebar, alTop);
    Panel_t2 = plainPanel(this, u"Panel_t2"_s);
    Panel_t2->setFixedHeight(58);
    SetAlign(Panel_t2, alTop);
    Panel_har = plainPanel(this, u"Panel_har"_s);
    Panel_har->setFixedHeight(200);
    SetAlign(Panel_har, alBottom);

    sg1 = new StringGrid(this);
    sg1->setObjectName(u"sg1"_s);
    SetAlign(sg1, alClient);
    sg1->SetColCount(ColCount);
    sg1->SetFixedRows(1);
    sg1->SetFixedCols(1);
    sg1->SetRowCount(2);
    for (int c = 0; c < ColCount; ++c)
        sg1->SetColWidth(c, kWidths[c]);
    sg1->SetDefaultRowHeight(DefaultRowHeight);
    sg1->SetWheelStep(1);
    sg1->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg1->SetImages(&ImageList1);

    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar, slang(kTitlePhrase), ini_key);
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->Make();
    title_bar->SetSecondBar(Panel_t2);

    // The year and the filters over the check box, so that a window as
    // narrow as an 800-pixel screen still shows each whole.
    auto* rows = new QVBoxLayout(Panel_t2);
    rows->setContentsMargins(4, 4, 4, 2);
    rows->setSpacing(2);
    auto* bar = new QHBoxLayout;
    rows->addLayout(bar);
    Panel_rms = plainPanel(Panel_t2, u"Panel_rms"_s);
    DMS = TRMDZ::create(Panel_rms, 5, title_bar->second_bar_color);
    Panel_rms->setFixedWidth(DMS->cbr->geometry().right() + 4);
    rok = DMS->year;
    DMS->onChange = [this] {
        rok = DMS->year;
        getData();
    };
    bar->addWidget(Panel_rms);
    const auto filter = [&](const QString& name, const QString& caption) {
        auto* mf = new TMultiFiltr(Panel_t2);
        mf->setObjectName(name);
        mf->write_ffcaption(slangf(caption));
        connect(mf, &TMultiFiltr::OnB1Click, this, &TEV_Harmonogram_grafik::pickFilter);
        connect(mf, &TMultiFiltr::OnB2Click, this, [this] { getData(); });
        mf->setMinimumWidth(mf->sizeHint().width());
        bar->addWidget(mf);
        return mf;
    };
    MultiFiltr1 = filter(u"MultiFiltr1"_s, u"Wydział^L267"_s);
    MultiFiltr3 = filter(u"MultiFiltr3"_s, u"Index^L307"_s);
    MultiFiltr4 = filter(u"MultiFiltr4"_s, u"Linia^L309"_s);
    CheckBox1 = new QCheckBox(slangf(u"Ukryj obiekty bez zleceń^L1497"_s), Panel_t2);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    connect(CheckBox1, &QCheckBox::toggled, this, &TEV_Harmonogram_grafik::hideRowsWithoutWork);
    bar->addStretch();
    rows->addWidget(CheckBox1, 0, Qt::AlignLeft);
    // Over the middle of the chart while it loads.
    Panel_load = new Panel(this);
    Panel_load->setObjectName(u"Panel_load"_s);
    Panel_load->resize(240, 40);
    Panel_load->hide();

    viewEVHAR = std::make_unique<TORVOS_EVV>(5, Panel_har);
    // A load clears and refills the grid, which can move the current row; those changes are
    // ignored here and getData calls showSelected once at the end.
    connect(sg1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_loading) showSelected();
    });
}

TEV_Harmonogram_grafik::~TEV_Harmonogram_grafik() = default;

void TEV_Harmonogram_grafik::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (std::exchange(m_activated, true)) return;
    title_bar->AfterActive();
    QCoreApplication::processEvents();
    // Has to come before getData, whose statement depends on the filters that are set.
    readFilters();
    getData();
}

void TEV_Harmonogram_grafik::done(int r)
{
    // Both stores run before QDialog::done hides the window, while its place can still be taken
    // from it.
    writeFilters();
    title_bar->BeforeClose();
    QDialog::done(r);
}

// With three objects, row 3 gives lm[2], while rows 0 and 4 give 0. The row -1 of an invalid
// index, when the grid has no current cell, also gives 0.
int TEV_Harmonogram_grafik::objectOfRow(int row) const
{
    return row >= 1 && row <= lm.size() ? lm[row - 1].mid : 0;
}

// Maps the filter to the dictionary it chooses from; anything but the first two counts as a
// production line. Zero from ToMultiFiltr leaves the chart as it is, other results load it again.
void TEV_Harmonogram_grafik::pickFilter(TMultiFiltr* mf)
{
    const int dictionary = mf == MultiFiltr1   ? kDepartments
                           : mf == MultiFiltr3 ? kObjectIndexes
                                               : kProductionLines;
    if (KVX->DIC->ToMultiFiltr(dictionary, mf) != 0) getData();
}

void TEV_Harmonogram_grafik::getData()
{
    // The progress lets events through: a year or filter change meanwhile
    // loads again once this load is done.
    if (m_loading) {
        m_reloadPending = true;
        return;
    }
    m_loading = true;
    do {
        // Cleared at the start of the pass, so that a request arriving during it survives to the
        // loop condition. Several requests in one pass cause just one more, which reads the latest
        // year and filters.
        m_reloadPending = false;
        sums = {};
        Panel_load->setCaption(u"calculate ..."_s);
        Panel_load->move(sg1->geometry().center() - Panel_load->rect().center());
        Panel_load->raise();
        Panel_load->show();
        QCoreApplication::processEvents();
        if (loadObjects()) {
            Panel_load->setCaption(u"calculate "_s + QString::number(lm.size()) + u"..."_s);
            Panel_load->repaint();
            // Without counts the objects would look as if they had no work in that year, so a
            // failed count takes the rows away as well.
            if (!loadCounts()) lm.clear();
        }
        fillGrid();
    } while (m_reloadPending);
    Panel_load->hide();
    m_loading = false;
    // The year may have changed while the current row did not, so the list below is refreshed in
    // any case.
    showSelected();
}

bool TEV_Harmonogram_grafik::loadObjects()
{
    return readChart([this](fb::Query& q) {
        lm.clear();
        QString sql = kObjects;
        // Text and parameters follow the same tests: a parameter such as :idw exists only when its
        // fragment was added, so a new filter needs its line in both groups.
        if (MultiFiltr1->filtr_on()) sql += kByDepartment;
        if (MultiFiltr3->filtr_on()) sql += kByIndex;
        if (MultiFiltr4->filtr_on()) sql += kByLine;
        q.setSql(sql + kBySymbol);
        if (MultiFiltr1->filtr_on()) q.setParam(u"idw"_s, MultiFiltr1->idd);
        if (MultiFiltr3->filtr_on()) q.setParam(u"ids"_s, MultiFiltr3->idd);
        if (MultiFiltr4->filtr_on()) q.setParam(u"idlp"_s, MultiFiltr4->idd);
        q.execute();
        for (; !q.eof(); q.next()) {
            tmgrec rec;
            rec.mid = q.value(0).toInt();
            rec.maszyna = MiniHtml::Fill(u"<b>%1</b><br>%2"_s, q.value(2).toString(), q.value(1).toString());
            lm.append(std::move(rec));
        }
    });
}

bool TEV_Harmonogram_grafik::loadCounts()
{
    QHash<int, int> slotOf;
    slotOf.reserve(lm.size());
    for (int n = 0; n < lm.size(); ++n)
        slotOf.insert(lm[n].mid, n);
    const bool read = readChart([&](fb::Query& q) {
        q.setSql(kYearCounts);
        q.setParam(u"t1"_s, QDateTime(QDate(rok, 1, 1), QTime(0, 0)));
        // The upper bound is exclusive: for 2024 the range runs from January 1, 2024, 00:00 up to
        // but not including January 1, 2025, 00:00, so the evening of December 31 still counts.
        q.setParam(u"t2"_s, QDateTime(QDate(rok + 1, 1, 1), QTime(0, 0)));
        q.setParam(u"rok"_s, rok);
        q.execute();
        for (; !q.eof(); q.next()) {
            const auto slot = slotOf.constFind(q.value(0).toInt());
            const int month = q.value(1).toInt();
            // The statement knows nothing of the filters, so work of objects outside lm is passed
            // over here. A missing month reads as 0 and is dropped too, which keeps the index
            // month - 1 within 0 to 11.
            if (slot == slotOf.cend() || month < 1 || month > 12) continue;
            YearGraphCounts counts;
            counts.add(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt());
            tmgrec& rec = lm[*slot];
            rec.months[size_t(month - 1)].add(counts);
            rec.year.add(counts);
        }
    });
    // Summed over lm, so that the totals cover just the objects the filters let through.
    for (const tmgrec& rec : lm)
        sums.add(rec.year);
    return read;
}

void TEV_Harmonogram_grafik::fillGrid()
{
    sg1->BeginUpdate();
    sg1->ClearAll();
    const int objects = int(lm.size());
    // One object gets an empty row under it.
    sg1->SetRowCount(objects == 1 ? 3 : objects + 1);
    for (int m = 1; m <= 12; ++m)
        sg1->SetCell(ColFirstMonth + m - 1, 0, QString::number(m));
    for (int n = 1; n <= objects; ++n) {
        const tmgrec& rec = lm[n - 1];
        sg1->SetMarkupCell(ColObject, n, rec.maszyna);
        for (int m = 0; m < 12; ++m) {
            const QString cell = YearGraphCellText(rec.months[size_t(m)]);
            sg1->SetMarkupCell(ColFirstMonth + m, n, cell);
            if (cell.isEmpty()) sg1->SetCellColor(ColFirstMonth + m, n, kEmptyMonth);
        }
        sg1->SetMarkupCell(ColYear, n, yearText(rec.year));
    }
    sg1->SetMarkupCell(ColYear, 0, totalsText(sums));
    fitRowHeights();
    sg1->EndUpdate();
    // A current row that still names an object stays, even if another object now stands there;
    // otherwise the first object is chosen.
    if (objects > 0 && objectOfRow(sg1->currentIndex().row()) == 0)
        sg1->setCurrentIndex(sg1->model()->index(1, ColObject));
}

void TEV_Harmonogram_grafik::fitRowHeights()
{
    // Cell texts repeat from row to row: each is measured once. Every object
    // text is the same two lines, its symbol over its name.
    QStyleOptionViewItem option;
    // initFrom fills the general style fields but not the item font, which is set separately so
    // that the texts are measured in the grid's own font.
    option.initFrom(sg1);
    option.font = sg1->font();
    QAbstractItemDelegate* delegate = sg1->itemDelegate();
    QAbstractItemModel* model = sg1->model();
    QHash<QString, int> heightOf;
    const auto height = [&](int col, int row, const QString& key) {
        auto known = heightOf.constFind(key);
        if (known == heightOf.cend())
            known = heightOf.insert(key, delegate->sizeHint(option, model->index(row, col)).height());
        return *known;
    };
    for (int row = 0; row < sg1->RowCount(); ++row) {
        int fit = DefaultRowHeight;
        for (int col = ColObject; col < ColCount; ++col) {
            const QString text = sg1->Cell(col, row);
            if (text.isEmpty()) continue;
            // Object cells share the empty key, so only the first of them is measured; no other
            // text can collide with it, as empty cells are skipped above. The header row keeps its
            // own text as key. The highest cell decides, but the row never gets lower than
            // DefaultRowHeight.
            fit = std::max(fit, height(col, row, col == ColObject && row > 0 ? QString() : text));
        }
        sg1->SetRowHeight(row, fit);
    }
}

// Hidden rows get height 0 but stay in the grid, so row numbers still match lm and objectOfRow
// works unchanged. The test is an empty year text, which also covers the spare row under a single
// object.
void TEV_Harmonogram_grafik::hideRowsWithoutWork(bool hide)
{
    for (int row = 1; row < sg1->RowCount(); ++row)
        if (sg1->Cell(ColYear, row).isEmpty()) sg1->SetRowHeight(row, hide ? 0 : DefaultRowHeight);
}

void TEV_Harmonogram_grafik::showSelected()
{
    viewEVHAR->Get_Mode5(objectOfRow(sg1->currentIndex().row()), rok);
}

void TEV_Harmonogram_grafik::readFilters()
{
    const IniFile* ini = userSettings();
    if (!ini) return;
    // The keys count the position in this array, not the number in the control's name: MultiFiltr3
    // is stored under f2 and MultiFiltr4 under f3.
    TMultiFiltr* filters[] = {MultiFiltr1, MultiFiltr3, MultiFiltr4};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        filters[i]->set_filtr(ini->readString(kFilterSection, u"f"_s + n + u"_name"_s),
                              ini->readInteger(kFilterSection, u"f"_s + n + u"_id"_s, 0));
    }
}

void TEV_Harmonogram_grafik::writeFilters() const
{
    IniFile* ini = userSettings();
    if (!ini) return;
    // Same order as in readFilters; otherwise a stored department would come back as an index or a
    // line. All three are written, set or not, so a cleared filter replaces the older entry.
    const TMultiFiltr* filters[] = {MultiFiltr1, MultiFiltr3, MultiFiltr4};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        ini->writeInteger(kFilterSection, u"f"_s + n + u"_ID"_s, filters[i]->idd);
        ini->writeString(kFilterSection, u"f"_s + n + u"_name"_s, filters[i]->filtr_txt());
    }
}
