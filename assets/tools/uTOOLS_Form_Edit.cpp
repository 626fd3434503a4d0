/*
 * Edits one row of tools in two columns of fields with a description page, and builds the select
 * that loading relies on. The constructor ties the fields through DIE to columns or aliases of
 * that select, so a name changed in one place has to change in the other. The lending firm is
 * bound as plain text, so its id travels separately: from a hidden integer to the field's tag on
 * load, and back before saving.
 */
#include "tools/uTOOLS_Form_Edit.h"

#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/EditorFields.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "registers/FileField.h"
#include "startup/uORVOS_Res.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"

#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kToolsPhrase = 325;
constexpr int kToolGroupDict = 13;
constexpr int kToolStatusList = 4; // fixed list: the four states
constexpr int kFeaturePhrase = 205;
constexpr int kNumericFeaturePhrase = 708;
constexpr int kToolsProcedure = 3;
constexpr int kWidth = 850;
constexpr int kFieldWidth = 220;
constexpr int kLeftColumn = 180; // the captions stand left of the fields
constexpr int kRightColumn = 590;
// Rows 0 to 10 are in use, so a field on a further row needs a higher count here; the memo page is
// laid out from it.
constexpr int kRows = 11;

} // namespace

// The text in more lands right behind the last column, so it must begin with a comma. The result
// ends after the joins, ready for a where clause on the alias T. Left joins keep a tool without
// group, machine or file, with nulls in the joined columns.
QString ToolSelect(const QString& more)
{
    // A machine named Press with symbol P1 reads "Press [ P1 ]"; a null name or symbol makes the
    // whole text null, as || does in SQL.
    return u"select T.* , m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna,  s1.fraza as grupa "_s +
           more +
           u"\n,Z.nazwa as lplik, Z.id as lplikid, z.ofolder as ofolder, z.path as path from tools T\n"
           u" left join kp_dict S1 on s1.id = t.id_gr\n"
           u" left join maszyny M on M.id = T.znm_id \n"
           u" left join Zasoby Z on z.id = T.fl_id\n"_s;
}

