/*
 * Lets the user gather parts into lines and writes them either as issues or, in repo_mode, as rows
 * of the repository. Lines come from the parts list, a barcode search that shows the part, or the
 * repository; m_lines holds them and showLines redraws the grid from it after a change. Save takes
 * the lines from the front, one transaction for each, and drops a line once it is written. The
 * caller sets the mode, the kind of issue and its ids before FormBuild, which builds the heading
 * from them.
 */
#include "issues/uPARTS_RC_Get.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "forms/PlainPanels.h"
#include "issues/uParts_RCV.h"
#include "lists/uKVXC_DSA.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "record/uORVOS_EVR.h"
#include "register/uPARTS_Form_PP.h"
#include "registers/ListStatement.h"
#include "uORVOS_WF.h"
#include "util/uKVXL_ean.h"

#include <QDateTime>
#include <QShortcut>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kTitlePhrase = 378; // "Rozchód części"
constexpr int kSearchPhrase = 161;
constexpr int kLinesHeight = 170;
constexpr int kFilterWidth = 270;
constexpr int kLogEntry = 0; // EV_LOG.TYP of an issue's line
const QString kLogPrefix = u"[RC]"_s;
const QString kRepositoryRowTaken =
    u"pozycja repozytorium została już pobrana (na innym stanowisku lub w innym oknie)"_s;

// Auto-default is off so that Enter, which also ends the input of many barcode readers, does not
// press a tool button.
TXiButton* toolButton(QWidget* panel, const QString& caption, int width, TAlign align, const char* name)
{
    TXiButton* b = KVX->VCL->CreateXIButton(panel, csNeoSilver, width, -1, 0, 0, align, caption);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    KVX->VCL->SetMargin(b, 2, 2, 2, 2);
    return b;
}

} // namespace

