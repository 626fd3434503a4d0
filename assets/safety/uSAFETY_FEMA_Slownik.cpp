/*
 * Shows the table oryzyka_slownik as a list, for upkeep or for picking one entry, and edits its
 * entries in a second dialog. The first show decides which panels are visible and loads the list;
 * later reloads go through GetData, which can return to a given id. Adding, editing and cloning
 * run the entry editor, whose Tag 10 and idd_out tell the list what to reload, while deleting
 * works on the list itself. In picking, OK copies the current entry's texts into s1, s2 and s3
 * before it closes.
 */
#include "safety/uSAFETY_FEMA_Slownik.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "look/controls/Panel.h"
#include "registers/RegisterList.h"
#include "registers/uORVOS_RegisterForm.h"
#include "settings/uORVOS_Setup.h"

using namespace Qt::Literals::StringLiterals;
using forms::PanelButton;

namespace {

constexpr int kDictionaryPhrase = 1409;
constexpr int kEntryPhrase = 1408;
constexpr int kButtonPanelHeight = 30;
// The first three values serve twice, as button tags and as the editor's mode, so they have to
// stay the modes the editor expects. TagDelete does not reach the editor.
enum ButtonTag { TagAdd = 0, TagEdit = 1, TagClone = 2, TagDelete = 5 };

} // namespace

TSAFETY_FEMA_Slownik::TSAFETY_FEMA_Slownik(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TSAFETY_FEMA_Slownik"_s);
    setModal(true);
    setWindowTitle(slang(kDictionaryPhrase));
    resize(800, 520);

    const forms::ChoicePanel choice = forms::MakeChoicePanel(this, QString());
    Panel_select = choice.panel;
    XiButton_ok = choice.ok;
    XiButton_close = choice.cancel;
    connect(XiButton_ok, &QPushButton::clicked, this, &TSAFETY_FEMA_Slownik::okClick);
    connect(XiButton_close, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });

    Panel_buttons = forms::PlainPanel(this, u"Panel_buttons"_s, alTop);
    Panel_buttons->setFixedHeight(kButtonPanelHeight);
    const std::pair<const char*, int> buttons[] = {{"Dodaj^L150", TagAdd},
                                                   {"Edytuj^L151", TagEdit},
                                                   {"Klonuj^L152", TagClone},
                                                   {"Usuń^L153", TagDelete}};
    for (const auto& [caption, tag] : buttons) {
        TXiButton* b = PanelButton(Panel_buttons, QString::fromUtf8(caption), tag, alLeft,
                                   tag == TagDelete ? csNeoRose : csNeoDesert);
        b->setObjectName(u"XiButton_%1"_s.arg(tag));
        // The init-capture gives the handler its own copy of the tag, which outlives the loop's
        // structured binding.
        connect(b, &QPushButton::clicked, this, [this, tag = tag] {
            if (tag == TagDelete)
                deleteEntry();
            else
                entryAction(tag);
        });
    }

    Panel* grid = forms::PlainPanel(this, u"Panel_dv"_s, alClient);
    TDO.Q_table = u"oryzyka_slownik"_s;
    TDO.Q_alias = u"A"_s;
    TDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDO.AddString(u"typ"_s, u"Rodzaj zagrożenia^L1405"_s, u"SLF"_s, 200, 0, 0);
    TDO.AddString(u"zrodlo"_s, u"Żródło zagrożenia^L1406"_s, u"SLF"_s, 250, 0, 0);
    TDO.AddString(u"skutki"_s, u"Skutki zagrożenia^L1407"_s, u"SLF"_s, 250, 0, 0);
    DVS.base_panel = grid;
    DVS.DataO = &TDO;
    DVS.MakeView();
}

TSAFETY_FEMA_Slownik::~TSAFETY_FEMA_Slownik() = default;

void TSAFETY_FEMA_Slownik::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!std::exchange(first, false)) return;
    // select_mode is read here, on the first show, so the caller has to set it before opening the
    // dialog; a later change does not reach the panel.
    Panel_select->setVisible(select_mode);
    // Entries are changed by those who may change the assessments.
    Panel_buttons->setVisible(TORVOS_RegisterForm::SignedIn() && orvo_set->U.safety);
    GetData(0);
}

