/*
 * Edits a full proposal through the row editor DIE, which ties most fields to their columns. The
 * constructor registers each column, load fills the window from the row, valid checks the texts
 * and beforeSave puts back what DIE can't collect itself. The area boxes, the safety box and the
 * internal note are such values: they are registered by name only, so load and beforeSave must
 * both carry them. A new box or note needs all three steps.
 */
#include "kaizen/uTPM_KAIZEN_EDIT.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "kaizen/KaizenAreas.h"
#include "kaizen/KaizenRows.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/XiButton.h"
#include "uORVOS_WF.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWidth = 900;
constexpr int kLeftX = 110; // the captions stand left of the fields
constexpr int kLeftWidth = 330;
constexpr int kRightX = 560;
constexpr int kRightWidth = 320;
constexpr int kRows = 5;
constexpr int kPagesHeight = 330;
// Entry i names the column of CheckBox_k[i]; load and beforeSave pair the two by index, so the
// orders must agree.
const char* const kAreaColumns[] = {"k1", "k2", "k3", "k4", "k5"};

} // namespace

TTPM_KAIZEN_EDIT::TTPM_KAIZEN_EDIT(QWidget* parent) : HeaderRowEditor(parent, u"tpm_kaizen"_s, kWidth)
{
    setObjectName(u"TTPM_KAIZEN_EDIT"_s);
    TKVXC_DBInsertEdit& d = *DIE;
    const auto left = [this](const char16_t* name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(QString::fromUtf16(name), row, kLeftX, kLeftWidth, kind);
    };
    const auto right = [this](const char16_t* name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(QString::fromUtf16(name), row, kRightX, kRightWidth, kind);
    };

    // The name spans both field columns: 560 + 320 - 110 gives a width of 770, ending where the
    // right-hand fields end.
    ME_nazwa = fieldInRow(u"ME_nazwa"_s, 0, kLeftX, kRightX + kRightWidth - kLeftX);
    d.AddME(ME_nazwa, u"nazwa"_s, u"Nazwa"_s, QString());
    ME_maszyna = left(u"ME_maszyna", 1);
    ME_maszyna->changeronly(true);
    d.AddME_join(ME_maszyna, u"maszyna"_s, u"m_id"_s, u"Maszyna"_s);
    // The machine is picked through the field's button, which passes the field to the asset
    // chooser to be filled.
    connect(ME_maszyna, &TMultiEdit::OnButtonClick, this,
            [this] { orvo_wf->W.Asset.AssetGetToMultiEdit(ME_maszyna); });
    ME_grupa = left(u"ME_grupa", 2);
    d.AddME_join_withDict(ME_grupa, u"grupa"_s, u"g_id"_s, u"Grupa"_s, kaizen::GroupDictionary);
    ME_status = left(u"ME_status", 3, meStringList);
    d.AddME_slid(ME_status, u"status"_s, u"Status"_s, kaizen::StatusList);
    ME_data = right(u"ME_data", 1, meDate);
    d.AddME(ME_data, u"data"_s, u"Dodano"_s, QString());
    ME_dataz = right(u"ME_dataz", 2, meDate);
    d.AddME(ME_dataz, u"dataz"_s, u"Zakończono"_s, QString());
    ME_dodal = right(u"ME_dodal", 3);
    d.AddME_join(ME_dodal, u"dodal"_s, u"u_id_add"_s, u"Dodał"_s);
    KVX->USR->ToMultiEditBind(ME_dodal, u"Dodał"_s);
    ME_zatwierdzil = right(u"ME_zatwierdzil", 4);
    d.AddME_join(ME_zatwierdzil, u"zatwierdzil"_s, u"u_id_acpt"_s, u"Zatwierdził"_s);
    KVX->USR->ToMultiEditBind(ME_zatwierdzil, u"Zatwierdził"_s);

    // Values no field editor holds: the areas and the safety box, and the
    // general mark, which a copy keeps.
    for (const char* column : kAreaColumns)
        d.AddVint(QLatin1String(column));
    d.AddVint(u"bhp"_s);
    d.AddVint(u"p"_s);

    const KaizenAreaBoxes areas = MakeAreaBoxes(this, {1, 2, 3, 4, 5}, 5);
    CheckBox_k = areas.byColumn;
    // The cast holds because MakeAreaBoxes gives its group a QGridLayout. Five boxes to a row fill
    // grid row 0, so the safety box takes row 1 across all five columns.
    auto* grid = static_cast<QGridLayout*>(areas.group->layout());
    CheckBox_bhp = new QCheckBox(u"Zatwierdzono pod względem bezpieczeństwa"_s, areas.group);
    CheckBox_bhp->setObjectName(u"CheckBox_bhp"_s);
    grid->addWidget(CheckBox_bhp, 1, 0, 1, 5);
    // The group stands outside any layout: it takes the height its two rows
    // of boxes need under its title, whatever the style and font.
    const int areasHeight = areas.group->sizeHint().height();
    areas.group->setGeometry(12, rowTop(kRows), kWidth - 24, areasHeight);

    // The pages start below the measured height of the group, so a taller font moves them down
    // instead of letting the two overlap.
    const int pagesTop = rowTop(kRows) + areasHeight + 6;
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    PageControl->setGeometry(12, pagesTop, kWidth - 24, kPagesHeight);
    auto* texts = new QWidget;
    texts->setObjectName(u"TabSheet_opisy"_s);
    // Constructed with texts as parent, the grid becomes its layout, and textMemo fetches it from
    // there; it must exist before the first memo is added.
    new QGridLayout(texts);
    PageControl->addTab(texts, u"Opis problemu i rozwiązań"_s);
    // Each memo uses two grid rows, its caption at the given row and the text one below. The first
    // pair fills rows 0 and 1, so the second pair starts at row 2.
    AdvMemo_problem = textMemo(texts, u"Opis problemu"_s, u"problem"_s, 0, 0);
    AdvMemo_problem->setObjectName(u"AdvMemo_problem"_s);
    AdvMemo_propozycja = textMemo(texts, u"Propozycja rozwiązania"_s, u"propozycja"_s, 0, 1);
    AdvMemo_propozycja->setObjectName(u"AdvMemo_propozycja"_s);
    AdvMemo_opinia = textMemo(texts, u"Opinia"_s, u"opinia"_s, 2, 0);
    AdvMemo_opinia->setObjectName(u"AdvMemo_opinia"_s);
    AdvMemo_rozwiazanie =
        textMemo(texts, u"Opis Rozwiązania lub przyczyna zaniechania realizacji"_s, u"rozwiazanie"_s, 2, 1);
    AdvMemo_rozwiazanie->setObjectName(u"AdvMemo_rozwiazanie"_s);
    AdvMemo_opisw = new QPlainTextEdit;
    AdvMemo_opisw->setObjectName(u"AdvMemo_opisw"_s);
    PageControl->addTab(AdvMemo_opisw, u"Opis wewnętrzny"_s);
    // Registered as a plain string because this memo, unlike the four descriptions, isn't handed
    // to DIE; load and beforeSave move its text.
    d.AddVStr(u"opisw"_s);
    finishAt(pagesTop + kPagesHeight);
}

