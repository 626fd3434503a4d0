/*
 * Turns a pasted sheet into new rows of maszyny. The constructor describes the columns to imp,
 * which fills the grid from the clipboard; the type and department come from two chooser fields
 * that keep their ids in tags. run() checks those tags, locks the controls and passes the grid
 * rows one by one to insertRow(), which commits each in its own transaction. Pending events are
 * handled between rows, so m_running and the disabled controls guard the state that both methods
 * read.
 */
#include "uASSET_import.h"

#include "AssetLists.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/grid/StringGrid.h"
#include "uORVOS_WF.h"
#include "util/uKVXL_ean.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kDepartmentDictionary = 5;
constexpr int kFieldWidth = 300;

// The grid's columns in their order: the target column, caption, kind and width.
struct ImportColumn {
    // Names the import column and also the parameter in insertRow's INSERT, so a changed name must
    // be changed there too.
    const char16_t* field;
    const char16_t* caption;
    bool integer;
    int width;
};
constexpr ImportColumn kColumns[] = {
    {u"nazwa", u"Nazwa^L210", false, 200},
    {u"symbol", u"Oznaczenie^L261", false, 100},
    {u"symbol2", u"Symbol^L262", false, 100},
    {u"opis", u"Krótki opis / uwagi^L269", false, 150},
    {u"n_ewid", u"Numer ewidencyjny^L264", false, 100},
    {u"n_fab", u"nr. fab.^L265", false, 100},
    {u"n_udt", u"Numer UDT^L273", false, 100},
    {u"rok", u"Rok^L23", true, 60},
};
// Index of rok in kColumns. insertRow binds the columns before it, 0 to 6, as text and this one as
// an integer, so it must stay in step with the table's order.
constexpr int kYearColumn = 7;

// A framed one-value field whose button opens a chooser; the chosen id is
// kept in its tag.
TMultiEdit* ChoiceField(QWidget* parent, const char16_t* name)
{
    auto* me = new TMultiEdit(parent);
    me->setObjectName(QString::fromUtf16(name));
    me->changeronly(true);
    me->write_dbi_notnull(true);
    me->setFixedSize(kFieldWidth, TMultiEdit::FieldHeight);
    return me;
}

} // namespace

