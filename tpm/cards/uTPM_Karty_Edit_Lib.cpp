/*
 * Shows the task library and adds tasks to it. The dialog has two uses, chosen by mode_view before
 * it is shown: browsing, where tasks can be deleted, and picking, where OK or an action on a row
 * fills chosen and sets Tag to 10. The list is read at the first show and again after a deletion.
 * AddTask is static and needs no window; it writes to the same table the list is read from.
 */
#include "cards/uTPM_Karty_Edit_Lib.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "cards/uTPM_Karty_Edit_edit.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "lists/uKVXC_DSA.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "tool/uTPM_tool.h"
#include "views/EventListOpen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TTPM_Karty_Edit_Lib::Added TTPM_Karty_Edit_Lib::AddTask(const TTPM_Card_rec_rec& row)
{
    // Both texts are checked before the database is touched, and the first that is too long ends
    // the call. The limit is the row editor's own, so a text accepted there is accepted here as
    // well.
    for (const auto& [caption, text] :
         {std::pair{u"Zadanie^L529"_s, row.nazwa}, {u"Opis zadania^L1587"_s, row.opis}})
        if (const QString tooLong = TooLongReason(slangf(caption), text, TTPM_Karty_Edit_edit::kMaxText);
            !tooLong.isEmpty()) {
            ShowMessage(MessageKind::Stop, tooLong);
            return Added::Refused;
        }
    const QString& task = row.nazwa;
    fb::Query& q = CreateTpmTool().Q();
    // The task text alone decides what a duplicate is. The same text with another description,
    // person or kind is still turned down.
    if (myFib->SelectSQL(q, u"select count(*) from tpm_karty_l where zadanie = :zadanie"_s,
                         QVariantHash{{u"zadanie"_s, task}}) &&
        !q.eof() && q.value(0).toInt() > 0) {
        KVX->D->MSG_Info(u"Podobne zadanie jest już w bibliotece"_s, 5);
        return Added::Duplicate;
    }
    // The values are given by position and must follow the order of the placeholders: kind,
    // timing, hazard as 1 or 0, person, task, description. okClick reads the same columns back
    // into a record.
    const int id = myFib->InsertReturningID(
        q,
        u"insert into TPM_KARTY_L ( M, IDKB, I1, I2, I3, IDKTO, ZADANIE, OPIS)\n"
        u"values ( 0, 0, :I1, :I2, :I3, :IDKTO, :ZADANIE, :OPIS) "_s,
        {int(row.rodzaj), int(row.kiedy), row.bhp ? 1 : 0, row.kto_id, task, row.opis});
    // A negative id means the insert failed, so the database's failure is shown instead of
    // reporting the task as added.
    if (id < 0) {
        myFib->ShowSaveFailure();
        return Added::Refused;
    }
    return Added::Added;
}

