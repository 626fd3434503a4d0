/*
 * Shows the register of disk resources: a filtered list of zasoby rows, with tabs below it for the
 * links of the current row and for its file or folder. Moving in the list leads to
 * ds1_record_update, which builds the description, and to ds1_detail_update, which loads the two
 * link grids and checks the disk for the file. Both share m_description, so the description has to
 * be built before the check adds to it. applyRights sets m_mayEdit, which the editing, deleting
 * and link removal consult afterwards.
 */
#include "side/uASSET_Zasoby.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "side/uASSET_Zasoby_edit.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/uKVXL.h"
#include "util/uKVXL_system.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 433; // "Zasoby dyskowe"
constexpr int kKeywordDict = 19;  // "Grupa zasobów"
constexpr int kCheckListPhrase = 1598;
constexpr int kActionPhrase = 885;    // "AKCJA"
constexpr int kLinkPanelHeight = 110; // the link grids' buttons reach down to 106

// The pictures of the `ico` numbers: 0 any other file, 2 PDF, 3 spreadsheet,
// 4 text document, 5 archive, 6 picture; 1 has no extension of its own.
void fillExtensionImages(ImageList& list)
{
    // The position in this array is the ico number, so the order must stay: ico 3 takes names[3],
    // the spreadsheet. The generic picture stands twice to keep place 1 filled; without it the
    // later pictures would move down by one.
    const char* const names[] = {"text-x-generic",       "text-x-generic",    "application-pdf",
                                 "x-office-spreadsheet", "x-office-document", "package-x-generic",
                                 "image-x-generic"};
    for (const char* name : names) {
        const QIcon themed = QIcon::fromTheme(QLatin1String(name));
        // A theme without the picture still adds an icon, because a skipped entry would shift the
        // numbers of those after it.
        list.add(themed.isNull() ? QApplication::style()->standardIcon(QStyle::SP_FileIcon) : themed);
    }
}

} // namespace

// The order of the steps matters: the tabs come first because they create Panel_index and
// Panel_objects, and makeFilters comes before the two link controllers because they take their
// filter fields from fc. Each controller gets its settings before its Fire().
TASSET_Zasoby::TASSET_Zasoby(QWidget* parent) : TORVOS_RegisterForm(u"zasobyf"_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TASSET_Zasoby"_s);
    setWindowTitle(slang(kTitlePhrase));
    fillExtensionImages(extImages);

    PGC = new QTabWidget(PanelR);
    PGC->setObjectName(u"PGC"_s);
    // Room for the two link panels of the index tab, one above the other, plus 50 for the tab bar,
    // margins and spacing: 2 * 110 + 50 = 270.
    PGC->setFixedHeight(2 * kLinkPanelHeight + 50);
    SetAlign(PGC, alBottom);
    Panel_dv = forms::PlainPanel(PanelR, u"Panel_dv"_s, alClient);
    auto* indexPage = new QWidget;
    PGC->addTab(indexPage, u"Index"_s);
    auto* folderPage = new QWidget;
    PGC->addTab(folderPage, slangf(u"Folder zasoby, Akcja^L890"_s));
    buildIndexTab(indexPage);
    buildFolderTab(folderPage);

    // No default order: the rows come as the database gives them until the
    // user sorts a column.
    TDM.Q_table = u"zasoby"_s;
    TDM.Q_alias = u"A"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLFPX"_s, 280, 0, 0);
    TDM.AddIntegerIco(u"ico"_s, u"ex"_s, QString(), &extImages, 30);
    TDM.AddBoolean(u"ofolder"_s, u"F"_s, QString(), 1);
    TDM.AddString(u"uwagi"_s, u"Uwagi^L352"_s, u"SLPX"_s, 250, 40, 300);
    TDM.AddString(u"path"_s, u"Ścieżka^L886"_s, u"SLPX"_s, 300, 0, 0);

    DV.cfg.use_scroll_timer_action = true;
    DV.cfg.show_button_clone = true;
    DV.cfg.show_button_popup = false;
    DV.cfg.show_button_print = false;
    DV.cfg.show_button_barcode = false;
    DV.cfg.use_column_m = true;
    DV.cfg.useVGrid = false;
    DV.OnDSAAfterScrollTimer = [this] { ds1_detail_update(); };
    name_column = u"nazwa"_s;
    useRowDelete(u"delete_zasoby"_s);
    chooseObjectIn(ItemObject);
    makeList(Panel_dv);

    makeFilters([](TKVXC_Filtry& f) {
        f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
        // The keyword panel chooses the keyword from its dictionary.
        f.AddMultiFiltr(ItemKeyword, u"Index^L307"_s, 0);
    });

    const auto reload = [this](QObject*) { ds1_getData(true, 0); };
    IndexC.i_table = u"zasoby_l"_s;
    IndexC.i_table_field = u"idz"_s;
    IndexC.i_table_field_dic = u"ids"_s;
    IndexC.i_table_dic = kKeywordDict;
    IndexC.i_table_caption = u"Index "_s + slang(kTitlePhrase);
    IndexC.i_edit_caption = slang(kCheckListPhrase);
    IndexC.panel_baza = Panel_index;
    IndexC.multifiltr = fc->ob[ItemKeyword].mf;
    IndexC.OnFilter = reload;
    IndexC.Fire();

    asset_index.mode = TAssetIndexController::Resources;
    asset_index.panel_baza = Panel_objects;
    asset_index.multifiltr = fc->ob[ItemObject].mf;
    asset_index.OnFilter = reload;
    asset_index.Fire();

    // Connected last: QTabWidget already emits currentChanged when the first page is added, and at
    // that time the link controllers are not set up yet.
    connect(PGC, &QTabWidget::currentChanged, this, [this] { ds1_detail_update(); });
}

