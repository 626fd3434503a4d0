/*
 * Takes rows pasted from the clipboard into a grid and inserts them into one table as a single
 * transaction. The constructor turns the column descriptions into imp's columns and adds the
 * database limits; the paste button fills the grid, and run() asks, then sends each row through
 * insertRow, which also writes the barcode. m_running guards the time of the run, when pending
 * events are still handled. readyToRun, bindMore and ownControls are the points where checks,
 * parameters and controls beyond the columns join in.
 */
#include "exports/ClipboardImport.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/ColumnLimits.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "forms/PanelButtons.h"
#include "look/controls/UMultiEdit.h"
#include "look/grid/StringGrid.h"
#include "util/uKVXL_ean.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {
constexpr int kFieldWidth = 300;
} // namespace

// columns is a view, not a copy: insertRow reads it again through m_columns, so the caller's array
// must outlive the dialog.
TASSET_ClipboardImport::TASSET_ClipboardImport(QWidget* parent, const QString& table,
                                               const QString& insertSql,
                                               std::span<const ClipboardImportColumn> columns,
                                               const QString& barcodeColumn)
    : QDialog(parent), m_table(table), m_barcodeColumn(barcodeColumn), m_insertSql(insertSql),
      m_columns(columns)
{
    setWindowTitle(u"import"_s);
    auto* layout = new QVBoxLayout(this);

    sg1 = new StringGrid(this);
    sg1->setObjectName(u"sg1"_s);
    layout->addWidget(sg1, 1);
    // The order counts: grid column c, imp.cl[c] and m_columns[c] all mean the same column, and
    // insertRow relies on it.
    for (const ClipboardImportColumn& c : columns)
        imp.Add(QString::fromUtf16(c.field), QString::fromUtf16(c.caption),
                c.cell == ImportCell::Integer   ? TKVXC_Import::Integer
                : c.cell == ImportCell::Rounded ? TKVXC_Import::Rounded
                : c.cell == ImportCell::Text    ? TKVXC_Import::Text
                                                : TKVXC_Import::Number,
                c.width);
    // The grid is handed over before SetGrid, and the columns have to be complete by then.
    // readColumnLimits also goes through the columns already added.
    imp.sg = sg1;
    imp.SetGrid();
    readColumnLimits();

    auto* sheet = new QHBoxLayout;
    const auto button = [this](QBoxLayout* row, const QString& caption, const char16_t* name) {
        TXiButton* b = forms::PanelButton(this, caption, 0, alNone);
        b->setObjectName(QString::fromUtf16(name));
        row->addWidget(b);
        return b;
    };
    XiButton_paste = button(sheet, slangf(u"wpisz dane ze schowka^L1100"_s), u"XiButton_paste");
    XiButton_columns = button(sheet, slangf(u"Nazwy kolumn do schowka^L1101"_s), u"XiButton_columns");
    XiButton_info = button(sheet, u"Info"_s, u"XiButton_info");
    Label_count = new QLabel(this);
    Label_count->setObjectName(u"Label_count"_s);
    sheet->addWidget(Label_count, 1);
    layout->addLayout(sheet);

    // Starts empty, between the sheet buttons and the progress line, as the place for fields from
    // choiceField.
    m_fields = new QVBoxLayout;
    layout->addLayout(m_fields);

    Label_progress = new QLabel(this);
    Label_progress->setObjectName(u"Label_progress"_s);
    layout->addWidget(Label_progress);

    auto* bottom = new QHBoxLayout;
    CheckBox_close = new QCheckBox(slangf(u"Po wykonaniu zamknij okno^L1102"_s), this);
    CheckBox_close->setObjectName(u"CheckBox_close"_s);
    CheckBox_close->setChecked(true);
    bottom->addWidget(CheckBox_close);
    bottom->addStretch();
    XiButton_run = button(bottom, slangf(u"WYKONAJ^L173"_s), u"XiButton_run");
    XiButton_cancel = button(bottom, slangf(u"Anuluj^L4"_s), u"XiButton_cancel");
    layout->addLayout(bottom);

    connect(XiButton_paste, &QAbstractButton::clicked, this,
            [this] { Label_count->setText(imp.FromClipboard()); });
    connect(XiButton_columns, &QAbstractButton::clicked, this, [this] { imp.ColsToClipboard(); });
    connect(XiButton_info, &QAbstractButton::clicked, this, [this] { imp.info(); });
    connect(XiButton_run, &QAbstractButton::clicked, this, &TASSET_ClipboardImport::run);
    connect(XiButton_cancel, &QAbstractButton::clicked, this, &TASSET_ClipboardImport::reject);

    resize(980, 640);
}

TASSET_ClipboardImport::~TASSET_ClipboardImport() = default;

// The dialog owns the field, but it is not yet in a layout; the caller has to place it.
TMultiEdit* TASSET_ClipboardImport::choiceField(const char16_t* name)
{
    auto* me = new TMultiEdit(this);
    me->setObjectName(QString::fromUtf16(name));
    me->changeronly(true);
    me->write_dbi_notnull(true);
    me->setFixedSize(kFieldWidth, TMultiEdit::FieldHeight);
    return me;
}

