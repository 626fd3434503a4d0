/*
 * Shows the log of temporary locations as a read-only register, newest change first. The
 * constructor describes the columns, builds the list and then the period, location and object
 * filters; setListSql later turns those filters into conditions on the statement. The status
 * column has no database field: calcFields derives its text from the row's mode.
 */
#include "location/uASSET_TL_Log.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/UMultiFiltr.h"
#include "registers/ListStatement.h"
#include "uORVOS_WF.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLocationDictionary = 38;

// Answers for the calculated column alone; another field gets an empty value. The mode is looked
// up by name in the given row, so L.* in the statement has to keep delivering it.
QVariant calcFields(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    if (field.compare(u"sStatus"_s, Qt::CaseInsensitive) != 0) return {};
    return TAsset_tl_log::ModeText(ds.value(physicalRow, ds.fieldIndex(u"MODE"_s)).toInt());
}

} // namespace

TAsset_tl_log::TAsset_tl_log(QWidget* parent)
    : TORVOS_RegisterForm(u"lthlform"_s, slangf(u"Lokalizacja tymczasowa - log zmian^L1484"_s), parent)
{
    setObjectName(u"TAsset_tl_log"_s);
    setWindowTitle(slangf(u"Lokalizacja tymczasowa - log zmian^L1484"_s));
    resize(1000, 640);

    TDM.Q_table = u"maszyna_tllog"_s;
    TDM.Q_alias = u"L"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddDateTime(u"data"_s, u"Data^L22"_s, u"S"_s, 128);
    TDM.AddString(u"tlname"_s, u"Lokalizacja^L268"_s, u"SLF"_s, 150, 0, 0);
    TDM.AddString(u"maszyna"_s, u"Obiekt^L220"_s, u"SLF"_s, 250, 0, 0);
    TDM.AddCalcString(u"sStatus"_s, u"Status"_s, QString(), 80, 0, 0);
    TDM.AddString(u"note"_s, u"Uwagi^L352"_s, u"SLF"_s, 200, 0, 0);
    TDM.AddString(u"po"_s, u"Odpowiedzialny^L578"_s, u"SLF"_s, 150, 0, 0);
    // The statement gives the newest change first.
    TDM.DefaultSortField = u"data DESC"_s;
    // Must name the same order as the orderBy in setListSql, since the list is taken to arrive
    // sorted this way.
    statement_order = TDM.DefaultSortField;

    chooseObjectIn(ItemObject);
    makeList(PanelR);
    DV.DSA->BindCalcEvent(1, &calcFields);
    makeFilters([](TKVXC_Filtry& f) {
        f.AddTimeSelector(ItemPeriod, 2, 2, QString());
        f.AddMultiFiltrDict(ItemLocation, kLocationDictionary, u"Lokalizacja^L268"_s, true);
        f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
    });
}

TAsset_tl_log::~TAsset_tl_log() = default;

// The numbers are those of TAsset_tl_edit::Mode, which are stored in the log: 0 for a removal, 1
// for a change, 2 for a placement. An unknown mode gives an empty text.
QString TAsset_tl_log::ModeText(int mode)
{
    switch (mode) {
    case 0:
        return u"Usunięcie"_s;
    case 1:
        return u"Zamiana"_s;
    case 2:
        return u"Dodanie"_s;
    default:
        return QString();
    }
}

// The left joins keep a log row visible when its location, object or user is missing from the
// joined table. The selected aliases tlname, maszyna and po are the field names used by the
// columns in the constructor, so they have to be renamed together.
void TAsset_tl_log::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(
        u"select L.*, s1.fraza as tlname, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna, "
        u"u1.nazwisko ||' '||  u1.imie as po\n"
        u"from MASZYNA_TLLOG L\n"
        u"left join kp_dict S1 on s1.id = l.id_tl\n"
        u"left join maszyny m on m.id = l.id_m\n"
        u"left join kp_users U1 on u1.id = l.id_op\n"_s,
        DV, u"L"_s);
    s.orderBy(u"l.data desc"_s);
    s.addPeriod(*fc, ItemPeriod, u"L.data"_s);
    s.addFilterConditions(*fc, {{ItemLocation, u"and L.id_tl= :idg"_s, u"idg"_s},
                                {ItemObject, u"and L.id_m= :idm"_s, u"idm"_s}});
    s.applyTo(ds);
}

void TAsset_tl_log::applyRights()
{
    // A log is read, never written.
    DV.login_change(false, false, false, false);
}

void TAsset_tl_log::ds1_record_update()
{
    showRowName(u"maszyna"_s);
}