TTOOLS_Form_Edit::TTOOLS_Form_Edit(QWidget* parent) : HeaderRowEditor(parent, u"tools"_s, kWidth)
{
    setObjectName(u"TTOOLS_Form_Edit"_s);
    setWindowTitle(slang(kToolsPhrase));
    TKVXC_DBInsertEdit& d = *DIE;
    d.barcode_field = u"barkod"_s;
    // Not shown: the firm's id, and the installation a clone takes over.
    d.AddVint(u"firma_id"_s);
    d.AddVint(u"znm"_s);
    d.AddVint(u"znm_id"_s);

    const auto left = [this](const QString& name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(name, row, kLeftColumn, kFieldWidth, kind);
    };
    const auto right = [this](const QString& name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(name, row, kRightColumn, kFieldWidth, kind);
    };
    const QString feature = slang(kFeaturePhrase);
    const QString numeric = slang(kNumericFeaturePhrase);

    MultiEdit_nazwa = left(u"MultiEdit_nazwa"_s, 0);
    MultiEdit_nazwa->write_dbi_notnull(true);
    d.AddME(MultiEdit_nazwa, u"nazwa"_s, u"Nazwa^L210"_s, QString());
    MultiEdit_symbol = left(u"MultiEdit_symbol"_s, 1);
    MultiEdit_symbol->write_dbi_notnull(true);
    d.AddME(MultiEdit_symbol, u"symbol"_s, u"Symbol^L262"_s, QString());
    MultiEdit_grupa = left(u"MultiEdit_grupa"_s, 2);
    MultiEdit_grupa->write_dbi_notnull(true);
    // The text shown comes from the joined alias grupa, while the tool's own row refers to the
    // group by id_gr.
    d.AddME_join_withDict(MultiEdit_grupa, u"grupa"_s, u"id_gr"_s, u"Grupa^L298"_s, kToolGroupDict);
    MultiEdit_uwagi = left(u"MultiEdit_uwagi"_s, 3);
    d.AddME(MultiEdit_uwagi, u"Uwagi"_s, u"Uwagi^L352"_s, QString());
    MultiEdit_status = left(u"MultiEdit_status"_s, 4, meStringList);
    d.AddME_slid(MultiEdit_status, u"status"_s, u"Status^L259"_s, kToolStatusList);
    MultiEdit_cecha1 = left(u"MultiEdit_cecha1"_s, 5);
    d.AddME(MultiEdit_cecha1, u"cecha1"_s, feature + u" 1"_s, QString());
    MultiEdit_cecha2 = left(u"MultiEdit_cecha2"_s, 6);
    d.AddME(MultiEdit_cecha2, u"cecha2"_s, feature + u" 2"_s, QString());
    MultiEdit_cechan1 = left(u"MultiEdit_cechan1"_s, 7, meInteger);
    d.AddME(MultiEdit_cechan1, u"cechan1"_s, numeric + u" 1"_s, QString());
    MultiEdit_cechan2 = left(u"MultiEdit_cechan2"_s, 8, meInteger);
    d.AddME(MultiEdit_cechan2, u"cechan2"_s, numeric + u" 2"_s, QString());
    MultiEdit_trwalosc = left(u"MultiEdit_trwalosc"_s, 9, meInteger);
    d.AddME(MultiEdit_trwalosc, u"trwalosc"_s, u"Trwałość (cykli)^L701"_s, QString());
    MultiEdit_kod = left(u"MultiEdit_kod"_s, 10);
    d.AddME(MultiEdit_kod, u"kod"_s, u"pomocniczy kod kreskowy^L702"_s, QString());

    MultiEdit_np = right(u"MultiEdit_np"_s, 0, meBool);
    d.AddME(MultiEdit_np, u"np"_s, u"Narzędzie powierzone^L703"_s, QString());
    MultiEdit_firma = right(u"MultiEdit_firma"_s, 1);
    d.AddME(MultiEdit_firma, u"firma"_s, u"od Firmy^L704"_s, QString());
    ctools->FirmaToMeBind(MultiEdit_firma, QString());
    MultiEdit_npi = right(u"MultiEdit_npi"_s, 2, meBool);
    d.AddME(MultiEdit_npi, u"npi"_s, u"Podlega inspekcji^L705"_s, QString());
    MultiEdit_ti = right(u"MultiEdit_ti"_s, 3, meDate);
    d.AddME(MultiEdit_ti, u"ti"_s, u"Czas ostatniej inspekcji^L706"_s, QString());
    MultiEdit_ri = right(u"MultiEdit_ri"_s, 4);
    d.AddME(MultiEdit_ri, u"ri"_s, u"Uwagi do inspekcji^L707"_s, QString());
    MultiEdit_n_inw = right(u"MultiEdit_n_inw"_s, 5);
    d.AddME(MultiEdit_n_inw, u"n_inw"_s, u"Numer ewidencyjny^L264"_s, QString());
    MultiEdit_rok = right(u"MultiEdit_rok"_s, 6, meInteger);
    d.AddME(MultiEdit_rok, u"rok"_s, u"Rok produkcji^L274"_s, QString());
    MultiEdit_lokalizacja = right(u"MultiEdit_lokalizacja"_s, 7);
    d.AddME(MultiEdit_lokalizacja, u"lokalizacja"_s, u"Lokalizacja^L268"_s, QString());
    // Narrower than the other fields by the clear button and a gap of 4, which leaves room for the
    // button within the column's 220.
    MultiEdit_plik =
        fieldInRow(u"MultiEdit_plik"_s, 8, kRightColumn, kFieldWidth - forms::ClearButtonWidth - 4);
    d.AddME_join(MultiEdit_plik, u"lplik"_s, u"fl_id"_s, u"Link do pliku w zasobach^L892"_s);
    XiButton_plik_clear = forms::ClearButton(MultiEdit_plik, u"XiButton_plik_clear"_s);
    BindFile(MultiEdit_plik, XiButton_plik_clear);
    XiButton_procedury =
        KVX->VCL->CreateXIButton(this, csNeoSky, 120, -1, 0, 0, alNone, slangf(u"Procedury^L499"_s));
    XiButton_procedury->setObjectName(u"XiButton_procedury"_s);
    // The right column's fields end at row 8; row 10 puts the button level with the auxiliary code
    // on the left.
    XiButton_procedury->move(kRightColumn, rowTop(10));
    orvo_wf->W.BindProcedura(XiButton_procedury, kToolsProcedure);

    AdvMemo_opis = finishWithMemoPage(kRows, 150, u"AdvMemo_opis"_s, u"Opis^L229"_s, u"opis"_s);
}

void TTOOLS_Form_Edit::prepare()
{
    showHeader(u"Narzędzia^L325"_s, u"Narzędzie^L325"_s,
               u"formy, wykrojniki, wyymienne części maszyn etc.^L326"_s,
               ORVOS_Res ? ORVOS_Res->Image_m_tools : QPixmap());
}

// Mode 0 is a new tool: nothing is read and the status starts at id 0. Any other mode reads the
// row by id together with its version column, and a failed read returns false before the firm's
// tag is touched.
bool TTOOLS_Form_Edit::load()
{
    if (mode == 0) {
        MultiEdit_status->SetIDSList(0);
        return true;
    }
    if (!loadWith(ToolSelect(u", "_s + LoadedRowCheck::VersionColumn(u"T"_s)) + u" where T.id=:id"_s))
        return false;
    // Has to follow the read, which is what fills firma_id.
    SetTag(MultiEdit_firma, DIE->GetIntByName(u"firma_id"_s));
    return true;
}

// Choosing a firm changes the field's tag, not the hidden integer. With firm 7 loaded and 12
// chosen, leaving this out would save the new firm's name beside the old id 7.
void TTOOLS_Form_Edit::beforeSave()
{
    DIE->SetIntByName(u"firma_id"_s, GetTag(MultiEdit_firma));
}
