/*
 * Builds and runs a list of requests from table EV, shaped by a kind that selects its texts,
 * origin, filters and conversions. The constructor sets up buttons, columns and view options, then
 * makes the list and its filters, and applies the rights last. setListSql writes the query from
 * the filter panel, whose items it finds by number, while ds1_record_update fits the buttons,
 * description and side grid to the current row. Cancelling and converting end in changed(), which
 * reloads the list and raises a flag shared with other windows. Whether a request is active is not
 * kept apart: it is MODE 3 on the row itself.
 */
#include "reactive/uEV_ZA_Form.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"
#include "util/uKVXL_str.h"
#include "views/ListOverButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ActiveRequest {
    int id;
    QString name;
};

// Joins first and the names of codes 0 to count - 1 into one comma text for a combo box. As first
// takes index 0, code c stands at index c + 1: with count 3, index 3 means code 2. setListSql
// takes this shift back with i - 1, so the two must change together.
QString entries(const QString& first, const std::function<QString(int)>& name, int count)
{
    QStringList l{first};
    for (int i = 0; i < count; ++i)
        l << name(i);
    return TmyStr::CommaText(l);
}

} // namespace

TEV_RequestList::TEV_RequestList(const RequestListKind& kind, QWidget* parent)
    : TORVOS_RegisterForm(kind.iniKey, slang(kind.title).trimmed(), parent), m_kind(kind)
{
    setWindowTitle(slang(kind.title).trimmed());
    resize(1020, 720);

    // Under the list: cancel one, the conversions and cancel all.
    const ListOverButtons side(PanelR);
    const auto button = [&](const QString& caption, int tag, TColorScheme scheme, const QString& name) {
        return side.add(caption, tag, scheme, 110, 28, name);
    };
    XiButton1 = button(failureList() ? u"Anuluj^L4"_s : u"Kasuj^L4"_s, 0, csNeoRose, u"XiButton1"_s);
    auto* label = new QLabel(slangf(u"Zamień zgloszenie na^L574"_s), side.side);
    label->setObjectName(u"Label_zamien"_s);
    side.buttons->addSpacing(20);
    side.buttons->addWidget(label);
    // The names pair with kind.conversions by position: the first conversion gets XiButton4, the
    // third XiButton3.
    const char* names[] = {"XiButton4", "XiButton5", "XiButton3"};
    for (size_t i = 0; i < conversionButtons.size(); ++i) {
        const auto& [caption, target] = kind.conversions[i];
        conversionButtons[i] = button(caption, target, csNeoGrass, QLatin1String(names[i]));
        // The target is captured by value because kind belongs to the caller and may be gone when
        // the button is clicked.
        connect(conversionButtons[i], &QPushButton::clicked, this, [this, target] { convert(target); });
    }
    side.buttons->addStretch();
    XiButton2 = button(u"ALL"_s, 0, csNeoRose, u"XiButton2"_s);
    connect(XiButton1, &QPushButton::clicked, this, &TEV_RequestList::cancelOne);
    connect(XiButton2, &QPushButton::clicked, this, &TEV_RequestList::CancelAll);

    PGC1 = new QTabWidget(side.side);
    PGC1->setObjectName(u"PGC1"_s);
    PGC1->setFixedHeight(130);
    AdvMemo1 = new QPlainTextEdit;
    AdvMemo1->setObjectName(u"AdvMemo1"_s);
    AdvMemo1->setReadOnly(true);
    PGC1->addTab(AdvMemo1, slangf(u"OOP^L270"_s));
    side.layout->addWidget(PGC1);

    // The columns.
    TDM.Q_table = u"EV"_s;
    TDM.Q_alias = u"H"_s;
    TDM.DefaultSortField = u"timeA DESC"_s;
    statement_order = TDM.DefaultSortField;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 40);
    // The calculated columns have no counterpart in the query; the handler bound further down
    // supplies their text and recognises them by these names.
    TDM.AddCalcString(u"cChange"_s, u"STAN"_s, QString(), 80, 0, 0);
    TDM.AddBoolean(u"ok"_s, u"ok"_s, QString(), 1);
    TDM.AddDateTime(u"timeA"_s, u"Czas^L21"_s, u"S"_s, 70);
    TDM.AddCalcString(u"cPriorytet"_s, u"Priorytet^L561"_s, QString(), 120, 0, 0);
    TDM.AddString(u"maszyna"_s, u"Obiekt^L220"_s, u"SLFPX"_s, 200, 0, 0);
    TDM.AddString(u"name"_s, u"nazwa^L210"_s, u"SLFPX"_s, 250, 0, 0);
    if (failureList()) TDM.AddCalcString(u"cPracownik"_s, u"Wezwać^L597"_s, QString(), 120, 0, 0);
    TDM.AddString(u"ex_dodal"_s, u"Zgłosił^L532"_s, u"SLFPX"_s, 200, 0, 0);

    DV.cfg.use_scroll_timer_action = true;
    // Requests come only from the entry windows and change only by
    // conversion or cancellation: the view's own editing buttons are not shown.
    DV.cfg.no_tool_button = true;
    DV.cfg.show_button_clone = true;
    DV.cfg.show_button_popup = false;
    DV.cfg.show_button_print = true;
    if (failureList()) {
        DV.cfg.button_print_caption = slang(172);
        DV.cfg.button_print_width = 130;
    }
    DV.cfg.use_column_m = !failureList();
    DV.cfg.show_button_barcode = false;
    DV.cfg.useVGrid = true;
    DV.cfg.lines_count = 2;
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"txt1"_s;
    DV.OnDSAAfterScrollTimer = [] {};
    // The list has to exist before the handler below can be bound, as that goes through DV.DSA.
    makeList(side.list);
    // A copy of the flag, so that the handler holds no pointer to the window.
    const bool failures = failureList();
    DV.DSA->BindCalcEvent(1, [failures](const fb::DataSet& ds, int row, const QString& field) -> QVariant {
        const auto number = [&](const QString& column) {
            return ds.physicalValue(row, ds.fieldIndex(column)).toInt();
        };
        // A conversion changes MODE on the same row, so any value other than 3 means the request
        // has become an event. Such rows show up only in the period views, as the default view
        // selects mode 3.
        if (field.compare(u"cChange"_s, Qt::CaseInsensitive) == 0)
            return number(u"MODE"_s) == EventKind::Request ? u"AKTYWNE"_s : u"ZAMIENIONE"_s;
        if (field.compare(u"cPriorytet"_s, Qt::CaseInsensitive) == 0)
            return failures ? evtools->zaPriorytetStr(number(u"EX_PR"_s))
                            : evtools->zaePriorytetStr(number(u"EX_PR"_s));
        if (field.compare(u"cPracownik"_s, Qt::CaseInsensitive) == 0)
            return evtools->zaPracownikStr(number(u"EX_PW"_s));
        return {};
    });

    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
    keepPage(PGC1);

    // The launcher shows the lists without a build step: rights apply here.
    FormBuild();
}

