/*
 * Shows the proposals as a filtered list with the selected row's texts, photos and side grid
 * around it. The constructor describes the columns, builds the pages and list and hands over the
 * filters; setListSql then turns the filter state into the query. When the current row changes,
 * ds1_scroll refreshes the texts and side grid through ds1_record_update and then the photos. DV
 * and its data set DSA are shared by all these steps, and the filter item numbers tie addFilters
 * to setListSql.
 */
#include "kaizen/uTPM_KAIZEN_Form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "kaizen/KaizenRows.h"
#include "kaizen/uTPM_KAIZEN_EDIT.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/uKVX_VCL.h"
#include "registers/ListStatement.h"
#include "registers/RegisterList.h"
#include "settings/uORVOS_Setup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kPrintIcon = 44;

// Computes the two list columns the table doesn't have, from the same row's stored values. A row
// with p = 1 gives "Wniosek ogólny" for cM whatever its machine; with p = 0 it gives the machine's
// text. Other field names yield an invalid QVariant.
QVariant calcFields(const fb::DataSet& ds, int row, const QString& field)
{
    const auto value = [&](const char16_t* column) {
        return ds.physicalValue(row, ds.fieldIndex(QString::fromUtf16(column)));
    };
    if (field.compare(u"cStatus"_s, Qt::CaseInsensitive) == 0)
        return kaizen::StatusName(value(u"status").toInt());
    if (field.compare(u"cM"_s, Qt::CaseInsensitive) == 0)
        return kaizen::SubjectText(value(u"p").toInt(), value(u"maszyna").toString());
    return {};
}

// A flag that is off shows as an empty cell, so the ticked areas stand out in the side grid.
QString yes(bool on)
{
    return on ? u"tak"_s : QString();
}

} // namespace

TTPM_KAIZEN_Form::TTPM_KAIZEN_Form(QWidget* parent)
    : TORVOS_RegisterForm(u"kaizen_form "_s, u"Wnioski KAIZEN"_s, parent)
{
    setObjectName(u"TTPM_KAIZEN_Form"_s);
    setWindowTitle(u"Wnioski KAIZEN"_s);
    resize(1020, 720);

    TDM.Q_table = u"tpm_kaizen"_s;
    TDM.Q_alias = u"K"_s;
    TDM.DefaultSortField = u"data"_s;
    // The statement gives the oldest proposal first: the first screen shows
    // before the last row is read.
    statement_order = TDM.DefaultSortField;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    // The calculated columns cStatus and cM get their text from calcFields, which matches them by
    // these names; renaming one here alone would leave it empty.
    TDM.AddCalcString(u"cStatus"_s, u"Status"_s, u"S"_s, 90, 0, 0);
    TDM.AddDate(u"data"_s, u"Dodano"_s, u"SPX"_s, 70);
    TDM.AddString(u"nazwa"_s, u"Nazwa"_s, u"SLFPX"_s, 200, 0, 0);
    TDM.AddString(u"grupa"_s, u"Grupa"_s, u"SLPX"_s, 150, 40, 200);
    TDM.AddCalcString(u"cM"_s, u"Podmiot"_s, u"S"_s, 180, 0, 0);
    TDM.AddString(u"dodal"_s, u"Dodał"_s, u"SLPX"_s, 150, 0, 0);
    TDM.AddDate(u"dataz"_s, u"Zakończono"_s, u"SX"_s, 70);
    TDM.AddString(u"zatwierdzil"_s, u"Zatwierdził"_s, u"SLX"_s, 150, 0, 0);

    name_column = u"nazwa"_s;
    useEditor<TTPM_KAIZEN_EDIT>();
    useRowDelete();
    chooseObjectIn(ItemObject);
    chooseUserIn(ItemAuthor);
    usePrintToolBar();
    DV.cfg.button_print_caption = u"wydruki"_s;
    DV.cfg.useVGrid = true;

    // Supplies the tab widget and the place for the list, so it must come before buildPages, which
    // adds its tabs to AdvPageControl1.
    const ListOverMemo sides(PanelR, QString(), 420, 260);
    AdvPageControl1 = sides.pages;
    buildPages();
    // The photos follow the row once it has settled, and the page shown.
    DV.OnDSAAfterScrollTimer = [this] { ShowPhotos(); };
    makeList(sides.list);
    // Passes the function by address: it uses only the data set and row it is given, nothing of
    // this window.
    DV.DSA->BindCalcEvent(1, &calcFields);
    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
    // The signal is connected after the pages are built and the first is chosen, so neither step
    // asks for photos.
    AdvPageControl1->setCurrentIndex(PageProblem);
    connect(AdvPageControl1, &QTabWidget::currentChanged, this, [this] { ShowPhotos(); });
}

TTPM_KAIZEN_Form::~TTPM_KAIZEN_Form() = default;

