/*
 * Shows the users as a list with a description, rights and a photo for the current row, and starts
 * adding, editing, cloning and deleting. Reloads go through ds1_getData, which builds the query
 * from the filters, reopens the dataset and then calls rowChanged to refresh the details. The
 * list's commands arrive in action as numbers. An administrator can also store the emergency
 * password or the master word here, both through storeEmergencyWord.
 */
#include "users/uKVX_USR_LIST.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "users/uKVX_USR_LIST_EDIT.h"
#include "users/uKVX_USR_parts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

const QString kEmergencyPasswordStored =
    u"Zapisano nowe hasło awaryjne<br>Domyślne hasło awaryjne już nie działa"_s;
const QString kMasterWordStored = u"Zapisano nowe słowo główne"_s;

namespace {

const QString kSection = u"kvx_usr_list"_s;

} // namespace

TKVX_USR_LIST::TKVX_USR_LIST(const QString& wname, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(wname);
    setModal(true);
    resize(1000, 640);
    const TKVX_USR& usr = *KVX->USR;
    auto* layout = new QVBoxLayout(this);

    auto* strip = new QHBoxLayout;
    only_working = new QCheckBox(slangf(u"Tylko pracujący^L99"_s), this);
    only_working->setObjectName(u"only_working"_s);
    strip->addWidget(only_working);
    // The current ID is read as an argument, before ds1_getData closes the dataset, so the same
    // user can be found again if the new filter still includes them.
    connect(only_working, &QCheckBox::toggled, this, [this] { ds1_getData(true, UDV.DSA->ID(1)); });
    // The department filter exists only when a dictionary is configured for it; ds1_getData
    // therefore tests the pointer before using it.
    if (usr.Cfg.wydzial_dic != 0) {
        dept_filter = new TMultiFiltr(this);
        dept_filter->setObjectName(u"dept_filter"_s);
        dept_filter->write_ffcaption(slangf(u"Wydział^L87"_s));
        connect(dept_filter, &TMultiFiltr::OnB1Click, this, [this] {
            KVX->DIC->ToMultiFiltr(KVX->USR->Cfg.wydzial_dic, dept_filter);
            ds1_getData(true, 0);
        });
        connect(dept_filter, &TMultiFiltr::OnB2Click, this, [this] { ds1_getData(true, 0); });
        strip->addWidget(dept_filter);
    }
    strip->addStretch();
    // Not for the emergency login, which logs nobody in: only an administrator.
    b_em_pass = UserWindowButton(this, u"Hasło awaryjne"_s, "b_em_pass");
    b_master = UserWindowButton(this, u"Słowo główne"_s, "b_master");
    for (TXiButton* b : {b_em_pass, b_master}) {
        // The right is read once, while the window is built; storeEmergencyWord asks again at the
        // click.
        b->setEnabled(usr.IsAdministrator());
        strip->addWidget(b);
    }
    connect(b_em_pass, &QPushButton::clicked, this, [this] { storeEmergencyWord(false); });
    connect(b_master, &QPushButton::clicked, this, [this] { storeEmergencyWord(true); });
    layout->addLayout(strip);

    auto* listPanel = new Panel(this);
    layout->addWidget(listPanel, 3);

    auto* bottom = new QHBoxLayout;
    photo = new QLabel(this);
    photo->setObjectName(u"photo"_s);
    photo->setFixedSize(157, 185);
    photo->setFrameShape(QFrame::Box);
    bottom->addWidget(photo);
    pages = new QTabWidget(this);
    opis = new QPlainTextEdit;
    opis->setObjectName(u"opis"_s);
    opis->setReadOnly(true);
    pages->addTab(opis, slangf(u"Opis^L113"_s));
    auto* scroll = new QScrollArea;
    rights_text = new HtmlLabel;
    rights_text->setObjectName(u"rights_text"_s);
    scroll->setWidget(rights_text);
    scroll->setWidgetResizable(true);
    pages->addTab(scroll, slangf(u"Uprawnienia^L98"_s));
    bottom->addWidget(pages, 1);
    layout->addLayout(bottom, 1);

    AddUserColumns(UDO, true);
    // These two columns are added to this list only; the picker of users goes without them. Both
    // carry the same caption and differ by field.
    UDO.AddString(u"k1"_s, u"Kontakt^L88"_s, QString(), 180, 0, 0);
    UDO.AddString(u"k2"_s, u"Kontakt^L88"_s, QString(), 180, 0, 0);

    UDV.cfg.base_panel = listPanel;
    UDV.cfg.DataO = &UDO;
    UDV.cfg.ini_section = kSection;
    UDV.cfg.use_scroll_timer_action = true;
    UDV.cfg.show_button_clone = true;
    UDV.cfg.memo1 = opis;
    UDV.cfg.memo1_field = u"opis"_s;
    UDV.OnDSAfterScroll = [this](fb::DataSet&) { rowChanged(); };
    UDV.OnDSAAfterScrollTimer = [] {};
    UDV.OnActionEvent = [this](int nr) { action(nr); };
    UDV.makeView();
    // sStatus is worked out from the stored STATUS: 0, 1 and 2 become texts 90, 91 and 92, and
    // another number gives an empty text. For other fields the invalid QVariant means that nothing
    // was calculated here.
    UDV.DSA->BindCalcEvent(1, [](const fb::DataSet& ds, int row, const QString& field) -> QVariant {
        if (field.compare(u"sStatus"_s, Qt::CaseInsensitive) != 0) return {};
        const int status = ds.physicalValue(row, ds.fieldIndex(u"STATUS"_s)).toInt();
        return status >= 0 && status <= 2 ? slang(90 + status) : QString();
    });
}

