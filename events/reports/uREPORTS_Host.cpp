/*
 * Runs the statistics window: it turns the filter panel into r_kryteria, lists the objects of the
 * chosen scope and has the docked reports recompute. The constructor builds the panels and
 * filters; the report windows are created at the first show, so Kryteria can run before RWF
 * exists. Each filter change goes through filtr_action or Kryteria, which share select_id, the id
 * of the chosen element, with 0 for none. While a report runs the panel is disabled, and a close
 * is put off until the run has returned.
 */
#include "reports/uREPORTS_Host.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_filtry.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/grid/StringGrid.h"
#include "look/uKVX_VCL.h"
#include "reports/uREPORTS_D_Export.h"
#include "reports/uREPORTS_D_MC.h"
#include "reports/uREPORTS_D_MTBF.h"
#include "reports/uREPORTS_D_MTBF_TR.h"
#include "reports/uREPORTS_D_ROK_A.h"
#include "reports/uREPORTS_D_ROK_EM.h"
#include "reports/uREPORTS_D_Zestawienie.h"
#include "reports/uREPORTS_HD.h"
#include "uORVOS_WF.h"
#include "util/ColorNames.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"
#include "util/uKVXL_time.h"
#include "windows/uKVXC_SForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 440;
constexpr int kLeftWidth = 290;
constexpr int kNoImage = -1;
// The start and stop commands go to this whole range of slots, of which ReportTabs fills 1 to 7; a
// new tab needs a slot within it.
constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 100;
// The items of the criteria panel.
enum Item { Period = 1, ScopeKind = 2, Element = 3, CorrectionLabel = 4, Correction = 5 };
// The columns of the object list.
enum ObjectColumn { ColSymbol = 1, ColAssessment = 2, ColName = 3, ColId = 4 };
// One width per column, in the order of the columns; the last belongs to the hidden id column.
constexpr int kObjectWidths[] = {4, 69, 26, 149, 27};
// The dictionaries of index entries, departments and production lines.
constexpr quint8 kScopeDictionary[] = {0, 8, 5, 7};
// Indexed by target, like kScopeDictionary above, so both must keep four entries in the order of
// the scope combo box.
constexpr int kScopePhrase[] = {220, 307, 267, 309};

// The objects in service of a scope of target 1 to 3, by symbol.
QString objectsSql(int target)
{
    // Indexed by target. Entry 0 is just a placeholder: a single object is listed from its own
    // text in Kryteria, and with an empty condition the "and m.status=0" below would have no where
    // before it.
    static const QString scope[] = {QString(),
                                    u"where m.id in ( select idM from maszyny_i LI  where LI.ids = :idd) "_s,
                                    u"where m.id_w = :idd "_s, u"where m.id_lp = :idd"_s};
    return u"select m.id,  m.nazwa, m.symbol from maszyny M "_s + scope[target] +
           u" and m.status=0  order by m.symbol  "_s;
}

Panel* plainPanel(QWidget* parent, const QString& name, TAlign align)
{
    Panel* p = KVX->VCL->CreatePanel(parent, align, clBtnFace, QString());
    p->setObjectName(name);
    return p;
}

// The two links of an object's row, which tell the row they belong to.
QString link(const QString& anchor, int row, const QString& text)
{
    // Gives an href such as "OT:4", which sg1AnchorClick splits at the colon. The text is escaped
    // because a symbol may contain characters that are markup, and it is filled in last so that a
    // "%1" inside it is not taken for a placeholder.
    return u"<b></b><a href=\"%1:%2\">%3</a>"_s.arg(anchor).arg(row).arg(text.toHtmlEscaped());
}

} // namespace

std::vector<TREPORTS_Host::ReportTab> TREPORTS_Host::ReportTabs()
{
    // Built at each call: the captions follow the language loaded.
    // Text only, no images: the seven captions fit beside the criteria
    // on a screen 1024 pixels wide.
    return {
        {1, FormClassOf<TREPORTS_D_Zestawienie>(), u"Zestawienie^L1000"_s},
        {2, FormClassOf<TREPORTS_D_MTBF>(), u"MTBF"_s},
        {3, FormClassOf<TREPORTS_D_MTBF_TR>(), u"MTBF "_s + slang(1001)},
        {4, FormClassOf<TREPORTS_D_MC>(), u"Miesiąc^L24"_s},
        {5, FormClassOf<TREPORTS_D_ROK_A>(), u"Rok - awarie, usterki^L1002"_s},
        {6, FormClassOf<TREPORTS_D_ROK_EM>(), u"Rok - expl., modern.^L1003"_s},
        {7, FormClassOf<TREPORTS_D_Export>(), u"Export"_s},
    };
}