TEV_RequestList::~TEV_RequestList() = default;

// The item numbers are a contract with setListSql and filtr_action: 1 is the object, 2 the
// reporter and 3 the priority. The failure list goes on with 4 for whom to call, 5 for the period
// and 6 for the check box; the operation list has the period at 4. periodItem() hides that
// difference, so a new item must not shift these numbers without changing it too.
void TEV_RequestList::addFilters(TKVXC_Filtry& f)
{
    f.AddMultiFiltr(1, u"Obiekt^L220"_s, 55);
    f.AddMultiFiltr(2, u"Dodał^L532"_s, 55);
    if (failureList()) {
        f.AddComboBox(
            3,
            entries(
                slangf(u"Dowolny priorytet^L698"_s), [](int i) { return evtools->zaPriorytetStr(i); }, 3),
            0, false, false);
        f.AddComboBox(4,
                      entries(
                          slang(239), [](int i) { return evtools->zaPracownikStr(i); }, 6),
                      0, false, false);
    } else {
        f.AddComboBox(3,
                      entries(
                          slang(239), [](int i) { return evtools->zaePriorytetStr(i); }, 3),
                      0, false, false);
    }
    // The phrase carries the placeholder &&1 for the number of days. Each use works on its own
    // copy, since replace changes the string in place and the second period needs the placeholder
    // intact.
    const QString days = slang(696);
    f.AddComboBox(periodItem(),
                  TmyStr::CommaText({slangf(u"Tylko aktywne zgłoszenia^L695"_s),
                                     QString(days).replace(u"&&1"_s, u"30"_s),
                                     QString(days).replace(u"&&1"_s, u"300"_s)}),
                  0, false, false);
    if (failureList()) f.AddCheckBox(6, slangf(u"Zgłoszenia z Dravo OEE MES^L697"_s), false, false);
}