TKVX_USR_LIST::~TKVX_USR_LIST() = default;

void TKVX_USR_LIST::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing loads the list; later reloads come from the filters and actions.
    if (first) return;
    first = true;
    ds1_getData(true, 0);
}

void TKVX_USR_LIST::closeEvent(QCloseEvent* event)
{
    UDV.SaveIni();
    QDialog::closeEvent(event);
}

void TKVX_USR_LIST::ds1_getData(bool scroll_after, int find_id)
{
    TKVXC_DSA& dsa = *UDV.DSA;
    fb::DataSet* ds = dsa.FDS;
    dsa.tpomiar_start(1);
    ds->close();
    QString sql = u"select U.* from kp_users U \nwhere U.id<30000"_s;
    if (only_working->isChecked()) sql += u"\nand U.status=0"_s;
    // One condition decides both the clause and the parameter below, so gr is set only when the
    // statement contains it.
    const bool byDept = dept_filter && dept_filter->filtr_on();
    if (byDept) sql += u"\nand  upper(wydzial)=upper(:gr)"_s;
    ds->setSelectSql(sql);
    if (byDept) ds->setParam(u"gr"_s, dept_filter->filtr_txt());
    // Disable and Enable enclose opening, sorting and counting; the row is looked up only after
    // Enable. Keep the two calls paired, since nothing between them returns early.
    dsa.Disable(1);
    OpenListOrTell(UDO, *ds);
    UDV.LSort();
    UDV.LabelCount();
    dsa.Enable(1, scroll_after);
    // 0 means that no particular user is wanted.
    if (find_id != 0) dsa.LocateId(1, find_id);
    // Called directly so that the details match the new result even if no scroll event comes, for
    // instance when the result is empty.
    rowChanged();
}

