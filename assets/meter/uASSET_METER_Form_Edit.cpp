/*
 * Lays out and binds the editor of one pp_karta row. The constructor places two columns of fields
 * over three text pages and registers each field with DIE under its column, so that loading and
 * saving go through the base class. The maker is the exception: its name is an ordinary column,
 * while the firm's id travels in the field's tag, which load fills from producent_id and
 * beforeSave writes back. showFirmMark shows the label according to that tag.
 */
#include "meter/uASSET_METER_Form_Edit.h"

#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/EditorFields.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "meter/uASSET_METER_Form.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "registers/FileField.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The columns have to fit these numbers: the left fields span 130 to 430 and the right ones 700 to
// 940, within a width of 980. The space before each column is for the captions.
constexpr int kWidth = 980;
constexpr int kLeftX = 130; // the captions stand left of the fields
constexpr int kLeftWidth = 300;
constexpr int kRightX = 700;
constexpr int kRightWidth = 240;
// Both columns use rows 0 to 8, so row 9 is the first free one and the text pages start there. A
// tenth field in a column needs this raised, or the pages would cover it.
constexpr int kRows = 9;
constexpr int kPagesHeight = 200;
constexpr int kDepartmentDictionary = 5;
constexpr int kPurposeDictionary = 26;
constexpr int kInstrumentProcedures = 4;

} // namespace

TASSET_METER_Form_Edit::TASSET_METER_Form_Edit(QWidget* parent)
    : HeaderRowEditor(parent, u"pp_karta"_s, kWidth)
{
    setObjectName(u"TASSET_METER_Form_Edit"_s);
    setWindowTitle(slangf(u"Karta opomiarowania^L822"_s));
    TKVXC_DBInsertEdit& d = *DIE;
    d.barcode_field = u"barcode"_s;
    // Registers producent_id without a visible field. load and beforeSave move its value between
    // the row and the tag of ME_producent.
    d.AddVint(u"producent_id"_s);
    const auto left = [this](const char16_t* name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(QString::fromUtf16(name), row, kLeftX, kLeftWidth, kind);
    };
    const auto right = [this](const char16_t* name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(QString::fromUtf16(name), row, kRightX, kRightWidth, kind);
    };

    ME_nazwa = left(u"ME_nazwa", 0);
    // The only field of the card marked here as not null.
    ME_nazwa->write_dbi_notnull(true);
    d.AddME(ME_nazwa, u"nazwa"_s, u"Nazwa^L210"_s, QString());
    ME_symbol = left(u"ME_symbol", 1);
    d.AddME(ME_symbol, u"symbol"_s, u"Symbol^L262"_s, QString());
    ME_nr_fab = left(u"ME_nr_fab", 2);
    d.AddME(ME_nr_fab, u"nr_fab"_s, u"nr fabryczny^L266"_s, QString());
    ME_nr_ewid = left(u"ME_nr_ewid", 3);
    d.AddME(ME_nr_ewid, u"nr_ewid"_s, u"nr ewidencyjny^L264"_s, QString());
    ME_rok = left(u"ME_rok", 4, meInteger);
    d.AddME(ME_rok, u"rok"_s, u"Rok produkcji^L274"_s, QString());
    ME_maszyna = left(u"ME_maszyna", 5);
    ME_maszyna->changeronly(true);
    // A joined field has two names: "maszyna" is the text alias from the select in load, and id_m
    // is the column that holds the id. Renaming the alias in the SQL would leave the field without
    // its text.
    d.AddME_join(ME_maszyna, u"maszyna"_s, u"id_m"_s, u"Obiekt^L220"_s);
    connect(ME_maszyna, &TMultiEdit::OnButtonClick, this,
            [this] { orvo_wf->W.Asset.AssetGetToMultiEdit(ME_maszyna); });
    ME_producent = left(u"ME_producent", 6);
    d.AddME(ME_producent, u"producent"_s, u"Producent^L271"_s, QString());
    ctools->FirmaToMeBind(ME_producent, {});
    // Qt runs slots in the order they were connected, so this one comes after any handler that
    // FirmaToMeBind put on the same signal and reads the tag as that handler left it.
    connect(ME_producent, &TMultiEdit::OnButtonClick, this, &TASSET_METER_Form_Edit::showFirmMark);
    Label_bf = forms::FirmMark(ME_producent, u"Label_bf"_s, ME_producent->x() + ME_producent->width() + 6);
    ME_wydzial = left(u"ME_wydzial", 7);
    d.AddME_join_withDict(ME_wydzial, u"wydzial"_s, u"use_m"_s, u"Wydział^L267"_s, kDepartmentDictionary);
    ME_rodzaj = left(u"ME_rodzaj", 8);
    d.AddME_join_withDict(ME_rodzaj, u"rodzaj"_s, u"id_rp"_s, u"Przeznaczenie^L800"_s, kPurposeDictionary);

    ME_dzakupu = right(u"ME_dzakupu", 0, meDate);
    d.AddME(ME_dzakupu, u"dzakupu"_s, u"Data zakupu^L293"_s, QString());
    ME_zakres = right(u"ME_zakres", 1);
    d.AddME(ME_zakres, u"zakres"_s, u"Zakres^L801"_s, QString());
    ME_jmiary = right(u"ME_jmiary", 2);
    d.AddME(ME_jmiary, u"jmiary"_s, u"Jednostka^L802"_s, QString());
    ME_dokladnosc = right(u"ME_dokladnosc", 3);
    d.AddME(ME_dokladnosc, u"dokladnosc"_s, u"Dokładność^L803"_s, QString());
    ME_warunki_s = right(u"ME_warunki_s", 4);
    d.AddME(ME_warunki_s, u"warunki_s"_s, u"Warunki środowiskowe^L804"_s, QString());
    ME_olegalizacji = right(u"ME_olegalizacji", 5);
    d.AddME(ME_olegalizacji, u"olegalizacji"_s, u"Okres legalizacji^L805"_s, QString());
    ME_data_ok = right(u"ME_data_ok", 6, meDate);
    d.AddME(ME_data_ok, u"data_ok"_s, u"Data ostatniej kalibracji/legalizacji^L806"_s, QString());
    ME_data_nk = right(u"ME_data_nk", 7, meDate);
    d.AddME(ME_data_nk, u"data_nk"_s, u"Data następnej kalibracji/legalizacji^L807"_s, QString());
    ME_plik = right(u"ME_plik", 8);
    // Shortened by the clear button and a gap of 4, so that field and button together stay within
    // the width of the right column.
    ME_plik->setFixedWidth(kRightWidth - forms::ClearButtonWidth - 4);
    ME_plik->changeronly(true);
    d.AddME_join(ME_plik, u"lplik"_s, u"id_file"_s, u"Link do pliku w zasobach^L892"_s);
    XiButton_plik_clear = forms::ClearButton(ME_plik, u"XiButton_plik_clear"_s);
    BindFile(ME_plik, XiButton_plik_clear);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    PageControl->setGeometry(12, rowTop(kRows), kWidth - 24, kPagesHeight);
    // Makes one text page: the memo, its tab and its binding to a blob column. The order of the
    // calls below is the order of the tabs. The lambda captures by reference, which is fine only
    // because it is used inside the constructor.
    const auto memo = [&](const char16_t* name, const QString& caption, const QString& column) {
        auto* m = new QPlainTextEdit;
        m->setObjectName(QString::fromUtf16(name));
        PageControl->addTab(m, slangf(caption));
        d.AddADVMemoBlob(m, column);
        return m;
    };
    AdvMemo_opis = memo(u"AdvMemo_opis", u"Opis^L270"_s, u"opis"_s);
    AdvMemo_instrukcja =
        memo(u"AdvMemo_instrukcja", u"Instrukcja kalibracji / legalizacji^L808"_s, u"instrukcja"_s);
    AdvMemo_instrukcja2 =
        memo(u"AdvMemo_instrukcja2", u"Instrukcja sprawdzania / konserwacji^L810"_s, u"instrukcja2"_s);

    // Has to come before the procedures button is placed, since that button takes its height on
    // the form from XiButton_ok.
    finishAt(rowTop(kRows) + kPagesHeight);
    XiButton_procedury =
        KVX->VCL->CreateXIButton(this, csSun, 120, -1, 0, 0, alNone, slangf(u"Procedury^L499"_s));
    XiButton_procedury->setObjectName(u"XiButton_procedury"_s);
    XiButton_procedury->move(12, XiButton_ok->y());
    orvo_wf->W.BindProcedura(XiButton_procedury, kInstrumentProcedures);
}

