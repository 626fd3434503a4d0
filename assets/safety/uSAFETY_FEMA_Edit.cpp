/*
 * Builds the entry window for one risk assessment and the select that reads it. The constructor
 * places eight fields in rows and ties each to a column of oryzyka through DIE; the base class
 * HeaderRowEditor is given that table's name. prepare() chooses the header line from mode, and
 * load() either dates a new assessment or reads the row to edit or clone. SelectSql() is static
 * because the register's list is built from the same statement.
 */
#include "safety/uSAFETY_FEMA_Edit.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "launchers/uORVOS_Window.h"
#include "uORVOS_WF.h"
#include "util/DateTimeValue.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kEditWidth = 700;
constexpr int kEditLeft = 270; // the captions stand left of the fields
constexpr int kEditFieldWidth = 410;

} // namespace

// moreColumns is spliced into the middle of the select list, so a non-empty value must end with a
// comma. The left joins keep an assessment that has no machine or no users, with those names null.
// The text ends after the joins, leaving the caller to append its where clause.
QString TSAFETY_FEMA_Edit::SelectSql(const QString& moreColumns)
{
    return u"select R.*, "
           u"m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna, "_s +
           moreColumns +
           u"u1.nazwisko ||' '||  u1.imie as po, u1.id as po_id , u2.nazwisko ||' '||  u2.imie as pz , u2.id "
           u"as "
           u"pz_id  from ORYZYKA R\n"
           u" left join maszyny M on M.id = R.id_m\n"
           u"left join kp_users U1 on u1.id = R.id_p\n"
           u"left join kp_users U2 on u2.id = R.id_pz\n"_s;
}

TSAFETY_FEMA_Edit::TSAFETY_FEMA_Edit(QWidget* parent) : HeaderRowEditor(parent, u"oryzyka"_s, kEditWidth)
{
    setObjectName(u"TSAFETY_FEMA_Edit"_s);
    setWindowTitle(u"Ocena ryzyka"_s);
    const auto at = [this](int row, const char* name, TMultiEditTyp kind = meString) {
        return fieldInRow(QLatin1String(name), row, kEditLeft, kEditFieldWidth, kind);
    };
    ME_numer = at(0, "ME_numer");
    ME_numer->write_dbi_notnull(true);
    DIE->AddME(ME_numer, u"numer"_s, u"Sygnatura^L1450"_s, QString());
    ME_maszyna = at(1, "ME_maszyna");
    ME_maszyna->changeronly(true);
    DIE->AddME_join(ME_maszyna, u"maszyna"_s, u"id_m"_s, u"Obiekt^L220"_s);
    connect(ME_maszyna, &TMultiEdit::OnButtonClick, this,
            [this] { orvo_wf->W.Asset.AssetGetToMultiEdit(ME_maszyna); });
    ME_data = at(2, "ME_data", meDateTime);
    DIE->AddME(ME_data, u"data"_s, u"Data^L22"_s, QString());
    ME_osoby = at(3, "ME_osoby");
    DIE->AddME(ME_osoby, u"osoby"_s, u"Osoby dla których wykonywana jest ocena^L1451"_s, QString());
    ME_uwagiR = at(4, "ME_uwagiR");
    DIE->AddME(ME_uwagiR, u"uwagiR"_s, u"Uwagi (drukowane)^L1452"_s, QString());
    ME_uwagi = at(5, "ME_uwagi");
    DIE->AddME(ME_uwagi, u"uwagi"_s, u"Uwagi dodatkowe^L1453"_s, QString());
    ME_po = at(6, "ME_po");
    ME_po->changeronly(true);
    DIE->AddME_join(ME_po, u"po"_s, u"id_p"_s, u"Przygotował"_s);
    KVX->USR->ToMultiEditBind(ME_po, u"dodał"_s);
    ME_pz = at(7, "ME_pz");
    ME_pz->changeronly(true);
    DIE->AddME_join(ME_pz, u"pz"_s, u"id_pz"_s, u"Zatwierdził^L1085"_s);
    KVX->USR->ToMultiEditBind(ME_pz, u"zatwierdził"_s);
    finishAt(rowTop(8));
}

void TSAFETY_FEMA_Edit::prepare()
{
    // Indexed by mode: 0 adds, 1 edits, 2 clones. The bound keeps an unexpected mode inside the
    // array, so 5 would show the clone line.
    static const QString lines[] = {u"Dodaj nową ocenę"_s, u"Edytuj ocenę"_s, u"Sklonuj ocenę "_s};
    showOwnHeader(u"Ocena ryzyka"_s, lines[qBound(0, mode, 2)], slang(1417));
}

bool TSAFETY_FEMA_Edit::load()
{
    if (mode == 0) {
        ME_data->writedatetime(TDateTime::fromQDateTime(QDateTime::currentDateTime()));
        return true;
    }
    // The version column of R is read along with the row; the comma after it is the one
    // SelectSql() needs.
    return loadWith(SelectSql(LoadedRowCheck::VersionColumn(u"R"_s) + u", "_s) + u"where R.id =:id"_s);
}
