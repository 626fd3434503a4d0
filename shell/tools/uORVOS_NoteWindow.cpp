/*
 * Shows one text column of one row in a memo and writes it back when the user presses the first
 * button. LoadMemo reads the text with the row's version and leaves a LoadedRowCheck in loadedRow;
 * StoreMemo needs that object to choose between updating the row and inserting it, so a load must
 * succeed before a save can. The read and the write run in separate transactions, so neither is
 * held open while the user types. The first show calls FormActivate, and okClick closes the window
 * only when SaveMemo returns true.
 */
#include "tools/uORVOS_NoteWindow.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr TColor kTopColor = 0x404040;
constexpr TColor kHeadingColor = 0xF0F0F0;

} // namespace

TORVOS_NoteWindow::TORVOS_NoteWindow(QWidget* parent) : QDialog(parent)
{
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = KVX->VCL->CreatePanel(this, alNone, kTopColor, QString());
    Panel1->setFixedHeight(34);
    layout->addWidget(Panel1);
    XiButton1 = KVX->VCL->CreateXIButton(Panel1, csNeoGrass, 110, -1, 0, 2, alLeft, slang(3));
    XiButton1->setObjectName(u"XiButton1"_s);
    XiButton2 = KVX->VCL->CreateXIButton(Panel1, csNeoSilver, 110, -1, 0, 2, alLeft, slang(4));
    XiButton2->setObjectName(u"XiButton2"_s);

    Panel2 = KVX->VCL->CreatePanel(this, alNone, kHeadingColor, QString());
    Panel2->setObjectName(u"Panel2"_s);
    Panel2->setFixedHeight(28);
    QFont headingFont = Panel2->font();
    headingFont.setBold(true);
    headingFont.setPointSize(11);
    Panel2->setFont(headingFont);
    layout->addWidget(Panel2);

    AdvMemo1 = new QPlainTextEdit(this);
    AdvMemo1->setObjectName(u"AdvMemo1"_s);
    layout->addWidget(AdvMemo1, 1);

    // With auto-default on, Enter in a dialog could press one of these buttons.
    for (TXiButton* b : {XiButton1, XiButton2})
        b->setAutoDefault(false);
    connect(XiButton1, &QAbstractButton::clicked, this, &TORVOS_NoteWindow::okClick);
    connect(XiButton2, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(AdvMemo1, &QPlainTextEdit::textChanged, this, [this] { edits = true; });
    dialog_tool->FormPosition(0, this);
}

TORVOS_NoteWindow::~TORVOS_NoteWindow() = default;

void TORVOS_NoteWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window hidden and shown again gets another show event; the flag keeps FormActivate from
    // running twice.
    if (first) return;
    first = true;
    FormActivate();
    AdvMemo1->setFocus();
}

void TORVOS_NoteWindow::okClick()
{
    if (SaveMemo()) accept();
}

void TORVOS_NoteWindow::LoadMemo(const QString& table, const QString& column, int id)
{
    QString text;
    // Dropped before the read, so after a failed one StoreMemo finds null and refuses to write.
    loadedRow.reset();
    if (fb::Database* db = KVX->DB->BaseDataBase.get()) {
        fb::Transaction tr(db);
        fb::Query q(db, &tr);
        auto row = std::make_unique<LoadedRowCheck>(table);
        // Recorded ahead of the query: if no row comes back, this stays as the result and
        // StoreMemo inserts.
        row->LoadedNone(id);
        const Result r = Run(tr, Access::Read, OnError::RollBack, [&] {
            // Names cannot be bound as parameters and go straight into the SQL text, so they are
            // checked first.
            RequirePlainNames({table, column});
            q.setSql(u"select %1, %2 from %3 where id = :id"_s.arg(column, LoadedRowCheck::VersionColumn(),
                                                                   table));
            q.setParam(0, id);
            q.execute();
            if (q.eof()) return;
            text = q.value(0).toString();
            row->Loaded(id, q.value(1).toLongLong());
        });
        tr.rollback();
        if (r.ok()) {
            loadedRow = std::move(row);
        } else {
            // An empty memo saved on OK would replace the stored text.
            ShowMessage(MessageKind::Warning, u"Nie można odczytać tekstu z bazy danych:<br>"_s +
                                                  SaveFailureReason(*r.error) +
                                                  u"<br>Okno jest tylko do odczytu, zapis jest wyłączony."_s);
            AdvMemo1->setReadOnly(true);
            XiButton1->hide();
        }
    }
    AdvMemo1->setPlainText(text);
    // setPlainText makes textChanged fire, which sets edits, so the flag is cleared after it.
    edits = false;
}

bool TORVOS_NoteWindow::StoreMemo(const QString& table, const QString& column, int id,
                                  const QStringList& newRowColumns, const QVariantList& newRowValues)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    if (!db || !loadedRow) return false;
    const QString text = AdvMemo1->toPlainText();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r = Run(tr, Access::Write, OnError::RollBack, [&] {
        RequirePlainNames(QStringList{table, column} + newRowColumns);
        if (loadedRow->rowLoaded()) {
            loadedRow->Update(q, u"UPDATE %1 set %2= :ss"_s.arg(table, column), [&] { q.setParam(0, text); });
            return;
        }
        // A row nobody made yet is made by its first save, so the text is kept.
        loadedRow->RequireStillAbsent(q);
        // The values are bound by position, so this order must match that of values below, and
        // newRowColumns and newRowValues must pair up. With column opis and one extra column typ,
        // the SQL reads (id,opis,typ) VALUES (:id,:opis,:typ), and indexes 0, 1 and 2 take id, the
        // text and the extra value.
        const QStringList columns = QStringList{u"id"_s, column} + newRowColumns;
        QStringList params;
        for (const QString& c : columns)
            params << u':' + c;
        q.setSql(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u','), params.join(u',')));
        const QVariantList values = QVariantList{id, text} + newRowValues;
        for (qsizetype i = 0; i < values.size(); ++i)
            q.setParam(int(i), values[i]);
        q.execute();
    });
    if (r.error) ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
    return r.ok();
}
