/*
 * Lists the EV_PDM examinations with filters, and under the list shows the current row's
 * description, two photos and linked file. The constructor declares the columns and settings,
 * creates the list, adds the rating colours and the calculated subject, and finishes with the
 * filters and the rights. setListSql joins SelectSql with the conditions of the filter items, and
 * ds1_record_update brings the lower pages in line with the current row. Adding and editing go
 * through the separate editor window, whose returned id decides whether and where the list
 * reloads.
 */
#include "inspections/uEV_PdM.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "registers/ListStatement.h"
#include "registers/RegisterList.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 1477;
constexpr int kIndexDictionary = 8;
constexpr int kGroupDictionary = 39;
// Links the colour formula declared by AddCFCA with the colours given to AddCFArray; both calls
// must use the same number.
constexpr int kRatingFormula = 1;

// The rating 0 (neutral) and 1 (very bad) to 6 (very good): font and
// background, $00BBGGRR.
struct RatingColours {
    TColor font;
    TColor back;
};
// The position in the table is the rating, so the order matters. With red in the lowest byte,
// 0x0000FF is red: rating 1 is white on red, and rating 6 is white on dark green.
constexpr RatingColours kRatingColours[] = {
    {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x0000FF}, {0x000000, 0xC9AEFF}, {0x000000, 0x00FDFD},
    {0x000000, 0xAEFFFF}, {0x000000, 0x00FF00}, {0xFFFFFF, 0x008000},
};

// Reads the given physical row rather than the current one, because a calculated column is asked
// for whichever row is being shown. A null id comes back as 0, which Subject() takes as no link.
int rowInt(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    return ds.physicalValue(physicalRow, ds.fieldIndex(field)).toInt();
}

QString rowText(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    return ds.physicalValue(physicalRow, ds.fieldIndex(field)).toString();
}

} // namespace

TEV_PdM::TEV_PdM(QWidget* parent) : TORVOS_RegisterForm(u"pdmform"_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TEV_PdM"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1020, 720);

    // The list over the description and the photos.
    const ListOverMemo sides(PanelR, u"Opis / uwagi^L229"_s, 480, 200);
    Panel* listPanel = sides.list;
    AdvPageControl1 = sides.pages;
    AdvMemo1 = sides.memo;
    auto* photoPage = new QWidget;
    AdvPageControl1->addTab(photoPage, u"Foto"_s);

    // The alias must stay the one SelectSql gives EV_PDM, since the conditions in setListSql are
    // written with it too.
    TDM.Q_table = u"EV_PDM"_s;
    TDM.Q_alias = u"D"_s;
    // The latest examinations first.
    TDM.DefaultSortField = u"czas DESC"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, u"S"_s, 40);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddDate(u"czas"_s, u"Data^L22"_s, u"S"_s, 70);
    TDM.AddString(u"grupa"_s, u"Grupa^L298"_s, u"SPX"_s, 100, 0, 0);
    // SelectSql has no cpodmiot column; the handler passed to BindCalcEvent below supplies the
    // text.
    TDM.AddCalcString(u"cpodmiot"_s, u"Podmiot^L351"_s, u"SLFPX"_s, 200, 0, 0);
    TDM.AddString(u"badanie"_s, u"Badanie^L1479"_s, u"SLFPX"_s, 240, 0, 0);
    TDM.AddString(u"Wynik"_s, u"Wynik^L1480"_s, u"SLFPX"_s, 240, 0, 0);
    TDM.AddInteger(u"oc1"_s, u"O"_s, u"S"_s, 20);

    DV.cfg.use_scroll_timer_action = true;
    DV.cfg.show_button_clone = true;
    DV.cfg.show_button_popup = false;
    DV.cfg.show_button_print = false;
    // Marks are kept in EV_PDM.M, so the list offers them.
    DV.cfg.use_column_m = true;
    DV.cfg.show_button_barcode = false;
    DV.cfg.show_button_ID = true;
    DV.cfg.lines_count = 2;
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"opis"_s;
    DV.cfg.useVGrid = false;
    DV.OnDSAAfterScrollTimer = [] {};
    // The columns and DV.cfg are filled in before this call and DV.DSA is used after it; keep new
    // settings above and new uses of the dataset below.
    makeList(listPanel);
    setRatingColours();
    DV.DSA->BindCalcEvent(1, [](const fb::DataSet& ds, int row, const QString& field) -> QVariant {
        // The name is compared without regard to case; for another field the handler returns an
        // empty QVariant.
        if (field.compare(u"cpodmiot"_s, Qt::CaseInsensitive) != 0) return {};
        return Subject(rowInt(ds, row, u"ID_M"_s), rowText(ds, row, u"MASZYNA"_s), rowInt(ds, row, u"ID_I"_s),
                       rowText(ds, row, u"GINDEX"_s));
    });
    buildPhotoPage(photoPage);

    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });

    // The launcher shows the list without a build step: rights apply here.
    FormBuild();
}

