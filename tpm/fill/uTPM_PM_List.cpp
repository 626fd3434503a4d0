/*
 * Lists the filled cards of one machine and month, with a pair of grids above and the current
 * card's comments beside the list. The caller sets MD, FormBuild passes it to the grids and the
 * caption, and the first showing loads the data. From then on the parts follow each other: moving
 * in the list calls scrolled, which reloads the comments and marks the grid cell, while a click in
 * a grid looks up the matching row. Editing and deleting both end in reload, which refreshes
 * everything and sets Tag to 10 for the caller.
 */
#include "fill/uTPM_PM_List.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/uKVX_D.h"
#include "entry/uTPM_WF.h"
#include "entry/uTPM_WF_windows.h"
#include "fill/FillButton.h"
#include "grid/uTPM_toolSG.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "settings/uORVOS_Setup.h"
#include "tool/uTPM_tool.h"
#include "tools/LoginOnDemand.h"
#include "util/ColorValue.h"
#include "views/EventListOpen.h"
#include "windows/uKVXC_SForm.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kDeleteQuestionPhrase = 166;

// The columns the list shows, not k.*: the card text and the ticks each row
// holds would be read for every card of the month before the first screen.
const QString kSelect = u"select k.id, k.dz, k.zr, k.state, k.astate, k.czas, k.czase, k.czasack, k.ccount,  "
                        "u1.nazwisko ||' '||  u1.imie as dodal,u2.nazwisko ||' '||  u2.imie as edytowal,"
                        "u3.nazwisko ||' '||  u3.imie as zatwierdzil\n"
                        "from tpm_pm K \n"
                        "left join kp_users U1 on u1.id = k.u_id\n"
                        "left join kp_users U2 on u2.id = k.u2_id\n"
                        "left join kp_users U3 on u3.id = k.au_id\n"
                        "where k.m_id=:idm and  k.rok=:rok and k.mc=:mc \n"
                        "order by  k.dz asc, k.zr asc  "_s;

// Reads a value for the calculated columns by physical row. An empty value counts as 0, which the
// text helpers below turn into a blank for days and slots.
int rowInt(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    return ds.physicalValue(physicalRow, ds.fieldIndex(field)).toInt();
}

} // namespace