void TASSET_ClipboardImport::reject()
{
    // Escape and the window's close button come here as well as Cancel. During a run they can
    // arrive through processEvents, and closing then would leave the loop working for a closed
    // dialog.
    if (m_running) return;
    // Cancelling sets 0 even when an earlier run in the same window left 10.
    Tag = 0;
    QDialog::reject();
}

void TASSET_ClipboardImport::setButtonsEnabled(bool on)
{
    // Cancel is switched off too, since a run cannot be broken off halfway.
    QList<QWidget*> controls{XiButton_paste, XiButton_columns, XiButton_info,
                             XiButton_run,   XiButton_cancel,  CheckBox_close};
    controls << ownControls();
    for (QWidget* w : controls)
        w->setEnabled(on);
}

void TASSET_ClipboardImport::readColumnLimits()
{
    // Unread, the limits are left to the database, which refuses the run.
    const ColumnLimits limits = ReadColumnLimits(*KVX->DB->BaseDataBase, m_table);
    for (int c = 0; c < imp.idx; ++c) {
        TKVXC_Import_Rec& column = imp.cl[size_t(c)];
        // The limits are looked up by lower-case field names.
        const QString field = column.field.toLower();
        if (column.mode == TKVXC_Import::Text) {
            column.maxLength = limits.text(field);
        } else if (column.mode == TKVXC_Import::Integer || column.mode == TKVXC_Import::Rounded) {
            // The whole numbers imported are counts, years and ids.
            column.least = 0;
            // A field without a known limit keeps the maximum it already had. Columns of the
            // Number kind get no limits here.
            column.most = limits.wholeMaximum.value(field, column.most);
        }
    }
}

// r is a grid row, with data starting at 1. Errors are not caught here: they leave through run()'s
// transaction, which then rolls back the earlier rows as well.
int TASSET_ClipboardImport::insertRow(fb::Query& q, int r)
{
    // Has to be set anew for each row, because the previous call left the barcode UPDATE in the
    // same query.
    q.setSql(m_insertSql);
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const QString field = QString::fromUtf16(m_columns[size_t(c)].field);
        switch (m_columns[size_t(c)].cell) {
        case ImportCell::Integer:
        case ImportCell::Rounded:
            q.setParam(field, imp.asWhole(c, r));
            break;
        case ImportCell::Number:
            q.setParam(field, imp.asFloat(c, r));
            break;
        case ImportCell::Text:
            q.setParam(field, sg1->Cell(c, r));
            break;
        }
    }
    // Parameters that do not come from the grid must be bound before execute.
    bindMore(q);
    q.execute();
    // The insert statement has to return the new row's id as its first column.
    const int id = q.value(0).toInt();
    // The barcode is made from the id the insert gave, in the same unit.
    q.setSql(u"UPDATE %1 set %2= :ss WHERE id = :id"_s.arg(m_table, m_barcodeColumn));
    // Set by position, in the order the names stand in the text: 0 is :ss, 1 is :id.
    q.setParam(0, TCode_Ean().Ean13Create(id));
    q.setParam(1, id);
    q.execute();
    return id;
}

void TASSET_ClipboardImport::run()
{
    // Taken once, so the loop and the message below use the same count. Without rows there is not
    // even a question.
    const int n = imp.rows;
    if (n == 0 || m_running) return;
    if (!KVX->D->YesNo(slang(1109), false)) return;
    // Asked after the confirmation and before anything is locked, so a refusal leaves the window
    // as it was.
    if (!readyToRun()) return;
    m_running = true;
    // Pending events run after each row: nothing may start a second run or
    // change the grid or the import's own fields meanwhile.
    setButtonsEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    // Declared outside the unit so that its value outlasts a failure. With five rows, an error in
    // the third insert leaves 3, while a finished loop leaves 6, which points to the commit.
    int row = 0;
    int lastId = 0;
    // One paste is one action: its rows land together or not at all.
    const Result result = Run(tr, Access::Write, OnError::RollBack, [&] {
        for (row = 1; row <= n; ++row) {
            lastId = insertRow(q, row);
            Label_progress->setText(imp.postep(row));
            QCoreApplication::processEvents();
        }
    });
    // Override cursors are stacked, so this must match the one set above. It comes before the
    // message, which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (result.ok()) {
        // Handed over only after success, so an id from a rolled back insert does not get out.
        last_id = lastId;
    } else {
        Label_progress->clear();
        // The dialog stays open after a failure in any case. Clearing the box also keeps it open
        // after a later successful run, unless the user ticks it again.
        CheckBox_close->setChecked(false);
        // Past the last row only the commit can have failed.
        const QString which = row <= n ? u"Wiersz %1 (%2) nie został dodany:<br>"_s.arg(imp.SheetRow(row))
                                             .arg(sg1->Cell(0, row).toHtmlEscaped())
                                       : u"Import nie został zapisany:<br>"_s;
        // The text is shown as HTML, which is why the cell's content was escaped: a "<" in a
        // pasted name would otherwise be read as markup.
        ShowMessage(MessageKind::Stop, u"<b>Błąd SQL</b><br>"_s + which + SaveFailureReason(*result.error) +
                                           u"<br><br>Nie dodano żadnego wiersza."_s);
    }
    setButtonsEnabled(true);
    m_running = false;
    // Set after a failed run too, so 10 says that a run took place, not that it succeeded.
    Tag = 10;
    if (result.ok() && CheckBox_close->isChecked()) accept();
}
