/*
 * Shows the firms in a list with filters, a side grid and lower pages for keywords, description
 * and contacts. The constructor sets up the columns and memos, then makes the list, then the
 * filters, and last the keyword controller, which needs a filter control that exists only by then.
 * Filters come back to setListSql when the list is read. Moving to another row refreshes the side
 * grid and the keywords, and done copies the chosen firm's address into the return_ properties.
 */
#include "side/uFIRMY_Form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "side/uFIRMY_Edit.h"
#include "tools/uORVOS_Tools.h"
#include "util/uKVXL_str.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// These numbers are the items' places in the filter set: addFilters creates them, and setListSql
// and fc->ob look them up by the same values.
enum FilterItem { ItemActive = 1, ItemGroup = 2, ItemKeyword = 3, ItemBlackList = 4 };
// The entries of the activity item.
enum ActiveEntry { OnlyActive, AllFirms, OnlyInactive };

constexpr int kTitlePhrase = 238;
constexpr int kGroupDict = 32;
constexpr int kKeywordDict = 9;
constexpr int kFirstContactGroupPhrase = 235; // "Grupa kontaktów I", then II and III
constexpr QStringView kWwwAnchor = u"WWW";

} // namespace

// The order matters: the memos must exist before DV.cfg points to them, DV.cfg must be filled
// before makeList, and makeFilters must run before IndexC takes its filter control.
TFIRMY_Form::TFIRMY_Form(QWidget* parent) : TORVOS_RegisterForm(u"firmy_f"_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TFIRMY_Form"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1020, 720);

    // The list over the pages of the current firm: its keywords, its
    // description and its contacts.
    const ListOverMemo sides(PanelR, u"Opis / uwagi^L229"_s, 470, 190);
    AdvPageControl1 = sides.pages;
    AdvMemo1 = sides.memo;
    Panel_index = new Panel;
    Panel_index->setObjectName(u"Panel_index"_s);
    Panel_index->setFrameStyle(QFrame::NoFrame);
    Panel_index->setCaption(QString());
    // Inserted in front of the description page that ListOverMemo made, so that the tab positions
    // agree with the Page enum.
    AdvPageControl1->insertTab(PageKeywords, Panel_index, slangf(u"Grupa towarów i usług^L234"_s));
    auto* contacts = new QWidget;
    auto* row = new QHBoxLayout(contacts);
    AdvMemo_k1 = new QPlainTextEdit;
    AdvMemo_k2 = new QPlainTextEdit;
    AdvMemo_k3 = new QPlainTextEdit;
    const std::array groups{AdvMemo_k1, AdvMemo_k2, AdvMemo_k3};
    // Captions are consecutive phrases: 235 for k1, 236 for k2 and 237 for k3.
    for (size_t i = 0; i < groups.size(); ++i) {
        groups[i]->setObjectName(u"AdvMemo_k%1"_s.arg(i + 1));
        row->addWidget(LabelledMemo(contacts, groups[i], slang(kFirstContactGroupPhrase + int(i))), 1);
    }
    AdvPageControl1->addTab(contacts, slangf(u"Kontakty^L233"_s));
    AdvPageControl1->setCurrentIndex(PageKeywords);

    TDM.Q_table = u"firmy"_s;
    TDM.Q_alias = u"A"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddString(u"nazwas"_s, u"Nazwa"_s, u"SLFPX"_s, 100, 0, 0);
    TDM.AddBoolean(u"ocena"_s, u"B"_s, QString(), 1);
    TDM.AddString(u"typ"_s, u"Grupa^L298"_s, u"SX"_s, 90, 0, 0);
    TDM.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLPX"_s, 180, 40, 200);
    TDM.AddString(u"kraj"_s, u"Kraj^L860"_s, u"LFPX"_s, 80, 40, 400);
    TDM.AddString(u"kod"_s, u"Kod^L861"_s, u"LFPX"_s, 60, 40, 400);
    TDM.AddString(u"miasto"_s, u"Miasto^L862"_s, u"SLPX"_s, 130, 40, 200);
    TDM.AddString(u"ulica"_s, u"Ulica^L863"_s, u"LFPX"_s, 160, 40, 400);
    TDM.AddString(u"tel"_s, u"Telefon^L868"_s, u"LFX"_s, 130, 40, 400);
    TDM.AddString(u"mail"_s, u"Mail^L870"_s, u"LFX"_s, 130, 40, 400);
    TDM.AddString(u"mnk"_s, u"BL przyczyna^L872"_s, u"HX"_s, 130, 0, 0);

    // A firm is named by its short name; a picker hands back the full one.
    name_column = u"nazwas"_s;
    useEditor<TFIRMY_Edit>();
    // The procedure also unlinks the firm from the objects, parts and tools
    // that name it.
    useRowDelete(u"DELETE_FIRMA"_s);
    usePrintToolBar();
    // Each memo is paired with the column it displays for the current row.
    DV.cfg.useVGrid = true;
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"opis"_s;
    DV.cfg.memo2 = AdvMemo_k1;
    DV.cfg.memo2_field = u"k1"_s;
    DV.cfg.memo3 = AdvMemo_k2;
    DV.cfg.memo3_field = u"k2"_s;
    DV.cfg.memo4 = AdvMemo_k3;
    DV.cfg.memo4_field = u"k3"_s;
    // The keywords follow the row once more when it has settled.
    DV.OnDSAAfterScrollTimer = [this] { IndexC.GetData(currentRowId()); };
    makeList(sides.list);

    // Creates the items in addFilters; fc->ob[ItemKeyword].mf below depends on it.
    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
    IndexC.i_table = u"firmy_l"_s;
    IndexC.i_table_field = u"idf"_s;
    IndexC.i_table_field_dic = u"ids"_s;
    IndexC.i_table_caption = u"Indeksy firm"_s;
    IndexC.i_table_dic = kKeywordDict;
    IndexC.i_edit_caption = slang(876);
    IndexC.panel_baza = Panel_index;
    IndexC.multifiltr = fc->ob[ItemKeyword].mf;
    // Picking a keyword in the panel rereads the list through setListSql.
    IndexC.OnFilter = [this](QObject*) { ds1_getData(true, 0); };
    // Called once the table, dictionary, panel and filter are all set.
    IndexC.Fire();

    keepPage(AdvPageControl1);
    // A page change reads the keywords again for the current row.
    connect(AdvPageControl1, &QTabWidget::currentChanged, this, [this] { IndexC.GetData(currentRowId()); });
}

