/*
 * Runs the KPI calculation object by object, turns each result into a row of cells and shows the
 * rows in a grid whose columns can be hidden, sorted and exported. The "refresh" command starts
 * report(), which fills the table model and then the tick list. Tick n governs column n:
 * showChosenColumns() carries the ticks over to the view, and shownTable() reads the view's hidden
 * columns back for every output. The ticks are stored in the user's settings on "stop", and the
 * next report() restores them.
 */
#include "reports/uREPORTS_D_Export.h"

#include "dialogs/MessagePresenter.h"
#include "exports/ExportTableModel.h"
#include "exports/uKVXC_Export_Form.h"
#include "reports/KpiObjectRuns.h"
#include "reports/uREPORTS_HD.h"
#include "util/IniFile.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The keys in this section are expf0, expf1 and so on, numbered by column position, so inserting
// or moving a column shifts the stored choices to other figures.
const QString kSection = u"report_ex"_s;

// A figure column: its caption and the block and slot of the object's row;
// counts are whole numbers.
struct Column {
    QString caption;
    int block;
    int slot;
    // Selects cell mode 1 for a count and mode 2 for any other figure.
    bool count;
};

// A and U give 1 count, 4 weights and 10 figures, 15 columns each; E and M have no weights and
// give 11 each. That makes 52, and the three fixed columns bring it to ColumnCount, 55.
std::vector<Column> FigureColumns()
{
    using S = RRetDat::Slot;
    std::vector<Column> out;
    const auto kind = [&out](const QString& letter, int block, bool weights) {
        out.push_back({letter + u"-count"_s, block, S::Count, true});
        // Relies on the four weight slots following one another from Weight0: for A, w = 0 gives
        // "A-p1" and w = 3 gives "A-p4".
        if (weights)
            for (int w = 0; w < 4; ++w)
                out.push_back({letter + u"-p"_s + QString::number(w + 1), block, S::Weight0 + w, true});
        const std::pair<const char16_t*, int> figures[] = {
            {u"Ttotal", S::Total}, {u"Twait", S::Wait},      {u"Tserv", S::Service}, {u"Tsusp", S::Suspended},
            {u"Twork", S::Work},   {u"mttr1", S::Mttr1},     {u"mttr2", S::Mttr2},   {u"mtbf", S::Mtbf},
            {u"koszt", S::Cost},   {u"kosztC", S::PartsCost}};
        for (const auto& [name, slot] : figures)
            out.push_back({letter + u'-' + QString::fromUtf16(name), block, slot, false});
    };
    // The order of these calls is the column order of the grid; the block numbers only say where
    // the values are read from.
    kind(u"A"_s, 0, true);
    kind(u"U"_s, 4, true);
    kind(u"E"_s, 1, false);
    kind(u"M"_s, 5, false);
    return out;
}

const QStringList kFixedCaptions = {u"ID"_s, u"Obiekt"_s, u"Oznaczenie"_s};

// Gives null while the program object, its configuration or the settings file does not exist.
// Callers then show all columns and store nothing.
IniFile* UserIni()
{
    return KVX && KVX->CFG ? KVX->CFG->A.AppLIniFile.get() : nullptr;
}

ExportCell CellOf(const QVariant& value, int mode)
{
    return TKVXC_Export_Form::CellFor(value, mode, false, TKVXC_Export_Form::DaysAndClock);
}

const QString kCannotWrite =
    u"Nie można zapisać pliku - prawdopodobnie jest używany przez inny program !  "_s;

} // namespace

