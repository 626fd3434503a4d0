/*
 * Runs the dialog that turns the parts in DS into one purchase order. The constructor only lays
 * out and connects the controls; FormBuild, called once DS is set, brings in the user, the
 * settings' texts and the rows. After that an edited quantity or price passes through cellChanged,
 * which renews the row's value and the total. Saving gathers the header and the items, compares
 * their texts with the column lengths and hands both to SaveNewOrder. A refusal at any of these
 * steps leaves the dialog open, while success leaves the result in idd_out and Tag for the caller.
 */
#include "purchase/uPARTS_Purchase_add.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/ColumnLimits.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "forms/NumberCells.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "purchase/NewOrderSave.h"
#include "purchase/PurchaseOrders.h"
#include "settings/uORVOS_Setup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using Col = TPARTS_Purchase_add::Column;

namespace {

const QColor kEditable(0xFF, 0xFF, 0x80);
constexpr int kBlockHeight = 60;

// The table below is indexed by the Column enum, so a new column needs its entry at the same
// place. The editable mark decides both the flag and the background of a cell in addRow, and right
// aligns the heading as well as the cells. TooLongText takes its column names from the same
// captions.
struct ColumnLook {
    const char16_t* caption;
    int width;
    bool editable;
    bool right;
};
// By Column.
const ColumnLook kColumns[] = {{u"", 4, false, false},
                               {u"", 46, false, false},
                               {u"Nazwa^L210", 200, false, false},
                               {u"Symbol^L262", 110, false, false},
                               {u"Kod zamówienia^L957", 120, true, false},
                               {u"", 8, false, false},
                               {u"Ile^L388", 64, true, true},
                               {u"j.m.^L386", 50, true, false},
                               {u"Cena^L389", 84, true, true},
                               {u"Wartość^L294", 90, false, true},
                               {u"Uwagi^L352", 160, true, false}};

// The quantity and the price as the user types them, within their ranges;
// prices shown with two decimals, stored with their own.
class ItemCells : public forms::NumberCells {
public:
    explicit ItemCells(QAbstractItemView* view) : NumberCells(view)
    {
        // Zero is a permitted quantity: save either leaves such a row out or writes it, as
        // CheckBox2 says.
        setColumn(Col::ColQuantity, {0, TPARTS_Purchase_add::MaxQuantity, 0});
        setColumn(Col::ColPrice, {0, TPARTS_Purchase_add::MaxPrice, 2});
    }
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // This rounds the picture only. A price of 1.2345 shows as 1.23, yet 100 pieces of it
        // still come to 123.45, because the sums read the value held in the cell. The type is
        // tested, not the column, so ColValue gets two decimals too, while an integer quantity
        // goes to the base class.
        if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'f', 2);
        return NumberCells::displayText(value, locale);
    }
};

// The non-empty lines among the settings' texts.
QString Lines(const QStringList& texts)
{
    // Empty texts leave no blank line: A, an empty text and B give two lines, and a list of empty
    // texts gives an empty block.
    QStringList lines;
    for (const QString& t : texts)
        if (!t.isEmpty()) lines << t;
    return lines.join(u'\n');
}

QPlainTextEdit* block(QWidget* parent, const QString& name)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setFixedHeight(kBlockHeight);
    return memo;
}

TMultiEdit* field(QWidget* parent, const QString& name)
{
    auto* me = new TMultiEdit(parent);
    me->setObjectName(name);
    me->setFixedHeight(TMultiEdit::FieldHeight);
    return me;
}

QLabel* caption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(slangf(text), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return l;
}

// The header's texts with their captions and columns of czesci_z.
struct HeaderText {
    const char16_t* caption;
    QString text;
    const char16_t* column;
};