TREPORTS_Host::TREPORTS_Host(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TREPORTS_Host"_s);
    setModal(true);
    resize(1010, 720); // fits a 1024 x 768 screen, with the criteria and all seven tabs
    panel_title_bar = plainPanel(this, u"panel_title_bar"_s, alTop);
    PanelF = plainPanel(this, u"PanelF"_s, alLeft);
    PanelF->setFixedWidth(kLeftWidth);
    Panel1 = new QLabel(PanelF);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFixedHeight(24);
    SetAlign(Panel1, alTop);
    PanelItems = plainPanel(PanelF, u"PanelItems"_s, alTop);
    PanelItems->setFixedHeight(250);
    Label1 = new QLabel(PanelF);
    Label1->setObjectName(u"Label1"_s);
    Label1->setFixedHeight(20);
    SetAlign(Label1, alTop);
    KVX->VCL->SetMargin(Label1, 4, 0, 0, 0);
    Panel2 = plainPanel(PanelF, u"Panel2"_s, alBottom);
    Panel2->setFixedHeight(34);
    XiButton1 = KVX->VCL->CreateXIButton(Panel2, csNeoSilver, 80, -1, 0, 0, alLeft, u"info"_s);
    XiButton1->setObjectName(u"XiButton1"_s);
    XiButton1->setAutoDefault(false);
    KVX->VCL->SetMargin(XiButton1, 4, 4, 4, 4);
    connect(XiButton1, &QPushButton::clicked, this, [] { orvo_wf->W.EV.Legenda(); });
    sg1 = new StringGrid(PanelF);
    sg1->setObjectName(u"sg1"_s);
    SetAlign(sg1, alClient);
    sg1->SetColCount(5);
    sg1->SetFixedRows(0);
    sg1->SetRowCount(0);
    for (int c = 0; c < 5; ++c)
        sg1->SetColWidth(c, kObjectWidths[c]);
    // The id stays in the grid although hidden: sg1AnchorClick reads it from there to know which
    // object was clicked.
    sg1->setColumnHidden(ColId, true);
    connect(sg1, &StringGrid::anchorClicked, this, &TREPORTS_Host::sg1AnchorClick);
    PGC = new QTabWidget(this);
    PGC->setObjectName(u"PGC"_s);
    SetAlign(PGC, alClient);

    title_bar = std::make_unique<TKVX_TitleBar>(this, panel_title_bar, slang(kTitlePhrase), u"rp_form"_s);
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->SetStyl(1);
    title_bar->Make();
    KVX->VCL->ADVTabStyl(PGC, 0, true); // narrow tabs, for the seven of them

    fc = new TKVXC_Filtry(PanelItems);
    fc->ini_section = u"rp_form"_s;
    fc->AddTimeSelector(Period, 1, 1, QString());
    fc->AddComboBox(ScopeKind, TmyStr::CommaText({slang(1007), slang(1008), slang(1009), slang(1010)}), 0,
                    false, true);
    fc->AddMultiEdit(Element);
    fc->AddLabel(CorrectionLabel, 30, u"korekta czasu podstawy MTBF^L1011"_s);
    fc->AddComboBox(Correction,
                    TmyStr::CommaText({slang(1012), u"1/3 "_s + slang(1013), u"2/3 "_s + slang(1013)}), 0,
                    false, true);
    // Both handlers are set before Fire, so that changes it reports reach them. RWF is still null
    // then, and Kryteria stops short of refreshing the reports.
    fc->OnChange = [this](QObject*) { Kryteria(); };
    fc->OnActionEvent = [this](int nr, bool xev) { filtr_action(nr, xev); };
    fc->Fire();
    // Read after Fire, so that the kind of scope the window starts with is not taken for a change,
    // which would clear the element.
    old_cmd = fc->ComboIndex(ScopeKind);
}

TREPORTS_Host::~TREPORTS_Host() = default;

