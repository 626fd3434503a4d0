/*
 * Lets the user pick a value for two filter entries, 2 (type) and 5 (department with location),
 * from a dictionary and puts the choice in the filter.
 */
#include "AssetFilterChoosers.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "editors/uKVXC_filtry.h"
#include "look/controls/UMultiFiltr.h"

using namespace Qt::Literals::StringLiterals;

namespace asset_lists {

namespace {

constexpr quint8 kDepartmentDict = 5;
constexpr quint8 kLocationDict = 6;

} // namespace

bool ChooseFilterValue(TKVXC_Filtry& fc, int nr)
{
    TMultiFiltr* mf = fc.ob[size_t(nr)].mf;
    if (!mf) return false;
    QString text;
    int id = 0;
    if (nr == 2) {
        id = KVX->DIC->GetIdFromSQL(
            u"select id, nazwa as fraza from maszyna_typ where id<>0 # order by upper(nazwa)"_s,
            u"Lista typów"_s, QString(), u"nazwa"_s, QString());
        text = KVX->DIC->RET.Return_Field;
    } else if (nr == 5) {
        text = KVX->DIC->GetFrazaDD(kDepartmentDict, kLocationDict);
        id = KVX->DIC->RET.Return_id;
    }
    // Any other nr, or a dictionary that returns no id, leaves the filter as it was.
    if (id == 0) return false;
    mf->set_filtr(text, id);
    return true;
}

} // namespace asset_lists
