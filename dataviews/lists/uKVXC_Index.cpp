/*
 * Puts a keyword grid and a column of buttons into a host panel, in two forms: one runs its own
 * SQL, the other hands its clicks to an owner. In the controller, Fire creates the dataset and the
 * widgets, so it has to run before GetData or IEdit, which both dereference DSA. GetData fills the
 * grid's dataset; IEdit reads and writes through the separate query of slot 1 and then calls
 * GetData to reload the grid. Table and column names are pasted into the SQL text, so GetData,
 * IEdit and fSQL test them first, while values travel as parameters.
 */
#include "lists/uKVXC_Index.h"

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "phrases/uKVX_Lang.h"

#include <QHeaderView>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kGridWidth = 320;
constexpr int kIndexPhrase = 164;
constexpr int kDictionaryPhrase = 112;
constexpr int kAsFilterPhrase = 115;

TXiButton* makeButton(QWidget* parent, TColorScheme scheme, int width, int glyph, int top, int left,
                      const QString& caption, int tag = 0)
{
    // Placed by coordinates, not by alignment. Callers pass the grid width plus 10 as left, so a
    // grid 320 wide puts its buttons at x = 330.
    TXiButton* b = KVX->VCL->CreateXIButton(parent, scheme, width, glyph, tag, 0, alNone, caption);
    b->move(left, top);
    return b;
}

// The keyword grid of both panels: left in the panel, the framework look,
// fed by slot 1 of dsa.
TKXDBGrid* makeGrid(Panel* panel, TKVXC_DSA& dsa, int width, const QString& table)
{
    panel->setFrameStyle(QFrame::NoFrame);
    panel->setCaption(QString());
    dsa.DB = KVX->DB->BaseDataBase.get();
    auto* grid = new TKXDBGrid(panel);
    grid->setFixedWidth(width);
    SetAlign(grid, alLeft);
    // The null stands where the list view passes its row-moved callback: nothing here reacts to a
    // change of row.
    dsa.CreateDS(1, nullptr, grid, table);
    return grid;
}

} // namespace

// One entry of the check list as it was read.
struct TKVX_index_controller::Keyword {
    int id = 0;
    QString fraza;
    // The state in the database when the list was read. IEdit compares the tick with it to find
    // what changed.
    bool attached = false;
};

TKVX_index_controller::TKVX_index_controller() = default;

// The body runs before the members are destroyed, so the dataset still exists while the grid lets
// go of it. XDBGrid_indeks is a QPointer and reads null if the panel has already taken the grid
// with it.
TKVX_index_controller::~TKVX_index_controller()
{
    // The panel may outlive the controller; its grid must not keep our dataset.
    if (XDBGrid_indeks) XDBGrid_indeks->setDataSet(nullptr);
}

// The test that answers instead of throwing: GetData then shows no rows and IEdit warns, while
// fSQL raises an error.
bool TKVX_index_controller::namesArePlain() const
{
    return PlainNames({i_table, i_table_field, i_table_field_dic});
}

// panel_baza, the names and multifiltr have to be set by now. Whether there is a filter button is
// decided here once; a multifiltr assigned later gets neither button nor connections.
void TKVX_index_controller::Fire()
{
    buildOK = true;
    DSA = std::make_unique<TKVXC_DSA>();
    XDBGrid_indeks = makeGrid(panel_baza, *DSA, kGridWidth, i_table);
    XDBGrid_indeks->addColumn(u"FRAZA"_s, i_table_caption.isEmpty() ? u"Indeks"_s : i_table_caption);
    XDBGrid_indeks->SetStyl(1, true);
    XDBGrid_indeks->horizontalHeader()->setStretchLastSection(true);

    const int left = kGridWidth + 10;
    f_button_edit = makeButton(panel_baza, csNeoDesert, 150, 12, 1, left, KVX->LANG->fraza(kIndexPhrase));
    // A master_id of 0 means that no record has been shown yet, so there is nothing to attach
    // keywords to.
    connect(f_button_edit, &TXiButton::clicked, this, [this] {
        if (master_id != 0) IEdit(master_id);
    });
    f_button_slownik =
        makeButton(panel_baza, csNeoDesert, 80, 27, 30, left, KVX->LANG->fraza(kDictionaryPhrase));
    // Opened to edit the keywords themselves: what is chosen there is not used.
    connect(f_button_slownik, &TXiButton::clicked, this, [this] { KVX->DIC->GetId(quint8(i_table_dic)); });
    if (multifiltr) {
        f_button_mf = makeButton(panel_baza, csNeoSky, 150, 18, 80, left, KVX->LANG->fraza(kAsFilterPhrase));
        connect(f_button_mf, &TXiButton::clicked, this, &TKVX_index_controller::filterBySelectedKeyword);
        // The first button picks a value from the dictionary and then reports the change; the
        // second only reports it.
        connect(multifiltr, &TMultiFiltr::OnB1Click, this, &TKVX_index_controller::pickFilterValue);
        connect(multifiltr, &TMultiFiltr::OnB2Click, this, &TKVX_index_controller::raiseOnFilter);
    }
}