// Builds the controls and describes the list, but reads nothing that depends on the mode:
// repo_mode and the captions are first used in FormBuild.
TPARTS_RC_Get::TPARTS_RC_Get(QWidget* parent) : TORVOS_RegisterForm(u"rcform"_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TPARTS_RC_Get"_s);
    setWindowTitle(slang(kTitlePhrase));
    Panel1->hide();
    // A narrower filter column leaves the list's find box its whole width
    // within a 1024-pixel screen.
    Panel_left->setFixedWidth(kFilterWidth);

    // Right: the head, the list, the tools and the lines.
    HTMLabel_head = forms::TextBlock(u"HTMLabel_head"_s);
    HTMLabel_head->setParent(PanelR);
    HTMLabel_head->setFixedHeight(44);
    SetAlign(HTMLabel_head, alTop);
    sg1 = new StringGrid(PanelR);
    sg1->setObjectName(u"sg1"_s);
    sg1->SetColCount(ColCount);
    // Without a header row, grid row n is m_lines[n], and the row of a clicked button can be used
    // as an index directly.
    sg1->SetFixedRows(0);
    sg1->SetRowCount(1);
    sg1->SetDefaultRowHeight(24);
    // Within the list's width, so that "X" needs no scrolling.
    const int widths[ColCount] = {4, 56, 340, 175, 64, 64, 3, 34};
    // The widths add up to 740 pixels. The window is 1016 wide and the filter column takes 270,
    // which leaves 746.
    for (int col = 0; col < ColCount; ++col)
        sg1->SetColWidth(col, widths[col]);
    sg1->setFixedHeight(kLinesHeight);
    SetAlign(sg1, alBottom);
    // The buttons drawn by showLines report their column and row here. Both calls check the row,
    // because the grid keeps one empty row even without lines.
    connect(sg1, &StringGrid::buttonClicked, this, [this](int col, int row) {
        if (col == ColCalc) enterQuantity(row);
        if (col == ColRemove) removeLine(row);
    });
    Panel_tools = forms::PlainPanel(PanelR, u"Panel_tools"_s, alBottom);
    Panel_tools->setFixedHeight(32);
    XiButton_add = toolButton(Panel_tools, slangf(u"Dodaj^L150"_s), 90, alLeft, "XiButton_add");
    XiButton_repo = toolButton(Panel_tools, slangf(u"Z repozytorium^L394"_s), 130, alLeft, "XiButton_repo");
    XiButton_search =
        toolButton(Panel_tools, slang(kSearchPhrase) + u" [F4]"_s, 110, alLeft, "XiButton_search");
    XiButton_rack = toolButton(Panel_tools, QString(), 200, alRight, "XiButton_rack");
    Panel_dv = forms::PlainPanel(PanelR, u"Panel_dv"_s, alClient);

    connect(XiButton_add, &QPushButton::clicked, this, &TPARTS_RC_Get::addLine);
    connect(XiButton_repo, &QPushButton::clicked, this, &TPARTS_RC_Get::addFromRepository);
    connect(XiButton_search, &QPushButton::clicked, this, &TPARTS_RC_Get::search);
    connect(XiButton_rack, &QPushButton::clicked, this, [this] { kardex.click(); });
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(f4, &QShortcut::activated, this, &TPARTS_RC_Get::search);
    // OK writes the lines; the pattern's choice of a row does not apply.
    disconnect(XiButton_ok, nullptr, this, nullptr);
    connect(XiButton_ok, &QPushButton::clicked, this, &TPARTS_RC_Get::Save);

    TDM.Q_table = u"czesci"_s;
    TDM.Q_alias = u"A"_s;
    // The statement gives the rows in this order: the first screen shows
    // before the last row is read.
    TDM.DefaultSortField = u"nazwa"_s;
    // Must name the same order as the orderBy in setListSql, since the list trusts the statement
    // to deliver its rows sorted.
    statement_order = TDM.DefaultSortField;
    // The price has no column here although addLine reads cena from the current row; that works
    // because the statement selects C.*.
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 40);
    TDM.AddString(u"kategoria"_s, u"Kategoria^L338"_s, u"SPX"_s, 100, 0, 0);
    TDM.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLFPX"_s, 220, 0, 0);
    TDM.AddString(u"symbol"_s, u"Symbol^L262"_s, u"SLFPX"_s, 100, 0, 0);
    TDM.AddFloat(u"ile"_s, u"Stan^L945"_s, u"SPX"_s, 50, u"# ##0.##"_s);
    TDM.AddString(u"jm"_s, u"j.m.^L386"_s, QString(), 50, 0, 0);
    TDM.AddString(u"lokalizacja"_s, u"Lokalizacja^L268"_s, u"SLF"_s, 200, 0, 0);
    TDM.AddString(u"kodz"_s, u"Kod zamówienia^L957"_s, u"SLF"_s, 200, 0, 0);
    TDM.AddString(u"opis"_s, u"Opis^L270"_s, u"SL"_s, 250, 0, 0);

    DV.cfg.use_scroll_timer_action = true;
    DV.cfg.no_lool_bar = true;
    DV.cfg.show_button_barcode = false;
    DV.cfg.show_button_ID = true;
    DV.cfg.useVGrid = false;
    makeList(Panel_dv);
    DV.dbgrid->setOnDrawColumnCell(
        [this](TKXDBGrid&, TXDrawCell& cell) { TPARTS_Form_PP::CellColours(*DV.DSA->FDS, cell); });

    makeFilters([](TKVXC_Filtry& f) {
        f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
        f.AddMultiFiltrDict(ItemKeyword, TPARTS_Form_PP::KeywordDictionary, u"Index^L307"_s, false);
        f.AddMultiFiltrDict(ItemCategory, TPARTS_Form_PP::CategoryDictionary, u"Kategoria^L338"_s, false);
    });

    kardex.create(XiButton_rack);
    resize(1016, 740);
}

TPARTS_RC_Get::~TPARTS_RC_Get() = default;

