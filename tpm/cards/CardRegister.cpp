/*
 * Builds a register window with a list of cards and, below it, the machines that use the current
 * one. The constructor prepares the panels, the machine view and the list settings; finishBuild
 * then creates the list and its filters. Moving to another card runs ds1_scroll, which reloads the
 * machines and their count in m_used. deleteRow relies on the same usage condition twice, first
 * through loadUsage and then inside the delete statement.
 */
#include "cards/CardRegister.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_DSA.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "views/EventListOpen.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kGroupDict = 45;
constexpr int kMachinesHeight = 170;

QString cardInUse()
{
    return slangf(u"Nie można skasować karty<br>ponieważ jest przypisana do wyposażenia^L1554"_s);
}

} // namespace

// table and usage are placed into SQL text as they stand, so they have to be fixed pieces of SQL
// from the derived class and not user input. usage must refer to the machine table as M and to the
// card as :kid.
TTPM_CardRegister::TTPM_CardRegister(const QString& iniKey, const QString& title, const QString& table,
                                     const QString& usage, QWidget* parent)
    : TORVOS_RegisterForm(iniKey, slangf(title), parent), m_table(table), m_usage(usage)
{
    setWindowTitle(slangf(title));

    Panel_machines = new Panel(PanelR);
    Panel_machines->setObjectName(u"Panel_machines"_s);
    Panel_machines->setCaption(slangf(u"wyposażenie w którym użyto kartę^L1547"_s));
    Panel_machines->setFixedHeight(kMachinesHeight);
    SetAlign(Panel_machines, alBottom);
    Panel_buttons = new Panel(PanelR);
    Panel_buttons->setObjectName(u"Panel_buttons"_s);
    Panel_buttons->setFrameStyle(QFrame::NoFrame);
    Panel_buttons->setCaption(QString());
    Panel_buttons->setFixedHeight(36);
    SetAlign(Panel_buttons, alBottom);
    buttonRow = new QHBoxLayout(Panel_buttons);
    buttonRow->setContentsMargins(4, 2, 4, 2);
    Label_count = new QLabel(Panel_buttons);
    Label_count->setObjectName(u"Label_count"_s);
    buttonRow->addWidget(Label_count);
    buttonRow->addStretch();

    auto* grid = new Panel(Panel_machines);
    grid->setObjectName(u"Panel_machines_grid"_s);
    grid->setFrameStyle(QFrame::NoFrame);
    grid->setCaption(QString());
    SetAlign(grid, alClient);
    MDO.Q_table = u"maszyny"_s;
    MDO.Q_alias = u"M"_s;
    MDO.DefaultSortField = u"nazwa desc"_s;
    MDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    MDO.AddString(u"nazwa"_s, u"Nazwa"_s, QString(), 150, 0, 0);
    MDO.AddString(u"symbol"_s, u"Oznaczenie"_s, QString(), 90, 0, 0);
    // MView is given its panel and data description before MakeView; its grid is used right
    // afterwards to fit the title of the symbol column.
    MView.base_panel = grid;
    MView.DataO = &MDO;
    MView.MakeView();
    MView.dbgrid->FitTitle(u"symbol"_s);

    TDM.Q_table = table;
    TDM.Q_alias = u"K"_s;
    TDM.DefaultSortField = u"nazwa desc"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);

    DV.cfg.use_scroll_timer_action = true;
    DV.cfg.show_button_clone = true;
    DV.cfg.show_button_popup = false;
    DV.cfg.show_button_print = false;
    DV.cfg.button_print_caption = u"Raporty i wydruki"_s;
    DV.cfg.button_print_width = 130;
    DV.cfg.use_column_m = false;
    DV.cfg.show_button_barcode = false;
    DV.cfg.useVGrid = false;
    name_column = u"nazwa"_s;
}

TTPM_CardRegister::~TTPM_CardRegister() = default;

// Comes after the constructor as a separate step so that a derived class can first add columns to
// TDM and adjust DV.cfg.
void TTPM_CardRegister::finishBuild(const std::function<void(TKVXC_Filtry&)>& moreFilters)
{
    Panel* list = new Panel(PanelR);
    list->setObjectName(u"Panel_list"_s);
    list->setFrameStyle(QFrame::NoFrame);
    list->setCaption(QString());
    SetAlign(list, alClient);
    makeList(list);
    makeFilters([&moreFilters](TKVXC_Filtry& f) {
        // The group filter is common to the card registers and is added first; setCardSql refers
        // to it by the same ItemGroup number.
        f.AddMultiFiltrDict(ItemGroup, kGroupDict, u"Grupa"_s, false);
        if (moreFilters) moreFilters(f);
    });
}