TTPM_KAIZEN_EDIT::~TTPM_KAIZEN_EDIT() = default;

QPlainTextEdit* TTPM_KAIZEN_EDIT::textMemo(QWidget* page, const QString& caption, const QString& column,
                                           int row, int col)
{
    auto* grid = static_cast<QGridLayout*>(page->layout());
    grid->addWidget(new QLabel(caption, page), row, col);
    auto* memo = new QPlainTextEdit(page);
    grid->addWidget(memo, row + 1, col);
    // A text too long for its column is refused by this name.
    memo->setAccessibleName(caption);
    // DIE takes this memo together with its column, which is why load and beforeSave don't mention
    // the four descriptions.
    DIE->AddADVMemo(memo, column);
    return memo;
}

void TTPM_KAIZEN_EDIT::prepare()
{
    // A copy is a new proposal: it is added, never written over its source.
    const QString caption = mode == 1 ? u"Edytuj wniosek KAIZEN"_s : u"Dodaj wniosek KAIZEN"_s;
    setWindowTitle(caption);
    showOwnHeader(caption, caption, QString());
    // The editor opens on the descriptions, whichever page was shown last.
    PageControl->setCurrentIndex(0);
}

bool TTPM_KAIZEN_EDIT::load()
{
    // A new proposal reads no row: it gets today's date and status 0, and the other fields are
    // left as they are. Modes 1 and 2 both read the stored row, a copy starting from its source's
    // values.
    if (mode == 0) {
        ME_data->writedate(TDateTime::today());
        ME_status->SetIDSList(0);
        return true;
    }
    // The version column is followed by a comma, as SelectSql expects of extra columns, and the
    // where clause can be appended because SelectSql ends after its joins.
    if (!loadWith(kaizen::SelectSql(true, LoadedRowCheck::VersionColumn(u"K"_s) + u","_s) +
                  u" where K.id=:id"_s))
        return false;
    // Done only after loadWith has succeeded, since the values come from the row DIE has just
    // read; any non-zero number ticks the box.
    for (size_t i = 0; i < CheckBox_k.size(); ++i)
        CheckBox_k[i]->setChecked(DIE->GetIntByName(QLatin1String(kAreaColumns[i])) != 0);
    CheckBox_bhp->setChecked(DIE->GetIntByName(u"bhp"_s) != 0);
    AdvMemo_opisw->setPlainText(DIE->GetStrByName(u"opisw"_s));
    return true;
}

bool TTPM_KAIZEN_EDIT::valid()
{
    QList<kaizen::Description> descriptions;
    // The name textMemo stored on each memo becomes the caption in the refusal, so the user sees
    // which text is too long. These four take the default limit of 2000.
    for (const QPlainTextEdit* memo :
         {AdvMemo_problem, AdvMemo_propozycja, AdvMemo_opinia, AdvMemo_rozwiazanie})
        descriptions.append({memo->accessibleName(), memo->toPlainText()});
    // The note has no caption label, so its tab title names it, looked up by widget so that moving
    // the page does no harm. Its limit is 5000.
    descriptions.append({PageControl->tabText(PageControl->indexOf(AdvMemo_opisw)),
                         AdvMemo_opisw->toPlainText(), kaizen::NoteLimit});
    // ShowRefusals returns true when it had something to tell, hence the negation: valid is true
    // only with no reasons.
    return !kaizen::ShowRefusals(
        kaizen::Refusals(ME_nazwa->vString(), AdvMemo_problem->toPlainText(), descriptions));
}

void TTPM_KAIZEN_EDIT::beforeSave()
{
    // The reverse of load: a ticked third box, i = 2, writes 1 to k3. Without this step changes to
    // the boxes would not reach DIE.
    for (size_t i = 0; i < CheckBox_k.size(); ++i)
        DIE->SetIntByName(QLatin1String(kAreaColumns[i]), CheckBox_k[i]->isChecked() ? 1 : 0);
    DIE->SetIntByName(u"bhp"_s, CheckBox_bhp->isChecked() ? 1 : 0);
    // Sets the text directly in DIE's entry for opisw, which the constructor has registered, so
    // the lookup by field name finds it.
    DIE->C[size_t(DIE->IndexByField(u"opisw"_s))].vstr = AdvMemo_opisw->toPlainText();
}
