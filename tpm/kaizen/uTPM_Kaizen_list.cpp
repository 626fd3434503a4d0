/*
 * Lists one machine's improvement proposals in a modal dialog and shows the long texts of the
 * current row in four memos under the grid. The constructor builds the widgets and the view but
 * reads no data; the first show does that, so m_id has to be set before the dialog is shown.
 * GetData() composes the statement, opens it and sorts it. Both a reload and a move of the grid's
 * cursor end in scrolled(), which copies the current row into the memos.
 */
#include "kaizen/uTPM_Kaizen_list.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "forms/ListOverMemo.h"
#include "kaizen/KaizenRows.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "views/EventListOpen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TTPM_Kaizen_list::TTPM_Kaizen_list(QWidget* parent)
    : QDialog(parent), TDO(std::make_unique<TKVXC_DataObject>()),
      DVS(std::make_unique<TKVXC_DataViewSimple>())
{
    setObjectName(u"TTPM_Kaizen_list"_s);
    setWindowTitle(u"Wnioski kaizen"_s);
    setModal(true);
    resize(980, 680);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Label_head = new QLabel(u"Wnioski z ostatnich 90 dni"_s, this);
    Label_head->setObjectName(u"Label_head"_s);
    QFont bold = Label_head->font();
    bold.setBold(true);
    Label_head->setFont(bold);
    top->addWidget(Label_head);
    top->addStretch(1);
    CheckBox_open = new QCheckBox(u"Tylko niezakończone"_s, this);
    CheckBox_open->setObjectName(u"CheckBox_open"_s);
    top->addWidget(CheckBox_open);
    layout->addLayout(top);

    auto* grid = new Panel(this);
    grid->setObjectName(u"Panel_grid"_s);
    grid->setFrameStyle(QFrame::NoFrame);
    grid->setCaption(QString());
    layout->addWidget(grid, 3);

    TKVXC_DataObject& o = *TDO;
    o.Q_table = u"tpm_kaizen"_s;
    o.Q_alias = u"K"_s;
    o.DefaultSortField = u"data"_s;
    o.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    o.AddCalcString(u"cStatus"_s, u"Status"_s, u"S"_s, 90, 0, 0);
    o.AddDate(u"data"_s, u"Dodano"_s, u"SPX"_s, 85);
    o.AddString(u"nazwa"_s, u"Nazwa"_s, u"SLFPX"_s, 300, 0, 0);
    o.AddString(u"grupa"_s, u"Grupa"_s, u"SLPX"_s, 150, 40, 200);
    o.AddString(u"dodal"_s, u"Dodał"_s, u"SLPX"_s, 120, 0, 0);
    o.AddDate(u"dataz"_s, u"Zakończono"_s, u"SPX"_s, 85);
    DVS->base_panel = grid;
    DVS->DataO = TDO.get();
    // The memos this handler writes to are created further down, so the data set must not be
    // opened before the constructor has finished.
    DVS->OnDSAfterScroll = [this](fb::DataSet&) { scrolled(); };
    DVS->MakeView();
    // cStatus is no column of the table: its text is derived from the numeric status of the same
    // row. The row number is a physical one, hence physicalValue(). Other fields get an invalid
    // QVariant.
    DVS->DSA->BindCalcEvent(1, [](const fb::DataSet& ds, int row, const QString& field) -> QVariant {
        if (field.compare(u"cStatus"_s, Qt::CaseInsensitive) != 0) return {};
        return kaizen::StatusName(ds.physicalValue(row, ds.fieldIndex(u"status"_s)).toInt());
    });

    auto* memos = new QGridLayout;
    const auto memo = [&](const QString& caption, int row, int col) {
        auto* m = new QPlainTextEdit;
        memos->addWidget(LabelledMemo(this, m, caption), row, col);
        return m;
    };
    AdvMemo_problem = memo(u"Opis problemu"_s, 0, 0);
    AdvMemo_propozycja = memo(u"Propozycja rozwiązania"_s, 0, 1);
    AdvMemo_opinia = memo(u"Opinia"_s, 1, 0);
    AdvMemo_rozwiazanie = memo(u"Opis Rozwiązania lub przyczyna zaniechania realizacji"_s, 1, 1);
    layout->addLayout(memos, 2);

    TXiButton* ok = KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 10, 0, alNone, u"OK"_s);
    ok->setObjectName(u"XiButton_ok"_s);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(CheckBox_open, &QCheckBox::clicked, this, [this] { GetData(); });
}

TTPM_Kaizen_list::~TTPM_Kaizen_list()
{
    // The view holds a plain pointer to TDO and a handler that writes to the memos. It goes here,
    // while both still exist; Qt deletes the child widgets later, in the base class destructor.
    DVS.reset();
}

void TTPM_Kaizen_list::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exchange() hands out the old value and clears the flag in one step, so a dialog shown again
    // keeps its rows.
    if (std::exchange(first, false)) GetData();
}

fb::DataSet& TTPM_Kaizen_list::dataset() const
{
    return *DVS->DSA->FDS;
}

int TTPM_Kaizen_list::GetData()
{
    // Firebird counts the subtracted 90 in days and keeps the time of day: at 15:00, a proposal
    // filed 90 days ago at 14:00 is already out.
    QString sql = kaizen::SelectSql(false) + u"where K.m_id = :mid \nand K.data > current_timestamp-90"_s;
    if (CheckBox_open->isChecked()) sql += u"\nand K.status = 0 "_s;
    const bool opened = OpenEventList(*TDO, *DVS->DSA, sql, {{u"mid"_s, m_id}});
    // Sorting comes before first(), so that the current row is the top one in the sorted order.
    DVS->LSort();
    fb::DataSet& ds = dataset();
    if (opened && !ds.isEmpty()) ds.first();
    // Called directly, because an empty or unopened list moves no cursor and the memos would keep
    // the previous texts.
    scrolled();
    return opened ? ds.rowCount() : 0;
}

void TTPM_Kaizen_list::scrolled()
{
    const fb::DataSet& ds = dataset();
    const bool row = ds.active() && !ds.isEmpty() && ds.recNo() >= 0;
    const std::pair<QPlainTextEdit*, const char16_t*> memos[] = {{AdvMemo_problem, u"problem"},
                                                                 {AdvMemo_propozycja, u"propozycja"},
                                                                 {AdvMemo_opinia, u"opinia"},
                                                                 {AdvMemo_rozwiazanie, u"rozwiazanie"}};
    for (const auto& [memo, column] : memos)
        memo->setPlainText(row ? ds.field(QString::fromUtf16(column)).asString() : QString());
}