// The docking of the reports waits for the first show; later show events end at the exchange of
// first, so the tabs are registered once.
void TREPORTS_Host::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!std::exchange(first, false)) return;
    title_bar->AfterActive();
    RWF = std::make_unique<TKVX_WF>(PGC);
    RWF->PGCBindEvent();
    RWF->OnRefresh = [this](bool running) { reportRunning(running); };
    for (const ReportTab& t : ReportTabs())
        RWF->RegisterAndDock(t.slot, t.form, t.caption, kNoImage);
    RWF->Command(u"tabactive"_s, 0, 0);
    for (int nr = kFirstSlot; nr <= kLastSlot; ++nr)
        RWF->CommandNr(nr, u"start"_s, 0, 0);
    // Repeated here because earlier runs had no RWF to refresh; now the docked reports get the
    // current criteria.
    Kryteria();
}

// Can run twice for one close. With a report running, it sends the stop, keeps the result code and
// returns with the window still open; reportRunning calls it again after the run. Only the pass
// with nothing running closes the reports, saves the filters and ends the dialog.
void TREPORTS_Host::done(int r)
{
    // RWF is null when the dialog ends without ever having been shown.
    if (RWF)
        for (int nr = kFirstSlot; nr <= kLastSlot; ++nr)
            RWF->CommandNr(nr, u"stop"_s, 0, 0);
    // The running report is still on the stack below: its window goes only
    // when it has returned.
    if (m_running) {
        m_closeAfterRun = r;
        return;
    }
    if (RWF) RWF->closeAll();
    title_bar->BeforeClose();
    fc->Save();
    QDialog::done(r);
}

// Called through RWF->OnRefresh at the start and end of a run. The disabled panel keeps the user
// from rewriting r_kryteria while a report is reading it.
void TREPORTS_Host::reportRunning(bool running)
{
    m_running = running;
    PanelF->setEnabled(!running);
    // -1 means no close is waiting; the dialog codes Rejected (0) and Accepted (1) both pass the
    // test. The zero timer lets the report's call return to the event loop before done destroys
    // its window, and the exchange clears the request so that it is served once.
    if (!running && m_closeAfterRun >= 0)
        QTimer::singleShot(0, this, [this] { done(std::exchange(m_closeAfterRun, -1)); });
}

void TREPORTS_Host::filtr_action(int nr, bool xev)
{
    TMultiEdit* me = fc->ob[Element].me;
    const int k = fc->ComboIndex(ScopeKind);
    // An id is valid only within its own kind of scope: 12 as an object is not 12 as a department.
    // A change of kind therefore drops the id, the text and the tag together.
    if (k != old_cmd && nr == ScopeKind) {
        old_cmd = k;
        select_id = 0;
        me->writevstring(QString());
        SetTag(me, 0);
    }
    if (xev || nr != Element) return;
    // The tag of the edit carries the id both ways: the current one goes in before the choice, and
    // whatever the tag holds afterwards becomes select_id.
    SetTag(me, select_id);
    if (k == 0)
        orvo_wf->W.Asset.AssetGetToMultiEdit(me);
    else if (k >= 1 && k <= 3)
        KVX->DIC->ToMultiEdit(kScopeDictionary[k], me);
    select_id = GetTag(me);
}

// Fills r_kryteria with the objects of select_id. When the query fails it returns before touching
// the list, which Kryteria has already emptied.
bool TREPORTS_Host::listObjects(int target)
{
    Tr_kryteria& r = *r_kryteria;
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    if (!myFib->SelectSQL(q, objectsSql(target), {{u"idd"_s, select_id}})) return false;
    std::vector<tMaszyny_rec> objects;
    for (; !q.eof(); q.next())
        objects.push_back(
            {q.value(u"id"_s).toInt(), q.value(u"nazwa"_s).toString(), q.value(u"symbol"_s).toString()});
    q.close();
    // Any number of objects: the list grows past its usual size when it must.
    r.maszyny.assign(std::max<size_t>(RRetDat::Rows, objects.size()), tMaszyny_rec{});
    // Entries after the last object stay blank: 40 objects leave a table of 1101 entries, 1500
    // objects one of 1500. Readers go by maszyn, not by the size of the vector.
    std::copy(objects.begin(), objects.end(), r.maszyny.begin());
    r.maszyn = int(objects.size());
    return true;
}

