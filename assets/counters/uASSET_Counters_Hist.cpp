/*
 * Lists the rows of maszyny_liczniki in a modal dialog, with the object and the user joined in as
 * text. The constructor describes the columns and builds the view; the data is read on the first
 * show and again after each use of the object filter. GetData replaces the statement of the view's
 * own data set, so filter, statement and parameter have to be set together there.
 */
#include "counters/uASSET_Counters_Hist.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "registers/RegisterList.h"
#include "uORVOS_WF.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 489;
constexpr int kNotePhrase = 490;
const QString kReadingFormat = u"# ### ##0.##"_s;

// Left joins keep a change in the list even when its user or object no longer exists; the joined
// text is then NULL. The where clause is always present, so GetData can append its condition with
// "and".
const QString kChanges =
    u"select MC.*, u1.nazwisko ||' '||  u1.imie as pracownik,m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol "
    "||' ]'as maszyna from  maszyny_liczniki MC  \n"
    "left join kp_users U1 on u1.id = mc.id_p \n"
    "left join maszyny M on M.id = MC.id_m \n"
    "where MC.id >0 \n"_s;

} // namespace

TASSET_Counters_Hist::TASSET_Counters_Hist(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TASSET_Counters_Hist"_s);
    setModal(true);
    setWindowTitle(slang(kTitlePhrase));

    auto* layout = new QVBoxLayout(this);
    MultiFiltr3 = new TMultiFiltr(this);
    MultiFiltr3->setObjectName(u"MultiFiltr3"_s);
    MultiFiltr3->write_ffcaption(slangf(u"Obiekt^L220"_s));
    MultiFiltr3->setFixedWidth(400);
    connect(MultiFiltr3, &TMultiFiltr::OnB1Click, this, [this] {
        orvo_wf->W.Asset.AssetGetToMultiFiltr(MultiFiltr3);
        GetData();
    });
    connect(MultiFiltr3, &TMultiFiltr::OnB2Click, this, &TASSET_Counters_Hist::GetData);
    layout->addWidget(MultiFiltr3);
    Label_note = new QLabel(slang(kNotePhrase), this);
    Label_note->setObjectName(u"Label_note"_s);
    Label_note->setWordWrap(true);
    layout->addWidget(Label_note);
    Panel_dv = new Panel(this);
    Panel_dv->setObjectName(u"Panel_dv"_s);
    layout->addWidget(Panel_dv, 1);

    TDO.Q_table = u"maszyny_liczniki"_s;
    TDO.Q_alias = u"A"_s;
    TDO.AddInteger(u"id"_s, u"id"_s, u"H"_s, 30);
    TDO.AddString(u"maszyna"_s, u"Obiekt^L220"_s, u"SLF"_s, 280, 0, 0);
    TDO.AddDateTime(u"tchange"_s, u"Czas^L21"_s, u"S"_s, 128);
    TDO.AddFloat(u"stan"_s, u"licznik^L204"_s, QString(), 90, kReadingFormat);
    TDO.AddFloat(u"ostan"_s, u"poprzedni^L466"_s, QString(), 90, kReadingFormat);
    TDO.AddString(u"pracownik"_s, u"zmienił^L465"_s, u"SL"_s, 180, 40, 200);
    DVS.base_panel = Panel_dv;
    DVS.DataO = &TDO;
    // The view is built last, after its panel and the column descriptions have been set.
    DVS.MakeView();
    resize(860, 600);
}

TASSET_Counters_Hist::~TASSET_Counters_Hist() = default;

void TASSET_Counters_Hist::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag is cleared as it is tested, so showing the window again does not read the list
    // again.
    if (std::exchange(first, false)) GetData();
}

void TASSET_Counters_Hist::GetData()
{
    TKVXC_DSA& dsa = *DVS.DSA;
    fb::DataSet& ds = *dsa.FDS;
    // The view is disconnected and the data set closed while the statement is exchanged; Enable at
    // the end connects it again.
    dsa.Disable(1);
    ds.close();
    QString sql = kChanges;
    if (MultiFiltr3->filtr_on()) sql += u"and MC.id_m= :idm \n"_s;
    ds.setSelectSql(sql);
    // The parameter exists only if the condition was appended above, so both places must test the
    // same filter state.
    if (MultiFiltr3->filtr_on()) ds.setParam(u"idm"_s, MultiFiltr3->idd);
    OpenListOrTell(TDO, ds);
    DVS.LSort();
    dsa.Enable(1, true);
}
