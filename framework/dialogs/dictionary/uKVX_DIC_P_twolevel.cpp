// The two-level picker: an upper list and the entries of its current row.

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "dialogs/dictionary/uKVX_DIC_P_parts.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/Panel.h"
#include "look/grid/UKXDBGrid.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace dict_window;

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 520;

const QString kOrder = u"order by upper(FRAZA) "_s;

} // namespace

TKVX_DIC_FORM_DD::TKVX_DIC_FORM_DD(QWidget* parent)
    : DictDialog(parent), dbe(std::make_unique<DictDbObjects>())
{
    XDBGrid1 = MakeListGrid(this, u"XDBGrid1"_s, dbe->DS.get());
    auto* column = static_cast<QVBoxLayout*>(layout());
    Panel2 = MakeEntryBar(
        {this, dbe->Q.get(), dbe->DS.get(), XDBGrid1, [this] { return nrsl1; }, {}, [this] { LoadUpper(); }});
    Panel2->setObjectName(u"Panel2"_s);

    XDBGrid2 = MakeListGrid(this, u"XDBGrid2"_s, dbe->DS2.get());
    // A lower entry belongs to the upper row current when the button was pressed.
    const auto owner = [this]() -> std::optional<int> {
        // A negative record number means that no upper row is current, so there is nothing a lower
        // entry could belong to.
        if (dbe->DS->recNo() < 0) return std::nullopt;
        return int(dbe->DS->field(u"ID"_s).asInteger());
    };
    Panel4 = MakeEntryBar({this, dbe->Q.get(), dbe->DS2.get(), XDBGrid2, [this] { return nrsl2; }, owner,
                           [this] { LoadLower(); }});
    Panel4->setObjectName(u"Panel4"_s);

    column->addWidget(Panel2);
    column->addWidget(XDBGrid1, 1);
    column->addWidget(Panel4);
    column->addWidget(XDBGrid2, 1);
    column->addLayout(MakeBottomBar(
        this, false, [this] { choose(); }, Label3, Label2));
    // Only the lower grid is connected to choose; the upper one just decides which entries the
    // lower one shows.
    connect(XDBGrid2, &TKXDBGrid::doubleClicked, this, &TKVX_DIC_FORM_DD::choose);
    ChooseOnEnter(XDBGrid2, [this] { choose(); });
    // Whenever the upper list's current row changes, the lower list is queried again for the new
    // owner; the row number the signal carries is dropped, since LoadLower reads the row from the
    // dataset.
    connect(dbe->DS.get(), &fb::DataSet::currentRowChanged, this, &TKVX_DIC_FORM_DD::LoadLower);

    KVX->LANG->FormCaptions(this);
}

TKVX_DIC_FORM_DD::~TKVX_DIC_FORM_DD() = default;

void TKVX_DIC_FORM_DD::Build()
{
    const bool editing = KVX->DIC->S.master_edit;
    Panel2->setVisible(editing);
    Panel4->setVisible(editing);
    SetupGrid(XDBGrid1, DicData.nfraza, DicData.nkod, DicData.nuwagi, DicData.nfraza.isEmpty() ? 3 : 1);
    // The empty captions hide the code and remarks columns, so lower entries show their text
    // alone.
    SetupGrid(XDBGrid2, DicData.nfraza, QString(), QString(), 1);
    Label3->setText(QString::number(nrsl1) + u'/' + QString::number(nrsl2));
    resize(kWidth, kHeight);
    dialog_tool->FormAtCursor(this);
    // Comes last, once both grids are set up. LoadLower is not called here: the lower list follows
    // through currentRowChanged.
    LoadUpper();
}

void TKVX_DIC_FORM_DD::LoadUpper()
{
    const QString sql = u"Select * from kp_dict where  typ = :nr\n"_s + kOrder;
    Label2->setToolTip(sql);
    OpenList(*dbe->DS, XDBGrid1, sql, {nrsl1}, true);
}

void TKVX_DIC_FORM_DD::LoadLower()
{
    // Without an upper row the owner is 0. With nrsl2 = 7 and an upper ID of 35 the values are {7,
    // 35}, in the order of :nr and :owner.
    const int owner = dbe->DS->recNo() < 0 ? 0 : int(dbe->DS->field(u"ID"_s).asInteger());
    OpenList(*dbe->DS2, XDBGrid2, u"Select * from kp_dict where  typ = :nr and id_o =:owner\n"_s + kOrder,
             {nrsl2, owner}, true);
}

void TKVX_DIC_FORM_DD::choose()
{
    // The result is a lower entry; with the lower list empty the window stays open even if an
    // upper row is current.
    if (TakeChoice(*dbe->DS2)) closeWithResult();
}
