/*
 * Shows one part's issues for a chosen year in a modal window, month by month. The caller sets idc
 * and c_name before showing it; the first show writes the heading, releases blok and calls Build,
 * and a later change of the year calls Build again. Build runs one select per month on slot 1 of
 * dsa and puts the result both into SM and into the grid row of the same number, so month 3 is
 * SM[3] and row 3. The first failing month ends the run.
 */
#include "reports/uPARTS_ARC.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/uKVX_VCL.h"
#include "reports/PrintBands.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pixel widths in the order of the Column enum; they add up to 638, from which the constructor
// takes the grid's minimum width.
constexpr int kWidths[TPARTS_ARC::Columns] = {100, 80, 80, 89, 89, 98, 102};

// One month of one part: [day, day2) from the month's first midnight to the
// next month's, so that the last moment of the last day is in.
const QString kMonth = u"select  count(r.id) as poz,  sum( R.ile) as ile,\n"
                       "sum(case WHEN (  r.typ =0  ) THEN  r.ile else 0 end)  as RW,\n"
                       "sum(case WHEN (  r.typ =1  ) THEN  r.ile else 0 end)  as Hist,\n"
                       "sum(case WHEN (  r.typ =2  ) THEN  r.ile else 0 end)  as Har,\n"
                       "sum(case WHEN (  r.typ =3  ) THEN  r.ile else 0 end)  as Inw\n"
                       "from czesci_r R\n"
                       "where R.id_c = :idc \n"
                       "and R.data>= :day  and R.data < :day2 "_s;

// Quantities are summed as they are stored and shown rounded to whole ones
// (2.6 twice is 5, not 4).
qint64 whole(const fb::DataSet& ds, const QString& field)
{
    // Halves round away from zero: 2.5 shows as 3, -2.5 as -3. Each column is rounded by itself,
    // so the kinds need not add up to the quantity: 0.5 internal and 0.5 event show as 1 and 1
    // beside a total of 1.
    return qint64(std::llround(PrintBands::RowFloat(ds, 0, field)));
}

QString cellText(qint64 n)
{
    return n != 0 ? QString::number(n) : QString();
}

} // namespace

TPARTS_ARC::TPARTS_ARC(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TPARTS_ARC"_s);
    setModal(true);
    setWindowTitle(slang(1057));

    auto* layout = new QVBoxLayout(this);
    Label_head = new QLabel(this);
    Label_head->setObjectName(u"Label_head"_s);
    Label_head->setTextFormat(Qt::PlainText);
    layout->addWidget(Label_head);

    auto* yearRow = new QHBoxLayout;
    auto* yearLabel = new QLabel(slang(23), this);
    SpinEdit_rok = new QSpinBox(this);
    SpinEdit_rok->setObjectName(u"SpinEdit_rok"_s);
    // The range must come before the value: a QSpinBox starts with 0 to 99 and would cut the
    // current year down to 99.
    SpinEdit_rok->setRange(1990, 2100);
    SpinEdit_rok->setValue(QDate::currentDate().year());
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(SpinEdit_rok);
    yearRow->addStretch();
    layout->addLayout(yearRow);

    sg = new StringGrid(this);
    sg->setObjectName(u"sg"_s);
    sg->SetColCount(Columns);
    sg->SetRowCount(Rows);
    sg->SetFixedRows(1);
    sg->SetFixedCols(1);
    sg->SetDefaultRowHeight(22);
    sg->SetShowSelection(false);
    int width = 0;
    for (int c = 0; c < Columns; ++c) {
        sg->SetColWidth(c, kWidths[c]);
        width += kWidths[c];
    }
    sg->setMinimumSize(width + 4, Rows * 22 + 4);
    layout->addWidget(sg);

    Label_failure = new QLabel(this);
    Label_failure->setObjectName(u"Label_failure"_s);
    Label_failure->setTextFormat(Qt::PlainText);
    Label_failure->setWordWrap(true);
    Label_failure->hide();
    layout->addWidget(Label_failure);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    XiButton_ok = KVX->VCL->CreateXIButton(this, csNeoSilver, 100, -1, 0, 0, alNone, slangf(u"OK^L3"_s));
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    buttons->addWidget(XiButton_ok);
    layout->addLayout(buttons);
    connect(XiButton_ok, &QPushButton::clicked, this, &QDialog::accept);

    // Build takes its data set and transaction from this slot 1, so the slot has to exist before
    // the first show.
    dsa.setParent(this);
    dsa.DB = KVX->DB->BaseDataBase.get();
    dsa.CreateDS(1, {}, nullptr, QString());

    // blok is still set here and falls in showEvent, so a year set by the caller before the window
    // is shown starts no read.
    connect(SpinEdit_rok, &QSpinBox::valueChanged, this, [this] {
        if (!blok) Build();
    });
}