void TEV_RequestList::setListSql(fb::DataSet& ds)
{
    // The period views show both states: the requests and what became of them.
    const QString origin = QString::number(m_kind.origin);
    const QString others = failureList() ? u"h.ex<>0"_s : u"h.ex="_s + origin;
    QString listWhere;
    // The index follows the order of the period items: 0 is the active requests, 1 the last 30
    // days and 2 the last 300. An unexpected index falls back to the active requests. The limit
    // mode < 6 keeps inspections, planned orders and the other kinds from 6 up out of the period
    // views.
    switch (fc->ComboIndex(periodItem())) {
    case 1:
        listWhere = u"where H.mode <6 and "_s + others + u" and h.timeA > current_timestamp -30"_s;
        break;
    case 2:
        listWhere = u"where H.mode <6 and "_s + others + u" and h.timeA > current_timestamp -300"_s;
        break;
    default:
        listWhere = u"where H.mode=3 and h.ex="_s + origin;
        break;
    }
    // Left joins keep a request in the list when it has no matching object, reporter, department
    // or failure code. Operation requests depend on this, as they are saved with a_kod 0.
    register_list::ListStatement s(
        u"select m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna , m.abc as m_abc ,"
        u"m.symbol2 as symbol_m, m.n_ewid as nrewid_m, m.n_fab as nrfab_m ,  \n"
        u"s3.fraza as wydzial_m, u1.nazwisko ||' '||  u1.imie as ex_dodal, u1.id as po_id ,\n"
        u"KA.id as kod_id, KA.kod as kod_kod, KA.opis as kod_opis,  H.* from ev H\n"
        u" left join maszyny M on M.id = H.id_m\n"
        u"left join kp_users U1 on u1.id = h.ex_idp\n"
        u"left join MASZYNA_TYP_KA KA on KA.id = h.a_kod\n"
        u"left join kp_dict S3 on s3.id = m.id_w\n"_s,
        DV, u"H"_s, listWhere);
    s.orderBy(u"h.timeA desc"_s);
    s.addMarker(DV, u"H"_s);
    s.addFilterConditions(*fc,
                          {{2, u"and h.ex_idp =:pod"_s, u"pod"_s}, {1, u"and H.id_m=:id_m"_s, u"id_m"_s}});
    // Index 0 is the "any" entry and adds no condition. Index 1 stands for code 0, so choosing the
    // second priority, index 2, gives ex_pr = 1.
    if (const int i = fc->ComboIndex(3); i > 0) s.add(u"and H.ex_pr=:ex_pr"_s, u"ex_pr"_s, i - 1);
    if (failureList()) {
        if (const int i = fc->ComboIndex(4); i > 0) s.add(u"and H.ex_pw=:ex_pw"_s, u"ex_pw"_s, i - 1);
        if (fc->Ticked(6)) s.add(u"and H.ex_g=1"_s);
    }
    s.applyTo(ds);
}

void TEV_RequestList::applyRights()
{
    // Nothing is added, edited or deleted through the view's own buttons.
    DV.login_change(false, false, false, true);
    // The buttons under the list depend on the rights as well as on the row, so they are worked
    // out again here and not only when the row changes.
    ds1_record_update();
}

// The cancel and conversion buttons need an active request as the current row and a signed-in
// user; cancelling also needs isAdminS, converting historia_edit. In a period view they therefore
// go grey on a row that has already been converted.
void TEV_RequestList::ds1_record_update()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const bool row = !dsa.NoVisibleRecord(1) && dsa.FDS->active();
    // The test of row comes first so that the mode is not read when there is no current record.
    const bool active = row && dsa.FBNI(1, u"mode"_s) == EventKind::Request;
    const TORVO_SUR& U = orvo_set->U;
    const bool signedIn = SignedIn();
    XiButton1->setEnabled(active && signedIn && U.isAdminS);
    XiButton2->setEnabled(active && signedIn && U.isAdminS);
    for (TXiButton* b : conversionButtons)
        b->setEnabled(active && signedIn && U.historia_edit);
    showRowName(u"name"_s);
    DV.MemoRefresh();
    fillSideGrid();
}