TEV_PdM::~TEV_PdM() = default;

// The object wins when both links are set. With idm 0, idi 5 and index "Pumps" the result is
// "Pumps  [Index]"; with both ids 0 it is empty.
QString TEV_PdM::Subject(int idm, const QString& object, int idi, const QString& index)
{
    if (idm != 0) return object;
    if (idi != 0) return index + u"  [Index]"_s;
    return {};
}

// The left joins keep examinations without links. lplik feeds the file label, and path and ofolder
// feed fileClick(), so these columns are needed although the list does not show them.
QString TEV_PdM::SelectSql()
{
    return u"select D.* , m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna, \n"
           u"Z.nazwa as lplik, Z.id as lplikid, z.ofolder as ofolder, z.path as path, s.fraza as gindex, "
           u"s1.fraza as grupa  from EV_PDM D\n"
           u" left join kp_dict S1 on s1.id = d.id_g\n"
           u" left join maszyny M on M.id = d.id_m \n"
           u" left join Zasoby Z on z.id = d.file1\n"
           u" Left Join kp_dict S on s.id= d.id_i \n"_s;
}

void TEV_PdM::buildPhotoPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* photos = new QHBoxLayout;
    // Holds pointers to the two members, so that the loop can assign Foto1 and Foto2 themselves.
    std::array<QPointer<TKVXC_DataViewPhoto>*, 2> views{&Foto1, &Foto2};
    // Pass 0 makes Panel_foto1 on column fid1, pass 1 Panel_foto2 on fid2. When a panel reports 0
    // as the changed id, the list reloads on the row it stands on.
    for (size_t i = 0; i < views.size(); ++i) {
        // A changed photo reloads the list where it is.
        *views[i] = register_list::PhotoPanel(
            page, u"Panel_foto%1"_s.arg(i + 1), DV.DSA.get(), u"ev_pdm"_s, u"fid%1"_s.arg(i + 1), 130,
            [this](int changed) { ReloadOn(changed != 0 ? changed : DV.DSA->ID(1), true); });
        photos->addWidget((*views[i])->panel_baza);
    }
    photos->addStretch(1);
    layout->addLayout(photos);
    HTMLabel_file = new HtmlLabel(page);
    HTMLabel_file->setObjectName(u"HTMLabel_file"_s);
    layout->addWidget(HTMLabel_file);
    layout->addStretch(1);
    connect(HTMLabel_file, &HtmlLabel::linkClicked, this, [this](const QString& anchor) {
        // "z" is the anchor ds1_record_update writes into the link; the two must agree or the
        // click does nothing.
        if (anchor == u"z") fileClick();
    });
}

void TEV_PdM::setRatingColours()
{
    DV.AddCFCA(kRatingFormula, u"OC1"_s, u"oc1"_s);
    // The table's length sets the number of colours, so the loop needs no change when a rating is
    // added.
    for (size_t rating = 0; rating < std::size(kRatingColours); ++rating)
        DV.AddCFArray(kRatingFormula, quint8(rating), kRatingColours[rating].font,
                      kRatingColours[rating].back);
}

// The FilterItem numbers given here are the ones setListSql, firstActivation and filtr_action use
// to find an item again.
void TEV_PdM::addFilters(TKVXC_Filtry& f)
{
    f.AddTimeSelector(ItemPeriod, 2, 2, QString());
    f.AddMultiFiltrDict(ItemGroup, kGroupDictionary, u"Grupa^L298"_s, true);
    f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
    f.AddMultiFiltrDict(ItemIndex, kIndexDictionary, u"Index"_s, false);
}