void TTPM_KAIZEN_Form::buildPages()
{
    // The memo pointers are taken by reference, so one call creates a page and sets two members of
    // the window. The tabs must be added in the order of the Page enum, whose values serve as tab
    // indexes.
    const auto twoMemos = [this](const QString& caption, const char* name, QPlainTextEdit*& first,
                                 const QString& firstCaption, QPlainTextEdit*& second,
                                 const QString& secondCaption) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(name));
        auto* layout = new QHBoxLayout(page);
        first = new QPlainTextEdit;
        second = new QPlainTextEdit;
        layout->addWidget(LabelledMemo(page, first, firstCaption));
        layout->addWidget(LabelledMemo(page, second, secondCaption));
        AdvPageControl1->addTab(page, caption);
    };
    twoMemos(u"Opis, propozycja"_s, "TabSheet_opis", AdvMemo_problem, u"Opis problemu"_s, AdvMemo_propozycja,
             u"Propozycja rozwiązania"_s);
    twoMemos(u"Opinia, rozwiązanie"_s, "TabSheet_opinia", AdvMemo_opinia, u"Opinia"_s, AdvMemo_rozwiazanie,
             u"Opis Rozwiązania lub przyczyna zaniechania realizacji"_s);
    AdvMemo_opisw = new QPlainTextEdit;
    AdvMemo_opisw->setObjectName(u"AdvMemo_opisw"_s);
    AdvMemo_opisw->setReadOnly(true);
    AdvPageControl1->addTab(AdvMemo_opisw, u"Opinia wewnętrzna"_s);
    // The view fills these four memos from their columns as the row changes. The internal note is
    // not among them and is filled in ds1_record_update.
    DV.Memo1Bind(AdvMemo_problem, u"problem"_s);
    DV.Memo2Bind(AdvMemo_propozycja, u"propozycja"_s);
    DV.Memo3Bind(AdvMemo_opinia, u"opinia"_s);
    DV.Memo4Bind(AdvMemo_rozwiazanie, u"rozwiazanie"_s);

    auto* photos = new QWidget;
    photos->setObjectName(u"TabSheet_foto"_s);
    auto* layout = new QGridLayout(photos);
    // Each entry pairs the address of a member with its photo column, so the loop can set the
    // member itself: i = 0 makes Foto1 for id_f1 under "zdjęcie PRZED", i = 1 makes Foto2 for
    // id_f2 under "zdjęcie PO".
    const std::pair<QPointer<TKVXC_DataViewPhoto>*, const char16_t*> panels[] = {{&Foto1, u"id_f1"},
                                                                                 {&Foto2, u"id_f2"}};
    const QString captions[] = {u"zdjęcie PRZED"_s, u"zdjęcie PO"_s};
    for (int i = 0; i < 2; ++i) {
        auto* caption = new QLabel(captions[i], photos);
        caption->setObjectName(u"Label_foto%1"_s.arg(i + 1));
        layout->addWidget(caption, 0, i);
        // A changed photo reloads the list where it is.
        *panels[i].first =
            register_list::PhotoPanel(photos, u"Panel_foto%1"_s.arg(i + 1), DV.DSA.get(), u"tpm_kaizen"_s,
                                      QString::fromUtf16(panels[i].second), 170, [this](int changed) {
                                          // The reload aims at the row the panel reports, or at
                                          // the current one when it reports 0.
                                          ReloadOn(changed != 0 ? changed : currentRowId(), true);
                                      });
        layout->addWidget((*panels[i].first)->panel_baza, 1, i, Qt::AlignTop | Qt::AlignLeft);
    }
    // Columns 0 and 1 hold the photos; the empty third takes the spare width and keeps them side
    // by side at the left.
    layout->setColumnStretch(2, 1);
    AdvPageControl1->addTab(photos, u"FOTO"_s);
}

void TTPM_KAIZEN_Form::addFilters(TKVXC_Filtry& f)
{
    f.AddTimeSelector(ItemPeriod, 3, 2, QString());
    f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
    f.AddMultiFiltr(ItemAuthor, u"Dodał^L532"_s, 55);
    // "WSZYSTKO" stands for no status filter, which setListSql expects at index 0; the statuses
    // come after it.
    f.AddComboBox(ItemStatus, KVX->LD->GetComboText(kaizen::StatusList, u"WSZYSTKO"_s, false), 0, true,
                  false);
    f.AddCheckBox(ItemGeneral, u"Tylko ogólne"_s, false, false);
}