TASSET_Zasoby::~TASSET_Zasoby() = default;

void TASSET_Zasoby::buildIndexTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    Panel_index = forms::PlainPanel(page, u"Panel_index"_s, alNone);
    Panel_index->setFixedHeight(kLinkPanelHeight);
    layout->addWidget(Panel_index);
    Panel_objects = forms::PlainPanel(page, u"Panel_objects"_s, alNone);
    Panel_objects->setFixedHeight(kLinkPanelHeight);
    layout->addWidget(Panel_objects);
    layout->addStretch();
}

void TASSET_Zasoby::buildFolderTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    HTMLabel1 = forms::TextBlock(u"HTMLabel1"_s);
    layout->addWidget(HTMLabel1, 1);
    HTMLabel2 = forms::TextBlock(u"HTMLabel2"_s);
    layout->addWidget(HTMLabel2);
    for (HtmlLabel* l : {HTMLabel1, HTMLabel2})
        connect(l, &HtmlLabel::linkClicked, this, &TASSET_Zasoby::linkClick);
    XiButton_explore = forms::PanelButton(page, u"Eksploruj katalog ZASOBY^L880"_s, 0, alNone);
    XiButton_explore->setObjectName(u"XiButton_explore"_s);
    layout->addWidget(XiButton_explore, 0, Qt::AlignLeft);
    // The folder is read from the settings at the click, so a path changed while the window is
    // open is followed.
    connect(XiButton_explore, &QPushButton::clicked, this, [] { mySystem->execute(orvo_set->zasoby_path); });
}

// The id of the current row, or 0 when there is none; ds1_detail_update relies on the 0 to stop
// before it reads the row's path.
int TASSET_Zasoby::currentId() const
{
    return DV.DSA->NoRecord(1) ? 0 : DV.DSA->ID(1);
}

void TASSET_Zasoby::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(u"select Z.* from zasoby Z\n"_s, DV, u"Z"_s);
    // Each condition starts with "and" and names the row by the alias Z of the select above; the
    // last member is the parameter name, which has to agree with the one in the condition's text.
    s.addFilterConditions(
        *fc, {{ItemObject, u"and Z.id in ( select zasoby_lm.idz from zasoby_lm where zasoby_lm.idm=:idm )"_s,
               u"idm"_s},
              {ItemKeyword, IndexC.fSQL(u"Z"_s, u"indeks1"_s), u"indeks1"_s}});
    s.applyTo(ds);
}