void TKVX_index_controller::GetData(int idx)
{
    master_id = idx;
    fb::DataSet& ds = *DSA->FDS;
    // Closed before the names are tested, so that refused names leave an empty grid and not the
    // previous record's keywords.
    ds.close();
    // The id selected here is that of the link row, not of the dictionary entry;
    // filterBySelectedKeyword depends on this when it looks the entry up.
    if (namesArePlain())
        myFib->SelectSQL(
            ds,
            u"select S.fraza, L.id from kp_dict S\ninner join  %1 L on L.%2 =:idx and L.%3 = S.id"_s.arg(
                i_table, i_table_field, i_table_field_dic),
            {idx});
    if (f_button_mf) f_button_mf->setEnabled(ds.active() && !ds.isEmpty());
}

// With A = "M", parname = "kw" and the names maszyny_i, idm and ids this gives: and M.id in(
// select idm from maszyny_i L where L.ids=:kw). The leading "and" means the caller's query must
// already have a condition before it.
QString TKVX_index_controller::fSQL(const QString& A, const QString& parname) const
{
    RequirePlainNames({A, parname, i_table, i_table_field, i_table_field_dic});
    return u"and %1.id in( select %2 from %3 L  where L.%4=:%5)"_s.arg(A, i_table_field, i_table,
                                                                       i_table_field_dic, parname);
}

// Reads the dictionary with its current ticks, lets the user change them in the shared check list,
// then writes only the differences.
bool TKVX_index_controller::IEdit(int idx)
{
    if (!namesArePlain()) {
        ShowMessage(
            MessageKind::Warning,
            MiniHtml::Escape(u"Niedozwolona nazwa tabeli lub kolumny słów kluczowych: %1 (%2, %3)."_s.arg(
                i_table, i_table_field, i_table_field_dic)));
        return false;
    }
    fb::Query& q = *DSA->A[1].Q;
    // A reference to the dialog's own data: it is filled here, and the user's ticks are read back
    // from it after CheckList returns.
    Tcheck_list_set& set = KVX->D->check_list_set;

    // Entries beyond the check list's room are left as they are: only changed
    // ticks are written.
    std::vector<Keyword> keywords;
    int total = 0;
    Run(*q.transaction(), Access::Read, OnError::RollBack, [&] {
        // Reset inside the function, so that running it again would start from an empty list and
        // not double the entries.
        keywords.clear();
        total = 0;
        // Here %2 is the dictionary column and %3 the record column, the reverse of GetData.
        // Parameters are set by position, and :idx comes before :typ in the text.
        q.setSql(u"select S.id, S.fraza, S.uwagi, iif(exists(select 1 from %1 L where L.%2 = S.id and L.%3 = "
                 u":idx), 1, 0) from kp_dict S where S.typ = :typ order by upper(S.fraza)"_s.arg(
                     i_table, i_table_field_dic, i_table_field));
        q.setParam(0, idx);
        q.setParam(1, i_table_dic);
        q.execute();
        for (; !q.eof(); q.next()) {
            ++total;
            // Rows beyond the room are still counted, which lets the heading say how many of the
            // total are shown.
            if (keywords.size() == size_t(Tcheck_list_set::Slots)) continue;
            const QString uwagi = q.value(2).toString();
            // names, ch and keywords share one index; an entry skipped in one of them would shift
            // the ticks onto the wrong keywords.
            set.names[keywords.size()] =
                u"<b>"_s + MiniHtml::Escape(q.value(1).toString()) + u"</b> "_s +
                (uwagi.isEmpty() ? QString() : u"<i>"_s + MiniHtml::Escape(uwagi) + u"</i>"_s);
            keywords.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(3).toInt() == 1});
        }
    });

    set.windowname = u"Indeks"_s;
    set.htmltxt = i_edit_caption;
    if (total > int(keywords.size()))
        set.htmltxt += u"<br><i>Pokazano pierwsze %1 z %2 słów.</i>"_s.arg(keywords.size()).arg(total);
    // Holds the last index, not the number of entries: five keywords give 4, none gives -1.
    set.count = int(keywords.size()) - 1;
    for (size_t i = 0; i < keywords.size(); ++i)
        set.ch[i] = keywords[i].attached;
    // When the dialog answers false nothing is written, and the result is true because no change
    // was asked for.
    if (!KVX->D->CheckList(400, 500)) return true;

    // An attach adds no second row for a keyword the record already carries
    // (another workstation may have attached it since the list was read).
    const QString attach =
        u"insert into %1 (%2, %3) select cast(:%2 as integer), cast(:%3 as integer) from "
        u"rdb$database where not exists (select 1 from %1 L where L.%2 = :%2 and L.%3 = :%3)"_s.arg(
            i_table, i_table_field_dic, i_table_field);
    const QString detach =
        u"delete from %1 where %2 = :%2 and %3=:%3"_s.arg(i_table, i_table_field_dic, i_table_field);
    bool attempted = false;
    QStringList failed;
    for (size_t i = 0; i < keywords.size(); ++i) {
        const Keyword& k = keywords[i];
        if (set.ch[i] == k.attached) continue;
        attempted = true;
        // Both statements name the dictionary column's parameter first and the record's second, so
        // the same pair of values fits either.
        const Result r =
            RunStatement(q, Access::Write, OnError::RollBack, set.ch[i] ? attach : detach, {k.id, idx});
        // A failure is noted and the loop goes on; changes saved before it stay saved.
        if (r.error)
            failed << u"<b>"_s + MiniHtml::Escape(k.fraza) + u"</b> ("_s +
                          (set.ch[i] ? u"dodanie"_s : u"usunięcie"_s) + u"): "_s +
                          MiniHtml::Escape(r.error->message());
    }
    // Reloaded even after failures, since other changes may have gone through, and before the
    // warning, so the grid is already current behind it.
    if (attempted) GetData(idx);
    if (!failed.isEmpty())
        ShowMessage(MessageKind::Warning,
                    u"Nie zapisano zmian słów kluczowych:<br>"_s + failed.join(u"<br>"_s));
    return failed.isEmpty();
}