void TEV_RequestList::fillSideGrid()
{
    // A false result ends the filling here, so SVEnd is reached only after a successful begin.
    if (!sideGridBegin()) return;
    TKVXC_DSA& dsa = *DV.DSA;
    vgridt.AddNLink(slang(220), dsa.FBN(1, u"maszyna"_s), u"OB"_s);
    vgridt.Add(u"zgłoszenie^L210"_s, dsa.FBN(1, u"name"_s), true);
    vgridt.AddNLink(slang(532), dsa.FBN(1, u"ex_dodal"_s), u"PR"_s);
    vgridt.Add(u"Czas^L21"_s, dsa.FBNDateTime(1, u"timeA"_s));
    vgridt.Add(u"Priorytet^L561"_s, dsa.FBN(1, u"cpriorytet"_s));
    if (failureList()) {
        vgridt.Add(u"Kogo wezwać^L597"_s, dsa.FBN(1, u"cpracownik"_s));
        vgridt.Add(u"Powiadomiono^L559"_s, dsa.FBN(1, u"ex_pp"_s));
        vgridt.Add(u"Kod awarii^L217"_s, dsa.FBN(1, u"kod_kod"_s));
        vgridt.Add(u"Kod awarii^L217"_s, dsa.FBN(1, u"kod_opis"_s));
    }
    vgridt.SVEnd();
}

void TEV_RequestList::sideGridLink(const QString& anchor)
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (anchor != u"OB"_s || dsa.NoVisibleRecord(1)) return;
    // An id of 0 means that the request has no object, and then nothing opens.
    if (const int object = dsa.FBNI(1, u"id_m"_s)) orvo_wf->W.Asset.QInfo(object);
}

void TEV_RequestList::filtr_action(int nr, bool xev)
{
    // The panel reloads the list after the button either way.
    if (xev) return;
    // The filter's number is also its index in fc->ob, and mf is used only for numbers 1 and 2,
    // the items added as multi filters.
    TMultiFiltr* mf = fc->ob[size_t(nr)].mf;
    if (nr == 1)
        orvo_wf->W.Asset.AssetGetToMultiFiltr(mf);
    else if (nr == 2)
        KVX->USR->ToMultiFiltr(mf);
}

void TEV_RequestList::printMenu()
{
    printOrExportList(slang(m_kind.title).trimmed(), PrintedNow());
}

// Deletes the current row, but only while it is still a request: a converted row is a real event
// and must not be lost through this button. When RecordDelete returns false the list is not
// reloaded.
void TEV_RequestList::cancelOne()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1) || dsa.FBNI(1, u"mode"_s) != EventKind::Request) return;
    if (!dsa.RecordDelete(1, u"name"_s)) return;
    changed();
}

QList<int> TEV_RequestList::ActiveIds()
{
    QList<int> ids;
    fb::DataSet& ds = *DV.DSA->FDS;
    if (!ds.active()) return ids;
    // Every row shown counts, also those not fetched for the first screen.
    ds.fetchAll();
    const int idColumn = ds.fieldIndex(u"ID"_s);
    const int modeColumn = ds.fieldIndex(u"MODE"_s);
    // Period views also hold converted rows, and this test keeps them out of a mass cancellation.
    for (int row = 0; row < ds.rowCount(); ++row)
        if (ds.value(row, modeColumn).toInt() == EventKind::Request) ids << ds.value(row, idColumn).toInt();
    return ids;
}

