/*
 * Shows the rows of uprawnienia as a filtered register and edits one of them in a separate window.
 * Both read through qualificationSelect, so the joined group and employee texts are worded the
 * same in the list and in the editor. The register adds the employee's function and the filter
 * conditions to that select, while the editor adds a version column and the id of its row.
 */
#include "personnel/uPERSONEL_UM_Form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "look/controls/UMultiFiltr.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"

#include <QDate>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// These numbers tie the parts of a filter together: addFilters creates the items under them,
// chooseUserIn names one, and setListSql looks the values up by them.
enum FilterItem { ItemExpired = 1, ItemGroup = 2, ItemEmployee = 3 };

constexpr int kTitlePhrase = 1091; // "Uprawnienia i umiejętnosci"
constexpr int kGroupDict = 27;     // "Rodzaje uprawnień i szkoleń"

// The qualifications with their groups' and employees' texts; the caller adds
// the conditions.
QString qualificationSelect(const QString& more = QString())
{
    // The extra columns are inserted right before the FROM, so the text in more has to begin with
    // a comma. The left joins keep a qualification whose group or employee is not found. Joining
    // texts with || gives NULL when either part is NULL, so an employee lacking a first name has
    // no text in pracownik.
    return u"select U.*, S.fraza as Grupa, u1.nazwisko ||' '||  u1.imie as pracownik"_s + more +
           u" from uprawnienia U\n"
           u" left join kp_dict S on s.id = U.id_g\n"
           u"left join kp_users U1 on u1.id = U.id_u\n"_s;
}

} // namespace

TPERSONEL_UM_Form::TPERSONEL_UM_Form(QWidget* parent)
    : TORVOS_RegisterForm(u"ruiu"_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TPERSONEL_UM_Form"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1020, 720);

    const ListOverMemo sides(PanelR, u"Opis uprawnień^L1092"_s, 520, 140);
    AdvPageControl1 = sides.pages;
    AdvMemo1 = sides.memo;

    TDM.Q_table = u"Uprawnienia"_s;
    TDM.Q_alias = u"A"_s;
    TDM.DefaultSortField = u"desc nazwa"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, u"H"_s, 30);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddString(u"pracownik"_s, u"Pracownik^L576"_s, u"SLPX"_s, 200, 0, 0);
    // The call names no column: it applies to the one added just before, so the two lines must
    // stay together.
    TDM.SetPrintWidth(200, false);
    TDM.AddString(u"funkcja"_s, u"Funkcja^L86"_s, u"SLFPX"_s, 130, 0, 0);
    TDM.AddString(u"Nazwa"_s, u"Uprawnienie / umiejętność^L1091"_s, u"SLFPX"_s, 330, 0, 0);
    TDM.SetPrintWidth(200, false);
    TDM.AddString(u"grupa"_s, u"Grupa^L298"_s, u"SPX"_s, 180, 0, 0);
    TDM.SetPrintWidth(200, false);
    TDM.AddDate(u"wazne"_s, u"Ważne do^L477"_s, u"SPX"_s, 70);

    name_column = u"nazwa"_s;
    useEditor<TPERSONEL_UM_Form_Edit>();
    useRowDelete();
    chooseUserIn(ItemEmployee);
    usePrintToolBar();
    // The memo under the list is bound to the opis field here, so the list itself fills in the
    // description.
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"opis"_s;
    DV.OnDSAAfterScrollTimer = [] {};
    makeList(sides.list);
    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
    keepPage(AdvPageControl1);
}

TPERSONEL_UM_Form::~TPERSONEL_UM_Form() = default;

void TPERSONEL_UM_Form::addFilters(TKVXC_Filtry& f)
{
    f.AddCheckBox(ItemExpired, u"Przekroczony termin^L1094"_s, false, false);
    f.AddMultiFiltrDict(ItemGroup, kGroupDict, slang(298), false);
    f.AddMultiFiltr(ItemEmployee, slang(576), 65);
}

