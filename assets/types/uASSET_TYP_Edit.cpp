#include "types/uASSET_TYP_Edit.h"

#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"

#include <QLabel>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLeft = 130; // fields start here; their captions stand left of them
constexpr int kFieldWidth = 360;
constexpr int kTop = 44; // under the header line
constexpr int kRowHeight = 28;
constexpr int kFirstCounterPhrase = 200; // "bez liczników", then the three counters
constexpr int kFeaturePhrase = 205;

} // namespace

TASSET_RowEditor::TASSET_RowEditor(QWidget* parent, const QString& table) : TEV_RowWindow(parent)
{
    setModal(true);
    Label_operacja = new QLabel(this);
    Label_operacja->setObjectName(u"Label_operacja"_s);
    QFont bold = Label_operacja->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label_operacja->setFont(bold);
    Label_operacja->setGeometry(12, 10, kLeft + kFieldWidth, 24);
    DIE = std::make_unique<TKVXC_DBInsertEdit>(this, *KVX->DB->BaseDataBase);
    DIE->tabela = table;
    XiButton_ok = KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 10, 0, alNone, u"OK"_s);
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    XiButton_cancel = KVX->VCL->CreateXIButton(this, csNeoSilver, 100, -1, 0, 0, alNone, u"Anuluj"_s);
    XiButton_cancel->setObjectName(u"XiButton_cancel"_s);
    connect(XiButton_ok, &QPushButton::clicked, this, &TASSET_RowEditor::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, &TASSET_RowEditor::cancelClick);
}

TASSET_RowEditor::~TASSET_RowEditor() = default;

TMultiEdit* TASSET_RowEditor::field(int row)
{
    auto* me = new TMultiEdit(this);
    me->setGeometry(kLeft, kTop + row * kRowHeight, kFieldWidth, TMultiEdit::FieldHeight);
    return me;
}

void TASSET_RowEditor::finishLayout(int rows)
{
    const int y = kTop + rows * kRowHeight + 12;
    XiButton_cancel->move(kLeft + kFieldWidth - XiButton_cancel->width(), y);
    XiButton_ok->move(XiButton_cancel->x() - 10 - XiButton_ok->width(), y);
    setFixedSize(kLeft + kFieldWidth + 20, y + XiButton_ok->height() + 12);
}

void TASSET_RowEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!std::exchange(first, false)) return;
    DIE->mode = mode;
    DIE->idd = idd;
    prepare();
    // Without its row nothing is left to edit; the editor has said why.
    if (!load()) QMetaObject::invokeMethod(this, &TASSET_RowEditor::cancelClick, Qt::QueuedConnection);
}

bool TASSET_RowEditor::load()
{
    return mode == 0 || DIE->GetData(false);
}

bool TASSET_RowEditor::valid()
{
    return !DIE->ME_NotNullTest();
}

int TASSET_RowEditor::save()
{
    return DIE->OK();
}

void TASSET_RowEditor::okClick()
{
    if (!valid()) return;
    beforeSave();
    const int id = save();
    if (id == 0) return; // the editor said why; what was typed stays
    idd_out = std::max(id, 0);
    Tag = 10;
    accept();
}

void TASSET_RowEditor::cancelClick()
{
    idd_out = 0;
    Tag = 0;
    reject();
}

TASSET_TYP_Edit::TASSET_TYP_Edit(QWidget* parent) : TASSET_RowEditor(parent, u"maszyna_typ"_s)
{
    setObjectName(u"TASSET_TYP_Edit"_s);
    setWindowTitle(slang(209));
    ME_nazwa = field(0);
    ME_nazwa->setObjectName(u"ME_nazwa"_s);
    ME_nazwa->write_dbi_notnull(true);
    DIE->AddME(ME_nazwa, u"nazwa"_s, u"Nazwa^L210 "_s, QString());
    for (size_t i = 0; i < ME_cechy.size(); ++i) {
        ME_cechy[i] = field(int(i) + 1);
        ME_cechy[i]->setObjectName(u"ME_cecha%1"_s.arg(i + 1));
        DIE->AddME(ME_cechy[i], u"nazwa_c%1"_s.arg(i + 1), slang(kFeaturePhrase) + u" %1"_s.arg(i + 1),
                   QString());
    }
    ME_cmode = field(9);
    ME_cmode->setObjectName(u"ME_cmode"_s);
    ME_cmode->changemode(meStringList);
    QStringList counters;
    for (int i = 0; i < 4; ++i)
        counters << slang(kFirstCounterPhrase + i);
    ME_cmode->setvlist(counters);
    ME_cmode->SetIDSList(0);
    DIE->AddME_slid(ME_cmode, u"cmode"_s, slangf(u"Licznik^L204"_s), 0);
    finishLayout(10);
}

void TASSET_TYP_Edit::prepare()
{
    Label_operacja->setText(slang(206 + qBound(0, mode, 2)));
}

TASSET_TYP_KA_Edit::TASSET_TYP_KA_Edit(QWidget* parent) : TASSET_RowEditor(parent, u"maszyna_typ_ka"_s)
{
    setObjectName(u"TASSET_TYP_KA_Edit"_s);
    ME_kod = field(0);
    ME_kod->setObjectName(u"ME_kod"_s);
    DIE->AddME(ME_kod, u"kod"_s, u"Kod awarii^L217"_s, QString());
    ME_opis = field(1);
    ME_opis->setObjectName(u"ME_opis"_s);
    DIE->AddME(ME_opis, u"opis"_s, u"Opis^L270"_s, QString());
    ME_uwagi = field(2);
    ME_uwagi->setObjectName(u"ME_uwagi"_s);
    DIE->AddME(ME_uwagi, u"uwagi"_s, u"Uwagi^L352"_s, QString());
    DIE->AddVint(u"id_t"_s);
    finishLayout(3);
}

void TASSET_TYP_KA_Edit::prepare()
{
    const QString caption = slang(mode == 1 ? 151 : 150) + u" "_s + slang(217);
    setWindowTitle(caption);
    Label_operacja->setText(caption);
}

bool TASSET_TYP_KA_Edit::load()
{
    if (!TASSET_RowEditor::load()) return false;
    if (mode == 1) id_TA = DIE->GetIntByName(u"id_t"_s);
    return true;
}

void TASSET_TYP_KA_Edit::beforeSave()
{
    DIE->SetIntByName(u"id_t"_s, id_TA);
}
