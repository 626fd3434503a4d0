/*
 * Shows the messages of mmail in a grid, with the text and event link of the current one below.
 * The first showEvent loads the list through GetData, which builds the statement from id_odb and
 * the unread box. Moving in the grid calls showCurrent, and a double-click calls toggleRead, which
 * relies on click_field from the click before it. Sending, deleting and marking reload the list
 * through GetData; deleting and marking also refresh the start page.
 */
#include "messaging/uMiniMail_form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "forms/PanelButtons.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/Panel.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "messaging/EventLinkStrip.h"
#include "messaging/uMiniMail_Edit.h"
#include "uORVOS_WF.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 851; // "Komunikator MiniMail"
// The column holds 0 while a message is unread. This one name ties together the grid's column, the
// bold drawing and the test of the clicked field in toggleRead.
const QString kReadFlag = u"mode"_s;

// Unqualified columns beside the aliases of kp_users would be ambiguous.
const QString kInbox = u"select m.*, p.nazwisko ||' '|| p.imie as nadawca, p2.nazwisko ||' '|| p2.imie as "
                       u"odbiorca from mmail M\n"
                       u"left join kp_users p on p.id = m.id_n\n"
                       u"left join kp_users p2 on p2.id = m.id_o\n"
                       u"where M.id >0\n"_s;

} // namespace

TMiniMail_form::TMiniMail_form(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TMiniMail_form"_s);
    setWindowTitle(slang(kTitlePhrase));
    setModal(true);
    resize(900, 620);
    auto* layout = new QVBoxLayout(this);

    auto* top = new Panel(this);
    top->setObjectName(u"Panel_top"_s);
    top->setFrameStyle(QFrame::NoFrame);
    auto* strip = new QHBoxLayout(top);
    strip->setContentsMargins(0, 0, 0, 0);
    XiButton_reply = forms::PanelButton(top, u"ODPOWIEDZ^L848"_s, 1, alNone, csNeoGrass);
    XiButton_reply->setObjectName(u"XiButton_reply"_s);
    strip->addWidget(XiButton_reply);
    CheckBox_unread = new QCheckBox(slangf(u"Tylko nie przeczytane^L849"_s), top);
    CheckBox_unread->setObjectName(u"CheckBox_unread"_s);
    strip->addWidget(CheckBox_unread);
    strip->addStretch();
    XiButton_delete = forms::PanelButton(top, u"Usuń wiadomość^L850"_s, 0, alNone);
    XiButton_delete->setObjectName(u"XiButton_delete"_s);
    strip->addWidget(XiButton_delete);
    XiButton_new = forms::PanelButton(top, u"Utwórz nową wiadomość^L847"_s, 0, alNone);
    XiButton_new->setObjectName(u"XiButton_new"_s);
    strip->addWidget(XiButton_new);
    layout->addWidget(top);

    Panel_dv = new Panel(this);
    Panel_dv->setObjectName(u"Panel_dv"_s);
    layout->addWidget(Panel_dv, 3);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    auto* page = new QWidget(PageControl);
    auto* pageLayout = new QVBoxLayout(page);
    AdvMemo = new QPlainTextEdit(page);
    AdvMemo->setObjectName(u"AdvMemo"_s);
    AdvMemo->setReadOnly(true);
    KVX->VCL->ADVMemoSet(AdvMemo);
    pageLayout->addWidget(AdvMemo, 1);
    HTMLabel_link = new HtmlLabel(page);
    HTMLabel_link->setObjectName(u"HTMLabel_link"_s);
    pageLayout->addWidget(HTMLabel_link);
    PageControl->addTab(page, slangf(u"notatka^L840"_s));
    layout->addWidget(PageControl, 2);

    TDO.Q_table = u"mmail"_s;
    TDO.Q_alias = u"A"_s;
    TDO.DefaultSortField = u"czas DESC"_s;
    TDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDO.AddBoolean(kReadFlag, u"P"_s, u"S"_s, 0);
    TDO.AddDateTime(u"czas"_s, u"Czas^L21"_s, u"S"_s, 90);
    TDO.AddString(u"body"_s, slang(840), QString(), 430, 0, 0);
    TDO.AddString(u"nadawca"_s, u"Nadawca^L846"_s, u"SL"_s, 190, 0, 0);
    DVS.base_panel = Panel_dv;
    DVS.DataO = &TDO;
    DVS.lines_count = 2;
    DVS.OnDSAfterScroll = [this](fb::DataSet&) { showCurrent(); };
    DVS.MakeView();

    TKXDBGrid* grid = DVS.dbgrid;
    // Draws unread messages in bold. The column index and the row are checked before the value is
    // read, so a cell painted while the column or the row is absent comes out in normal type.
    grid->setOnDrawColumnCell([this](TKXDBGrid& g, TXDrawCell& cell) {
        TKXDBGrid::XdbgridDrawCellHeader(g, cell);
        const fb::DataSet& ds = *DVS.DSA->FDS;
        const int flag = ds.fieldIndex(kReadFlag);
        cell.Bold = flag >= 0 && cell.Row < ds.rowCount() && ds.value(cell.Row, flag).toInt() == 0;
    });
    // Qt reports the first click of a double-click before the double-click itself, so click_field
    // already names the right column when toggleRead runs.
    connect(grid, &QAbstractItemView::clicked, this, [this, grid](const QModelIndex& index) {
        click_field = index.isValid() ? grid->column(index.column()).FieldName : QString();
    });
    connect(grid, &QAbstractItemView::doubleClicked, this, &TMiniMail_form::toggleRead);

    connect(XiButton_reply, &QPushButton::clicked, this, [this] { write(1); });
    connect(XiButton_new, &QPushButton::clicked, this, [this] { write(0); });
    connect(XiButton_delete, &QPushButton::clicked, this, &TMiniMail_form::deleteMessage);
    // Passing the current id keeps the user on the same message when the filter changes, as long
    // as that message is still listed.
    connect(CheckBox_unread, &QCheckBox::toggled, this, [this] { GetData(DVS.DSA->ID(1)); });
    // The strip may be clicked when the list has no current message, so the record is checked
    // before its link is read.
    connect(HTMLabel_link, &HtmlLabel::linkClicked, this, [this](const QString& target) {
        if (target == event_link::InfoAnchor && !DVS.DSA->NoVisibleRecord(1))
            orvo_wf->W.EV.info(DVS.DSA->FBNI(1, u"link"_s));
    });
}

