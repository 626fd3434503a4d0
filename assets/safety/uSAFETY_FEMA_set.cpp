/*
 * Edits four long texts kept in a single row of oryzyka_set. The first show reads them and keeps a
 * LoadedRowCheck in m_row; OK uses that check to choose between updating the row and inserting it.
 * While m_row is null nothing can be saved. The Texts table, the memos, the label phrases and the
 * SQL parameters share one order, so a change to one of them has to be made in the others.
 */
#include "safety/uSAFETY_FEMA_set.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "look/controls/MemosFit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// The labels take consecutive phrases from here: memo 0 has 1401, memo 3 has 1404.
constexpr int kFirstLabelPhrase = 1401;
constexpr int kSettingsRow = 1;

} // namespace

// The column name also forms the memo's object name, such as Memopodstawa. The lengths are the
// limits okClick checks before writing, so they must not exceed what the database columns take.
const std::array<TSAFETY_FEMA_set::Text, 4> TSAFETY_FEMA_set::Texts = {
    {{"podstawa", 3000}, {"procedura", 10000}, {"analiza", 3000}, {"ocena", 3000}}};

TSAFETY_FEMA_set::TSAFETY_FEMA_set(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TSAFETY_FEMA_set"_s);
    setModal(true);
    setWindowTitle(slang(1369));
    auto* page = new QVBoxLayout(this);
    auto* heading = new QLabel(slang(1400), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    page->addWidget(heading);
    for (size_t i = 0; i < Memos.size(); ++i) {
        page->addWidget(new QLabel(slang(kFirstLabelPhrase + int(i)), this));
        Memos[i] = new QPlainTextEdit(this);
        Memos[i]->setObjectName(u"Memo"_s + QLatin1String(Texts[i].column));
        Memos[i]->setAccessibleName(slang(kFirstLabelPhrase + int(i)));
        // The procedure is the long one.
        page->addWidget(Memos[i], i == 1 ? 2 : 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    XiButton_ok = KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 10, 0, alNone, u"OK"_s);
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    XiButton_cancel = KVX->VCL->CreateXIButton(this, csNeoSilver, 100, -1, 0, 0, alNone, u"Anuluj"_s);
    XiButton_cancel->setObjectName(u"XiButton_cancel"_s);
    for (TXiButton* b : {XiButton_ok, XiButton_cancel}) {
        // Keeps Enter from pressing one of these buttons, as it can with Qt's auto-default buttons
        // in a dialog.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    page->addLayout(buttons);
    connect(XiButton_ok, &QPushButton::clicked, this, &TSAFETY_FEMA_set::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    resize(820, 680);
}

TSAFETY_FEMA_set::~TSAFETY_FEMA_set() = default;

void TSAFETY_FEMA_set::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A second show keeps what stands in the memos and does not read again.
    if (!std::exchange(first, false)) return;
    load();
}

void TSAFETY_FEMA_set::load()
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    auto row = std::make_unique<LoadedRowCheck>(u"oryzyka_set"_s);
    // The row counts as absent until the callback below finds it and notes its version. A table
    // without row 1 is therefore no error: the memos stay empty and OK inserts the row.
    row->LoadedNone(kSettingsRow);
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r = RunStatement(
        q, Access::Read, OnError::RollBack,
        u"select s.*, "_s + LoadedRowCheck::VersionColumn(u"s"_s) + u" from oryzyka_set s where s.id=:id"_s,
        {kSettingsRow}, [&] {
            is_id = !q.eof();
            if (!is_id) return;
            for (size_t i = 0; i < Memos.size(); ++i)
                Memos[i]->setPlainText(q.value(QLatin1String(Texts[i].column)).toString());
            row->Loaded(kSettingsRow, q.value(LoadedRowCheck::VersionField).toLongLong());
        });
    // Nothing was written, so the transaction ends with a rollback whether or not the read
    // succeeded.
    tr.rollback();
    if (r.ok()) {
        // The check moves into the member only after a successful read, which is why okClick can
        // refuse to save on a null m_row.
        m_row = std::move(row);
        return;
    }
    // Empty memos saved on OK would replace the stored texts.
    ShowMessage(MessageKind::Warning,
                u"Nie można odczytać tekstów z bazy danych:<br>"_s + SaveFailureReason(*r.error));
    XiButton_ok->setEnabled(false);
}

void TSAFETY_FEMA_set::okClick()
{
    // A text that does not fit stops the save before a transaction is opened, and the window stays
    // open.
    if (!m_row || !MemosFit({{Memos[0], Texts[0].length},
                             {Memos[1], Texts[1].length},
                             {Memos[2], Texts[2].length},
                             {Memos[3], Texts[3].length}}))
        return;
    QVariantList values;
    for (const QPlainTextEdit* memo : Memos)
        values << memo->toPlainText();
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    // The check against other saves and the write itself run in one transaction; an error rolls it
    // back and comes out in r.
    const Result r = Run(tr, Access::Write, OnError::RollBack, [&] {
        if (m_row->rowLoaded()) {
            m_row->Update(q,
                          u"UPDATE oryzyka_set set podstawa=:podstawa,procedura=:procedura,analiza=:analiza,"
                          u"ocena=:ocena "_s,
                          [&] {
                              // Parameters are set by position: 0 to 3 are podstawa, procedura,
                              // analiza and ocena, as the statement names them. The statement has
                              // no where part, which is left to Update.
                              for (int i = 0; i < int(values.size()); ++i)
                                  q.setParam(i, values[i]);
                          });
        } else {
            // Row 1 is made by the first save; another workstation's first save is not written over.
            m_row->RequireStillAbsent(q);
            // The id is the literal 1 and not a parameter, so the memo values begin at position 0
            // here as they do in the update.
            q.setSql(u"Insert into oryzyka_set (id, podstawa,procedura,analiza,ocena )"
                     u"Values (1, :podstawa,:procedura,:analiza,:ocena )"_s);
            for (int i = 0; i < int(values.size()); ++i)
                q.setParam(i, values[i]);
            q.execute();
        }
    });
    if (r.error) {
        ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
        return;
    }
    // Reached only after a write without error, so Tag 10 tells the caller that the texts were
    // stored.
    Tag = 10;
    accept();
}
