/*
 * Lists the documents of the table dokumenty with the objects they belong to, and edits one of
 * them at a time. documentSelect supplies the common statement: the register adds filter
 * conditions to it, the editor a version column and the id. The register's constructor describes
 * the columns, the editor and the deletion before makeList builds the list, and setListSql later
 * reads the filters back by their item numbers.
 */
#include "side/uASSET_Dokuments.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/UMultiFiltr.h"
#include "look/uKVX_VCL.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The numbers tie a filter declared in addFilters to its condition in setListSql, and
// chooseObjectIn is given ItemObject as well, so they must stay distinct.
enum FilterItem { ItemMissing = 1, ItemObject = 2 };

constexpr int kTitlePhrase = 430;
// The tool images that stand for a missing and a present document.
constexpr int kMissingImage = 2;
constexpr int kPresentImage = 1;

// The documents with the names of their objects; the caller adds the conditions.
QString documentSelect(const QString& more = QString())
{
    // The left join keeps documents whose object is missing. maszyna is then null, as it is when
    // the object's name or symbol is null, because joining text with null gives null in SQL. An
    // object Press with the symbol P1 reads Press [ P1 ]. The text in more continues the column
    // list, so it has to start with a comma.
    return u"select D.*, m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna "_s + more +
           u" from dokumenty D\n"
           u" left join maszyny M on M.id = D.id_m\n"_s;
}

} // namespace

TASSET_Dokuments::TASSET_Dokuments(QWidget* parent)
    : TORVOS_RegisterForm(u"adoc"_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TASSET_Dokuments"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1020, 700);
    const ImageList* tools = KVX->VCL->SysImageList();
    // The order of adding sets the picture number: tool image 2 becomes picture 0 and tool image 1
    // picture 1, to match the 0 and 1 of the column jest.
    Images.add(tools->icon(kMissingImage));
    Images.add(tools->icon(kPresentImage));

    TDM.Q_table = u"dokumenty"_s;
    TDM.Q_alias = u"A"_s;
    TDM.DefaultSortField = u"desc nazwa"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddString(u"nazwa"_s, u"Dokument^L471"_s, u"SLFPX"_s, 250, 0, 0);
    TDM.SetPrintWidth(200, false);
    TDM.AddIntegerIco(u"jest"_s, u"OK"_s, QString(), &Images, 30);
    TDM.AddString(u"maszyna"_s, u"Obiekt^L220"_s, u"SLPX"_s, 250, 40, 200);
    TDM.SetPrintWidth(200, false);
    TDM.AddString(u"uwagi"_s, u"uwagi^L352"_s, u"SLPX"_s, 280, 40, 400);
    TDM.SetPrintWidth(200, false);
    TDM.AddString(u"lokalizacja"_s, u"Lokalizacja^L473"_s, u"SLPX"_s, 150, 40, 200);
    TDM.AddString(u"lokalizacja2"_s, u"Lokalizacja^L474"_s, u"SLX"_s, 150, 40, 200);

    name_column = u"nazwa"_s;
    useEditor<TASSET_Dokuments_Edit>();
    useRowDelete();
    chooseObjectIn(ItemObject);
    usePrintToolBar();
    // The handler is deliberately empty: coming to rest on a row starts no further work in this
    // register.
    DV.OnDSAAfterScrollTimer = [] {};
    makeList(PanelR);
    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
}

TASSET_Dokuments::~TASSET_Dokuments() = default;

void TASSET_Dokuments::addFilters(TKVXC_Filtry& f)
{
    f.AddCheckBox(ItemMissing, u"Tylko brakujące^L475"_s, false, false);
    f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
}

void TASSET_Dokuments::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(documentSelect(), DV, u"D"_s);
    // documentSelect ends with the join, so ListStatement has to supply the where part that these
    // conditions continue with their leading and.
    if (fc->Ticked(ItemMissing)) s.add(u"and D.JEST=0"_s);
    // The chosen object goes in through the parameter idm and is not written into the SQL text.
    s.addFilterConditions(*fc, {{ItemObject, u"and D.id_m= :idm"_s, u"idm"_s}});
    s.applyTo(ds);
}

void TASSET_Dokuments::applyRights()
{
    const TORVO_SUR& U = orvo_set->U;
    // One administrator right governs the first three switches together; the last follows the
    // right to reports.
    DV.login_change(U.isAdminS, U.isAdminS, U.isAdminS, U.enable_raporty);
}

void TASSET_Dokuments::printMenu()
{
    printOrExportList(slang(kTitlePhrase), QString());
}

namespace {

constexpr int kEditWidth = 520;
constexpr int kEditLeft = 130; // the captions stand left of the fields
constexpr int kEditFieldWidth = 370;

} // namespace

TASSET_Dokuments_Edit::TASSET_Dokuments_Edit(QWidget* parent)
    : HeaderRowEditor(parent, u"dokumenty"_s, kEditWidth)
{
    setObjectName(u"TASSET_Dokuments_Edit"_s);
    setWindowTitle(slang(kTitlePhrase));
    const auto at = [this](const QString& name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(name, row, kEditLeft, kEditFieldWidth, kind);
    };
    ME_nazwa = at(u"ME_nazwa"_s, 0);
    ME_nazwa->write_dbi_notnull(true);
    DIE->AddME(ME_nazwa, u"nazwa"_s, u"Dokument^L471"_s, QString());
    ME_maszyna = at(u"ME_maszyna"_s, 1);
    ME_maszyna->write_dbi_notnull(true);
    ME_maszyna->changeronly(true);
    // The field shows the joined name maszyna while id_m is the column behind it. documentSelect
    // has to deliver both, the first as an alias and the second through D.*.
    DIE->AddME_join(ME_maszyna, u"maszyna"_s, u"id_m"_s, u"Obiekt^L220"_s);
    connect(ME_maszyna, &TMultiEdit::OnButtonClick, this,
            [this] { orvo_wf->W.Asset.AssetGetToMultiEdit(ME_maszyna); });
    ME_uwagi = at(u"ME_uwagi"_s, 2);
    DIE->AddME(ME_uwagi, u"uwagi"_s, u"Uwagi^L352"_s, QString());
    ME_lokalizacja = at(u"ME_lokalizacja"_s, 3);
    DIE->AddME(ME_lokalizacja, u"lokalizacja"_s, u"Lokalizacja 1^L473"_s, QString());
    ME_lokalizacja2 = at(u"ME_lokalizacja2"_s, 4);
    DIE->AddME(ME_lokalizacja2, u"lokalizacja2"_s, u"Lokalizacja 2^L474"_s, QString());
    ME_jest = at(u"ME_jest"_s, 5, meBool);
    DIE->AddME(ME_jest, u"jest"_s, u"dostępny^L472"_s, QString());
    // Six fields take rows 0 to 5, so the window ends at the top of row 6.
    finishAt(rowTop(6));
}

void TASSET_Dokuments_Edit::prepare()
{
    showHeader(slang(kTitlePhrase), slang(kTitlePhrase), slang(470));
}

bool TASSET_Dokuments_Edit::load()
{
    // Mode 0 is a new document: there is no row to read, so no statement runs and true reports
    // success.
    if (mode == 0) {
        ME_jest->writevbool(false);
        return true;
    }
    // Reading through the list's own select gives the editor the alias maszyna, which a plain
    // select from dokumenty would lack.
    return loadWith(documentSelect(u", "_s + LoadedRowCheck::VersionColumn(u"D"_s)) + u" where D.id=:id"_s);
}