void TEV_PdM::firstActivation()
{
    // mid and mname are properties that get their values after construction, so the object filter
    // cannot be preset in the constructor.
    if (mid != 0) fc->ob[ItemObject].mf->set_filtr(mname, mid);
}

void TEV_PdM::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(SelectSql(), DV, u"D"_s);
    s.addPeriod(*fc, ItemPeriod, u"D.czas"_s);
    // In each entry the last name must equal the parameter inside its condition, as idg does in
    // D.id_g=:idg.
    s.addFilterConditions(*fc, {{ItemGroup, u"and D.id_g=:idg"_s, u"idg"_s},
                                {ItemObject, u"and D.id_m=:idm"_s, u"idm"_s},
                                {ItemIndex, u"and D.id_i=:idi"_s, u"idi"_s}});
    s.applyTo(ds);
}

void TEV_PdM::applyRights()
{
    const TORVO_SUR& U = orvo_set->U;
    DV.login_change(U.harmonogram_edit, U.harmonogram_edit, U.harmonogram_del, U.enable_raporty);
    // The photos follow the edit right of the list. The pointers are tested because a QPointer
    // becomes null once its photo view is destroyed.
    for (TKVXC_DataViewPhoto* photo : {Foto1.data(), Foto2.data()})
        if (photo) photo->login_change_ex(U.harmonogram_edit);
}

void TEV_PdM::ds1_record_update()
{
    TKVXC_DSA& dsa = *DV.DSA;
    // Field values are read below only when the dataset is open and has a visible row; otherwise
    // the file label is emptied.
    const bool row = dsa.FDS->active() && !dsa.NoVisibleRecord(1);
    for (TKVXC_DataViewPhoto* photo : {Foto1.data(), Foto2.data()})
        if (photo) photo->ViewImage(false, 0);
    const QString file = row ? dsa.FBN(1, u"lplik"_s) : QString();
    // The label parses mini-HTML, so the file name is escaped; a "<" in it would otherwise be read
    // as a tag.
    HTMLabel_file->setMiniHtml(file.isEmpty() ? QString()
                                              : u"file: <ind=\"60\"><a href=\"z\">"_s +
                                                    MiniHtml::Escape(file) + u"</a>"_s);
    DV.MemoRefresh();
}

void TEV_PdM::fileClick()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    ctools->Zasoby_action(dsa.FBN(1, u"path"_s), dsa.FBNI(1, u"ofolder"_s) != 0);
}

void TEV_PdM::filtr_action(int nr, bool xev)
{
    // The dictionary items choose by themselves; the panel reloads after every button.
    if (nr == ItemObject && !xev) orvo_wf->W.Asset.AssetGetToMultiFiltr(fc->ob[ItemObject].mf);
}

void TEV_PdM::editRow(int nr)
{
    TKVXC_DSA& dsa = *DV.DSA;
    // Adding works in an empty list; the other actions need a row to act on.
    if (nr != dvaAdd && dsa.NoVisibleRecord(1)) return;
    const int current = dsa.NoVisibleRecord(1) ? 0 : dsa.ID(1);
    // Counted before the editor opens, so that after the reload a changed number shows that rows
    // joined or left the filtered list.
    const int before = dsa.FDS->rowCount();
    // The editor's mode counts from dvaAdd: adding is 0, which the editor takes as a new record.
    const LaunchResult r = orvo_wf->W.windows.Launch(ModuleWindow::TEV_PDM_Edit, BuildStep::None,
                                                     {{"mode", nr - dvaAdd}, {"idd", current}}, {"idd_out"});
    // An id counts only when the window closed with 10; any other ending gives 0.
    const int saved = r.closedWith10() ? r.number("idd_out") : 0;
    // A cancelled editor changed nothing: the list stays as it is.
    if (saved == 0) return;
    ReloadOn(saved, nr == dvaEdit);
    // An edit that took its row out of the filters (or met rows others
    // added) starts the list again from its top.
    if (nr == dvaEdit && dsa.FDS->rowCount() != before) ds1_getData(true, 0);
}

void TEV_PdM::deleteRow()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    // A refusal has been told to the user with its reason; the list stays.
    if (dsa.RecordDelete(1, u"badanie"_s)) ds1_getData(true, 0);
}

QString TEV_PdM::idSearchTable() const
{
    return u"EV_PDM"_s;
}