TASSET_import::TASSET_import(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TASSET_import"_s);
    setWindowTitle(u"import"_s);
    auto* layout = new QVBoxLayout(this);

    sg1 = new StringGrid(this);
    sg1->setObjectName(u"sg1"_s);
    layout->addWidget(sg1, 1);
    // The order of these calls fixes the grid's column indexes, which insertRow uses to match
    // cells to fields. The grid is laid out only after all columns are known.
    for (const ImportColumn& c : kColumns)
        imp.Add(QString::fromUtf16(c.field), QString::fromUtf16(c.caption),
                c.integer ? TKVXC_Import::Integer : TKVXC_Import::Text, c.width);
    imp.sg = sg1;
    imp.SetGrid();

    auto* sheet = new QHBoxLayout;
    const auto button = [this](QBoxLayout* row, const QString& caption, const char16_t* name) {
        TXiButton* b = asset_lists::PanelButton(this, caption, 0, alNone);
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

    auto* fields = new QGridLayout;
    MultiEdit_typ = ChoiceField(this, u"MultiEdit_typ");
    MultiEdit_wydzial = ChoiceField(this, u"MultiEdit_wydzial");
    fields->addWidget(new QLabel(slangf(u"Domyślny TYP (wymagany)^L1103"_s), this), 0, 0);
    fields->addWidget(MultiEdit_typ, 0, 1);
    fields->addWidget(new QLabel(slangf(u"Wydział (wymagany)^L1104"_s), this), 1, 0);
    fields->addWidget(MultiEdit_wydzial, 1, 1);
    fields->setColumnStretch(2, 1);
    layout->addLayout(fields);

    Label_progress = new QLabel(this);
    Label_progress->setObjectName(u"Label_progress"_s);
    layout->addWidget(Label_progress);

    auto* bottom = new QHBoxLayout;
    CheckBox_close = new QCheckBox(slangf(u"Po wykonaniu zamknij okno^L1102"_s), this);
    CheckBox_close->setObjectName(u"CheckBox_close"_s);
    // Closing after success is the default; run() clears the tick when a row is refused.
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
    connect(MultiEdit_typ, &TMultiEdit::OnButtonClick, this, [this] {
        // A cancelled choice leaves the earlier type in place. The answer comes back in the shared
        // orvo_wf->RV, so it is copied at once into the tag and the text.
        if (!orvo_wf->W.Asset.Typ_Get(GetTag(MultiEdit_typ))) return;
        SetTag(MultiEdit_typ, orvo_wf->RV.rid);
        MultiEdit_typ->writevstring(orvo_wf->RV.rname);
    });
    connect(MultiEdit_wydzial, &TMultiEdit::OnButtonClick, this,
            [this] { KVX->DIC->ToMultiEdit(kDepartmentDictionary, MultiEdit_wydzial); });
    connect(XiButton_run, &QAbstractButton::clicked, this, &TASSET_import::run);
    connect(XiButton_cancel, &QAbstractButton::clicked, this, &TASSET_import::reject);

    resize(980, 640);
}

TASSET_import::~TASSET_import() = default;

void TASSET_import::reject()
{
    // Escape and the window's close button also lead here, and disabling the buttons does not stop
    // them; without this test they could close the dialog in the middle of a run.
    if (m_running) return;
    Tag = 0;
    QDialog::reject();
}

void TASSET_import::setButtonsEnabled(bool on)
{
    // The list's type is spelled out because pointers to different widget classes give the
    // compiler no single type to deduce.
    for (QWidget* w :
         std::initializer_list<QWidget*>{XiButton_paste, XiButton_columns, XiButton_info, MultiEdit_typ,
                                         MultiEdit_wydzial, XiButton_run, XiButton_cancel, CheckBox_close})
        w->setEnabled(on);
}

int TASSET_import::insertRow(int r)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    int id = 0;
    // The insert and the barcode update share this transaction: if either fails, both are rolled
    // back, so no object is left without its barcode.
    const Result result = Run(tr, Access::Write, OnError::RollBack, [&] {
        q.setSql(
            u"INSERT INTO maszyny (M, status, nazwa,symbol,symbol2,id_t,id_w,opis,n_ewid,n_fab,n_udt,rok )"
            u"VALUES (1, 0,:nazwa,:symbol,:symbol2,:id_t,:id_w,:opis,:n_ewid,:n_fab,:n_udt,:rok ) "
            u"RETURNING ID"_s);
        // Stops before the year, which is bound below through asInt. Column 0, for example, fills
        // :nazwa from the cell in the same place.
        for (int c = 0; c < kYearColumn; ++c)
            q.setParam(QString::fromUtf16(kColumns[c].field), sg1->Cell(c, r));
        q.setParam(u"id_t"_s, GetTag(MultiEdit_typ));
        q.setParam(u"id_w"_s, GetTag(MultiEdit_wydzial));
        q.setParam(u"rok"_s, imp.asInt(kYearColumn, r));
        q.execute();
        id = q.value(0).toInt();
        // The barcode is made from the id the insert gave, in the same unit.
        q.setSql(u"UPDATE maszyny set barcode= :ss WHERE id = :id"_s);
        // Parameters are numbered in the order of the new statement: 0 is :ss and 1 is :id.
        q.setParam(0, TCode_Ean().Ean13Create(id));
        q.setParam(1, id);
        q.execute();
    });
    // The answer rests on the result, not on id, which is already set when the insert worked but
    // the update failed.
    if (result.ok()) return id;
    // Override cursors stack. The one run() set is taken off so that the message shows a normal
    // pointer, and line by line it is replaced below, leaving run() exactly one to restore.
    QApplication::restoreOverrideCursor();
    // The message is HTML, so the name from the sheet is escaped. It is filled in last, so a "%1"
    // inside it is not taken for a place marker.
    ShowMessage(MessageKind::Stop, u"<b>Błąd SQL</b><br>Wiersz %1 (%2) nie został dodany:<br>"_s.arg(r).arg(
                                       sg1->Cell(0, r).toHtmlEscaped()) +
                                       SaveFailureReason(*result.error));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return 0;
}

void TASSET_import::run()
{
    const int n = imp.rows;
    if (n == 0 || m_running) return;
    if (!KVX->D->YesNo(slang(1109), false)) return;
    // A tag of 0 means nothing has been chosen; both ids are tested before the first row is
    // written.
    if (GetTag(MultiEdit_typ) == 0) {
        ShowMessage(MessageKind::Info, slang(1111));
        return;
    }
    if (GetTag(MultiEdit_wydzial) == 0) {
        ShowMessage(MessageKind::Info, slang(1112));
        return;
    }
    m_running = true;
    // Pending events run after each row: nothing may start a second run or
    // change the type, the department or the grid meanwhile.
    setButtonsEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool failed = false;
    // Grid rows count from 1. With three rows and the second refused, the first stays stored,
    // last_id keeps its id and the third is not tried.
    for (int r = 1; r <= n; ++r) {
        const int id = insertRow(r);
        if (id == 0) {
            failed = true;
            CheckBox_close->setChecked(false);
            break;
        }
        last_id = id;
        Label_progress->setText(imp.postep(r));
        // Lets the progress text repaint during the loop, but also delivers clicks and keys, which
        // is why the run is locked beforehand.
        QCoreApplication::processEvents();
    }
    QApplication::restoreOverrideCursor();
    setButtonsEnabled(true);
    m_running = false;
    // Set after a refused row too, since the rows before it are already committed.
    Tag = 10;
    if (!failed && CheckBox_close->isChecked()) accept();
}