// Has an effect only after Fire, as the buttons are null until then. The filter button is left out
// because filtering changes no keywords.
void TKVX_index_controller::login_change(bool b_enabled)
{
    if (f_button_edit) f_button_edit->setEnabled(b_enabled);
    if (f_button_slownik) f_button_slownik->setEnabled(b_enabled);
}

void TKVX_index_controller::edit_caption(const QString& nc)
{
    if (f_button_edit) f_button_edit->setText(nc);
}

void TKVX_index_controller::raiseOnFilter()
{
    if (OnFilter) OnFilter(nullptr);
}

void TKVX_index_controller::pickFilterValue()
{
    // multifiltr needs no test here: this runs only from its own signal.
    KVX->DIC->ToMultiFiltr(i_table_dic, multifiltr);
    raiseOnFilter();
}

void TKVX_index_controller::filterBySelectedKeyword()
{
    const fb::DataSet& ds = *DSA->FDS;
    // Needs an open, non-empty dataset with a current row, since the ID and FRAZA of that row are
    // read below.
    if (!ds.active() || ds.isEmpty() || ds.recNo() < 0) return;
    // The link row may have gone since the list was read: no filter on a
    // keyword that cannot be found.
    const int dic_id =
        myFib->GetInteger(*DSA->A[1].Q, int(ds.field(u"ID"_s).asInteger()), i_table, i_table_field_dic);
    if (dic_id <= 0) return;
    multifiltr->set_filtr(ds.field(u"FRAZA"_s).asString(), dic_id);
    raiseOnFilter();
}

// DSA exists from construction here, while the controller makes its own in Fire. Slot 1 is set up
// in Fire in both.
TKVX_Panel_Index::TKVX_Panel_Index() : DSA(std::make_unique<TKVXC_DSA>()) {}

TKVX_Panel_Index::~TKVX_Panel_Index()
{
    if (XDBGrid_indeks) XDBGrid_indeks->setDataSet(nullptr);
}

// The panel, captions, flags and TDO columns must be set before this call, as they decide which
// widgets are made.
void TKVX_Panel_Index::Fire()
{
    XDBGrid_indeks = makeGrid(panel_baza, *DSA, grid_width, TDO.Q_table);
    XDBGrid_indeks->SetStyl(1, true);
    TDO.makeGrid(XDBGrid_indeks);

    const int left = grid_width + 10;
    f_button_edit = makeButton(panel_baza, csNeoDesert, 150, b_edit_ico, 1, left, b_edit_caption, 0);
    // Delete wins when both flags are set. Either button takes the same pointer, the same place
    // and tag 1, so OnBClick gets the same number for both.
    if (b_delete)
        f_button_slownik = makeButton(panel_baza, csNeoRose, 80, -1, 30, left, u"usuń"_s, 1);
    else if (b_slownik)
        f_button_slownik =
            makeButton(panel_baza, csNeoDesert, 90, 27, 30, left, KVX->LANG->fraza(kDictionaryPhrase), 1);
    if (b_filtr)
        f_button_mf =
            makeButton(panel_baza, csNeoSky, 150, 18, 80, left, KVX->LANG->fraza(kAsFilterPhrase), 2);
    // Buttons that were not made are null and skipped. OnBClick is looked up at each click, so it
    // may be assigned after Fire.
    for (TXiButton* b : {f_button_edit.data(), f_button_slownik.data(), f_button_mf.data()})
        if (b)
            connect(b, &TXiButton::clicked, this, [this, b] {
                if (OnBClick) OnBClick(GetTag(b));
            });
}

// The filter button keeps its state, whatever the user's rights.
void TKVX_Panel_Index::Loginchange(bool b)
{
    for (TXiButton* button : {f_button_edit.data(), f_button_slownik.data()})
        if (button) button->setEnabled(b);
}