void TASSET_Zasoby::applyRights()
{
    m_mayEdit = SignedIn() && orvo_set->U.isAdminS;
    // Nothing to print: the list has no printout.
    DV.login_change(m_mayEdit, m_mayEdit, m_mayEdit, false);
    XiButton_explore->setEnabled(m_mayEdit);
    IndexC.login_change(m_mayEdit);
    asset_index.editEnable(m_mayEdit);
    // Repeated after editEnable, as the delete button has to stay off for a user without the
    // right, whatever the controller made of it.
    if (!m_mayEdit) asset_index.f_button_del->setEnabled(false);
}

// Adding works on an empty list, while the other actions need a visible row. The editor's mode is
// the distance of nr from dvaAdd, so adding is mode 0 and the codes of the other actions must keep
// their distance from it.
void TASSET_Zasoby::editRow(int nr)
{
    if (!m_mayEdit || (nr != dvaAdd && DV.DSA->NoVisibleRecord(1))) return;
    int saved = 0;
    {
        // The block ends the editor's life before the list is reloaded; only the saved id is
        // carried out of it.
        TASSET_Zasoby_edit editor(this);
        editor.mode = nr - dvaAdd;
        editor.idd = currentId();
        editor.exec();
        saved = editor.idd_out;
    }
    // A cancelled editor changed nothing: the list stays as it is.
    if (saved == 0) return;
    ReloadOn(saved, nr == dvaEdit);
    // The path may have changed: whether its file is there follows.
    ds1_detail_update();
}

void TASSET_Zasoby::deleteRow()
{
    // Checks the right here as well, so that a call not coming from a disabled button changes
    // nothing either.
    if (m_mayEdit) TORVOS_RegisterForm::deleteRow();
}

// Texts from the row are escaped before they go into the markup, so a name with "<" in it is shown
// as typed and does not break the tags. Without a row the stored description is cleared too, or
// the next file check could bring back the text of the row before.
void TASSET_Zasoby::ds1_record_update()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoRecord(1)) {
        m_description.clear();
        HTMLabel1->setMiniHtml(QString());
        HTMLabel2->setMiniHtml(QString());
        return;
    }
    m_description = slang(210) + u":<ind=\"60\">"_s + MiniHtml::Escape(dsa.FBN(1, u"nazwa"_s)) + u"<br>"_s +
                    slang(352) + u":<ind=\"60\">"_s + MiniHtml::Escape(dsa.FBN(1, u"uwagi"_s)) +
                    u"<br>path:<ind=\"50\"><font color=\"clBlue\">"_s +
                    // The folder as it is joined with the path, separator and all.
                    MiniHtml::Escape(ResourcePath(orvo_set->zasoby_path, QString())) +
                    u"</font><font color=\"clMaroon\">"_s + MiniHtml::Escape(dsa.FBN(1, u"path"_s)) +
                    u"</font>"_s;
    HTMLabel1->setMiniHtml(m_description);
    HTMLabel2->setMiniHtml(u"<font size=\"13\"><a href=\"AKCJA\">"_s + slang(kActionPhrase) +
                           u"</a> </font> "_s);
}

void TASSET_Zasoby::ds1_detail_update()
{
    // An id of 0 is passed on to both grids before the early return below, so they are told of an
    // empty list as well.
    const int id = currentId();
    IndexC.GetData(id);
    asset_index.GetDataZasoby(id);
    // Loading enables removing a link whenever there is one.
    if (!m_mayEdit) asset_index.f_button_del->setEnabled(false);
    if (id == 0) return;
    // The description is rebuilt from the row: the line is never added twice.
    const QString file = ResourcePath(orvo_set->zasoby_path, DV.DSA->FBN(1, u"path"_s));
    HTMLabel1->setMiniHtml(QFileInfo::exists(file)
                               ? m_description
                               : m_description +
                                     u"<br><ind=\"60\"><font color=\"clred\">file not found</font>"_s);
}

void TASSET_Zasoby::linkClick(const QString& anchor)
{
    TKVXC_DSA& dsa = *DV.DSA;
    // The anchor is the fixed href written by ds1_record_update, not the translated caption, so
    // the comparison holds in each language. The row is checked again because the link acts on the
    // row current at the click.
    if (anchor != u"AKCJA"_s || dsa.NoRecord(1)) return;
    ctools->Zasoby_action(dsa.FBN(1, u"path"_s), dsa.FBNL(1, u"ofolder"_s));
}