TTPM_PM_List::TTPM_PM_List(QWidget* parent)
    : QDialog(parent), sgbox1(std::make_unique<TTPMtoolSG>()), cmtview(std::make_unique<TTPM_CMTView>()),
      TDO(std::make_unique<TKVXC_DataObject>()), DVS(std::make_unique<TKVXC_DataViewSimple>())
{
    setObjectName(u"TTPM_PM_List"_s);
    setModal(true);
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel_titlebar = new Panel(this);
    Panel_titlebar->setObjectName(u"Panel_titlebar"_s);
    Panel_titlebar->setFrameStyle(QFrame::NoFrame);
    Panel_titlebar->setCaption(QString());
    layout->addWidget(Panel_titlebar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(body, 1);
    HTMLabel_legend = new HtmlLabel(this);
    HTMLabel_legend->setObjectName(u"HTMLabel_legend"_s);
    body->addWidget(HTMLabel_legend);
    auto* grids = new QHBoxLayout;
    sg = new StringGrid(this);
    sg->setObjectName(u"sg"_s);
    sg2 = new StringGrid(this);
    sg2->setObjectName(u"sg2"_s);
    grids->addWidget(sg);
    grids->addWidget(sg2);
    grids->addStretch(1);
    body->addLayout(grids);

    auto* lower = new QHBoxLayout;
    auto* list = new Panel(this);
    list->setObjectName(u"Panel_list"_s);
    list->setFrameStyle(QFrame::NoFrame);
    list->setCaption(QString());
    lower->addWidget(list, 3);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    KVX->VCL->ADVTabStyl(PageControl1, 0, false);
    auto* cmtTab = new QWidget;
    auto* cmtLayout = new QVBoxLayout(cmtTab);
    Panel_cmt = new Panel(cmtTab);
    Panel_cmt->setObjectName(u"Panel_cmt"_s);
    Panel_cmt->setFrameStyle(QFrame::NoFrame);
    Panel_cmt->setCaption(QString());
    cmtLayout->addWidget(Panel_cmt, 2);
    AdvMemo1 = new QPlainTextEdit(cmtTab);
    AdvMemo1->setObjectName(u"AdvMemo1"_s);
    AdvMemo1->setReadOnly(true);
    KVX->VCL->ADVMemoSetOnlyStyle(AdvMemo1);
    cmtLayout->addWidget(AdvMemo1, 1);
    PageControl1->addTab(cmtTab, u"Komentarze i uwagi"_s);
    lower->addWidget(PageControl1, 2);
    body->addLayout(lower, 1);

    auto* buttons = new QHBoxLayout;
    XiButton_edit = FillButton(this, "XiButton_edit", u"Edytuj"_s);
    XiButton_view = FillButton(this, "XiButton_view", u"Karta"_s);
    XiButton_delete = FillButton(this, "XiButton_delete", u"Usuń"_s);
    buttons->addWidget(XiButton_edit);
    buttons->addWidget(XiButton_view);
    buttons->addStretch(1);
    buttons->addWidget(XiButton_delete);
    body->addLayout(buttons);
    connect(XiButton_edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(XiButton_view, &QPushButton::clicked, this, [this] { view(); });
    connect(XiButton_delete, &QPushButton::clicked, this, [this] { remove(); });

    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar, u"Kartu CCM"_s, u"ccm_list"_s);
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->Make();

    // The tool must exist before the grids are set up and before the first row is painted, as the
    // draw handler dereferences TPMtool for the status colour.
    CreateTpmTool();
    sgbox1->init(sg, sg2);
    // The event's second argument is dropped; gridClicked needs just the grid's mode and the cell.
    sgbox1->SGGEvent = [this](int mode, int, int acol, int arow) { gridClicked(mode, acol, arow); };
    HTMLabel_legend->setMiniHtml(sgbox1->htmllegend());

    TKVXC_DataObject& o = *TDO;
    o.Q_table = u"TPM_PM"_s;
    o.Q_alias = u"P"_s;
    o.DefaultSortField = u"czas desc"_s;
    o.AddInteger(u"id"_s, u"id"_s, QString(), 40);
    o.AddInteger(u"state"_s, u"state"_s, u"H"_s, 30);
    // Calculated columns get their text from calcfields, matched by name. It answers for cMode,
    // cDZ, cZR and cStatus; cC and cC2 get no value.
    o.AddCalcString(u"cMode"_s, u"Rodzaj karty"_s, QString(), 100, 0, 0);
    o.AddCalcString(u"cC"_s, u"Czas"_s, QString(), 80, 0, 0);
    o.SplitColumns(6, 0);
    o.AddInteger(u"dz"_s, u"Dzień"_s, u"H"_s, 45);
    o.AddCalcString(u"cDZ"_s, u"Z/T/M"_s, u"R"_s, 45, 0, 0);
    o.AddCalcString(u"cZR"_s, u"Z/T/M"_s, u"R"_s, 45, 0, 0);
    o.AddDateTime(u"czas"_s, u"Dodano"_s, QString(), 128);
    o.AddString(u"dodal"_s, u"Dodał"_s, QString(), 120, 0, 0);
    o.AddDateTime(u"czase"_s, u"Ostatnia edycja"_s, QString(), 128);
    o.AddString(u"edytowal"_s, u"Edytował"_s, u"SLF"_s, 120, 0, 0);
    o.AddCalcString(u"cStatus"_s, u"Status"_s, u"BC"_s, 50, 0, 0);
    o.AddCalcString(u"cC2"_s, u"Audyt"_s, QString(), 80, 0, 0);
    o.SplitColumns(3, 0);
    o.AddBoolean(u"astate"_s, u"A"_s, QString(), 1);
    o.AddDateTime(u"czasack"_s, u"Potwierdzenie"_s, QString(), 128);
    o.AddString(u"zatwierdzil"_s, u"Potwierdził"_s, u"SLF"_s, 120, 0, 0);
    o.AddInteger(u"ccount"_s, u"C"_s, QString(), 30);

    // The panel and the data object are set before MakeView, and DSA and dbgrid are used after it.
    // Keep this order when adding to the setup.
    DVS->base_panel = list;
    DVS->DataO = TDO.get();
    DVS->OnDSAfterScroll = [this](fb::DataSet&) { scrolled(); };
    DVS->MakeView();
    DVS->DSA->BindCalcEvent(1, [this](const fb::DataSet& ds, int row, const QString& field) {
        return calcfields(ds, row, field);
    });
    DVS->dbgrid->setOnDrawColumnCell([this](TKXDBGrid&, TXDrawCell& cell) {
        // A selected row keeps the selection colours in all its columns, so the status colour is
        // hidden while it is current.
        if (cell.Selected) {
            cell.FontColor = cell.Focused ? Qt::white : Qt::black;
            cell.BrushColor = cell.Focused ? QColor(0, 0, 255) : QColor(204, 204, 255);
            return;
        }
        const fb::DataSet& ds = dataset();
        if (!cell.Column || cell.Row < 0 || cell.Row >= ds.rowCount()) return;
        const QString field = cell.Column->FieldName.toLower();
        if (field == u"cstatus") {
            cell.FontColor = Qt::black;
            cell.BrushColor =
                ToQColor(TPMtool->state_color(ds.value(cell.Row, ds.fieldIndex(u"state"_s)).toInt()));
        } else if (field == u"cmode" || field == u"cdz" || field == u"czr" || field == u"czas") {
            // Slots 1 to 3 are shift cards and stay white, later ones turn yellow: zr 2 is white,
            // zr 5 yellow. The query therefore has to return zr although no column shows it
            // directly.
            const bool shift = ds.value(cell.Row, ds.fieldIndex(u"zr"_s)).toInt() < 4;
            cell.FontColor = Qt::black;
            cell.BrushColor = shift ? QColor(Qt::white) : QColor(255, 255, 60);
        }
    });

    // Mode 0 lists the comments of one filled card. The view has to be ready before the first
    // GetData, because scrolled uses it at once.
    cmtview->create(0, Panel_cmt);
    cmtview->advmemo = AdvMemo1;
}

TTPM_PM_List::~TTPM_PM_List()
{
    // The views go before the panels they draw in, and DVS before TDO, to which it holds a raw
    // pointer.
    cmtview.reset();
    DVS.reset();
}

// Expects MD to be filled in already. The year and month stored in sgbox1 are also what
// CurrentSlot later hands to the card editor, so they must stay those of the list.
void TTPM_PM_List::FormBuild()
{
    sgbox1->year = MD.rok;
    sgbox1->mc = MD.mc;
    sgbox1->m_id = MD.id;
    sgbox1->day_count = 0;
    sgbox1->sgm_size(false, false, MD.z2off, MD.z3off);
    // The month is padded to two digits: year 2024 and month 3 read as 2024-03.
    title_bar->Caption(u"Lista kart kontrolnych dla "_s + MD.nazwa + u"    "_s + QString::number(MD.rok) +
                       u"-"_s + QString::number(MD.mc).rightJustified(2, u'0'));
    if (orvo_set) orvo_set->SetUprawnienia();
    // With nobody logged in both stay offered and ask for a login, as the
    // filling window does; a user without the right finds them disabled.
    const auto offered = [](bool TORVO_SUR::*right) {
        // Takes a pointer to the right's member, so one rule serves both buttons. Without settings
        // both are disabled.
        return orvo_set && (!orvo_set->U.zalogowany || orvo_set->U.*right);
    };
    XiButton_delete->setEnabled(offered(&TORVO_SUR::tpm_kasowanie));
    XiButton_edit->setEnabled(offered(&TORVO_SUR::tpm_karty_audyt));
}

void TTPM_PM_List::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The title bar decides whether this showing loads anything; a false answer skips both reads.
    if (!title_bar->AfterActive()) return;
    // The window is not on screen yet: it paints once it is, with the list.
    sgbox1->GetData();
    // The grids are filled first, because loading the list ends in scrolled, which selects a cell
    // in sg.
    GetData();
}