// Works on the rows already loaded, without a reload between the question and the deletion, so
// requests that arrived since the last load are left alone. The filters count too, because a row
// they hide is not among the loaded ones.
void TEV_RequestList::CancelAll()
{
    if (!KVX->D->YesNo(slangf(u"Anulować wszytskie widoczne AKTYWNE ??^L1495"_s), true)) return;
    fb::DataSet& ds = *DV.DSA->FDS;
    const QList<int> ids = ActiveIds();
    const int nameColumn = ds.fieldIndex(u"NAME"_s);
    const int idColumn = ds.fieldIndex(u"ID"_s);
    // Searches by id since ActiveIds returns ids without their rows; it is called only for refused
    // requests, so the linear search costs little.
    const auto nameOf = [&](int id) {
        for (int row = 0; row < ds.rowCount(); ++row)
            if (ds.value(row, idColumn).toInt() == id) return ds.value(row, nameColumn).toString();
        return QString();
    };

    // One transaction: a request the database will not let go (it is
    // referenced) stays, its statement undone alone, and the rest are deleted.
    QStringList refused;
    std::optional<fb::DbError> reason;
    fb::Query& q = *DV.DSA->A[1].Q;
    const TransactionRule::Result r = TransactionRule::Run(
        *q.transaction(), TransactionRule::Access::Write, TransactionRule::OnError::RollBack, [&] {
            // The mode is tested again in the database because the loaded rows may be out of date.
            // If someone else has converted request 17 meanwhile, its delete matches no row,
            // raises no error and leaves the event in place.
            q.setSql(u"delete from EV where id = :id and mode = 3"_s);
            for (const int id : ids) {
                q.setParam(0, id);
                try {
                    q.execute();
                } catch (const fb::DbError& e) {
                    // Without a connection the remaining deletes cannot succeed either, so the
                    // error leaves the loop and fails the whole run, which is set to roll back.
                    // Other database errors are noted and the loop goes on.
                    if (e.kind() == fb::ErrorKind::LostConnection) throw;
                    // The name is free text and the message is rich text, so it is escaped to keep
                    // a character such as < from being read as markup.
                    refused << u"<b>"_s + MiniHtml::Escape(nameOf(id)) + u"</b> (id "_s +
                                   QString::number(id) + u")"_s;
                    // Only the first reason is kept; the message gives it once, followed by all
                    // the refused requests.
                    if (!reason) reason = e;
                }
            }
        });
    // A failed run is reported alone: its deletions were rolled back, so a list of single refusals
    // would mislead.
    if (!r.ok())
        ShowMessage(MessageKind::Warning, DeleteFailureText(*r.error));
    else if (reason)
        ShowMessage(MessageKind::Warning, DeleteFailureText(*reason) + u"<br>"_s + refused.join(u"<br>"_s));
    // Reloads after a failure too, so the list agrees with the database whatever the outcome.
    changed();
}

// Hands the current row to EVR.ZAChange with the kind it is to become. Only a missing row is
// tested here; that the row is an active request rests on ds1_record_update, which disables the
// conversion buttons otherwise. When ZAChange returns false nothing is reloaded.
void TEV_RequestList::convert(int newKind)
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    const int id = dsa.ID(1);
    if (!EVR.ZAChange(dsa.FDS, DV.DSA->A[1].Q.get(), m_kind.operation, newKind, id)) return;
    // Saved or cancelled, the list shows what the editor left.
    changed();
}

// The reload serves this window, while data_change_flag on the shared orvo_wf tells the rest of
// the program that event data has changed.
void TEV_RequestList::changed()
{
    ds1_getData(true, 0);
    orvo_wf->data_change_flag = true;
}

// The false after the origin marks the failure list: it turns on the columns and filters for whom
// to call and puts the period at item 5. Each caption stands beside the kind its button converts
// into, so the two must be moved together.
TEV_ZA_Form::TEV_ZA_Form(QWidget* parent)
    : TEV_RequestList({u"zaform"_s,
                       503,
                       EventOrigin::FailureRequest,
                       false,
                       {{{u"exp^L500"_s, EventKind::Failure},
                         {u"exp^L504"_s, EventKind::Defect},
                         {u"exp^L502"_s, EventKind::Warning}}}},
                      parent)
{
    setObjectName(u"TEV_ZA_Form"_s);
}

// The true after the origin selects the operation list, with its own priority texts, no column for
// whom to call and the period at item 4. It is also passed to ZAChange on a conversion.
TEV_ZAE_Form::TEV_ZAE_Form(QWidget* parent)
    : TEV_RequestList({u"zaeform"_s,
                       593,
                       EventOrigin::OperationRequest,
                       true,
                       {{{u"exp^L501"_s, EventKind::Operation},
                         {u"exp^L505"_s, EventKind::Modernisation},
                         {u"exp^L502"_s, EventKind::Warning}}}},
                      parent)
{
    setObjectName(u"TEV_ZAE_Form"_s);
}
