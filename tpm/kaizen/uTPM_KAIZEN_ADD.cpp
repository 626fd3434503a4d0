/*
 * Collects a short proposal in a modal dialog and inserts it as one new row of TPM_KAIZEN. The
 * caller sets m_id and mname before showing it, since the first show builds the machine caption
 * from them. OK checks the texts, then saves, and only after both succeed does it set Tag to 10
 * and close; the caller can read Tag to learn whether a row was added.
 */
#include "kaizen/uTPM_KAIZEN_ADD.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "forms/PanelButtons.h"
#include "forms/RefusedWrite.h"
#include "kaizen/KaizenAreas.h"
#include "kaizen/KaizenRows.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/text/MiniHtml.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

TTPM_KAIZEN_ADD::TTPM_KAIZEN_ADD(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_KAIZEN_ADD"_s);
    setWindowTitle(u"Dodaj wniosek KAIZEN"_s);
    setModal(true);
    resize(640, 600);
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QFormLayout;
    ME_temat = new TMultiEdit(this);
    ME_temat->setObjectName(u"ME_temat"_s);
    ME_temat->setFixedHeight(TMultiEdit::FieldHeight);
    fields->addRow(u"Temat"_s, ME_temat);
    ME_grupa = new TMultiEdit(this);
    ME_grupa->setObjectName(u"ME_grupa"_s);
    ME_grupa->setFixedHeight(TMultiEdit::FieldHeight);
    // Ties the field to the group dictionary; save later reads the chosen group's id from the
    // field's tag, not from its text.
    KVX->DIC->ToMultiEditBind(quint8(kaizen::GroupDictionary), ME_grupa);
    fields->addRow(u"Grupa"_s, ME_grupa);
    layout->addLayout(fields);

    // Quality before productivity here, as the panel's users know them.
    const KaizenAreaBoxes areas = MakeAreaBoxes(this, {1, 2, 4, 3, 5}, 3);
    // The screen shows k4 before k3, but this array stays in column order, which save relies on
    // when it appends the area values.
    CheckBox_k = areas.byColumn;
    layout->addWidget(areas.group);

    layout->addWidget(new QLabel(u"Opis problemu"_s, this));
    AdvMemo_problem = new QPlainTextEdit(this);
    AdvMemo_problem->setObjectName(u"AdvMemo_problem"_s);
    layout->addWidget(AdvMemo_problem, 1);
    layout->addWidget(new QLabel(u"Twoja propozycja\nrozwiązania"_s, this));
    AdvMemo_propozycja = new QPlainTextEdit(this);
    AdvMemo_propozycja->setObjectName(u"AdvMemo_propozycja"_s);
    layout->addWidget(AdvMemo_propozycja, 1);

    // Both radio buttons have the dialog as parent, so Qt makes them exclusive. This one gets its
    // text in showEvent, because mname is still empty while the constructor runs.
    Radio_machine = new QRadioButton(this);
    Radio_machine->setObjectName(u"Radio_machine"_s);
    Radio_machine->setStyleSheet(u"color: maroon"_s);
    Radio_general = new QRadioButton(u"Wniosek ogólny"_s, this);
    Radio_general->setObjectName(u"Radio_general"_s);
    Radio_general->setStyleSheet(u"color: blue; font-weight: bold"_s);
    layout->addWidget(Radio_machine);
    layout->addWidget(Radio_general);

    layout->addLayout(forms::OkCancelRow(this, XiButton_ok, XiButton_cancel));
    connect(XiButton_ok, &QPushButton::clicked, this, &TTPM_KAIZEN_ADD::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

TTPM_KAIZEN_ADD::~TTPM_KAIZEN_ADD() = default;

void TTPM_KAIZEN_ADD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs once per dialog: showing it again must not switch the user's choice of a general
    // proposal back to the machine.
    if (!std::exchange(first, false)) return;
    Radio_machine->setText(u"Wniosek dla "_s + mname);
    QFont bold = Radio_machine->font();
    bold.setBold(true);
    Radio_machine->setFont(bold);
    Radio_machine->setChecked(true);
}

void TTPM_KAIZEN_ADD::okClick()
{
    const QString problem = AdvMemo_problem->toPlainText();
    // Neither entry names a limit, so both take TextLimit, 2000 characters. The problem is passed
    // twice: once for its shortest length, once for its longest.
    if (kaizen::ShowRefusals(
            kaizen::Refusals(ME_temat->vString(), problem,
                             {{u"Opis problemu"_s, problem},
                              {u"Twoja propozycja rozwiązania"_s, AdvMemo_propozycja->toPlainText()}})))
        return;
    // A failed insert returns before Tag and accept, leaving the typed text in the open window for
    // another try.
    if (!save()) return;
    Tag = 10;
    accept();
}

bool TTPM_KAIZEN_ADD::save()
{
    const bool general = Radio_general->isChecked();
    // The order must follow the placeholders of the insert below: twelve values here, then K1 to
    // K8, twenty in all. Column M has a literal 0 in the statement and so no value here. A general
    // proposal gives M_ID 0 and P 1, one for machine 7 gives M_ID 7 and P 0; the approver and the
    // status start at 0.
    QVariantList values{general ? 0 : m_id,
                        GetTag(ME_grupa),
                        KVX->USR->CU.id,
                        0,
                        0,
                        general ? 1 : 0,
                        WallClockNow(),
                        ME_temat->vString(),
                        AdvMemo_problem->toPlainText(),
                        AdvMemo_propozycja->toPlainText(),
                        QString(),
                        QString()};
    for (const QCheckBox* area : CheckBox_k)
        values << (area->isChecked() ? 1 : 0);
    // K6, K7 and K8 have no box in this window and are stored as 0.
    values << 0 << 0 << 0;
    // Declared before the query so that it is destroyed after it: the query never outlives its
    // transaction.
    std::unique_ptr<fb::Transaction> tr;
    std::unique_ptr<fb::Query> q;
    KVX->DBTool->createQT(*KVX->DB->BaseDataBase, tr, q);
    const Result r = RunStatement(
        *q, Access::Write, OnError::RollBack,
        u"insert into TPM_KAIZEN (M_ID,M, G_ID, U_ID_ADD, U_ID_ACPT, STATUS, P,  DATA,  NAZWA, PROBLEM, "
        u"PROPOZYCJA, \n OPINIA, ROZWIAZANIE, K1, K2, K3, K4, K5, K6, K7, K8)\n"
        u"values ( :M_ID,0, :G_ID, :U_ID_ADD, :U_ID_ACPT, :STATUS, :P,  :DATA,  :NAZWA, :PROBLEM, "
        u":PROPOZYCJA,\n"
        u" :OPINIA, :ROZWIAZANIE, :K1, :K2, :K3, :K4, :K5, :K6, :K7, :K8) "_s,
        values);
    return !forms::Refused(r);
}