TPARTS_ARC::~TPARTS_ARC() = default;

void TPARTS_ARC::makeHeader()
{
    // The order has to follow the Column enum, as the index is used as the grid column.
    const QString captions[Columns] = {slang(24),
                                       slangf(u"Transakcji^L467"_s),
                                       slangf(u"Pozycji^L388"_s),
                                       slangf(u"Wewnętrzny^L445"_s),
                                       slangf(u"Historia^L305"_s),
                                       slangf(u"Harmonogram^L306"_s),
                                       slangf(u"Inwent.^L368"_s)};
    for (int c = 0; c < Columns; ++c)
        sg->SetCell(c, 0, captions[c]);
}

bool TPARTS_ARC::Build()
{
    using namespace TransactionRule;
    // Figures and cells are emptied before reading, so that a refused select can't leave the
    // former year's numbers under the new one.
    SM = {};
    for (int row = 1; row < Rows; ++row)
        for (int c = 0; c < Columns; ++c)
            sg->SetCell(c, row, QString());
    makeHeader();
    Label_failure->hide();

    const int year = SpinEdit_rok->value();
    TDSARRAYREC& slot = dsa.A[1];
    fb::DataSet& ds = *slot.DS;
    for (int month = 1; month <= 12; ++month) {
        const QDate start(year, month, 1);
        const Result r = Run(*slot.T, Access::Read, OnError::RollBack, [&] {
            ds.close();
            ds.setSelectSql(kMonth);
            ds.setParam(u"idc"_s, idc);
            ds.setParam(u"day"_s, QDateTime(start, QTime(0, 0)));
            // The end is the first midnight that no longer belongs to the month; addMonths also
            // carries over the year, so December 2024 ends at 1 January 2025.
            ds.setParam(u"day2"_s, QDateTime(start.addMonths(1), QTime(0, 0)));
            ds.open();
        });
        // Months read before the failure stay in SM and in the grid: a refusal in May leaves
        // January to April filled and the rest empty.
        if (r.error) {
            // Kept for the crash log, as every failing select is.
            ESQL = kMonth;
            EXCPT = r.error->message();
            Label_failure->setText(
                u"Nie udało się odczytać rozchodów części.\n\nPowód: %1"_s.arg(r.error->message()));
            Label_failure->show();
            return false;
        }
        TSumy& s = SM[size_t(month)];
        // An aggregate without group by gives exactly one row even when no issue matches, so row 0
        // can be read without asking for the row count.
        s.poz = PrintBands::RowInt(ds, 0, u"poz"_s);
        s.ile = whole(ds, u"ile"_s);
        s.rw = whole(ds, u"rw"_s);
        s.rhist = whole(ds, u"hist"_s);
        s.rhar = whole(ds, u"har"_s);
        s.rInw = whole(ds, u"inw"_s);
        // Same order as the columns from ColCount on: ColQuantity is column 2, so it takes
        // values[1], the quantity.
        const qint64 values[] = {s.poz, s.ile, s.rw, s.rhist, s.rhar, s.rInw};
        sg->SetCell(ColMonth, month, myTime->MonthAsStr(quint8(month)));
        for (int c = ColCount; c < Columns; ++c)
            sg->SetCell(c, month, cellText(values[c - ColCount]));
    }
    return true;
}

void TPARTS_ARC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exchange gives the old value and clears the flag in one go, so showing the window again
    // neither rewrites the heading nor reads again.
    if (!std::exchange(first, false)) return;
    Label_head->setText(slangf(u"części^L387"_s) + u' ' + c_name);
    blok = false;
    // Lets the window paint itself before the twelve selects hold up the event loop.
    QCoreApplication::processEvents();
    Build();
}