TFIRMY_Form::~TFIRMY_Form() = default;

// Empty parts are left out with their labels. Telephone 123 and fax 456 give "tel: 123  fax: 456
// ", where the two closing spaces stay because only the mail part goes without them.
QString TFIRMY_Form::ContactLine(const QString& tel, const QString& fax, const QString& mail)
{
    QString line;
    if (!tel.isEmpty()) line += u"tel: "_s + tel + u"  "_s;
    if (!fax.isEmpty()) line += u"fax: "_s + fax + u"  "_s;
    if (!mail.isEmpty()) line += u"mail: "_s + mail;
    return line;
}

// The activity entries are phrases 873 to 875, and their order must match ActiveEntry, because
// setListSql compares the chosen index with that enum.
void TFIRMY_Form::addFilters(TKVXC_Filtry& f)
{
    // The register always opens on the active firms.
    f.AddComboBox(ItemActive, TmyStr::CommaText({slang(873), slang(874), slang(875)}), OnlyActive, false,
                  false);
    f.AddMultiFiltrDict(ItemGroup, kGroupDict, u"Grupa"_s, false);
    f.AddMultiFiltrDict(ItemKeyword, kKeywordDict, u"GrupaTU"_s, false);
    f.AddCheckBox(ItemBlackList, u"Czarna lista^L866"_s, false, false);
}

// Each filter in use appends its own "and" condition. In SQL a null st2 meets neither activity
// condition, so such a firm appears only when all firms are shown.
void TFIRMY_Form::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(u"select F.*, s1.fraza as typ from firmy F\n"
                                   u"left join kp_dict S1 on s1.id = F.st1\n"_s,
                                   DV, u"F"_s);
    switch (fc->ComboIndex(ItemActive)) {
    case OnlyActive:
        s.add(u"and F.st2=0"_s);
        break;
    case OnlyInactive:
        s.add(u"and F.st2<>0"_s);
        break;
    default:
        break;
    }
    // Each entry gives the item, its condition and the parameter that receives the chosen id.
    // Keywords go through the link table firmy_l, so a firm with several keywords still comes out
    // once.
    s.addFilterConditions(
        *fc,
        {{ItemGroup, u"and F.st1 =:idg"_s, u"idg"_s},
         {ItemKeyword, u"and F.id in( select idf from firmy_l L  where L.ids=:indeks1)"_s, u"indeks1"_s}});
    if (fc->Ticked(ItemBlackList)) s.add(u"and F.ocena =1"_s);
    s.applyTo(ds);
}

