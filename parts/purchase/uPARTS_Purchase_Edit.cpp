/*
 * Lays out and binds the editor of one czesci_z row: four text blocks on the left, short fields on
 * the right and two tab pages below. The constructor ties each control to its column through DIE,
 * so the row's values travel by column name and not through code here. prepare sets who may
 * approve, and load fetches the row with the joined user names and then titles the window.
 * Choosing a firm changes two bound values, the block's text and dostawca_id.
 */
#include "purchase/uPARTS_Purchase_Edit.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "purchase/PurchaseOrders.h"
#include "settings/uORVOS_Setup.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWidth = 900;
constexpr int kLeftX = 130; // the captions stand left of the fields
constexpr int kBlockWidth = 330;
// Each block takes two field rows, so the four blocks fill rows 0 to 7 and the tab pages start at
// row 8, which is kRows. A further block on the left needs kRows raised by two.
constexpr int kBlockRows = 2;
constexpr int kRightX = 620;
constexpr int kRightWidth = 260;
constexpr int kRows = 8;
constexpr int kPagesHeight = 170;
constexpr int kPageX = 130;
constexpr int kPageWidth = 600;

// Fields on a page are placed by hand, 30 pixels apart: row 0 stands at 10, row 1 at 40, row 2 at
// 70. Their position is relative to the page, not to the window.
TMultiEdit* fieldOnPage(QWidget* page, const QString& name, int row, TMultiEditTyp kind = meString)
{
    auto* me = new TMultiEdit(page);
    me->setObjectName(name);
    me->setGeometry(kPageX, 10 + row * 30, kPageWidth, TMultiEdit::FieldHeight);
    if (kind != meString) me->changemode(kind);
    return me;
}

} // namespace

TPARTS_Purchase_Edit::TPARTS_Purchase_Edit(QWidget* parent) : HeaderRowEditor(parent, u"czesci_z"_s, kWidth)
{
    setObjectName(u"TPARTS_Purchase_Edit"_s);
    setWindowTitle(slang(151));
    TKVXC_DBInsertEdit& d = *DIE;

    AdvMemo_zam = blockAt(u"AdvMemo_zam"_s, 0, u"zam"_s, u"Zamawiający^L1077"_s);
    AdvMemo_zamp = blockAt(u"AdvMemo_zamp"_s, 1, u"zamp"_s, u"Platnik^L1078"_s);
    AdvMemo_dostawca = blockAt(u"AdvMemo_dostawca"_s, 2, u"dostawca"_s, u"Dostawca^L272"_s);
    // The supplier's id has no control of its own; chooseSupplier writes it by this name, so the
    // two spellings must agree.
    d.AddVint(u"dostawca_id"_s);
    XiButton_firmy =
        KVX->VCL->CreateXIButton(this, csNeoDesert, 100, -1, 0, 0, alNone, slangf(u"Firmy^L238"_s));
    XiButton_firmy->setObjectName(u"XiButton_firmy"_s);
    // The button belongs to the supplier block: that is block 2, so its top is row 4, and 22
    // pixels lower leaves room for the caption.
    XiButton_firmy->move(kLeftX - 110, rowTop(2 * kBlockRows) + 22);
    connect(XiButton_firmy, &QPushButton::clicked, this, &TPARTS_Purchase_Edit::chooseSupplier);
    AdvMemo_uwagid = blockAt(u"AdvMemo_uwagid"_s, 3, u"uwagid"_s, u"Uwagi^L352"_s);

    const auto right = [this](const char16_t* name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(QString::fromUtf16(name), row, kRightX, kRightWidth, kind);
    };
    // The right column uses rows 0 to 5, beside the blocks, and ends at 620 + 260 = 880, inside
    // the width of 900.
    ME_status = right(u"ME_status", 0, meStringList);
    d.AddME_slid(ME_status, u"status"_s, u"Status^L259"_s, purchase::StatusList);
    ME_waluta = right(u"ME_waluta", 1);
    d.AddMEwithDict(ME_waluta, u"waluta"_s, u"Waluta^L1073"_s, purchase::CurrencyDictionary);
    ME_spp = right(u"ME_spp", 2);
    d.AddMEwithDict(ME_spp, u"spp"_s, u"Sposób płatności^L1079"_s, purchase::PaymentDictionary);
    ME_tadd = right(u"ME_tadd", 3, meDate);
    d.AddME(ME_tadd, u"tadd"_s, u"Utworzono^L1081"_s, QString());
    ME_tbegin = right(u"ME_tbegin", 4, meDate);
    d.AddME(ME_tbegin, u"tbegin"_s, u"Wysłano^L1082"_s, QString());
    ME_tend = right(u"ME_tend", 5, meDate);
    d.AddME(ME_tend, u"tend"_s, u"Zakończono^L1083"_s, QString());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setGeometry(12, rowTop(kRows), kWidth - 24, kPagesHeight);
    // The page is made without a parent because addTab hands it to the tab widget, which then owns
    // it. The pages must be added in the order of the Page enum, since prepare selects one by that
    // number.
    auto* approval = new QWidget;
    approval->setObjectName(u"TabSheet_potwierdzenie"_s);
    PageControl1->addTab(approval, slangf(u"Potwierdzenie^L1086"_s));
    ME_zw = fieldOnPage(approval, u"ME_zw"_s, 0, meBool);
    ME_zw->setFixedWidth(80);
    d.AddME(ME_zw, u"zw"_s, u"Zatwierdzono^L1084"_s, QString());
    ME_zatwierdzil = fieldOnPage(approval, u"ME_zatwierdzil"_s, 1);
    ME_zatwierdzil->changeronly(true);
    // The name shown comes from the zatwierdzil column that HeaderSql joins in, while id_uz is the
    // column of the order itself.
    d.AddME_join(ME_zatwierdzil, u"zatwierdzil"_s, u"id_uz"_s, u"Zatwierdzi^L1085"_s);
    KVX->USR->ToMultiEditBind(ME_zatwierdzil, u"zatwierdza"_s);
    ME_zatw = fieldOnPage(approval, u"ME_zatw"_s, 2);
    d.AddME(ME_zatw, u"zatw"_s, u"uwagi^L352"_s, QString());
    Label_ask =
        new QLabel(u"Tylko użytkownik o profilu administrator lub szef może zatwierdzić zakup"_s, approval);
    Label_ask->setObjectName(u"Label_ask"_s);
    Label_ask->setGeometry(kPageX, 10 + 3 * 30, kPageWidth, 22);
    Label_ask->hide();

    auto* summary = new QWidget;
    summary->setObjectName(u"TabSheet_podsumowanie"_s);
    PageControl1->addTab(summary, slangf(u"Podsumowanie^L342"_s));
    ME_fvat = fieldOnPage(summary, u"ME_fvat"_s, 0);
    d.AddME(ME_fvat, u"fvat"_s, u"faktura^L1080"_s, QString());
    AdvMemo_uwagia = new QPlainTextEdit(summary);
    AdvMemo_uwagia->setObjectName(u"AdvMemo_uwagia"_s);
    AdvMemo_uwagia->setGeometry(12, 44, kWidth - 60, kPagesHeight - 90);
    d.AddMemo(AdvMemo_uwagia, u"uwagia"_s);

    finishAt(rowTop(kRows) + kPagesHeight);
}