void TKVX_USR_LIST::rowChanged()
{
    TKVXC_DSA& dsa = *UDV.DSA;
    // An empty list must not keep showing the rights and photo of the last user.
    if (dsa.NoVisibleRecord(1)) {
        rights_text->setMiniHtml(QString());
        photo->clear();
        return;
    }
    const TKVX_USR& usr = *KVX->USR;
    // Rights count from 1, so flags[0] stays false and flags[5] comes from column u5. The loop
    // stops at the configured number or at kMaxRights, whichever is smaller; the remaining flags
    // stay false.
    std::array<bool, kMaxRights + 1> flags{};
    for (int n = 1; n <= usr.Cfg.llp && n <= kMaxRights; ++n)
        flags[n] = dsa.FBNI(1, u"u%1"_s.arg(n)) != 0;
    rights_text->setMiniHtml(usr.RightsHtml(dsa.FBNI(1, u"profil"_s), flags));
    ShowUserPhoto(dsa.ID(1), photo);
}

// Both words take the same path: administrator check, input, uniqueness among the users'
// passwords, then storing. Each failed step returns before anything is written, and master only
// selects the prompt, the setter and the final message.
void TKVX_USR_LIST::storeEmergencyWord(bool master)
{
    TKVX_USR& usr = *KVX->USR;
    if (!usr.IsAdministrator()) {
        usr.nie_masz_uprawnien_msg();
        return;
    }
    const QString word = KVX->D->GetNewPassword(master ? u"Nowe słowo główne"_s : u"Nowe hasło awaryjne"_s);
    // An empty answer changes nothing and shows no message.
    if (word.isEmpty()) return;
    // A user's password would open the users list instead of logging them in.
    if (!usr.PasswordIsFree(word, 0)) {
        ShowMessage(MessageKind::Warning, u"Podane hasło jest już w bazie !  "_s);
        return;
    }
    const TransactionRule::Result r = master ? usr.SetMasterWord(word) : usr.SetEmergencyPassword(word);
    if (r.error) {
        ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
        return;
    }
    // A box of the list's own: a timed note would open behind the modal list.
    ShowMessage(MessageKind::Info, master ? kMasterWordStored : kEmergencyPasswordStored);
}

// The checks run again in the delete's own transaction: the list may be stale.
void TKVX_USR_LIST::deleteUser()
{
    TKVXC_DSA& dsa = *UDV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    // The question is markup, so the surname is escaped; a "<" in it appears as a character and
    // does not start a tag.
    const QString question =
        u"Usunąć rekord<br><b>"_s + MiniHtml::Escape(dsa.FBN(1, u"nazwisko"_s)) + u"</b>"_s;
    if (!KVX->D->YesNo(question, true)) return;
    const TransactionRule::Result r = KVX->USR->DeleteUser(dsa.ID(1));
    if (r.error) {
        ShowMessage(MessageKind::Warning, DeleteFailureText(*r.error));
        return;
    }
    // The deleted ID can no longer be found, so the list reloads without looking for a row.
    ds1_getData(true, 0);
}

void TKVX_USR_LIST::action(int nr)
{
    TKVXC_DSA& dsa = *UDV.DSA;
    switch (nr) {
    case dvaReload:
    case dvaRefresh:
        // Both commands reload and return to the user who was current before.
        ds1_getData(true, dsa.ID(1));
        break;
    case dvaAdd:
    case dvaEdit:
    case dvaClone: {
        TKVX_USR_LIST_EDIT editor(this);
        // The mode is the distance from dvaAdd, so adding gives 0. The values for editing and
        // cloning depend on the order of the dva constants, which must stay in step with what the
        // editor expects.
        editor.mode = nr - dvaAdd;
        // A new user starts from ID 0, while editing and cloning both hand over the current
        // record.
        editor.idd = nr == dvaAdd ? 0 : dsa.ID(1);
        editor.exec();
        // An idd_out of 0 skips the reload. Otherwise the list moves to the returned ID, which
        // after adding or cloning need not be the row that was current; only an edit passes false
        // for scroll_after.
        if (editor.idd_out != 0) ds1_getData(nr != dvaEdit, editor.idd_out);
        break;
    }
    case dvaDelete:
        deleteUser();
        break;
    default:
        break;
    }
}