// Editing keywords also asks for a signed-in user, on top of the administrator right.
void TFIRMY_Form::applyRights()
{
    const bool admin = orvo_set->U.isAdminS;
    // Anyone logged in may print the list; changing the firms is the administrators'.
    DV.login_change(admin, admin, admin, true);
    IndexC.login_change(admin && SignedIn());
}

void TFIRMY_Form::printMenu()
{
    printOrExportList(slang(kTitlePhrase), PrintedNow());
}

// Runs on a row change. The side grid is filled first, then the keywords are read for the new row.
void TFIRMY_Form::ds1_scroll()
{
    ds1_record_update();
    IndexC.GetData(currentRowId());
}

// Refreshes the displayed values without reading the keywords, which ds1_scroll does separately.
void TFIRMY_Form::ds1_record_update()
{
    TORVOS_RegisterForm::ds1_record_update();
    fillSideGrid();
}

// Fills the grid for the current row between sideGridBegin and SVEnd. When sideGridBegin returns
// false nothing may be added, so the method leaves at once.
void TFIRMY_Form::fillSideGrid()
{
    if (!sideGridBegin()) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    const auto value = [&](const char* column) { return dsa.FBN(1, QLatin1String(column)); };
    vgridt.Add(slang(210), value("nazwas"), true);
    vgridt.Add(slang(210), value("nazwa"));
    vgridt.Add(u"status"_s, dsa.FBNI(1, u"st2"_s) != 0 ? u"Nie aktywna"_s : u"Aktywna"_s);
    vgridt.Add(slang(860), value("kraj"));
    vgridt.Add(slang(862), value("kod") + u" "_s + value("miasto"));
    vgridt.Add(slang(863), value("ulica"));
    vgridt.Add(slang(868), value("tel"));
    vgridt.Add(slang(869), value("fax"));
    vgridt.Add(slang(864), value("nip"));
    vgridt.Add(slang(870), value("mail"));
    // The anchor is what sideGridLink compares to recognise a click on this line.
    if (const QString www = value("www"); !www.isEmpty())
        vgridt.AddNLink(u"WWW"_s, www, kWwwAnchor.toString());
    vgridt.AddSeparator();
    const bool listed = dsa.FBNI(1, u"ocena"_s) == 1;
    vgridt.Add(slang(866), listed ? u"Tak"_s : u"Nie"_s);
    // The reason is shown only for a firm on the black list, even if the column still holds a
    // text.
    if (listed) vgridt.Add(slang(867), value("mnk"));
    vgridt.SVEnd();
}

// Ignores other anchors and clicks without a visible row, and reads the address afresh from the
// current row.
void TFIRMY_Form::sideGridLink(const QString& anchor)
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (anchor != kWwwAnchor || dsa.NoVisibleRecord(1)) return;
    if (const QString www = dsa.FBN(1, u"www"_s); !www.isEmpty()) ctools->www_action(www);
}

// The list names a firm by nazwas, but a choice returns nazwa.
QString TFIRMY_Form::choiceName() const
{
    return DV.DSA->FBN(1, u"nazwa"_s);
}

// The properties are filled before the base class ends the form, while the chosen row is still
// current. They stay untouched on a cancel, with no id to return or with no visible row.
void TFIRMY_Form::done(int r)
{
    // A choice hands the whole address over with the id and the name.
    const TKVXC_DSA& dsa = *DV.DSA;
    if (r == Accepted && Tag == 10 && return_id != 0 && !dsa.NoVisibleRecord(1)) {
        const auto value = [&](const char* column) { return dsa.FBN(1, QLatin1String(column)); };
        return_adr1 = value("ulica");
        // Postcode and city share one line: 00-001 and Warszawa give "00-001 Warszawa".
        return_adr2 = value("kod") + u" "_s + value("miasto");
        return_adr3 = ContactLine(value("tel"), value("fax"), value("mail"));
        return_nip = value("nip");
    }
    TORVOS_RegisterForm::done(r);
}