// Needs repo_mode, typ and the captions to be set beforehand. select_mode is set before the base
// builds the window, so that the base sees it.
void TPARTS_RC_Get::FormBuild()
{
    // A double click on a part adds it to the lines.
    select_mode = true;
    TORVOS_RegisterForm::FormBuild();
    QString head;
    if (repo_mode) {
        head = u"<b><font size=\"12\">"_s + MiniHtml::Escape(slangf(u"do repozytorium^L395"_s)) + u"</b>"_s;
    } else {
        const auto line = [](const QString& caption, const QString& value) {
            // Captions and values are data and are escaped, so a name with \"<\" in it shows as
            // written and does not break the heading's markup.
            return MiniHtml::Escape(slangf(caption)) + u":<ind=\"300\">"_s + MiniHtml::Escape(value);
        };
        head = u"<b>"_s + MiniHtml::Escape(slangf(u"dodaj ^L150"_s)) + u"</b><ind=\"150\">"_s;
        // A project's issue is to no event and no object: the project says what it is for.
        if (typ == TParts_RCV::ProjectIssue)
            head += line(u"Projekt^L790"_s, rpodmiot);
        else
            head += line(u"Zdarzenie^L530"_s, evstr) + u"<br><ind=\"150\">"_s + line(u"Obiekt^L220"_s, mstr);
    }
    HTMLabel_head->setMiniHtml(head);
    // repositoryLine does not look at repo_id: a row picked from the repository would be inserted
    // a second time while the first stayed. So the button is offered for issues only.
    XiButton_repo->setVisible(!repo_mode);
}

void TPARTS_RC_Get::applyRights() {}

void TPARTS_RC_Get::firstActivation()
{
    DV.ShowFindBox();
}

QString TPARTS_RC_Get::idSearchTable() const
{
    return u"czesci"_s;
}

// Joins the keyword and object tables only while their filters are set, since an inner join would
// drop the parts without links.
void TPARTS_RC_Get::setListSql(fb::DataSet& ds)
{
    const TKVXC_Filtry& f = *fc;
    // When a single part is looked up by its id, the filters must not hide it, so their joins are
    // left out.
    const bool one = DV.id_1r_mode;
    QString select = u"select C.* ,S.fraza as Kategoria  from czesci C\n"_s;
    if (!one && f.FilterId(ItemKeyword)) select += u"inner JOIN CZESCI_L L1 ON  C.ID = L1.IDC \n"_s;
    if (!one && f.FilterId(ItemObject)) select += u"inner  JOIN CZESCI_LM L2 ON  C.ID = L2.IDC \n"_s;
    select += u" left join KP_dict S on s.id = C.id_k\n"_s;
    // Withdrawn parts are not offered.
    register_list::ListStatement s(select, DV, u"C"_s, u"where C.not_use=0  "_s);
    // L1 and L2 exist only when their joins were added above, so a condition and its join must
    // apply in the same cases.
    s.addFilterConditions(f, {{ItemKeyword, u"and L1.IDS= :index1"_s, u"index1"_s},
                              {ItemObject, u"and L2.IDM= :idm"_s, u"idm"_s},
                              {ItemCategory, u"and  c.id_k  =:idk"_s, u"idk"_s}});
    s.orderBy(u"C.nazwa"_s);
    s.applyTo(ds);
}

// Choosing a row, by double click as well, adds a line and leaves the window open; other actions
// go to the base.
void TPARTS_RC_Get::dv_action(int nr)
{
    if (nr == dvaSelect)
        addLine();
    else
        TORVOS_RegisterForm::dv_action(nr);
}

// Offers the object of this issue as a ready filter beside the full list of objects. If the menu
// is closed without a choice, the filter stays as it was.
void TPARTS_RC_Get::filtr_action(int nr, bool xev)
{
    if (nr != ItemObject || xev) return;
    // The panel reloads the list after this.
    TMultiFiltr* mf = fc->ob[size_t(nr)].mf;
    TTagPUPTable menu;
    // A menu takes "&" for a shortcut mark: the name is data.
    KVX->D->TagPUAdd(menu, QString(mstr).replace(u'&', u"&&"_s), 22, true);
    KVX->D->TagPUAdd(menu, u"Z listy obiektów"_s, 15, true);
    // The result is the place of the entry in the order of the TagPUAdd calls, so the cases have
    // to follow any change there.
    switch (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList())) {
    case 0:
        // Uses the name itself; the doubled \"&\" belongs to the menu's text only.
        mf->set_filtr(mstr, id_m);
        break;
    case 1:
        orvo_wf->W.Asset.AssetGetToMultiFiltr(mf);
        break;
    default:
        break;
    }
}