TMiniMail_form::~TMiniMail_form() = default;

void TMiniMail_form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first load waits for the window to be shown, because id_odb is set after construction
    // and decides whose messages are read.
    if (std::exchange(m_first, false)) GetData();
}

// The order of steps matters: the views are switched off, the set is closed, and the SQL, then its
// parameter, are set before it opens again. The search for id comes before Enable, so the views
// come back on the message to be shown.
void TMiniMail_form::GetData(int id)
{
    TKVXC_DSA& dsa = *DVS.DSA;
    fb::DataSet& ds = *dsa.FDS;
    dsa.Disable(1);
    ds.close();
    // kInbox ends in a where that is true for ordinary ids, so each condition can simply start
    // with "and". For user 7 with the box ticked, the statement ends in M.id >0, M.id_o =:ido and
    // M.mode = 0, with ido set to 7.
    QString sql = kInbox;
    if (id_odb != 0) sql += u"and M.id_o =:ido\n"_s;
    if (CheckBox_unread->isChecked()) sql += u"and M.mode = 0\n"_s;
    ds.setSelectSql(sql + u"order by m.czas desc"_s);
    // The parameter exists in the SQL under the same condition that is tested here; keep the two
    // tests alike.
    if (id_odb != 0) ds.setParam(u"ido"_s, id_odb);
    OpenListOrTell(TDO, ds);
    if (id != 0) dsa.LocateId(1, id);
    dsa.Enable(1, true);
}

// Fills the lower page from the columns that the list has already read, without another query.
// Both fields are cleared when no message is current, or the last one would stay on show after the
// list became empty.
void TMiniMail_form::showCurrent()
{
    const TKVXC_DSA& dsa = *DVS.DSA;
    if (dsa.NoVisibleRecord(1)) {
        AdvMemo->clear();
        HTMLabel_link->setMiniHtml(QString());
        return;
    }
    AdvMemo->setPlainText(dsa.FBN(1, u"body"_s));
    // A link of 0 means that the message is about no event, and the strip is emptied.
    HTMLabel_link->setMiniHtml(dsa.FBNI(1, u"link"_s) != 0 ? event_link::Strip(dsa.FBNI(1, u"link_mode"_s),
                                                                               dsa.FBN(1, u"link_name"_s))
                                                           : QString());
}

void TMiniMail_form::toggleRead()
{
    TKVXC_DSA& dsa = *DVS.DSA;
    // A double-click on another column does nothing; the flag changes just when its own column was
    // clicked last.
    if (click_field.compare(kReadFlag, Qt::CaseInsensitive) != 0 || dsa.NoVisibleRecord(1)) return;
    // The id is taken before the change, since GetData closes the set. With the unread box ticked,
    // a message just marked read drops out of the list and can't be found again.
    const int id = dsa.ID(1);
    dsa.MarkerChange_before(1, kReadFlag);
    GetData(id);
    dsa.Enable(1, true);
    unreadChanged();
}

// The start page's tile counts the unread messages.
void TMiniMail_form::unreadChanged()
{
    // The window may be used while the main window object does not exist, hence the check.
    if (orvo_wf) orvo_wf->allRefresh();
}

void TMiniMail_form::deleteMessage()
{
    TKVXC_DSA& dsa = *DVS.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    // When the deletion did not take place the list and the start page are left as they are. After
    // one that did, GetData gets no id, since the deleted message could not be found.
    if (!dsa.RecordDelete(1, u"body"_s)) return;
    GetData();
    unreadChanged();
}

void TMiniMail_form::write(int tag)
{
    TKVXC_DSA& dsa = *DVS.DSA;
    // A reply needs the message it answers.
    if (tag == 1 && dsa.NoVisibleRecord(1)) return;
    // Remembered before the dialog runs, so that the reload after sending returns to the message
    // the user was on.
    const int current = dsa.ID(1);
    bool sent = false;
    {
        // The block ends the editor's life before the list is reloaded, so its Tag has to be
        // copied to sent inside the block.
        TMiniMail_Edit edit(this);
        // id_n is the sender's id: the inbox statement joins the same column to get nadawca. Reply
        // has to come before exec, which returns after the dialog is closed.
        if (tag == 1) edit.Reply(dsa.FBNI(1, u"id_n"_s), dsa.FBN(1, u"body"_s));
        edit.exec();
        sent = edit.Tag == 10;
    }
    if (sent) GetData(current);
}