void TSAFETY_FEMA_Slownik::GetData(int id)
{
    TKVXC_DSA& dsa = *DVS.DSA;
    fb::DataSet& ds = *dsa.FDS;
    // The list is disabled while its data set is closed and reopened, and the entry is looked up
    // once it is enabled again. Id 0 means there is no entry to look for, which fits the query
    // leaving out the row with id 0.
    dsa.Disable(1);
    ds.close();
    ds.setSelectSql(u"select *from oryzyka_slownik where id<>0"_s);
    OpenListOrTell(TDO, ds);
    dsa.Enable(1, false);
    if (id != 0) dsa.LocateId(1, id);
}

void TSAFETY_FEMA_Slownik::entryAction(int mode)
{
    TKVXC_DSA& dsa = *DVS.DSA;
    // Adding needs no current entry; editing and cloning do.
    if (mode != TagAdd && dsa.NoRecord(1)) return;
    int saved = 0;
    {
        TSAFETY_FEMA_Slownik_edit editor(this);
        editor.mode = mode;
        // Cloning passes the source entry's id just as editing does, and the mode tells the two
        // apart.
        editor.idd = mode == TagAdd ? 0 : dsa.ID(1);
        editor.exec();
        // After a cancelled edit saved stays 0 and the list is left as it was. The inner block
        // destroys the editor before the list is read again.
        if (editor.Tag == 10) saved = editor.idd_out;
    }
    if (saved != 0) GetData(saved);
}

void TSAFETY_FEMA_Slownik::deleteEntry()
{
    TKVXC_DSA& dsa = *DVS.DSA;
    // A refusal has been told to the user with its reason.
    if (!dsa.NoRecord(1) && dsa.RecordDelete(1, u"typ"_s)) GetData(0);
}

void TSAFETY_FEMA_Slownik::okClick()
{
    const TKVXC_DSA& dsa = *DVS.DSA;
    // With no entry to hand back the dialog stays open and Tag keeps its value.
    if (dsa.NoRecord(1)) return;
    s1 = dsa.FBN(1, u"typ"_s);
    s2 = dsa.FBN(1, u"zrodlo"_s);
    s3 = dsa.FBN(1, u"skutki"_s);
    Tag = 10;
    accept();
}

namespace {

constexpr int kEditWidth = 560;
constexpr int kEditLeft = 150;
constexpr int kEditFieldWidth = 390;

} // namespace

TSAFETY_FEMA_Slownik_edit::TSAFETY_FEMA_Slownik_edit(QWidget* parent)
    : HeaderRowEditor(parent, u"oryzyka_slownik"_s, kEditWidth)
{
    setObjectName(u"TSAFETY_FEMA_Slownik_edit"_s);
    setWindowTitle(slang(kEntryPhrase));
    // Makes a field and binds it to its column in one step; the object name is the column's with
    // ME_ in front, so typ becomes ME_typ.
    const auto at = [this](int row, const QString& column, const QString& caption) {
        TMultiEdit* me = fieldInRow(u"ME_"_s + column, row, kEditLeft, kEditFieldWidth);
        DIE->AddME(me, column, caption, QString());
        return me;
    };
    ME_typ = at(0, u"typ"_s, u"Rodzaj zagrożenia^L1405"_s);
    ME_zrodlo = at(1, u"zrodlo"_s, u"Źródło zagrozenia^L1406"_s);
    ME_skutki = at(2, u"skutki"_s, u"Skutki zagrożenia^L1407"_s);
    // Rows count from 0: the three fields take rows 0 to 2, and the window ends at the top of row
    // 3.
    finishAt(rowTop(3));
}

void TSAFETY_FEMA_Slownik_edit::prepare()
{
    // The header reads "Dodaj", "Edytuj" or "Klonuj" and the entry's name.
    showHeader(slang(kEntryPhrase), slang(kEntryPhrase), QString());
}

bool TSAFETY_FEMA_Slownik_edit::load()
{
    // The version column is read together with the entry, so that a save can be checked against
    // the state loaded here.
    return loadWith(u"select S.*, "_s + LoadedRowCheck::VersionColumn(u"S"_s) +
                    u" from oryzyka_slownik S where S.id=:id"_s);
}