void TTPM_CardRegister::addGroupColumn()
{
    TDM.AddString(u"grupa"_s, u"Grupa kart^L1545"_s, u"SLFPX"_s, 150, 0, 0);
}

void TTPM_CardRegister::addNameColumns(const QString& nameCaption)
{
    TDM.AddString(u"nazwa"_s, nameCaption, u"SLFPX"_s, 300, 0, 0);
    TDM.AddString(u"opis"_s, u"Opis^L270 "_s, u"SLPX"_s, 400, 100, 600);
}

TXiButton* TTPM_CardRegister::addButton(const QString& caption, const char* name,
                                        const std::function<void()>& clicked)
{
    TXiButton* b = KVX->VCL->CreateXIButton(Panel_buttons, csNeoSky, 0, -1, 0, 0, alNone, slangf(caption));
    b->setObjectName(QLatin1String(name));
    // Without this, Enter in a dialog could press the button while it has the focus.
    b->setAutoDefault(false);
    buttonRow->addWidget(b);
    // clicked is captured by value because the reference passed in may end with the call to
    // addButton. With no current card the click does nothing, so handlers can count on a row id
    // other than 0.
    connect(b, &QPushButton::clicked, this, [this, clicked] {
        if (currentRowId() != 0) clicked();
    });
    return b;
}

void TTPM_CardRegister::setCardSql(fb::DataSet& ds, const QString& more, const QString& param,
                                   const QVariant& value)
{
    register_list::ListStatement s(u"select K.*, S1.fraza as grupa from "_s + m_table +
                                       u" K\nleft join kp_dict S1 on s1.id = K.idg\n"_s,
                                   DV, u"K"_s);
    // The group condition joins the statement through the filter item, with the chosen group bound
    // as :idg.
    s.addFilterConditions(*fc, {{ItemGroup, u"and K.idg = :idg "_s, u"idg"_s}});
    // The extra condition is left out when the statement is for one record, so such a read does
    // not depend on it.
    if (!more.isEmpty() && !s.oneRecord()) s.add(more, param, value);
    s.applyTo(ds);
}

void TTPM_CardRegister::applyRights()
{
    // Being signed in grants the first three rights together; the fourth stays off.
    const bool may = SignedIn();
    DV.login_change(may, may, may, false);
}

void TTPM_CardRegister::ds1_scroll()
{
    // The base handling runs first, then the usage follows the row that is now current.
    TORVOS_RegisterForm::ds1_scroll();
    loadUsage();
}

void TTPM_CardRegister::loadUsage()
{
    const int id = currentRowId();
    if (id == 0) {
        m_used = 0;
        Label_count->setText(u"0"_s);
        return;
    }
    const bool opened =
        OpenEventList(MDO, *MView.DSA, u"select m.id, m.nazwa, m.symbol from maszyny m \nwhere "_s + m_usage,
                      {{u"kid"_s, id}});
    MView.LSort();
    // A list that could not be opened counts as 0, so m_used being 0 is no proof that the card is
    // free; the delete statement makes its own check.
    m_used = opened ? MView.DSA->FDS->rowCount() : 0;
    Label_count->setText(QString::number(m_used));
}

void TTPM_CardRegister::deleteRow()
{
    const int id = currentRowId();
    if (id == 0 || !SignedIn()) return;
    // Counts again at the moment of deletion, since machines may have been assigned after the last
    // scroll.
    loadUsage();
    if (m_used > 0) {
        ShowMessage(MessageKind::Warning, cardInUse());
        return;
    }
    // The question is markup, so the card's name is escaped before it is set in bold.
    const QString question =
        slang(166) + u"<br><b>"_s + MiniHtml::Escape(DV.DSA->FBN(1, u"nazwa"_s)) + u"</b>"_s;
    if (!KVX->D->YesNo(question, true)) return;
    // The machines are asked again by the delete itself: a card assigned
    // meanwhile stays.
    if (!myFib->CommandSQL_ID(*DV.DSA->A[1].Q,
                              u"delete from "_s + m_table +
                                  u" K where K.id = :id and not exists (select 1 from "
                                  u"maszyny M where "_s +
                                  QString(m_usage).replace(u":kid"_s, u"K.id"_s) + u")"_s,
                              id)) {
        myFib->ShowDeleteFailure();
        return;
    }
    // A delete that matches no row is not an SQL error, so success above does not mean the card is
    // gone. If its id is still in the table, the not exists condition held it back and the user is
    // told. The list is read again in both cases.
    if (myFib->IsIDinTable(*DV.DSA->A[1].Q, id, m_table)) ShowMessage(MessageKind::Warning, cardInUse());
    ds1_getData(true, 0);
}
