/*
 * Builds the editor of a part, fills it from the czesci row and prepares what is saved. The
 * constructor creates the controls and binds them to columns through DIE; load then sets defaults
 * or reads the row, valid corrects linked values, and beforeSave hands over the firm ids. Ids of
 * linked records travel in the tags of the controls, beside the visible text. Two snapshots, one
 * after loading and one before saving, give the change log its old and new sides, and the
 * alsoWrite hook writes them with the part.
 */
#include "editor/uPARTS_Form_Edit.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/EditorFields.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "registers/FileField.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The clipboard import offers its default category from the same dictionary, and both store the
// choice in id_k, so the two numbers must change together.
constexpr int kCategoryDict = 16;
constexpr int kUnitDict = 18;
constexpr int kAbcList = 9;
constexpr int kXyzList = 10;
constexpr int kUndeterminedPhrase = 369; // class 0 of either list
constexpr int kPartsProcedure = 1;
constexpr int kWidth = 1000;
constexpr int kFieldWidth = 220;
// A left field of full width ends at 270 + 220 = 490, which leaves 200 pixels for the captions of
// the right column at 690.
constexpr int kLeftColumn = 270; // the captions stand left of the fields
constexpr int kRightColumn = 690;
// The pages start at row kRows - 2 = 11, so rows 0 to 10 are free for fields and buttons. A
// further row of fields needs a larger number here.
constexpr int kRows = 13;
constexpr int kPagesHeight = 170;
constexpr int kPageLeft = 190; // the fields inside a page