// Writes the criteria in full before AllRefreshGo, since the reports read r_kryteria when they
// recompute.
void TREPORTS_Host::Kryteria()
{
    Label1->clear();
    Panel1->setText(QString::number(select_id));
    Tr_kryteria& r = *r_kryteria;
    // Without an element only active is written; the other fields keep their earlier values, so
    // readers must look at active first.
    if (select_id == 0) {
        r.active = false;
        return;
    }
    const TKFRMD& period = *fc->ob[Period].rmd;
    r.active = true;
    r.podstawa_mtbf_mode = fc->ComboIndex(Correction);
    // Keeps the value a valid index into kScopePhrase even when the combo box has no selection and
    // gives -1.
    r.target = std::clamp(fc->ComboIndex(ScopeKind), 0, 3);
    r.target_as_str = slang(kScopePhrase[r.target]);
    r.select_as_str = fc->ob[Element].me->vString();
    r.select_id = select_id;
    r.time_start = period.dtStart;
    r.time_stop = period.dtStop;
    r.rok = quint16(period.year);
    r.mc = quint16(period.mc);

    // A period still running has lasted until now, not to its end.
    const QDateTime start = r.time_start.toQDateTime();
    const QDateTime stop = r.time_stop.toQDateTime();
    TDateTime end = r.time_stop;
    if (TDateTime::today().toQDateTime() >= stop) {
        // The stop is the last second itself, hence the 1 added: from 00:00:00 on the 1st to
        // 23:59:59 on the 31st are 2678399 seconds, and the base is 2678400, exactly 31 days.
        r.time_as_sec = start.secsTo(stop) + 1;
    } else {
        // A period that has not begun would give a negative span; its base time is 0 instead.
        r.time_as_sec = std::max<qint64>(0, start.secsTo(TDateTime::now().toQDateTime()));
        end = TDateTime::today();
    }
    r.time_as_sec_str = myTime->SecTcDGM(r.time_as_sec);
    r.time_as_str = slang(1031) + u": "_s + myTime->AsStr(r.time_start, 1, false) + u"   do: "_s +
                    myTime->AsStr(end, 1, false);
    Panel1->setText(r.time_as_sec_str);
    r.sqlwhere = Tr_kryteria::ScopeCondition(r.target);

    // Cleared before the list is filled, so that neither a shorter list nor a failed query leaves
    // objects of the previous scope behind.
    r.maszyny.assign(RRetDat::Rows, tMaszyny_rec{});
    r.maszyn = 0;
    if (r.target == 0) {
        // The element's text is "name [designation"...: split at the first "[".
        const qsizetype bracket = r.select_as_str.indexOf(u'[');
        // Without a bracket the whole text becomes the name and the designation stays empty.
        r.maszyny[0] = {select_id, bracket < 0 ? r.select_as_str : r.select_as_str.left(bracket),
                        bracket < 0 ? QString() : r.select_as_str.mid(bracket + 1)};
        r.maszyn = 1;
    } else {
        // The result is not needed here: after a failure maszyn is still 0, so the grid is emptied
        // and the label shows 0.
        listObjects(r.target);
    }
    sg1->SetRowCount(r.maszyn);
    for (int row = 0; row < r.maszyn; ++row) {
        const tMaszyny_rec& m = r.maszyny[size_t(row)];
        sg1->SetMarkupCell(ColSymbol, row, link(u"M"_s, row, m.oznaczenie));
        sg1->SetMarkupCell(ColAssessment, row, link(u"OT"_s, row, u"OT"_s));
        sg1->SetCell(ColName, row, m.nazwa);
        sg1->SetCell(ColId, row, QString::number(m.id));
    }
    Label1->setText(slang(1014) + u": "_s + QString::number(r.maszyn));
    if (!RWF) return;
    RWF->AllRefreshGo();
}

// Undoes link(): "M:3" names the anchor M and row 3, whose id comes from the hidden column. An
// empty or non-numeric cell converts to 0 and the click is ignored.
void TREPORTS_Host::sg1AnchorClick(const QString& href)
{
    const QString anchor = href.section(u':', 0, 0);
    const int id = sg1->Cell(ColId, href.section(u':', 1, 1).toInt()).toInt();
    if (id == 0) return;
    if (anchor == u"M"_s) orvo_wf->W.Asset.QInfo(id);
    if (anchor == u"OT"_s) orvo_wf->W.Asset.AnalizaTechniczna(id);
}