// With no row in view an empty place is passed, so the rack button does not keep the location of
// the part shown before.
void TPARTS_RC_Get::ds1_scroll()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    kardex.after_scroll(dsa.NoVisibleRecord(1) ? QString() : dsa.FBN(1, u"lokalizacja"_s));
}

// Adds the current part with quantity 1 and the price it has now. A part already among the lines,
// from the repository too, is not added again: its quantity is raised with \"calc\".
void TPARTS_RC_Get::addLine()
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    const int id = dsa.ID(1);
    for (const TRVC& l : m_lines)
        if (l.cid == id) return;
    // No repository id is given, and issueLine takes repo_id 0 as a line straight from stock.
    m_lines.append({id, dsa.FBN(1, u"nazwa"_s), dsa.FBN(1, u"symbol"_s), 1, dsa.FBNFloatS(1, u"cena"_s)});
    showLines();
    if (DV.Panel1RVisible()) DV.HidePanel1R();
}

// There is no test for the same part here: each repository row has its own id, which issueLine has
// to delete, so two rows of one part must stay two lines.
void TPARTS_RC_Get::addFromRepository()
{
    TORVOS_Window_parts& parts = orvo_wf->W.Parts;
    if (!parts.Repo_Get()) return;
    m_lines.append(parts.ret);
    showLines();
}

// First looks for the code among the codes made from part ids, then among the additional codes
// typed into barkod2. It only shows the part; adding it is a separate step.
void TPARTS_RC_Get::search()
{
    if (DV.FindREan(u"czesci"_s)) return;
    const QString code = DV.last_bar_code;
    // Only a valid code may be the code printed on the part.
    if (code.isEmpty() || !TCode_Ean().EAN13Validator(code)) return;
    // An id of 0 means that no part has this code, and the list is left as it is.
    if (const int id = TPARTS_Form_PP::find_barcode2(code)) DV.FindWith1R(id);
}

// A result of 0 leaves the line unchanged, so a line cannot be set to zero here; \"X\" removes it.
void TPARTS_RC_Get::enterQuantity(int index)
{
    if (index < 0 || index >= m_lines.size()) return;
    const int q = KVX->D->bigCalcInt(m_lines[index].cname, 1);
    if (q == 0) return;
    m_lines[index].ile = q;
    showLines();
}

void TPARTS_RC_Get::removeLine(int index)
{
    if (index < 0 || index >= m_lines.size()) return;
    m_lines.removeAt(index);
    showLines();
}

// Redraws the whole grid from m_lines, so call it after any change there. With no lines, one blank
// row remains.
void TPARTS_RC_Get::showLines()
{
    sg1->BeginUpdate();
    sg1->ClearAll();
    sg1->SetRowCount(std::max<int>(1, int(m_lines.size())));
    for (int row = 0; row < m_lines.size(); ++row) {
        const TRVC& l = m_lines[row];
        sg1->SetInts(ColId, row, l.cid);
        // Shown as written, not read as markup.
        sg1->SetCell(ColName, row, l.cname);
        sg1->SetCell(ColSymbol, row, l.csymbol);
        sg1->SetInts(ColQuantity, row, l.ile);
        sg1->AddButton(ColCalc, row, u"calc"_s, 60, 20, true);
        // Rounded for display alone, 2.456 to 2.46; saving uses the price in the line.
        sg1->SetCell(ColPrice, row, QString::asprintf("%.2f", l.cena));
        sg1->AddButton(ColRemove, row, u"X"_s, 30, 20, true);
    }
    sg1->EndUpdate();
}

// Writes the lines in order and stops at the first failure. If the second of three fails, the
// first is stored and gone from m_lines, and the next OK starts with the second, so nothing is
// written twice. With no lines at all the window simply closes as accepted.
void TPARTS_RC_Get::Save()
{
    while (!m_lines.isEmpty()) {
        const TRVC line = m_lines.first();
        if (const QString reason = saveLine(line); !reason.isEmpty()) {
            // The lines written so far are off the grid; this one and the
            // rest wait for another OK.
            showLines();
            ShowMessage(MessageKind::Warning, u"Nie zapisano pozycji <b>"_s + MiniHtml::Escape(line.cname) +
                                                  u"</b> ["_s + MiniHtml::Escape(line.csymbol) + u"]:<br>"_s +
                                                  reason);
            return;
        }
        // Only after the line was written: removing it earlier would lose it on a failure.
        m_lines.removeFirst();
    }
    // Reached only when no line is left, so a caller can tell a completed save by this value.
    Tag = 10;
    accept();
}

