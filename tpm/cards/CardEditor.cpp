/*
 * Runs the common part of a card editing window, from building the fields to loading and saving. A
 * derived class adds its pages to PageControl1 and then calls finishButtons; loadCard fills the
 * fields and jscfg and notes whether the text can be read. On OK, okClick checks the name, asks
 * about an unreadable text, lets prepareSave object, takes the text from cardText and saves
 * through DIE. idd_out and Tag tell the caller how the window ended.
 */
#include "cards/CardEditor.h"

#include "FbDataSet.h"
#include "card/uTPM_CardJson.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"

#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace forms;

namespace {

constexpr int kFieldX = 130;
constexpr int kGroupDict = 45;

} // namespace

TTPM_CardEditor::TTPM_CardEditor(QWidget* parent, const QString& table, const QString& nameCaption)
    : RowEditor(parent), m_table(table)
{
    Panel_header = HeadPanel(this, kWidth);
    MultiEdit_nazwa = Field(this, "MultiEdit_nazwa", kFieldX, 54, 520);
    MultiEdit_nazwa->changebvisible(false);
    MultiEdit_opis = Field(this, "MultiEdit_opis", kFieldX, 82, 520);
    MultiEdit_opis->changebvisible(false);
    MultiEdit_grupa = Field(this, "MultiEdit_grupa", kFieldX, 110, 300);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setGeometry(10, 142, kWidth - 20, 500);

    DIE = std::make_unique<TKVXC_DBInsertEdit>(this, *KVX->DB->BaseDataBase);
    DIE->tabela = table;
    DIE->AddME(MultiEdit_nazwa, u"nazwa"_s, nameCaption, QString());
    DIE->AddME(MultiEdit_opis, u"opis"_s, u"Opis^L270"_s, QString());
    DIE->AddME_join_withDict(MultiEdit_grupa, u"grupa"_s, u"idg"_s, u"Grupa^L298"_s, kGroupDict);
    // The card text has no field of its own in this window; okClick finds this entry by the name
    // jscfg and fills it just before saving.
    DIE->AddVStr(u"jscfg"_s);
}

TTPM_CardEditor::~TTPM_CardEditor() = default;

void TTPM_CardEditor::finishButtons()
{
    PageControl1->setCurrentIndex(0);
    // The buttons go 8 pixels below the pages: QRect's bottom is 142 + 500 - 1 = 641, so they
    // start at 649.
    std::tie(XiButton_ok, XiButton_cancel) =
        OkCancelButtons(this, kWidth, PageControl1->geometry().bottom() + 8);
    connect(XiButton_ok, &QPushButton::clicked, this, &TTPM_CardEditor::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        idd_out = 0;
        Tag = 0;
        reject();
    });
}

bool TTPM_CardEditor::loadCard()
{
    // The left join keeps a card without a group in the result. The version column is read along
    // with the card so that a save can notice a change made elsewhere.
    const QString sql = u"select K.*,S1.fraza as grupa, "_s + LoadedRowCheck::VersionColumn(u"K"_s) +
                        u" from "_s + m_table +
                        u" K \nleft join kp_dict S1 on s1.id = K.idg \nwhere K.id=:id "_s;
    if (!myFib->SelectSQL(*DIE->DS, sql, {idd}) || !DIE->GetData(true)) return false;
    jscfg = DIE->GetStrByName(u"jscfg"_s);
    m_unreadable = !TpmJson::Readable(jscfg);
    // An unreadable text still counts as loaded, and the flag makes okClick ask before replacing
    // it. The name is escaped because the message is markup, where a "<" in it would be taken for
    // a tag.
    if (m_unreadable)
        ShowMessage(
            MessageKind::Warning,
            u"Zapisanego tekstu karty „%1” nie można odczytać: okno pokazuje ją bez jej zawartości.<br>"
            u"Zapis zastąpi ten tekst tylko wtedy, gdy to potwierdzisz."_s.arg(
                MiniHtml::Escape(MultiEdit_nazwa->vString())));
    return true;
}

void TTPM_CardEditor::okClick()
{
    if (MultiEdit_nazwa->vString().trimmed().isEmpty()) {
        ShowMessage(MessageKind::Warning, u"pole nazwa jest wymagane"_s);
        return;
    }
    // A clone (mode 2) is a new card; an edit would replace the text.
    if (m_unreadable && mode == 1 &&
        !KVX->D->YesNo(
            u"Zapisanego tekstu karty „%1” nie można było odczytać.<br>"
            u"Zastąpić go tym, co pokazuje okno?"_s.arg(MiniHtml::Escape(MultiEdit_nazwa->vString())),
            true))
        return;
    // prepareSave comes before cardText, so a refusal there leaves jscfg and the DIE entry as they
    // were.
    if (!prepareSave()) return;
    jscfg = cardText();
    DIE->C[size_t(DIE->IndexByField(u"jscfg"_s))].vstr = jscfg;
    const int id = DIE->OK();
    // An id of 0 means nothing was saved: the window stays open with its fields, and saveRefused
    // lets the derived class react.
    if (id == 0) {
        saveRefused();
        return;
    }
    idd_out = id;
    Tag = 10;
    accept();
}
