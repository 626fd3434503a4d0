/*
 * Lets the user pick one user with status 0 from a list narrowed by typing. Each change of the
 * search text runs ds1_getData, which rebuilds the query and reopens the list; the OK button and
 * the list's action event both end in choose. The caller reads ret_id, ret_name and ret_full_name
 * after Tag has become 10.
 */
#include "users/uKVX_USR_GET.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB.h"
#include "look/controls/Panel.h"
#include "users/uKVX_USR_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TKVX_USR_GET::TKVX_USR_GET(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    search = new QLineEdit(this);
    search->setObjectName(u"search"_s);
    b_clear = UserWindowButton(this, u"X"_s, "b_clear", csNeoRose);
    b_clear->setFixedWidth(24);
    top->addWidget(search, 1);
    top->addWidget(b_clear);
    layout->addLayout(top);
    auto* listPanel = new Panel(this);
    layout->addWidget(listPanel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    b_ok = UserWindowButton(this, slang(3), "b_ok", csNeoGrass);
    b_cancel = UserWindowButton(this, slang(4), "b_cancel", csNeoRose);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);

    // The columns are added to UDO before MakeView runs on it.
    AddUserColumns(UDO, false);
    UDV.base_panel = listPanel;
    UDV.DataO = &UDO;
    UDV.OnActionEvent = [this](int) { choose(); };
    UDV.MakeView();

    connect(search, &QLineEdit::textChanged, this, [this] { ds1_getData(); });
    connect(b_clear, &QPushButton::clicked, this, [this] { search->clear(); });
    connect(b_ok, &QPushButton::clicked, this, &TKVX_USR_GET::choose);
    connect(b_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        ret_id = 0;
        reject();
    });
}

TKVX_USR_GET::~TKVX_USR_GET() = default;

void TKVX_USR_GET::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading waits for the first showing, so the caller can still set k_up and find_id after
    // construction; showing the window again does not reload.
    if (first) return;
    first = true;
    ds1_getData();
    search->setFocus();
}

void TKVX_USR_GET::ds1_getData()
{
    fb::DataSet* ds = UDV.DSA->FDS;
    ds->close();
    QString sql = u"select U.* from kp_users U \nwhere U.id<30000\nand U.status=0"_s;
    const QString ss = search->text();
    // The text is bound as a parameter and not pasted into the SQL, so quotes in it do no harm to
    // the statement. Upper-casing both sides makes the match ignore letter case.
    if (!ss.isEmpty())
        sql += u"\nand ( upper(imie) containing upper(:ss) or upper(nazwisko) containing upper(:ss) ) "_s;
    // The right's number becomes part of a column name, hence the range check: 7 gives U.u7 =1,
    // while 0 adds no condition. Profile 0 passes whatever its flags.
    if (k_up > 0 && k_up <= kMaxRights) sql += u"\nand ( U.u%1 =1  or U.profil=0) "_s.arg(k_up);
    ds->setSelectSql(sql);
    if (!ss.isEmpty()) ds->setParam(u"ss"_s, ss);
    UDV.DSA->Disable(1);
    OpenListOrTell(UDO, *ds);
    UDV.LSort();
    UDV.DSA->Enable(1, true);
    myFib->FiltrEditColor(ds->rowCount(), search);
    // Runs after every reload, so typing in the search box also looks for find_id again.
    if (find_id != 0) UDV.DSA->LocateId(1, find_id);
}

void TKVX_USR_GET::choose()
{
    TKVXC_DSA& dsa = *UDV.DSA;
    // With no row to take, the dialog stays open and the results keep their values.
    if (dsa.NoVisibleRecord(1)) return;
    Tag = 10;
    ret_id = dsa.ID(1);
    ret_name = dsa.FBN(1, u"nazwisko"_s);
    ret_full_name = ret_name + u' ' + dsa.FBN(1, u"imie"_s);
    accept();
}