// Accepting, rejecting and closing the window all pass through done, so the title bar is told
// before each kind of close.
void TTPM_PM_List::done(int r)
{
    title_bar->BeforeClose();
    QDialog::done(r);
}

fb::DataSet& TTPM_PM_List::dataset() const
{
    return *DVS->DSA->FDS;
}

int TTPM_PM_List::GetData()
{
    const bool opened = OpenEventList(*TDO, *DVS->DSA, kSelect,
                                      {{u"idm"_s, MD.id}, {u"rok"_s, int(MD.rok)}, {u"mc"_s, int(MD.mc)}});
    DVS->LSort();
    fb::DataSet& ds = dataset();
    if (opened && !ds.isEmpty()) ds.first();
    // Runs even when the month has no cards or the read failed, so the comments of an earlier row
    // do not stay on screen.
    scrolled();
    return opened ? ds.rowCount() : 0;
}

// The slot number zr encodes the kind of card: 1 to 3 are the shifts of a day, 4 to 7 the weeks
// and 8 the month. SlotText, CurrentSlot and gridClicked rely on the same ranges, so they must
// change together.
QString TTPM_PM_List::ModeText(int zr)
{
    if (zr >= 1 && zr <= 3) return u"Dzień / zmiana"_s;
    if (zr >= 4 && zr <= 7) return u"Co tydzień"_s;
    return zr == 8 ? u"co Miesiąc"_s : QString();
}

