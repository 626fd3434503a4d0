/*
 * Lists the rows of czesci_repo with their part and user names and, when opened to choose, copies
 * the current row into the parts launcher's ret. The constructor sets up the columns, list, button
 * and filter; FormBuild then passes get_mode on as the base's select_mode, so get_mode has to be
 * set before it. The button and a double click both end in takeOut, which checks mode, right and
 * row itself.
 */
#include "repository/uPARTS_Repozytorium.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXC_DSA.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kTitlePhrase = 394;   // "Repozytorium"
constexpr int kAddedByPhrase = 531; // "Dodał"
// Profiles from here up only look at the repository.
constexpr int kTakeOutProfileLimit = 5;
} // namespace

TPARTS_Repozytorium::TPARTS_Repozytorium(QWidget* parent)
    : TORVOS_RegisterForm(u"repozytorium"_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TPARTS_Repozytorium"_s);
    setWindowTitle(slang(kTitlePhrase));
    // Wide enough for the quantity beside the filters, on a 1024 x 768 screen too.
    resize(1000, 640);

    TDM.Q_table = u"czesci_repo"_s;
    TDM.Q_alias = u"A"_s;
    // Newest first as the statement reads them.
    TDM.DefaultSortField = u"czas DESC"_s;
    // Names the same order as the orderBy in setListSql, czas descending; change the two together.
    statement_order = TDM.DefaultSortField;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 40);
    TDM.AddDateTime(u"czas"_s, u"Dodano^L21"_s, u"S"_s, 128);
    TDM.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLF"_s, 270, 0, 0);
    TDM.AddString(u"symbol"_s, u"Symbol^L262"_s, u"SLF"_s, 160, 0, 0);
    TDM.AddInteger(u"ile"_s, u"Ile^L388"_s, QString(), 60);
    TDM.AddString(u"dodal"_s, u"Dodał^L531"_s, u"SL"_s, 150, 0, 0);

    name_column = u"nazwa"_s;
    // Anyone may delete a row: setting parts aside is no booking.
    useRowDelete();
    makeList(PanelR);
    DV.fbutton_action_add->hide();
    DV.fbutton_action_edit->hide();

    // Cuts the button's existing connections to this window first, so that a click runs takeOut
    // alone.
    disconnect(XiButton_ok, nullptr, this, nullptr);
    connect(XiButton_ok, &QPushButton::clicked, this, &TPARTS_Repozytorium::takeOut);
    chooseUserIn(ItemUser);
    makeFilters([](TKVXC_Filtry& f) { f.AddMultiFiltr(ItemUser, slang(kAddedByPhrase), 55); });
    // Viewing until FormBuild makes it a chooser.
    applyRights();
}

TPARTS_Repozytorium::~TPARTS_Repozytorium() = default;

void TPARTS_Repozytorium::FormBuild()
{
    // Set before the base's FormBuild, so that the mode is in place when that runs.
    select_mode = get_mode;
    TORVOS_RegisterForm::FormBuild();
}

bool TPARTS_Repozytorium::MayTakeOut()
{
    const TORVO_SUR& U = orvo_set->U;
    // Strictly below the limit: a logged-in user of profile 4 may take a row out, one of profile 5
    // may not.
    return U.zalogowany && U.profil < kTakeOutProfileLimit;
}

void TPARTS_Repozytorium::applyRights()
{
    DV.fbutton_action_delete->setEnabled(true);
    // Looks at the user only, not at get_mode; a click while viewing is turned away in takeOut.
    XiButton_ok->setEnabled(MayTakeOut());
}

void TPARTS_Repozytorium::setListSql(fb::DataSet& ds)
{
    // The left joins keep a row listed when its part or user is not found; the joined names are
    // then null. R.* has to stay, since takeOut reads idc and cena from it, which are no columns
    // of the list.
    register_list::ListStatement s(
        u"select R.*, c.nazwa as nazwa, c.symbol as symbol,u1.nazwisko ||' '||  "
        u"u1.imie as dodal from czesci_repo R\nleft join czesci C on C.id = R.idc\n"
        u"left join kp_users U1 on u1.id = R.idu\n"_s,
        DV, u"R"_s);
    s.addFilterConditions(*fc, {{ItemUser, u"and R.idu=:idu"_s, u"idu"_s}});
    s.orderBy(u"r.czas desc"_s);
    s.applyTo(ds);
}

void TPARTS_Repozytorium::dv_action(int nr)
{
    // Viewing, a double click takes nothing out.
    if (nr == dvaSelect) {
        if (get_mode) takeOut();
        return;
    }
    TORVOS_RegisterForm::dv_action(nr);
}

void TPARTS_Repozytorium::takeOut()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    // A double click does not depend on the button being enabled, so the right is checked again
    // here. Turned away, ret keeps what it held.
    if (!get_mode || !MayTakeOut() || dsa.NoVisibleRecord(1)) return;
    TRVC& ret = orvo_wf->W.Parts.ret;
    ret.cid = dsa.FBNI(1, u"idc"_s);
    ret.cname = dsa.FBN(1, u"nazwa"_s);
    ret.csymbol = dsa.FBN(1, u"symbol"_s);
    ret.ile = dsa.FBNI(1, u"ile"_s);
    ret.cena = dsa.FBNFloatS(1, u"cena"_s);
    ret.repo_id = dsa.ID(1);
    // Set before the window closes: the launch reads Tag after the modal loop and takes 10 as a
    // choice made.
    Tag = 10;
    accept();
}