// The first text longer than its column, told by its caption (an item's by
// its row and column); empty when every text fits.
QString TooLongText(const QList<HeaderText>& header, const QList<purchase::NewOrderItem>& items)
{
    // The lengths are read from the database at each call, so the check follows the actual columns
    // and not numbers kept here.
    fb::Database& db = *KVX->DB->BaseDataBase;
    const ColumnLimits head = ReadColumnLimits(db, u"czesci_z"_s);
    // The header is checked before the items and the search stops at the first text that is too
    // long, so the user is told of one at a time.
    for (const HeaderText& h : header)
        if (const QString reason = TooLongReason(slangf(QString::fromUtf16(h.caption)), h.text,
                                                 head.text(QString::fromUtf16(h.column)));
            !reason.isEmpty())
            return reason;
    const ColumnLimits item = ReadColumnLimits(db, u"czesci_zp"_s);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const purchase::NewOrderItem& it = items[i];
        // Only the texts that can be typed in the grid are compared; the name and symbol cells are
        // not editable and come from the register. The text member is a reference into the item,
        // which outlives this array.
        const struct {
            Col column;
            const QString& text;
            const char16_t* field;
        } texts[] = {{Col::ColCode, it.kod, u"kod"},
                     {Col::ColUnit, it.jm, u"jm"},
                     {Col::ColRemarks, it.uwagi, u"uwagi"}};
        // The reason is appended after both arg calls, so a percent sign in it cannot be mistaken
        // for a placeholder. The name is escaped because the message is shown as mini-HTML.
        for (const auto& t : texts)
            if (const QString reason = TooLongReason(slangf(QString::fromUtf16(kColumns[t.column].caption)),
                                                     t.text, item.text(QString::fromUtf16(t.field)));
                !reason.isEmpty())
                return u"Pozycja %1 (%2): "_s.arg(i + 1).arg(MiniHtml::Escape(it.nazwa)) + reason;
    }
    return {};
}

} // namespace