// Auto-default is switched off because in a dialog Qt lets Enter press such a button, and Enter in
// a field should not change a value.
TXiButton* SmallButton(QWidget* parent, const QString& caption, const QString& name, int width = 24)
{
    TXiButton* b = KVX->VCL->CreateXIButton(parent, csNeoSilver, width, -1, 0, 0, alNone, caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// A field is created first and bound to its column afterwards, since binding needs the control.
// Controls that other handlers read are members, so a handler may name one that is created further
// down.
TPARTS_Form_Edit::TPARTS_Form_Edit(QWidget* parent) : HeaderRowEditor(parent, u"czesci"_s, kWidth)
{
    setObjectName(u"TPARTS_Form_Edit"_s);
    setWindowTitle(slang(316));
    TKVXC_DBInsertEdit& d = *DIE;
    d.barcode_field = u"id_ean"_s;
    // Issues change a part's row all the time: an edit is checked against
    // the columns it writes, not the row's version.
    d.guard_written_values = true;
    // The lambda reads mode when the save runs, not when it is set here, so one editor can serve
    // all modes. It gets the query of the save and the id of the saved row; the log's contents
    // come from the two snapshots.
    d.alsoWrite = [this](fb::Query& q, int id) { ctools->PartLogWrite(q, mode, id); };
    // The firm ids have no control of their own. load copies them into the tags of the firm fields
    // and beforeSave copies them back, so a firm column added here needs both steps.
    d.AddVint(u"dostawca_id"_s);
    d.AddVint(u"producent_id"_s);
    const TORVO_SetupClass& set = *orvo_set;

    const auto left = [this](const QString& name, int row, TMultiEditTyp kind = meString,
                             int width = kFieldWidth) {
        // The row number becomes a position in fieldInRow; left and right differ in the column
        // alone, so fields with the same row number stand side by side.
        return fieldInRow(name, row, kLeftColumn, width, kind);
    };
    const auto right = [this](const QString& name, int row, TMultiEditTyp kind = meString,
                              int width = kFieldWidth) {
        return fieldInRow(name, row, kRightColumn, width, kind);
    };

    MultiEdit_nazwa = left(u"MultiEdit_nazwa"_s, 0);
    MultiEdit_nazwa->write_dbi_notnull(true);
    d.AddME(MultiEdit_nazwa, u"nazwa"_s, u"Nazwa^L210"_s, QString());
    // Narrower by 28 pixels to make room for the button that follows: a gap of 4 and a width of
    // 24.
    MultiEdit_symbol = left(u"MultiEdit_symbol"_s, 1, meString, kFieldWidth - 28);
    MultiEdit_symbol->write_dbi_notnull(true);
    d.AddME(MultiEdit_symbol, u"symbol"_s, u"Symbol^L262"_s, QString());
    XiButton_upper = SmallButton(this, u"B"_s, u"XiButton_upper"_s);
    XiButton_upper->setGeometry(MultiEdit_symbol->x() + MultiEdit_symbol->width() + 4, MultiEdit_symbol->y(),
                                24, TMultiEdit::FieldHeight);
    // Rewrites the text in place, so that \"ab-1\" becomes \"AB-1\"; the database sees it when the
    // part is saved.
    connect(XiButton_upper, &QPushButton::clicked, this,
            [this] { MultiEdit_symbol->writevstring(MultiEdit_symbol->vString().toUpper()); });
    MultiEdit_opis = left(u"MultiEdit_opis"_s, 2);
    d.AddME(MultiEdit_opis, u"opis"_s, u"Opis^L270"_s, QString());
    MultiEdit_kategoria = left(u"MultiEdit_kategoria"_s, 3);
    MultiEdit_kategoria->write_dbi_notnull(true);
    // Shows the text that load selects as Kategoria, while the id from the dictionary is what goes
    // to id_k.
    d.AddME_join_withDict(MultiEdit_kategoria, u"kategoria"_s, u"id_k"_s, u"Kategoria^L338"_s, kCategoryDict);
    MultiEdit_kategoria->changeronly(true);
    MultiEdit_not_use = left(u"MultiEdit_not_use"_s, 4, meBool);
    MultiEdit_not_use->setMeOffTxt(slang(975));
    MultiEdit_not_use->setMeOnTxt(slang(976));
    d.AddME(MultiEdit_not_use, u"not_use"_s, u"Status^L259"_s, QString());
    MultiEdit_me = left(u"MultiEdit_me"_s, 5, meBool);
    d.AddME(MultiEdit_me, u"me"_s, u"Materiał eksploatacyjny^L955"_s, QString());
    MultiEdit_rpi = left(u"MultiEdit_rpi"_s, 6, meBool);
    d.AddME(MultiEdit_rpi, u"rpi"_s, u"Podlega rozchodowi przez inwentaryzację^L952"_s, QString());
    // AddME returns the place of the new column in DIE->C, and through it the flag below is set
    // for this column alone.
    MultiEdit_ile = left(u"MultiEdit_ile"_s, 7, meFloat);
    // The stock is written only when changed here: issues of other
    // workstations keep theirs.
    DIE->C[size_t(d.AddME(MultiEdit_ile, u"ile"_s, u"Ilość^L388"_s, QString()))].only_changed = true;
    MultiEdit_iopt = left(u"MultiEdit_iopt"_s, 8, meInteger);
    d.AddME(MultiEdit_iopt, u"iopt"_s, u"Ilość optymalna^L398"_s, QString());
    MultiEdit_imin = left(u"MultiEdit_imin"_s, 9, meInteger);
    d.AddME(MultiEdit_imin, u"imin"_s, u"Ilość minimalna^L397"_s, QString());
    MultiEdit_jm = left(u"MultiEdit_jm"_s, 10);
    d.AddMEwithDict(MultiEdit_jm, u"jm"_s, slangf(u"j.m.^L386"_s), kUnitDict);
    MultiEdit_cena = right(u"MultiEdit_cena"_s, 0, meFloat, kFieldWidth - 40);
    d.AddME(MultiEdit_cena, u"cena"_s, slang(389) + u" 1"_s, set.cena1_unit);
    // Created in every mode, even when it is hidden, so that the pointer stays valid for the code
    // that reads or fills it.
    MultiEdit_cena2 = right(u"MultiEdit_cena2"_s, 1, meFloat, kFieldWidth - 40);
    // Below mode 2 the second price is computed or hidden: never written here.
    if (set.cena2_mode >= 2)
        d.AddME(MultiEdit_cena2, u"cena2"_s, slang(389) + u" 2"_s, set.cena2_unit);
    else
        MultiEdit_cena2->hide();
    // The caption shows the factor as it was when the editor was built, for example \"przelicz
    // [1.23]  >>>\" with the number in the given format.
    XiButton_cp = KVX->VCL->CreateXIButton(
        this, csNeoSky, kFieldWidth - 40, -1, 0, 0, alNone,
        u"przelicz ["_s + myStr->MyFormatFloat(u"# ##0.00"_s, set.cena_przelicznik) + u"]  >>>"_s);
    XiButton_cp->setObjectName(u"XiButton_cp"_s);
    XiButton_cp->setAutoDefault(false);
    XiButton_cp->setGeometry(kRightColumn, rowTop(2), kFieldWidth - 40, TMultiEdit::FieldHeight + 2);
    // Goes with the field above: the button is shown in the same modes in which the second price
    // can be edited.
    XiButton_cp->setVisible(set.cena2_mode >= 2);
    connect(XiButton_cp, &QPushButton::clicked, this, &TPARTS_Form_Edit::przelicz);
    MultiEdit_kodz = right(u"MultiEdit_kodz"_s, 3);
    d.AddME(MultiEdit_kodz, u"kodz"_s, u"kod zamówienia^L957"_s, QString());
    MultiEdit_barkod2 = right(u"MultiEdit_barkod2"_s, 4);
    d.AddME(MultiEdit_barkod2, u"barkod2"_s, u"Dodatkowy kod kreskowy^L702"_s, QString());
    MultiEdit_izp = right(u"MultiEdit_izp"_s, 5, meInteger);
    d.AddME(MultiEdit_izp, u"izp"_s, u"Zapotrzebowanie^L956"_s, QString());
    MultiEdit_abc = right(u"MultiEdit_abc"_s, 6, meStringList);
    d.AddME_slid(MultiEdit_abc, u"abc"_s, slangf(u"Klasyfikacja ABC^L959"_s), 0);
    MultiEdit_abc2 = right(u"MultiEdit_abc2"_s, 7, meStringList);
    d.AddME_slid(MultiEdit_abc2, u"abc2"_s, slangf(u"Klasyfikacja XYZ^L960"_s), 0);
    // A class is stored as its entry's place: "undetermined" (0) comes first,
    // then A to C and X to Z (1 to 3), as the register names them.
    KVX->LD->ToMultiedit(kAbcList, MultiEdit_abc, slang(kUndeterminedPhrase));
    KVX->LD->ToMultiedit(kXyzList, MultiEdit_abc2, slang(kUndeterminedPhrase));
    MultiEdit_kr = right(u"MultiEdit_kr"_s, 8, meBool);
    d.AddME(MultiEdit_kr, u"kr"_s, u"Pozycja krytyczna^L995"_s, QString());
    MultiEdit_lokalizacja = right(u"MultiEdit_lokalizacja"_s, 9, meString, kFieldWidth - 100);
    d.AddME(MultiEdit_lokalizacja, u"lokalizacja"_s, u"Lokazlizacja^L268"_s, u"Miejsce składowania^L958"_s);

    XiButton_arc = KVX->VCL->CreateXIButton(this, csNeoSky, 80, -1, 0, 0, alNone, u"ARC"_s);
    XiButton_arc->setObjectName(u"XiButton_arc"_s);
    XiButton_arc->setGeometry(kRightColumn, rowTop(10), 80, TMultiEdit::FieldHeight + 4);
    // The consumption analysis comes with the issue reports.
    XiButton_arc->setEnabled(orvo_wf->W.windows.Registered(ModuleWindow::TPARTS_ARC));
    // Name and symbol are read at the click, so the analysis is titled with what the fields hold
    // now, saved or not.
    connect(XiButton_arc, &QPushButton::clicked, this, [this] { orvo_wf->W.Parts.ARC(idd, partText()); });
    XiButton_procedury =
        KVX->VCL->CreateXIButton(this, csNeoSky, 120, -1, 0, 0, alNone, slangf(u"Procedury^L499"_s));
    XiButton_procedury->setObjectName(u"XiButton_procedury"_s);
    XiButton_procedury->setGeometry(kRightColumn + 100, rowTop(10), 120, TMultiEdit::FieldHeight + 4);
    orvo_wf->W.BindProcedura(XiButton_procedury, kPartsProcedure);

    // The pages under the fields: the firms and links first.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    // Row 11, directly below the last row of fields and buttons.
    const int top = rowTop(kRows - 2);
    PageControl->setGeometry(12, top, kWidth - 24, kPagesHeight);
    auto* links = new QWidget;
    links->setObjectName(u"TabSheet_links"_s);
    PageControl->addTab(links, slangf(u"Dostawcy, linki^L962"_s));
    auto* notes = new QWidget;
    PageControl->addTab(notes, slangf(u"Opis / uwagi^L229"_s));
    auto* other = new QWidget;
    PageControl->addTab(other, slangf(u"Inne^L231"_s));

    // Places a field by its row inside a page: row 3 starts at 8 + 3 * 28 = 92 pixels, which keeps
    // four rows within the page height of 170.
    const auto onPage = [](QWidget* page, const QString& name, int row, int width = 420) {
        auto* me = new TMultiEdit(page);
        me->setObjectName(name);
        me->setGeometry(kPageLeft, 8 + row * 28, width, TMultiEdit::FieldHeight);
        return me;
    };
    // Makes a firm's field with its clear button and its mark. clear and mark are references to
    // the members, so the caller's pointers are set here; they must be filled before showFirmMarks
    // can run.
    const auto firmField = [&](const QString& name, int row, const QString& column, const QString& caption,
                               TXiButton*& clear, QLabel*& mark) {
        TMultiEdit* me = onPage(links, name, row);
        d.AddME(me, column, caption, QString());
        ctools->FirmaToMeBind(me, QString());
        // After the picker: the mark follows the link.
        connect(me, &TMultiEdit::OnButtonClick, this, &TPARTS_Form_Edit::showFirmMarks);
        clear = forms::ClearButton(me, name + u"_clear"_s);
        // me is captured by value because the handler outlives this call. Text and id are emptied
        // together: an id left behind would link the part to a firm whose name is no longer shown.
        connect(clear, &QPushButton::clicked, this, [this, me] {
            forms::ShowLinked(me, QString(), 0);
            showFirmMarks();
        });
        mark = forms::FirmMark(me, name + u"_bf"_s, clear->x() + clear->width() + 8);
        return me;
    };
    MultiEdit_dostawca = firmField(u"MultiEdit_dostawca"_s, 0, u"dostawca"_s, u"Głowny dostawca^L961"_s,
                                   XiButton_dostawca_clear, Label_dostawca_bf);
    XiButton_dostawca_copy = SmallButton(links, u"<<"_s, u"XiButton_dostawca_copy"_s, 40);
    XiButton_dostawca_copy->setToolTip(slangf(u"Producent^L271"_s));
    XiButton_dostawca_copy->setGeometry(Label_dostawca_bf->x() + 30, MultiEdit_dostawca->y() - 2, 40,
                                        TMultiEdit::FieldHeight + 4);
    // Captures this and not the producer's field, because that field is created only after this
    // button.
    connect(XiButton_dostawca_copy, &QPushButton::clicked, this, [this] {
        // A supplier already entered is kept; the button fills an empty field and never replaces
        // one.
        if (!MultiEdit_dostawca->vString().isEmpty()) return;
        // The id goes along with the name. A producer typed by hand has id 0, and the supplier
        // then gets 0 too.
        forms::ShowLinked(MultiEdit_dostawca, MultiEdit_producent->vString(), GetTag(MultiEdit_producent));
        showFirmMarks();
    });
    MultiEdit_producent = firmField(u"MultiEdit_producent"_s, 1, u"producent"_s, u"Producent^L271"_s,
                                    XiButton_producent_clear, Label_producent_bf);
    MultiEdit_www = onPage(links, u"MultiEdit_www"_s, 2);
    d.AddME(MultiEdit_www, u"www"_s, u"Link WWW^L341"_s, QString());
    MultiEdit_plik = onPage(links, u"MultiEdit_plik"_s, 3);
    // lplik and file_id are a pair: the first is the resource's name from the join in load, the
    // second the column that stores its id.
    d.AddME_join(MultiEdit_plik, u"lplik"_s, u"file_id"_s, u"Link do pliku w zasobach^L892"_s);
    XiButton_plik_clear = forms::ClearButton(MultiEdit_plik, u"XiButton_plik_clear"_s);
    BindFile(MultiEdit_plik, XiButton_plik_clear);

    AdvMemo_uwagi = new QPlainTextEdit(notes);
    AdvMemo_uwagi->setObjectName(u"AdvMemo_uwagi"_s);
    AdvMemo_uwagi->setGeometry(4, 4, kWidth - 40, kPagesHeight - 40);
    d.AddADVMemoBlob(AdvMemo_uwagi, u"uwagi"_s);

    MultiEdit_exid = onPage(other, u"MultiEdit_exid"_s, 0, 160);
    // onPage creates a plain field, so the integer kind has to be set before the field is bound.
    MultiEdit_exid->changemode(meInteger);
    d.AddME(MultiEdit_exid, u"exid"_s, u"Zew. numer ID^L415"_s, QString());
    MultiEdit_exid_sap = onPage(other, u"MultiEdit_exid_sap"_s, 1, 160);
    d.AddME(MultiEdit_exid_sap, u"exid_sap"_s, u"Zew. numer ID SAP^L416"_s, QString());
    auto* note = new QLabel(u"numery ID dla integracji z innymi systemami"_s, other);
    note->setObjectName(u"Label_exid_note"_s);
    note->adjustSize();
    note->move(kPageLeft + 180, 10);

    // Comes last, with the bottom edge of the pages as the end of the editor's contents.
    finishAt(top + kPagesHeight);
}

// The consumption analysis needs a stored part. A new one has none, while an edit and a copy both
// start from an existing row and keep the button.
void TPARTS_Form_Edit::prepare()
{
    showHeader(u"Części i materiały^L316"_s, u"część(m)^L964"_s, u"Części zamienne, materiały e^L963"_s,
               ORVOS_Res ? ORVOS_Res->Image_m_parts : QPixmap());
    XiButton_arc->setVisible(mode != 0);
}

// Gives a new part its defaults or reads the stored row, then brings the marks and the log's old
// side in line with it. Returns false when the row could not be loaded, and in that case no
// snapshot is taken.
bool TPARTS_Form_Edit::load()
{
    if (mode == 0) {
        MultiEdit_not_use->writevbool(false);
        MultiEdit_me->writevbool(false);
        MultiEdit_rpi->writevbool(false);
        MultiEdit_kr->writevbool(false);
        MultiEdit_jm->writevstring(u"szt."_s);
        // Place 0 is the \"undetermined\" entry that the constructor put first in both lists.
        MultiEdit_abc->SetIDSList(0);
        MultiEdit_abc2->SetIDSList(0);
    } else {
        // The aliases lplik and Kategoria are the names under which the joined fields were bound,
        // so they must match the constructor. Left joins keep a part that has no category or no
        // file; inner ones would make it impossible to open.
        if (!loadWith(u"select C.*, Z.nazwa as lplik, Z.id as lplikid ,S.fraza as Kategoria  from czesci C "
                      u" left join KP_dict S on s.id = C.id_k  left join Zasoby Z on z.id = C.file_id "
                      u" where C.id=:id"_s))
            return false;
        // Binding fills the names but not the tags, so the ids are set here. Without this,
        // beforeSave would write the part back without its firms.
        SetTag(MultiEdit_dostawca, DIE->GetIntByName(u"dostawca_id"_s));
        SetTag(MultiEdit_producent, DIE->GetIntByName(u"producent_id"_s));
        // Below mode 2 no bound control holds the second price, and secondPrice takes it from here
        // for the log.
        m_storedCena2 = DIE->DS->field(u"cena2"_s).asFloat();
    }
    showFirmMarks();
    // Must follow the tags and the stored second price, because the snapshot reads both. For a new
    // part it records the defaults set above.
    snapshot(false);
    return true;
}

// Runs the checks of the base first and corrects values only when they pass, so a refused save
// leaves the fields as typed. With a minimum of 10 and an optimum of 4, the optimum becomes 10.
bool TPARTS_Form_Edit::valid()
{
    if (!HeaderRowEditor::valid()) return false;
    // A minimum above the optimum raises the optimum, without a word.
    if (MultiEdit_imin->vInt() > MultiEdit_iopt->vInt()) MultiEdit_iopt->writevint(MultiEdit_imin->vInt());
    // Only an empty second price is computed in mode 3; a price typed by hand stays. If the first
    // price is 0 as well, przelicz changes nothing and the part is saved with 0.
    if (orvo_set->cena2_mode == 3 && MultiEdit_cena2->vFloat() == 0) przelicz();
    return true;
}

// Moves the firm ids from the tags to their columns and takes the log's new side. It reads the
// controls, so changes made by valid have to be in place by then.
void TPARTS_Form_Edit::beforeSave()
{
    DIE->SetIntByName(u"dostawca_id"_s, GetTag(MultiEdit_dostawca));
    DIE->SetIntByName(u"producent_id"_s, GetTag(MultiEdit_producent));
    // Written with the part, in its transaction, by alsoWrite.
    snapshot(true);
}

// A zero price or factor means there is nothing to compute from, and returning early keeps a
// second price that was typed by hand instead of replacing it with a useless result.
void TPARTS_Form_Edit::przelicz()
{
    const double price = MultiEdit_cena->vFloat();
    if (price == 0 || orvo_set->cena_przelicznik == 0) return;
    MultiEdit_cena2->writevfloat(orvo_set->przelicz(price));
}

QString TPARTS_Form_Edit::partText() const
{
    return MultiEdit_nazwa->vString() + u" ["_s + MultiEdit_symbol->vString() + u"]"_s;
}

// Gives the log a true second price in every mode: the field where it can be edited, otherwise the
// value loaded with the row, which the save does not touch. A new part has 0 in the second case.
double TPARTS_Form_Edit::secondPrice() const
{
    return orvo_set->cena2_mode >= 2 ? MultiEdit_cena2->vFloat() : m_storedCena2;
}

// One list of arguments serves both sides of the log, so old and new values cannot get out of
// order. The raw pointer is needed because smart pointers have no operator for a member-function
// pointer. The log takes whole numbers of stock: 2.5 is logged as 3 and 2.4 as 2.
void TPARTS_Form_Edit::snapshot(bool after)
{
    const auto store = after ? &TORVOS_Tools::PartLogAddAE : &TORVOS_Tools::PartLogAddBE;
    (ctools.get()->*store)(partText(), MultiEdit_not_use->vBool(), idd,
                           int(std::lround(MultiEdit_ile->vFloat())), MultiEdit_imin->vInt(),
                           MultiEdit_iopt->vInt(), GetTag(MultiEdit_kategoria), MultiEdit_cena->vFloat(),
                           secondPrice());
}

// The mark depends on the id and not on the text, so a firm name without a link to the register
// shows none. Call it after each change of a tag.
void TPARTS_Form_Edit::showFirmMarks()
{
    Label_dostawca_bf->setVisible(GetTag(MultiEdit_dostawca) != 0);
    Label_producent_bf->setVisible(GetTag(MultiEdit_producent) != 0);
}