void TTPM_KAIZEN_Form::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(kaizen::SelectSql(true), DV, u"K"_s);
    // The combo is one ahead of the stored status because of its entry for all: index 1 asks for
    // status 0, index 3 for status 2, and index 0 adds no condition.
    if (const int status = fc->ComboIndex(ItemStatus); status > 0)
        s.add(u"and K.status=:status "_s, u"status"_s, status - 1);
    s.addPeriod(*fc, ItemPeriod, u"K.data"_s);
    // The machine filter compares ids, so general proposals stored with m_id 0 drop out once a
    // machine is chosen.
    s.addFilterConditions(*fc, {{ItemObject, u"and K.m_id=:m_id "_s, u"m_id"_s},
                                {ItemAuthor, u"and K.u_id_add =:u_id "_s, u"u_id"_s}});
    if (fc->Ticked(ItemGeneral)) s.add(u"and K.P=1 "_s);
    // Must stay the column the constructor gives as statement_order, which tells the list how its
    // rows arrive.
    s.orderBy(u"K.data"_s);
    s.applyTo(ds);
}

void TTPM_KAIZEN_Form::applyRights()
{
    // One right governs three of the view's switches and both photo panels; the fourth switch is
    // on for everyone.
    const bool edit = orvo_set->U.tpm_kaizen_edit;
    DV.login_change(edit, edit, edit, true);
    // The photo panels are held by QPointer, which turns null if a panel is destroyed, hence the
    // test before each call.
    for (TKVXC_DataViewPhoto* photo : {Foto1.data(), Foto2.data()})
        if (photo) photo->login_change_ex(edit);
}

void TTPM_KAIZEN_Form::printMenu()
{
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, u"Drukuj"_s, kPrintIcon, true);
    KVX->D->TagPUAdd(menu, u"Eksportuj"_s, kPrintIcon, true);
    // The result is matched against PrintEntry, so the entries must be added in that enum's order,
    // printing as 0 and exporting as 1. Any other result does nothing.
    switch (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList())) {
    case PrintList:
        printList(u"Wnioski kaizen"_s, PrintedNow());
        break;
    case PrintExport:
        DV.CreateExport();
        break;
    default:
        break;
    }
}

void TTPM_KAIZEN_Form::ds1_scroll()
{
    // The texts and side grid come first, then the photos. A record update alone skips the photos,
    // so refreshing a row's data doesn't ask for them again.
    ds1_record_update();
    ShowPhotos();
}

void TTPM_KAIZEN_Form::ds1_record_update()
{
    // The base class does its own update first; the note and the side grid are then filled from
    // the same current row.
    TORVOS_RegisterForm::ds1_record_update();
    // The view's memos are four; the internal note follows here.
    AdvMemo_opisw->setPlainText(DV.DSA->FBN(1, u"opisw"_s));
    fillSideGrid();
}

void TTPM_KAIZEN_Form::ShowPhotos()
{
    // Reached from a row change, the timer after scrolling and a change of page, so it must bear
    // repeated calls for the same row.
    for (TKVXC_DataViewPhoto* photo : {Foto1.data(), Foto2.data()})
        if (photo) photo->ViewImage(false, 0);
}

void TTPM_KAIZEN_Form::fillSideGrid()
{
    // When the base declines to start the grid, nothing is added and SVEnd isn't called.
    if (!sideGridBegin(100, 150)) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    const auto value = [&](const char16_t* column) { return dsa.FBN(1, QString::fromUtf16(column)); };
    // Flags are read as integers, so any non-zero value shows "tak".
    const auto flag = [&](const char16_t* column) {
        return yes(dsa.FBNI(1, QString::fromUtf16(column)) != 0);
    };
    vgridt.Add(u"Nazwa"_s, value(u"nazwa"), true);
    vgridt.Add(u"Grupa"_s, value(u"grupa"));
    vgridt.Add(u"Maszyna"_s, value(u"maszyna"));
    vgridt.AddSeparator();
    // Reads the calculated column, so the grid shows the status name from calcFields instead of
    // the stored number.
    vgridt.Add(u"Status"_s, value(u"cStatus"));
    vgridt.Add(u"Dodano"_s, dsa.FBNDate(1, u"data"_s));
    vgridt.AddNLink(u"Dodał"_s, value(u"dodal"), u"PR"_s);
    vgridt.Add(u"Zakończono"_s, dsa.FBNDate(1, u"dataz"_s));
    vgridt.AddNLink(u"Zatwierdził"_s, value(u"zatwierdzil"), u"PR"_s);
    vgridt.AddSeparator();
    // The labels follow k1 to k5 as in MakeAreaBoxes, though k3 has a shorter one here; a change
    // in the meaning of a column has to be made in both places.
    vgridt.Add(u"Niezawodność"_s, flag(u"k1"));
    vgridt.Add(u"Bezpieczeństwo"_s, flag(u"k2"));
    vgridt.Add(u"Produktywność"_s, flag(u"k3"));
    vgridt.Add(u"Jakość"_s, flag(u"k4"));
    vgridt.Add(u"Ergonomia"_s, flag(u"k5"));
    vgridt.AddSeparator();
    vgridt.Add(u"R. Bezpieczne"_s, flag(u"bhp"));
    vgridt.SVEnd();
}