// An empty text means success; anything else is the reason that Save shows to the user.
QString TPARTS_RC_Get::saveLine(const TRVC& line)
{
    return repo_mode ? repositoryLine(line) : issueLine(line);
}

// Only puts the part aside under the current user. The stock is not touched here; it falls when
// the repository row is issued through issueLine.
QString TPARTS_RC_Get::repositoryLine(const TRVC& line)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r =
        RunStatement(q, Access::Write, OnError::RollBack,
                     u" insert into CZESCI_REPO ( IDC, IDU, CZAS, ILE,CENA)  values ( :IDC, :IDU, "
                     u":CZAS, :ILE,:CENA)  "_s,
                     {line.cid, KVX->USR->CU.id, QDateTime::currentDateTime(), line.ile, line.cena});
    return r.error ? SaveFailureReason(*r.error) : QString();
}

// Writes one issue and returns an empty text, or the reason for the failure.
QString TPARTS_RC_Get::issueLine(const TRVC& line)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    // Time and user are fixed outside the body, so they stay the same even if it runs more than
    // once.
    const QDateTime now = QDateTime::currentDateTime();
    const int user = KVX->USR->CU.id;
    // Kept apart from last_id, which is set only after success, so a failed line leaves the id of
    // the last good issue in place.
    int issued = 0;
    // The repository row, the issue, the stock and the log line land
    // together or not at all.
    const Result r = RunWaitingOutBusyRows(tr, [&] {
        // A line from the repository uses up its row. The delete comes first because its row count
        // shows whether the row was still there.
        if (line.repo_id != 0) {
            q.setSql(u"delete from czesci_repo where id = :id"_s);
            q.setParam(0, line.repo_id);
            // Throwing leaves the body before the issue is inserted and the stock lowered, and the
            // text reaches the user through r.error.
            q.execute();
            // Taken by another picker meanwhile: one row is issued once.
            if (q.rowsAffected() == 0) throw fb::DbError(fb::ErrorKind::Other, kRepositoryRowTaken);
            q.close();
        }
        q.setSql(u" insert into CZESCI_R ( TYP, ID_C, ID_M, ID_EV, ID_P, IDO, ILE, data, CENA,  RPODMIOT)  "
                 u"values ( :TYP, :ID_C, :ID_M, :ID_EV, :ID_P, :IDO, :ILE, :data, :CENA,  :RPODMIOT) "
                 u"returning ID"_s);
        // Bound by position, so these ten values must keep the order of the parameters in the
        // statement: typ for TYP, line.cid for ID_C, and so on to rpodmiot.
        const QVariant values[] = {typ,  line.cid, id_m, id_ev,     id_p,
                                   user, line.ile, now,  line.cena, rpodmiot};
        for (int i = 0; i < int(std::size(values)); ++i)
            q.setParam(i, values[i]);
        q.execute();
        // The new id has to be read now, because LowerStock uses the same query for its own
        // statement.
        issued = q.value(0).toInt();
        LowerStock(q, line.cid, line.ile);
        // A project's issue belongs to no event and so has no log to write. Returning here is a
        // normal end, and the issue and the stock change stand.
        if (id_ev == 0) return;
        q.close();
        // Three pieces of a part \"Filtr\" with symbol \"F12\" are logged as \"Filtr [F12]   3\",
        // with the [RC] prefix passed separately.
        TORVO_EV_AR::ToLog(q, id_ev, kLogEntry,
                           line.cname + u" ["_s + line.csymbol + u"]   "_s + QString::number(line.ile),
                           kLogPrefix);
    });
    if (r.error) return SaveFailureReason(*r.error);
    // After several lines this is the id of the last one issued; repository lines do not set it.
    last_id = issued;
    return {};
}