TPARTS_Purchase_add::TPARTS_Purchase_add(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TPARTS_Purchase_add"_s);
    setModal(true);
    setWindowTitle(slang(1059));
    auto* layout = new QVBoxLayout(this);

    auto* head = new QGridLayout;
    layout->addLayout(head);
    ME_osoba = field(this, u"ME_osoba"_s);
    ME_osoba->changeronly(true);
    KVX->USR->ToMultiEditBind(ME_osoba, QString());
    AdvMemo_zam = block(this, u"AdvMemo_zam"_s);
    AdvMemo_zamp = block(this, u"AdvMemo_zamp"_s);
    AdvMemo_dostawca = block(this, u"AdvMemo_dostawca"_s);
    XiButton_firmy =
        KVX->VCL->CreateXIButton(this, csNeoDesert, 90, -1, 0, 0, alNone, slangf(u"Firmy^L238"_s));
    XiButton_firmy->setObjectName(u"XiButton_firmy"_s);
    // dostawca_id is handed over by reference, so a chosen firm replaces the block and the id
    // together and a cancelled choice changes neither.
    connect(XiButton_firmy, &QPushButton::clicked, this,
            [this] { purchase::ChooseSupplier(*AdvMemo_dostawca, dostawca_id); });
    ME_spp = field(this, u"ME_spp"_s);
    KVX->DIC->ToMultiEditBind(purchase::PaymentDictionary, ME_spp);
    ME_waluta = field(this, u"ME_waluta"_s);
    KVX->DIC->ToMultiEditBind(purchase::CurrencyDictionary, ME_waluta);
    AdvMemo_uwagi = block(this, u"AdvMemo_uwagi"_s);

    head->addWidget(caption(this, u"Osoba zamawiajca^L1076"_s), 0, 0);
    head->addWidget(ME_osoba, 0, 1);
    head->addWidget(caption(this, u"Zamawiający^L1077"_s), 1, 0);
    head->addWidget(AdvMemo_zam, 1, 1);
    head->addWidget(caption(this, u"Platnik^L1078"_s), 2, 0);
    head->addWidget(AdvMemo_zamp, 2, 1);
    auto* supplier = new QVBoxLayout;
    supplier->addWidget(caption(this, u"Dostawca^L272"_s));
    supplier->addWidget(XiButton_firmy, 0, Qt::AlignRight);
    // The supplier's caption, button and block span the first two rows, beside the ordering person
    // and the orderer. The remarks further down span columns 1 to 3. Only columns 1 and 3 stretch,
    // so the captions keep their width when the window grows.
    head->addLayout(supplier, 0, 2, 2, 1);
    head->addWidget(AdvMemo_dostawca, 0, 3, 2, 1);
    head->addWidget(caption(this, u"sposób platnosci^L1079"_s), 2, 2);
    auto* payment = new QHBoxLayout;
    payment->addWidget(ME_spp);
    payment->addWidget(caption(this, u"wauta^L1073"_s));
    payment->addWidget(ME_waluta);
    head->addLayout(payment, 2, 3);
    head->addWidget(caption(this, u"uwagi ^L352"_s), 3, 0);
    head->addWidget(AdvMemo_uwagi, 3, 1, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);

    sg1 = new QTableWidget(0, ColumnCount, this);
    sg1->setObjectName(u"sg1"_s);
    sg1->setItemDelegate(new ItemCells(sg1));
    sg1->verticalHeader()->hide();
    sg1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A single click or a key press is enough to start editing; cells without the editable flag
    // still refuse it.
    sg1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int c = 0; c < ColumnCount; ++c) {
        auto* h = new QTableWidgetItem(slangf(QString::fromUtf16(kColumns[c].caption)));
        if (kColumns[c].right) h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sg1->setHorizontalHeaderItem(c, h);
        sg1->setColumnWidth(c, kColumns[c].width);
    }
    // The signal also comes when code puts an item into the grid, not only when the user types,
    // which is why filling runs under m_filling.
    connect(sg1, &QTableWidget::cellChanged, this, &TPARTS_Purchase_add::cellChanged);
    layout->addWidget(sg1, 1);

    auto* foot = new QHBoxLayout;
    layout->addLayout(foot);
    Label_suma = new QLabel(this);
    Label_suma->setObjectName(u"Label_suma"_s);
    QFont bold = Label_suma->font();
    bold.setBold(true);
    Label_suma->setFont(bold);
    foot->addWidget(Label_suma);
    foot->addStretch(1);
    // Both boxes start checked, so unless the user changes them the rows of quantity 0 are dropped
    // and a save closes with tag 11.
    auto* boxes = new QVBoxLayout;
    CheckBox1 = new QCheckBox(slangf(u"Po zamknięciu przejdź do rejestru zakupów^L1074"_s), this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(slangf(u"Nie dodawaj pozycji ^L1075"_s), this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setChecked(true);
    boxes->addWidget(CheckBox1);
    boxes->addWidget(CheckBox2);
    foot->addLayout(boxes);
    XiButton_save =
        KVX->VCL->CreateXIButton(this, csNeoGrass, 110, -1, 10, 0, alNone, slangf(u"ZAPISZ^L148"_s));
    XiButton_save->setObjectName(u"XiButton_save"_s);
    XiButton_cancel =
        KVX->VCL->CreateXIButton(this, csNeoSilver, 110, -1, 0, 0, alNone, slangf(u"Anuluj^L4"_s));
    XiButton_cancel->setObjectName(u"XiButton_cancel"_s);
    foot->addWidget(XiButton_save);
    foot->addWidget(XiButton_cancel);
    connect(XiButton_save, &QPushButton::clicked, this, &TPARTS_Purchase_add::save);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    resize(1000, 640);
}

TPARTS_Purchase_add::~TPARTS_Purchase_add() = default;

// Prepares the dialog for a new order from the settings, the current user and DS. The grid is
// emptied first, so a second call does not double the rows. Without a DS the grid stays empty and
// the total is 0.
void TPARTS_Purchase_add::FormBuild()
{
    const TORVO_SetupClass& set = *orvo_set;
    const TKVX_USER& user = KVX->USR->CU;
    ME_osoba->writevstring(user.usser_full);
    // The name is only shown; save takes the ordering person's id from this tag.
    SetTag(ME_osoba, user.id);
    AdvMemo_zam->setPlainText(
        Lines({set.snazwa_firmy1, set.snazwa_firmy2, set.snazwa_firmy3, set.snazwa_firmy4}));
    AdvMemo_zamp->setPlainText(Lines({set.zakupy_pl1, set.zakupy_pl2, set.zakupy_pl3, set.zakupy_pl4}));
    AdvMemo_uwagi->setPlainText(Lines({set.zakupy_u1, set.zakupy_u2, set.zakupy_u3}));
    // Typing stops at what the columns hold.
    const ColumnLimits limits = ReadColumnLimits(*KVX->DB->BaseDataBase, u"czesci_z"_s);
    ME_spp->limitText(limits.text(u"spp"_s));
    ME_waluta->limitText(limits.text(u"waluta"_s));
    ME_spp->writevstring(set.zakupy_mp);
    ME_waluta->writevstring(set.zakupy_waluta);

    // setItem raises cellChanged for each cell. Without the flag the handler would run on a
    // quantity cell while the price cell of that row does not exist yet, and would read through a
    // null item.
    m_filling = true;
    sg1->setRowCount(0);
    if (DS) {
        const fb::DataSet& ds = *DS;
        const auto text = [&](int row, const char* name) {
            return ds.value(row, ds.fieldIndex(QLatin1String(name))).toString();
        };
        for (int row = 0; row < ds.rowCount(); ++row) {
            // An empty, null or unreadable izp becomes 0 here, and 0 is replaced by 1 below: a
            // wanted quantity of 5 stays 5, while a part with none starts at 1.
            const int wanted = text(row, "izp").toInt();
            addRow(text(row, "id").toInt(), text(row, "nazwa"), text(row, "symbol"), text(row, "kodz"),
                   wanted != 0 ? wanted : 1, text(row, "jm"),
                   ds.value(row, ds.fieldIndex(u"cena"_s)).toDouble());
        }
    }
    m_filling = false;
    showTotal();
}

// Appends one part as a row with an item in every cell, spacers included. Total, cellChanged and
// save read the items without a null test and depend on that. It expects m_filling to be set by
// the caller.
void TPARTS_Purchase_add::addRow(int id, const QString& name, const QString& symbol, const QString& code,
                                 int quantity, const QString& unit, double price)
{
    const int row = sg1->rowCount();
    sg1->insertRow(row);
    // The values stand in the order of Column. Quantity stays an integer and price a double, and
    // the types matter, since the delegate picks its format by them.
    const QVariant values[ColumnCount] = {QVariant(), id,   name,  symbol,           code,     QVariant(),
                                          quantity,   unit, price, quantity * price, QString()};
    for (int c = 0; c < ColumnCount; ++c) {
        auto* item = new QTableWidgetItem;
        // Each item is completed before setItem places it, so the grid gets the cell with its
        // value, flags and colour at once.
        item->setData(Qt::EditRole, values[c]);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (kColumns[c].editable) {
            flags |= Qt::ItemIsEditable;
            item->setBackground(kEditable);
        }
        item->setFlags(flags);
        if (kColumns[c].right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sg1->setItem(row, c, item);
    }
}

// Multiplies quantity by price again for each row instead of adding up ColValue, so it does not
// depend on that column being up to date. Rows of 2 at 10.50 and 3 at 4.00 give 33.00; an empty
// grid gives 0.
double TPARTS_Purchase_add::Total() const
{
    double total = 0;
    for (int row = 0; row < sg1->rowCount(); ++row)
        total += sg1->item(row, ColQuantity)->data(Qt::EditRole).toInt() *
                 sg1->item(row, ColPrice)->data(Qt::EditRole).toDouble();
    return total;
}

// Keeps ColValue and the total in step with what the user types. Edits of the code, unit or
// remarks change no amount and return at once.
void TPARTS_Purchase_add::cellChanged(int row, int column)
{
    if (m_filling || (column != ColQuantity && column != ColPrice)) return;
    const double value = sg1->item(row, ColQuantity)->data(Qt::EditRole).toInt() *
                         sg1->item(row, ColPrice)->data(Qt::EditRole).toDouble();
    // Writing the value raises cellChanged again from inside this handler; the flag makes that
    // nested call return straight away.
    m_filling = true;
    sg1->item(row, ColValue)->setData(Qt::EditRole, value);
    m_filling = false;
    showTotal();
}

void TPARTS_Purchase_add::showTotal()
{
    Label_suma->setText(slang(498) + u": "_s + purchase::Amount(Total()));
}

// Validates and writes the order. The checks run from the cheapest on: the supplier, then the text
// lengths, and only then the database save, so nothing is written when an earlier one stops it.
void TPARTS_Purchase_add::save()
{
    // Spaces and line breaks alone do not count as a supplier. Trimming serves this test only; the
    // block is saved as typed. The id is not required, since a supplier may be typed by hand.
    if (AdvMemo_dostawca->toPlainText().trimmed().isEmpty()) {
        ShowMessage(MessageKind::Warning, u"Dostawca wymagany<br>"_s);
        return;
    }
    purchase::NewOrderHeader h;
    h.prefix = orvo_set->zakupy_nrp;
    h.zam = AdvMemo_zam->toPlainText();
    h.zamp = AdvMemo_zamp->toPlainText();
    h.dostawca = AdvMemo_dostawca->toPlainText();
    h.dostawca_id = dostawca_id;
    h.id_ud = GetTag(ME_osoba);
    h.uwagid = AdvMemo_uwagi->toPlainText();
    h.spp = ME_spp->vString();
    h.waluta = ME_waluta->vString();
    h.created = QDateTime::currentDateTime();
    QList<purchase::NewOrderItem> items;
    for (int row = 0; row < sg1->rowCount(); ++row) {
        const auto cell = [&](int c) { return sg1->item(row, c)->data(Qt::EditRole); };
        const int quantity = cell(ColQuantity).toInt();
        // With the box unchecked a row of quantity 0 is saved like the others. Rows skipped here
        // also escape the length check, because that looks at the gathered items.
        if (quantity == 0 && CheckBox2->isChecked()) continue;
        items << purchase::NewOrderItem{cell(ColId).toInt(),
                                        cell(ColName).toString(),
                                        cell(ColSymbol).toString(),
                                        cell(ColCode).toString(),
                                        quantity,
                                        cell(ColUnit).toString(),
                                        cell(ColPrice).toDouble(),
                                        cell(ColRemarks).toString()};
    }
    // The captions repeat those beside the fields, so that the message names the field the user
    // sees. Each third entry must be the column that receives the text.
    const QString tooLong = TooLongText({{u"Zamawiający^L1077", h.zam, u"zam"},
                                         {u"Platnik^L1078", h.zamp, u"zamp"},
                                         {u"Dostawca^L272", h.dostawca, u"dostawca"},
                                         {u"sposób platnosci^L1079", h.spp, u"spp"},
                                         {u"wauta^L1073", h.waluta, u"waluta"},
                                         {u"uwagi ^L352", h.uwagid, u"uwagid"}},
                                        items);
    if (!tooLong.isEmpty()) {
        ShowMessage(MessageKind::Stop, tooLong);
        return;
    }
    const purchase::NewOrderResult saved = purchase::SaveNewOrder(h, items);
    // An id of 0 is the mark of a refused save, and failure then carries the text to show.
    if (saved.id == 0) {
        // What was typed stays for another try.
        ShowMessage(MessageKind::Warning, saved.failure);
        return;
    }
    // The results are set before accept closes the dialog, so they are in place when the caller
    // goes on. A dialog cancelled on first use leaves both at 0.
    idd_out = saved.id;
    Tag = CheckBox1->isChecked() ? 11 : 10;
    accept();
}