TASSET_METER_Form_Edit::~TASSET_METER_Form_Edit() = default;

void TASSET_METER_Form_Edit::prepare()
{
    showHeader(slangf(u"Karta opomiarowania^L822"_s), slangf(u"Kartę opomiarowania^L822"_s), QString(),
               EventEditorParts::ModePicture(EventKind::InstrumentCheck));
    // Each opening starts on the description, the first tab, whatever page was open before.
    PageControl->setCurrentIndex(0);
}

// Mode 0 is a new card: there is no row to read, so it succeeds at once. Otherwise the row is read
// together with its version column and the joined texts, whose aliases the joined fields rely on.
// The joins repeat those of TASSET_METER_Form::SelectSql, so a change to one usually belongs in
// the other. If loading fails, false is returned before the maker's tag is touched.
bool TASSET_METER_Form_Edit::load()
{
    if (mode == 0) return true;
    if (!loadWith(u"select P.*, "_s + LoadedRowCheck::VersionColumn(u"P"_s) +
                  u", S.fraza as Rodzaj , m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna, "
                  u"s3.fraza as wydzial,Z.nazwa as lplik, Z.id as lplikid from pp_karta P\n"
                  u" left join maszyny M on M.id = P.id_m\n"
                  u" left join kp_dict S on S.id = P.id_rp\n"
                  u" left join kp_dict S3 on s3.id = p.use_m\n"
                  u" left join Zasoby Z on z.id = p.id_file\n"
                  u" where P.id=:id"_s))
        return false;
    // The maker is not a joined field, so its id has to be put into the tag by hand. The mark is
    // set after that because it reads the tag.
    SetTag(ME_producent, DIE->GetIntByName(u"producent_id"_s));
    showFirmMark();
    return true;
}

// The counterpart of the tag set in load. Without it a newly picked firm would change only the
// maker's name, and producent_id would keep the old id. A tag of 0 is written as 0.
void TASSET_METER_Form_Edit::beforeSave()
{
    DIE->SetIntByName(u"producent_id"_s, GetTag(ME_producent));
}

// Any id other than 0 counts as a firm of the register; 0 hides the mark.
void TASSET_METER_Form_Edit::showFirmMark()
{
    Label_bf->setVisible(GetTag(ME_producent) != 0);
}