TPARTS_Purchase_Edit::~TPARTS_Purchase_Edit() = default;

QPlainTextEdit* TPARTS_Purchase_Edit::blockAt(const QString& name, int row, const QString& column,
                                              const QString& caption)
{
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(name);
    // Two rows give a height of 2 * 28 - 4 = 52, the 4 pixels being the gap to the next block.
    memo->setGeometry(kLeftX, rowTop(row * kBlockRows), kBlockWidth, kBlockRows * 28 - 4);
    DIE->AddMemo(memo, column);
    DIE->LabelForMemo(memo, slangf(caption));
    return memo;
}

void TPARTS_Purchase_Edit::prepare()
{
    PageControl1->setCurrentIndex(PageApproval);
    // Where only the chiefs approve, the others see why they cannot.
    const bool approves = !orvo_set->zakupy_ask || orvo_set->U.isAdminS;
    // With zakupy_ask off everybody gets these fields enabled; with it on only a user with
    // isAdminS does. The label below takes the opposite state, so exactly one of the two is in
    // force.
    for (TMultiEdit* me : {ME_zw, ME_zatwierdzil, ME_zatw})
        me->setEnabled(approves);
    Label_ask->setVisible(!approves);
}

bool TPARTS_Purchase_Edit::load()
{
    // HeaderSql puts the extra column directly before P.*, hence the comma here, and the alias P
    // must be the one used in that statement.
    if (!loadWith(purchase::HeaderSql(LoadedRowCheck::VersionColumn(u"P"_s) + u","_s) + u" where P.id=:id"_s))
        return false;
    // The order number is read from the loaded row, so the heading can only be made after loadWith
    // has succeeded.
    showOwnHeader(slang(151), slang(1058) + u' ' + DIE->DS->field(u"nr"_s).asString(), QString());
    return true;
}

void TPARTS_Purchase_Edit::chooseSupplier()
{
    // The local id reaches the editor only when a firm was chosen, so cancelling keeps the
    // supplier already bound.
    int firm = 0;
    if (purchase::ChooseSupplier(*AdvMemo_dostawca, firm)) DIE->SetIntByName(u"dostawca_id"_s, firm);
}