void TPERSONEL_UM_Form::setListSql(fb::DataSet& ds)
{
    // The function column is asked for here because the list shows it; the editor does without it.
    // The expired filter requires cw=1, so a qualification without a time limit is left out
    // whatever date it still holds, and one with an empty date is left out too, as a comparison
    // with NULL is not true.
    register_list::ListStatement s(qualificationSelect(u", u1.funkcja as funkcja"_s), DV, u"U"_s);
    // Valid until today is not expired yet.
    if (fc->Ticked(ItemExpired)) s.add(u"and U.cw=1 and u.wazne < :nowx"_s, u"nowx"_s, QDate::currentDate());
    // The last text of each entry must be the parameter name used in its condition, without the
    // colon.
    s.addFilterConditions(
        *fc, {{ItemGroup, u"and U.id_g= :idg"_s, u"idg"_s}, {ItemEmployee, u"and U.id_u =:pod"_s, u"pod"_s}});
    s.applyTo(ds);
}

void TPERSONEL_UM_Form::applyRights()
{
    const TORVO_SUR& U = orvo_set->U;
    // The first three rights follow isAdminS and the fourth follows enable_raporty, so the
    // administrator flag does not by itself grant the last one.
    DV.login_change(U.isAdminS, U.isAdminS, U.isAdminS, U.enable_raporty);
}

void TPERSONEL_UM_Form::printMenu()
{
    printOrExportList(u"Uprawnienie i umiejętności"_s, PrintedNow());
}

namespace {

constexpr int kEditWidth = 560;
constexpr int kEditLeft = 150; // the captions stand left of the fields
constexpr int kEditFieldWidth = 390;

} // namespace

TPERSONEL_UM_Form_Edit::TPERSONEL_UM_Form_Edit(QWidget* parent)
    : HeaderRowEditor(parent, u"uprawnienia"_s, kEditWidth)
{
    setObjectName(u"TPERSONEL_UM_Form_Edit"_s);
    setWindowTitle(slang(kTitlePhrase));
    // Fixes the left edge and the width in one place, so the fields below differ just in name, row
    // and kind.
    const auto at = [this](const QString& name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(name, row, kEditLeft, kEditFieldWidth, kind);
    };
    MultiEdit_name = at(u"MultiEdit_name"_s, 0);
    MultiEdit_name->write_dbi_notnull(true);
    DIE->AddME(MultiEdit_name, u"nazwa"_s, u"Nazwa^L210"_s, QString());
    MultiEdit_pracownik = at(u"MultiEdit_pracownik"_s, 1);
    // The name cannot be typed; it comes from the user picker bound below. The join ties the shown
    // text to id_u, the column that is stored.
    MultiEdit_pracownik->changeronly(true);
    DIE->AddME_join(MultiEdit_pracownik, u"pracownik"_s, u"id_u"_s, u"Pracownik^L576"_s);
    KVX->USR->ToMultiEditBind(MultiEdit_pracownik, u"Pracownik"_s);
    MultiEdit_grupa = at(u"MultiEdit_grupa"_s, 2);
    DIE->AddME_join_withDict(MultiEdit_grupa, u"grupa"_s, u"id_g"_s, u"Grupa^L298"_s, kGroupDict);
    // The flag and the date are separate columns, and the register's expired filter reads both: a
    // date entered without the flag does not make a qualification expire.
    MultiEdit_cu = at(u"MultiEdit_cu"_s, 3, meBool);
    DIE->AddME(MultiEdit_cu, u"cw"_s, u"Ważne okreslony czas^L1093"_s, QString());
    MultiEdit_data = at(u"MultiEdit_data"_s, 4, meDate);
    DIE->AddME(MultiEdit_data, u"wazne"_s, u"Termin^L477"_s, QString());
    // The memo page starts at row 5, right below the last field in row 4; a further field needs
    // this number raised.
    AdvMemo1 = finishWithMemoPage(5, 200, u"AdvMemo1"_s, u"Opis uprawnień^L1092"_s, u"opis"_s);
}

void TPERSONEL_UM_Form_Edit::prepare()
{
    showHeader(slang(kTitlePhrase), slang(476), slang(1090),
               ORVOS_Res ? ORVOS_Res->Image_m_personelU : QPixmap());
}

bool TPERSONEL_UM_Form_Edit::load()
{
    // Adding reads nothing from the database, so this branch reports success at once.
    if (mode == 0) {
        // A new qualification holds for good until its holder says otherwise.
        MultiEdit_cu->writevbool(false);
        return true;
    }
    // The version column is read together with the row, which the plain list does not need. The id
    // condition is added here because the shared select ends before its WHERE.
    return loadWith(qualificationSelect(u", "_s + LoadedRowCheck::VersionColumn(u"U"_s)) +
                    u" where U.id=:id"_s);
}