TTPM_Karty_Edit_Lib::TTPM_Karty_Edit_Lib(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_Karty_Edit_Lib"_s);
    setWindowTitle(u"Biblioteka zadań"_s);
    setModal(true);
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new Panel(this);
    grid->setObjectName(u"Panel_grid"_s);
    grid->setFrameStyle(QFrame::NoFrame);
    grid->setCaption(QString());
    layout->addWidget(grid, 1);

    const ImageList* images = &CreateTpmTool().Images();
    // The table, sorting and columns are described first, because MakeView below is called on a
    // view that already points to them.
    MDO.Q_table = u"TPM_KARTY_L"_s;
    MDO.Q_alias = u"A"_s;
    MDO.DefaultSortField = u"zadanie desc"_s;
    MDO.AddInteger(u"id"_s, u"id"_s, u"H"_s, 30);
    MDO.AddIntegerIco(u"i1"_s, QString(), QString(), images, 40);
    // ci2 is no column of the table; the query in load works it out as a picture number. i1 is
    // used as a picture number as it stands.
    MDO.AddIntegerIco(u"ci2"_s, QString(), QString(), images, 40);
    MDO.AddString(u"fraza"_s, u"Kto"_s, u"SLF"_s, 80, 0, 0);
    MDO.AddString(u"zadanie"_s, u"Zadanie"_s, u"SLF"_s, 270, 0, 0);
    MDO.AddString(u"opis"_s, u"Opis"_s, u"SLF"_s, 310, 0, 0);
    MView.base_panel = grid;
    MView.DataO = &MDO;
    MView.lines_count = 2;
    MView.MakeView();
    // An action on a row counts as OK when picking and does nothing when browsing.
    MView.OnActionEvent = [this](int) {
        if (!mode_view) okClick();
    };

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString& caption, const char* name, TColorScheme scheme) {
        TXiButton* b = KVX->VCL->CreateXIButton(this, scheme, 100, -1, 0, 0, alNone, slangf(caption));
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    XiButton_delete = button(u"Kasuj"_s, "XiButton_delete", csNeoSilver);
    buttons->addStretch();
    XiButton_ok = button(u"OK^L3"_s, "XiButton_ok", csNeoGrass);
    XiButton_cancel = button(u"Anuluj^L4"_s, "XiButton_cancel", csNeoSilver);
    layout->addLayout(buttons);
    connect(XiButton_ok, &QPushButton::clicked, this, &TTPM_Karty_Edit_Lib::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(XiButton_delete, &QPushButton::clicked, this, &TTPM_Karty_Edit_Lib::deleteClick);
}

TTPM_Karty_Edit_Lib::~TTPM_Karty_Edit_Lib() = default;

void TTPM_Karty_Edit_Lib::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exchange returns the old value, so the first show goes on and later ones stop here. The
    // setup waits for the show because callers set mode_view after construction.
    if (std::exchange(m_shown, true)) return;
    // Browsing deletes; picking takes a task and deletes nothing.
    XiButton_delete->setVisible(mode_view);
    XiButton_ok->setEnabled(!mode_view);
    load();
}

void TTPM_Karty_Edit_Lib::load()
{
    // The timing kind's picture: its number + 8, picture 0 for kind 0.
    OpenEventList(MDO, *MView.DSA,
                  u"select L.*, iif(L.i2 <> 0, L.i2 + 8, 0) as ci2, d.fraza as fraza from tpm_karty_l L \n"
                  u"left join kp_dict D on d.id = l.idkto "_s,
                  {});
    MView.LSort();
}

void TTPM_Karty_Edit_Lib::okClick()
{
    const TKVXC_DSA& dsa = *MView.DSA;
    // With no row to take, the dialog stays open and Tag stays 0, which callers treat as nothing
    // chosen.
    if (dsa.NoVisibleRecord(1)) return;
    chosen.nazwa = dsa.FBN(1, u"zadanie"_s);
    chosen.opis = dsa.FBN(1, u"opis"_s);
    // The stored numbers pass through TaskKind and TimingKind before being narrowed to the
    // record's 8-bit fields.
    chosen.rodzaj = quint8(TTPMtool::TaskKind(dsa.FBNI(1, u"i1"_s)));
    chosen.kiedy = quint8(TTPMtool::TimingKind(dsa.FBNI(1, u"i2"_s)));
    chosen.bhp = dsa.FBNI(1, u"i3"_s) == 1;
    chosen.kto_id = dsa.FBNI(1, u"idkto"_s);
    // The person's name comes from the joined dictionary, as the library row stores just the id.
    chosen.kto = dsa.FBN(1, u"fraza"_s);
    Tag = 10;
    accept();
}

void TTPM_Karty_Edit_Lib::deleteClick()
{
    if (MView.DSA->NoVisibleRecord(1)) return;
    // The list is read again only when RecordDelete reports success; otherwise it still matches
    // the table.
    if (MView.DSA->RecordDelete(1, u"zadanie"_s)) load();
}