TREPORTS_D_Export::TREPORTS_D_Export(QWidget* parent) : QWidget(parent), CHD(std::make_unique<TORVO_HD>())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* Panel1 = new QWidget(this);
    auto* top = new QHBoxLayout(Panel1);
    top->addWidget(new QLabel(u"dbclick -> sort"_s, Panel1));
    XiButton3 = new QPushButton(u"AOn"_s, Panel1);
    XiButton5 = new QPushButton(u"AOff"_s, Panel1);
    top->addWidget(XiButton3);
    top->addWidget(XiButton5);
    top->addStretch();
    column->addWidget(Panel1);

    auto* Panel2 = new QWidget(this);
    auto* outputs = new QHBoxLayout(Panel2);
    outputs->addWidget(new QLabel(u"Zapisz do^L149"_s, Panel2));
    // The tag is captured by value, and output() uses it to choose the format.
    const auto button = [&](const QString& caption, int tag) {
        auto* b = new QPushButton(caption, Panel2);
        connect(b, &QPushButton::clicked, this, [this, tag] { output(tag); });
        outputs->addWidget(b);
        return b;
    };
    XiButton1 = button(u"pliku Excel^L116"_s, 1);
    CheckBox2 = new QCheckBox(u"Z nagłówkiem"_s, Panel2);
    outputs->addWidget(CheckBox2);
    XiButton2 = button(u"pliku CSV^L117"_s, 2);
    XiButton4 = button(u"pliku HTML^L119"_s, 3);
    XiButton6 = button(u"schowka ^L120"_s, 4);
    XiButton10 = button(u"schowka jako HTML^L121"_s, 5);
    outputs->addStretch();
    column->addWidget(Panel2);

    auto* body = new QHBoxLayout;
    lp1 = new QListWidget(this);
    lp1->setMaximumWidth(160);
    body->addWidget(lp1);
    sg1 = new QTableView(this);
    m_table = new ExportTableModel(this);
    sg1->setModel(m_table);
    sg1->verticalHeader()->hide();
    sg1->verticalHeader()->setDefaultSectionSize(18);
    sg1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    body->addWidget(sg1, 1);
    column->addLayout(body, 1);

    // Has to run before the suffix is added: until then the caption may still end in its phrase
    // mark, as in "pliku Excel^L116".
    if (KVX && KVX->LANG) KVX->LANG->FormCaptions(this);
    // The writer makes XLSX files, which the caption says.
    XiButton1->setText(XiButton1->text() + u" (XLSX)"_s);

    // Every single tick triggers a pass over all columns, which is why report() and setAll()
    // silence the list while they change many.
    connect(lp1, &QListWidget::itemChanged, this, &TREPORTS_D_Export::showChosenColumns);
    connect(XiButton3, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(XiButton5, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(sg1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { sortBy(i.column()); });
    connect(sg1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &TREPORTS_D_Export::sortBy);
}

// Defined here because the header only declares TORVO_HD, and unique_ptr needs the complete type
// to delete it.
TREPORTS_D_Export::~TREPORTS_D_Export() = default;

int TREPORTS_D_Export::FormCommand(const QString& cmd, int, int)
{
    if (cmd == u"refresh"_s) report();
    if (cmd == u"stop"_s) m_stopRequested = true;
    IniFile* ini = UserIni();
    // Before the first report the list has no ticks worth storing, hence the test of data_ok.
    if (cmd == u"stop"_s && data_ok && ini)
        for (int n = 0; n < lp1->count(); ++n)
            ini->writeBool(kSection, u"expf%1"_s.arg(n), lp1->item(n)->checkState() == Qt::Checked);
    return 0;
}

void TREPORTS_D_Export::report()
{
    // Clears an earlier "stop", which would otherwise still be set when the new run begins.
    m_stopRequested = false;
    static const std::vector<Column> figures = FigureColumns();
    std::vector<std::vector<ExportCell>> rows;
    // The callback copies the figures of the object just calculated out of CHD->dOut into a row of
    // its own.
    RunPerObject(*CHD, false, m_stopRequested, [&](const tMaszyny_rec& object) {
        const RRetDat::Row& z = CHD->dOut.z[KpiObjectRow];
        std::vector<ExportCell> row{CellOf(object.id, 1), CellOf(object.nazwa, 0),
                                    CellOf(object.oznaczenie, 0)};
        row.reserve(ColumnCount);
        for (const Column& c : figures)
            row.push_back(CellOf(z[c.block][c.slot], c.count ? 1 : 2));
        rows.push_back(std::move(row));
    });
    // The captions come with the first object: no objects, no captions.
    QStringList captions;
    if (!rows.empty()) {
        captions = kFixedCaptions;
        for (const Column& c : figures)
            captions << c.caption;
    }
    m_table->reset(captions, std::move(rows));

    // Without the blocker each item added or ticked below would call showChosenColumns(); it is
    // called once after the loop instead.
    const QSignalBlocker quiet(lp1);
    lp1->clear();
    IniFile* ini = UserIni();
    for (int n = 0; n < captions.size(); ++n) {
        auto* item = new QListWidgetItem(captions[n], lp1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A column without a stored choice, or without a settings file, is shown.
        const bool on = !ini || ini->readBool(kSection, u"expf%1"_s.arg(n), true);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    showChosenColumns();
    sg1->resizeColumnsToContents();
    for (int c = 0; c < m_table->columnCount(); ++c)
        sg1->setColumnWidth(c, sg1->columnWidth(c) + 4);
    data_ok = true;
    // Every new grid starts sorted by ID, ascending.
    m_table->sortRows(0, true);
}

void TREPORTS_D_Export::sortBy(int column)
{
    // Columns 0 to 2 sort ascending and column 3 onwards descending, so the largest figures come
    // first.
    m_table->sortRows(column, column < FixedColumns);
}

void TREPORTS_D_Export::showChosenColumns()
{
    // A column with no matching list item stays visible.
    for (int n = 0; n < m_table->columnCount(); ++n)
        sg1->setColumnHidden(n, n < lp1->count() && lp1->item(n)->checkState() != Qt::Checked);
}

void TREPORTS_D_Export::setAll(bool on)
{
    const QSignalBlocker quiet(lp1);
    // "AOn" starts at column 0, but "AOff" starts at 3 and leaves the ticks of ID, name and
    // designation as they are.
    for (int n = on ? 0 : FixedColumns; n < lp1->count(); ++n)
        lp1->item(n)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    showChosenColumns();
}

ExportTable TREPORTS_D_Export::shownTable() const
{
    std::vector<int> shown;
    // Asks the view and not the tick list, so an export holds the columns the user sees.
    for (int n = 0; n < m_table->columnCount(); ++n)
        if (!sg1->isColumnHidden(n)) shown.push_back(n);
    return m_table->columns(shown);
}

void TREPORTS_D_Export::output(int tag)
{
    const bool header = CheckBox2->isChecked();
    switch (tag) {
    case 1: {
        // An empty path ends the case without a message; the message is kept for a failed write.
        const QString path = AskSaveFileName(this, u"Plik Excela (*.xlsx)"_s, u"xlsx"_s);
        if (!path.isEmpty() && !WriteXlsx(path, shownTable(), header))
            ShowMessage(MessageKind::Stop, kCannotWrite);
        break;
    }
    case 2: {
        const QString path = AskSaveFileName(this, u"plik CSV (*.csv)"_s, u"csv"_s);
        if (!path.isEmpty() &&
            !WriteFile(path, DelimitedText(shownTable(), header, u';', u"\r\n"_s).toUtf8()))
            ShowMessage(MessageKind::Stop, kCannotWrite);
        break;
    }
    case 3: {
        const QString path = AskSaveFileName(this, u"plik html (*.html)"_s, u"html"_s);
        if (!path.isEmpty() && !WriteFile(path, HtmlPage(u"Export"_s, shownTable()).toUtf8()))
            ShowMessage(MessageKind::Stop, u"błąd!  "_s);
        break;
    }
    case 4:
    case 5:
        // Both clipboard buttons share this call; tag 5 asks for the HTML form.
        CopyTable(shownTable(), tag == 5);
        break;
    default:
        break;
    }
}