QString TTPM_PM_List::SlotText(int zr)
{
    if (zr >= 1 && zr <= 3) return QString::number(zr);
    // Weeks are counted from slot 4, so zr 4 shows as T1 and zr 6 as T3.
    if (zr >= 4 && zr <= 7) return u"T"_s + QString::number(zr - 3);
    return zr == 8 ? u"Mc"_s : QString();
}

QString TTPM_PM_List::DayText(int dz)
{
    // Weekly and monthly cards belong to no single day; their 0 is shown as a blank.
    return dz != 0 ? QString::number(dz) : QString();
}

QString TTPM_PM_List::StatusText(int state)
{
    switch (state) {
    case TpmState::OK:
        return u"OK"_s;
    case TpmState::NC:
        return u"NC"_s;
    case TpmState::P:
        return u"PB"_s;
    case TpmState::Off:
        return u"off"_s;
    default:
        return {};
    }
}

QVariant TTPM_PM_List::calcfields(const fb::DataSet& ds, int physicalRow, const QString& field) const
{
    // The columns are declared in mixed case, so the name is lowered once before the comparisons.
    const QString f = field.toLower();
    if (f == u"cmode") return ModeText(rowInt(ds, physicalRow, u"zr"_s));
    if (f == u"czr") return SlotText(rowInt(ds, physicalRow, u"zr"_s));
    if (f == u"cdz") return DayText(rowInt(ds, physicalRow, u"dz"_s));
    if (f == u"cstatus") return StatusText(rowInt(ds, physicalRow, u"state"_s));
    return {};
}

void TTPM_PM_List::scrolled()
{
    const fb::DataSet& ds = dataset();
    const bool row = ds.active() && !ds.isEmpty() && ds.recNo() >= 0;
    TTPM_cmt_set cs;
    // Without a current row the id is 0, and the comment list is still reloaded so that it does
    // not keep the last card's remarks.
    cs.pm_id = row ? int(ds.field(u"id"_s).asInteger()) : 0;
    cmtview->Get_Data(cs);
    if (!row) return;
    const int zr = int(ds.field(u"zr"_s).asInteger());
    const int dz = int(ds.field(u"dz"_s).asInteger());
    // Row and column of the grid are the slot and the day themselves: shift 2 on day 14 is row 2,
    // column 14. The bounds guard against a day the grid has no column for. Weekly and monthly
    // cards leave the selection where it was.
    if (zr >= 1 && zr <= 3 && sg->model() && dz >= 1 && dz < sg->model()->columnCount())
        sg->setCurrentIndex(sg->model()->index(zr, dz));
}

