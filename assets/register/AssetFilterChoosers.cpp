/*
 * Lets the user pick a value for a filter item and stores its text and id there. An id of 0 means
 * nothing was picked, and the filter then stays as it was.
 */
#include "register/AssetFilterChoosers.h"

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

bool ChooseObjectType(TMultiFiltr& mf)
{
    // Row 0 is left out of the choice, since an id of 0 stands for no choice below.
    const int id = KVX->DIC->GetIdFromSQL(
        u"select id, nazwa as fraza from maszyna_typ where id<>0 # order by upper(nazwa)"_s, u"Lista typów"_s,
        QString(), u"nazwa"_s, QString());
    if (id == 0) return false;
    mf.set_filtr(KVX->DIC->RET.Return_Field, id);
    return true;
}

bool ChooseFilterValue(TKVXC_Filtry& fc, int nr)
{
    // The number indexes the items directly, so it must be one that exists. An item without a
    // multi-filter is turned away.
    TMultiFiltr* mf = fc.ob[size_t(nr)].mf;
    if (!mf) return false;
    if (nr == 2) return ChooseObjectType(*mf);
    if (nr != 5) return false;
    const QString text = KVX->DIC->GetFrazaDD(kDepartmentDict, kLocationDict);
    const int id = KVX->DIC->RET.Return_id;
    if (id == 0) return false;
    mf->set_filtr(text, id);
    return true;
}

} // namespace asset_lists