// Describes the current row as the slot the card editor works on. With no current row it returns
// false and leaves cdi as it was.
bool TTPM_PM_List::CurrentSlot(TTPM_Card_SetPar& cdi) const
{
    const fb::DataSet& ds = dataset();
    if (!ds.active() || ds.isEmpty() || ds.recNo() < 0) return false;
    const int zr = int(ds.field(u"zr"_s).asInteger());
    // Everything is reset first, so for a weekly or monthly card dz keeps its default. A row with
    // zr 5 gives period 1 and the machine's weekly card id_kkw, one with zr 8 gives period 2 and
    // id_kkm.
    cdi = {};
    cdi.zr = quint16(zr);
    if (zr <= 3) {
        cdi.card_id = MD.id_kkd;
        cdi.period = 0;
        cdi.dz = quint16(ds.field(u"dz"_s).asInteger());
    } else if (zr <= 7) {
        cdi.card_id = MD.id_kkw;
        cdi.period = 1;
    } else {
        cdi.card_id = MD.id_kkm;
        cdi.period = 2;
    }
    cdi.rok = sgbox1->year;
    cdi.mc = sgbox1->mc;
    cdi.m_id = MD.id;
    cdi.m_name = MD.nazwa;
    return true;
}

void TTPM_PM_List::reload(int id)
{
    sgbox1->GetData();
    GetData();
    // Has to come after GetData, which moves to the first row. An id of 0 means there is no row to
    // return to and leaves the list at its top.
    if (id != 0) DVS->DSA->LocateId(1, id);
    Tag = 10;
}

void TTPM_PM_List::edit()
{
    TTPM_Card_SetPar cdi;
    if (!CurrentSlot(cdi)) return;
    LoginOnDemand login;
    // The button is also enabled while nobody is logged in, so the right is checked here, after a
    // login if one is needed.
    if (!login.userWith(&TORVO_SUR::tpm_karty_audyt)) return;
    // Remembered before the editor opens, because the reload afterwards loses the position.
    const int id = DVS->DSA->ID(1);
    if (CreateTpmWF().ppCard_ack(cdi)) reload(id);
}

void TTPM_PM_List::view()
{
    if (DVS->DSA->NoRecord(1)) return;
    // Opens by the id of the filled card itself, unlike edit, which passes the slot and the
    // machine's card.
    CreateTpmWF().ppCard_view(DVS->DSA->ID(1));
}

void TTPM_PM_List::remove()
{
    if (DVS->DSA->NoRecord(1)) return;
    LoginOnDemand login;
    if (!login.userWith(&TORVO_SUR::tpm_kasowanie)) return;
    // Only the filled card goes; what was written about it stays readable in
    // the comment register, and the user is told so before deciding.
    const QString question = KVX->LANG->fraza(kDeleteQuestionPhrase) + u"<br><b>"_s +
                             MiniHtml::Escape(DVS->DSA->FBN(1, u"czas"_s)) +
                             u"</b><br>Komentarze tej karty pozostaną w rejestrze komentarzy."_s;
    if (!KVX->D->YesNo(question, true)) return;
    // A delete that fails stops here: the list stays as it is and Tag is not set, so the caller
    // does not see a change. After a success the row is gone, hence reload with 0.
    if (!myFib->DeleteRecords(*DVS->DSA->A[1].Q, DVS->DSA->ID(1), u"tpm_pm"_s)) return;
    reload(0);
}

void TTPM_PM_List::gridClicked(int mode, int acol, int arow)
{
    const fb::DataSet& ds = dataset();
    const int dz = mode == 0 ? acol : 0;
    // In the first grid the column is the day and the row the slot. In the other one the column is
    // ignored, the day is 0 and the row is shifted by 4: row 0 means slot 4, the first week, and
    // row 4 means slot 8, the month.
    const int zr = mode == 0 ? arow : arow + 4;
    // Searches the loaded rows and goes to the first match. A cell with no filled card finds
    // nothing and leaves the current row alone.
    for (int row = 0; row < ds.rowCount(); ++row) {
        if (ds.value(row, ds.fieldIndex(u"dz"_s)).toInt() == dz &&
            ds.value(row, ds.fieldIndex(u"zr"_s)).toInt() == zr) {
            DVS->DSA->LocateId(1, ds.value(row, ds.fieldIndex(u"id"_s)).toInt());
            return;
        }
    }
}
