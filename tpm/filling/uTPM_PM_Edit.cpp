/*
 * Opens one control card of a machine for filling or viewing, with its checklist, its comments and
 * its acknowledgement. FormBuild creates the parts that depend on view_mode, then load reads the
 * definition and the slot's row, if there is one, and settles crr_id, the id its comments hang on.
 * CSI and view_mode must be set beforehand: when viewing, CSI.card_id is the id of a filled row,
 * otherwise that of the card definition. Acknowledging changes members alone; okClick calls save
 * and closes with Tag 10 if that succeeds.
 */
#include "filling/uTPM_PM_Edit.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "WallClock.h"
#include "card/uTPM_Card.h"
#include "comments/CommentActions.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Tools.h"
#include "entry/uTPM_WF.h"
#include "entry/uTPM_WF_windows.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "settings/uORVOS_Setup.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kFillMode = 2;
constexpr int kViewMode = 1;

// Link targets shared by two methods: showUsers has them written into the header's links, and
// userLink compares a clicked link with them to find the user.
const QString kAddedBy = u"DI"_s;
const QString kEditedBy = u"DU"_s;
const QString kAcknowledgedBy = u"DA"_s;

// Pads with a zero to at least two digits: 7 becomes "07", 12 stays, and a longer number is not
// cut.
QString twoDigits(int n)
{
    return u"%1"_s.arg(n, 2, 10, QLatin1Char('0'));
}

// Builds one header line: the caption, the time at indent 70 and the name at indent 160. Without a
// name the link is left out, so there is nothing to click. Caption and anchor go in unescaped, so
// they must be fixed texts and not data.
QString userLine(const QString& caption, const QVariant& when, const QString& name, const QString& anchor)
{
    const TDateTime t = when.isValid() ? TDateTime::fromQDateTime(WallClock(when)) : TDateTime();
    QString line =
        caption + u"<ind=\"70\">"_s + MiniHtml::Escape(myTime->AsStr(t, 2, false)) + u"<ind=\"160\">"_s;
    if (!name.trimmed().isEmpty())
        line += u"<a href=\""_s + anchor + u"\">"_s + MiniHtml::Escape(name) + u"</a>"_s;
    return line + u"<br>"_s;
}

// The two forms differ in their parameters: one row id, or five values in the order machine, year,
// month, day, zr, which the list in load must match. The left joins keep the row when a user, such
// as the acknowledging one, is not set. The column aliases are the keys that load and showUsers
// look up.
QString slotRowSql(bool byId)
{
    return u"select K.id as fid, k.state, k.astate, k.jsset, k.jscfg,  k.au_id, k.u_id, k.u2_id, "
           u"k.czas,k.czase,k.czasack, k.rok,k.mc,k.dz,k.zr,\n"
           u"u1.nazwisko ||' '||  u1.imie as dodal,u2.nazwisko ||' '||  u2.imie as edytowal,"
           u"u3.nazwisko ||' '||  u3.imie as zatwierdzil,\n"
           u"m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna, "_s +
           LoadedRowCheck::VersionColumn(u"k"_s) +
           u"\n from  tpm_pm K \n"
           u"left join kp_users U1 on u1.id = k.u_id\n"
           u"left join kp_users U2 on u2.id = k.u2_id\n"
           u"left join kp_users U3 on u3.id = k.au_id\n"
           u"left join maszyny M on m.id = k.m_id\n"_s +
           (byId ? u" where k.id=:idd "_s
                 : u" where k.m_id =:mid and k.rok=:rok and k.mc=:mc and k.dz=:dz and k.zr=:zr  "_s);
}

} // namespace

const QString TTPM_PM_Edit::SlotFilledMeanwhile =
    u"tę kartę wypełniono w międzyczasie na innym stanowisku.\nZamknij okno i otwórz kartę ponownie."_s;

// The value zr decides what the slot is: 1 to 3 a shift of a day, 4 to 7 a week of the month, 8
// the whole month. For 2024, month 3, day 5, zr 2 gives "2024 03 05  zmiana 2", zr 5 gives "2024
// 03  2 tydzień" (5 - 3 = 2) and zr 8 gives "2024 miesiąc:03". Another zr gives an empty text.
QString TTPM_PM_Edit::CardCode(int rok, int mc, int dz, int zr)
{
    const QString year = QString::number(rok);
    if (zr >= 1 && zr <= 3)
        return year + u' ' + twoDigits(mc) + u' ' + twoDigits(dz) + u"  zmiana "_s + QString::number(zr);
    if (zr >= 4 && zr <= 7)
        return year + u' ' + twoDigits(mc) + u"  "_s + QString::number(zr - 3) + u" tydzień"_s;
    if (zr == 8) return year + u" miesiąc:"_s + twoDigits(mc);
    return {};
}

// Tasks with an empty remark are skipped, and the heading is added only if something remains. With
// remarks "" for A and "leak" for B the note holds the heading and B's entry; with none it is an
// empty string, not a lone heading.
QString TTPM_PM_Edit::RemarksNote(const QList<std::pair<QString, QString>>& remarks)
{
    QString note;
    for (const auto& [task, remark] : remarks) {
        if (remark.isEmpty()) continue;
        note += u"\""_s + task + u"\"\r\nCMT:"_s + remark + u"\r\n\r\n"_s;
    }
    return note.isEmpty() ? QString() : u"Komentarze z listy zadań:\r\n"_s + note;
}

TTPM_PM_Edit::TTPM_PM_Edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_PM_Edit"_s);
    setWindowTitle(slangf(u"Karta kontrolna^L1558"_s));
    setModal(true);
    resize(1000, 700);
    // The window has its own transaction and query, so the rollbacks after its reads do not end
    // another window's work.
    KVX->DBTool->createQT(*KVX->DB->BaseDataBase, m_tr, m_q);
    auto* layout = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    HTMLabel1 = new HtmlLabel(this);
    HTMLabel1->setObjectName(u"HTMLabel1"_s);
    header->addWidget(HTMLabel1, 2);
    Shape_state = new QLabel(this);
    Shape_state->setObjectName(u"Shape_state"_s);
    Shape_state->setFixedSize(40, 40);
    Shape_state->setFrameShape(QFrame::Box);
    Shape_state->setAutoFillBackground(true);
    header->addWidget(Shape_state);
    HTMLabel2 = new HtmlLabel(this);
    HTMLabel2->setObjectName(u"HTMLabel2"_s);
    header->addWidget(HTMLabel2, 3);
    XiButton_ack =
        KVX->VCL->CreateXIButton(this, csNeoSilver, 190, -1, 0, 0, alNone, u"Potwierdź kartę (A)"_s);
    XiButton_ack->setObjectName(u"XiButton_ack"_s);
    header->addWidget(XiButton_ack);
    layout->addLayout(header);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    KVX->VCL->ADVTabStyl(PageControl1, 0, true);
    PageControl1->setStyleSheet(u"QTabBar::tab { height: 24px; }"_s);
    layout->addWidget(PageControl1, 1);
    auto* checklist = new QWidget;
    auto* v1 = new QVBoxLayout(checklist);
    sgc = new QTableWidget(checklist);
    sgc->setObjectName(u"sgc"_s);
    v1->addWidget(sgc, 1);
    auto* row1 = new QHBoxLayout;
    XiButton_all = tpm_comments::RowButton(this, row1, u"Zaznacz wszystkie"_s, csNeoGrass, "XiButton_all");
    XiButton_legend = tpm_comments::RowButton(this, row1, u"Legenda"_s, csNeoSilver, "XiButton_legend");
    row1->addStretch();
    v1->addLayout(row1);
    PageControl1->addTab(checklist, u"KLista kontrolna"_s);

    auto* comments = new QWidget;
    auto* v2 = new QVBoxLayout(comments);
    const tpm_comments::ListWithNote list = tpm_comments::AddListWithNote(comments, v2, "Panel_cmt");
    Panel_cmt = list.panel;
    AdvMemo1 = list.memo;
    auto* row2 = new QHBoxLayout;
    XiButton_cmt_add = tpm_comments::RowButton(this, row2, u"Dodaj"_s, csNeoGrass, "XiButton_cmt_add", 100);
    // The view is fetched through a function because cmtview does not exist until FormBuild; a
    // pointer taken here would stay null.
    const tpm_comments::CommentButtons actions = tpm_comments::AddCommentButtons(
        comments, row2, [this] { return cmtview.get(); }, [this](int id) { loadComments(id); });
    XiButton_rl = actions.redLabel;
    XiButton_cmt = actions.reply;
    row2->addStretch();
    v2->addLayout(row2);
    PageControl1->addTab(comments, u"Zdarzenia spoza listy kontrolnej"_s);
    PageControl1->setCurrentIndex(0);

    auto* bottom = new QHBoxLayout;
    XiButton_full = KVX->VCL->CreateXIButton(this, csNeoSilver, 30, -1, 0, 0, alNone, u"↕"_s);
    XiButton_full->setObjectName(u"XiButton_full"_s);
    bottom->addWidget(XiButton_full);
    bottom->addStretch();
    XiButton_ok = tpm_comments::RowButton(this, bottom, slangf(u"OK^L3"_s), csNeoGrass, "XiButton_ok", 100);
    XiButton_cancel = tpm_comments::RowButton(this, bottom, u"Anuluj"_s, csNeoSilver, "XiButton_cancel", 100);
    layout->addLayout(bottom);

    connect(XiButton_ack, &QPushButton::clicked, this, &TTPM_PM_Edit::ackClick);
    connect(XiButton_all, &QPushButton::clicked, this, [this] {
        // The card is created in FormBuild, after this connection is made.
        if (card) card->selectAll();
    });
    connect(XiButton_legend, &QPushButton::clicked, this, [] { tpmwf->legenda(); });
    connect(XiButton_full, &QPushButton::clicked, this, [this] { dialog_tool->VFullScreen(this); });
    connect(XiButton_ok, &QPushButton::clicked, this, &TTPM_PM_Edit::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    connect(HTMLabel2, &HtmlLabel::linkClicked, this, &TTPM_PM_Edit::userLink);
    connect(XiButton_cmt_add, &QPushButton::clicked, this, [this] {
        // The comment is tied to crr_id, which for a card not yet saved is the id reserved in
        // load. The list is reloaded only when CmtAdd reports success.
        if (tpmwf->CmtAdd(int(TpmCommentType::FromCard), CSI.m_id, crr_id, card_code)) loadComments(0);
    });
}

TTPM_PM_Edit::~TTPM_PM_Edit() = default;

void TTPM_PM_Edit::FormBuild()
{
    card = new TTPM_Card(quint8(view_mode ? kViewMode : kFillMode), sgc);
    for (QWidget* w :
         std::initializer_list<QWidget*>{XiButton_ok, XiButton_all, XiButton_ack, XiButton_cmt_add})
        w->setEnabled(!view_mode);
    // The loop above enabled this button for filling; here it is narrowed to users with the audit
    // right. Without loaded settings it stays disabled.
    if (!view_mode) XiButton_ack->setEnabled(orvo_set && orvo_set->U.tpm_karty_audyt);
    // Has to exist before load runs, since loadComments dereferences it.
    cmtview = std::make_unique<TTPM_CMTView>();
    cmtview->create(0, Panel_cmt);
    cmtview->advmemo = AdvMemo1;
}

void TTPM_PM_Edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!std::exchange(m_first, false)) return;
    // FormBuild may already have been called from outside; a second call would put another card on
    // the same grid.
    if (!card) FormBuild();
    load();
}

void TTPM_PM_Edit::load()
{
    fb::Query& q = *m_q;
    // The definition: the row's own copy in view mode, else the card's as it is now.
    const QString definitionTable = view_mode ? u"tpm_pm"_s : u"tpm_karty"_s;
    // Card id 0 skips the read and leaves the definition empty.
    CSI.js_config =
        CSI.card_id != 0 ? myFib->GetString(q, CSI.card_id, definitionTable, u"jscfg"_s) : QString();
    // Shows the definition without answers, which is what remains when the slot has no row yet.
    card->init(CSI.js_config, QString());

    QVariantHash row;
    const QVariantList values =
        view_mode ? QVariantList{CSI.card_id} : QVariantList{CSI.m_id, CSI.rok, CSI.mc, CSI.dz, CSI.zr};
    // The fields are copied into a hash, so they outlive the closing of the query. The names are
    // lowered because the lookups below use lower case.
    const Result read = RunStatement(q, Access::Read, OnError::RollBack, slotRowSql(view_mode), values, [&] {
        if (q.eof()) return;
        for (int i = 0; i < q.fieldCount(); ++i)
            row.insert(q.fieldDef(i).name.toLower(), q.value(i));
    });
    q.close();
    m_tr->rollback();
    // A read the database refused leaves the slot as found empty; the window
    // goes on with the definition.
    idd = read.ok() ? row.value(u"fid"_s).toInt() : 0;
    if (idd != 0) {
        // Keeps the id and the version this row had when read.
        m_row.Loaded(idd, row.value(LoadedRowCheck::VersionField.toLower()).toLongLong());
        // Replaces the blank card with one holding the stored answers. Viewing takes the
        // definition saved with the row, so later changes to the card do not alter it; filling
        // puts the answers on the current definition.
        card->init(view_mode ? row.value(u"jscfg"_s).toString() : CSI.js_config,
                   row.value(u"jsset"_s).toString());
        card->fromJSdata();
        QPalette p = Shape_state->palette();
        p.setColor(QPalette::Window, ToQColor(CreateTpmTool().state_color(row.value(u"state"_s).toInt())));
        Shape_state->setPalette(p);
        ack = row.value(u"astate"_s).toInt() == 1;
        // ackClick toggles ack, so the state found in the database is kept apart from it.
        old_ack = ack;
        const QVariant acknowledged = row.value(u"czasack"_s);
        old_ack_time =
            acknowledged.isValid() ? TDateTime::fromQDateTime(WallClock(acknowledged)) : TDateTime();
        au_id = row.value(u"au_id"_s).toInt();
        // ackClick overwrites au_id with the current user, while the header still names the person
        // loaded here; userLink needs this one.
        m_au_loaded = au_id;
        old_u2_id = row.value(u"u2_id"_s).toInt();
        m_u_id = row.value(u"u_id"_s).toInt();
        showUsers(row);
        // When viewing, the row was found by its id alone, so the slot and the machine's name come
        // from it. CardCode and the header below depend on them.
        if (view_mode) {
            CSI.rok = quint16(row.value(u"rok"_s).toInt());
            CSI.mc = quint16(row.value(u"mc"_s).toInt());
            CSI.dz = quint16(row.value(u"dz"_s).toInt());
            CSI.zr = quint16(row.value(u"zr"_s).toInt());
            CSI.m_name = row.value(u"maszyna"_s).toString();
        }
    } else {
        ack = false;
        m_row.LoadedNone(0);
    }
    setAckButton();
    if (idd == 0 && !view_mode) {
        // Taken now: comments added before the first save belong to it.
        new_id = std::max(0, myFib->GetGenerator(q, u"GEN_TPM_PM_ID"_s, 1));
        q.close();
        m_tr->rollback();
    }
    card_code = CardCode(CSI.rok, CSI.mc, CSI.dz, CSI.zr);
    HTMLabel1->setMiniHtml(u"Karta kontrolna dla "_s + MiniHtml::Escape(CSI.m_name) + u"<br>"_s +
                           MiniHtml::Escape(card_code));
    // An existing row's id comes first, then the reserved one. Viewing a row that was not found
    // can leave 0, and no comments are then listed.
    crr_id = idd != 0 ? idd : new_id;
    loadComments(0);
    const QString definition = view_mode && idd != 0 ? row.value(u"jscfg"_s).toString() : CSI.js_config;
    // Checked last because the message needs card_code and the machine's name, and because
    // setAckButton and the header should still show what was read. Both the definition and the
    // answers must be readable.
    if (!TpmJson::Readable(definition) || !TpmJson::Readable(row.value(u"jsset"_s).toString()))
        refuseUnreadable(q);
}

void TTPM_PM_Edit::refuseUnreadable(fb::Query& q)
{
    // What the grid shows is not the card: saving it would store an empty
    // checklist as complete, or write over the stored confirmations.
    XiButton_ok->setEnabled(false);
    XiButton_all->setEnabled(false);
    XiButton_ack->setEnabled(false);
    // When viewing, CSI.card_id is the id of a filled row, so looking it up among the card
    // definitions would give the wrong name or none.
    const QString name = view_mode ? QString() : myFib->GetString(q, CSI.card_id, u"tpm_karty"_s, u"nazwa"_s);
    // The transaction is ended before the message, so it is not held open while the user reads.
    q.close();
    m_tr->rollback();
    ShowMessage(MessageKind::Warning,
                u"Zapisanej treści karty kontrolnej %1dla %2, %3 nie można odczytać.<br>"
                u"Karty nie można wypełnić ani zapisać; popraw ją w rejestrze kart kontrolnych."_s.arg(
                    name.isEmpty() ? QString() : u"„"_s + MiniHtml::Escape(name) + u"” "_s,
                    MiniHtml::Escape(CSI.m_name), MiniHtml::Escape(card_code)));
}

void TTPM_PM_Edit::showUsers(const QVariantHash& row)
{
    QString lines =
        userLine(u"Dodał"_s, row.value(u"czas"_s), row.value(u"dodal"_s).toString(), kAddedBy) +
        userLine(u"Edytował"_s, row.value(u"czase"_s), row.value(u"edytowal"_s).toString(), kEditedBy);
    // Relies on ack having been set from the row before the call, as load does. An unacknowledged
    // card has no third line.
    if (ack)
        lines += userLine(u"Potwierdził"_s, row.value(u"czasack"_s), row.value(u"zatwierdzil"_s).toString(),
                          kAcknowledgedBy);
    HTMLabel2->setMiniHtml(lines);
}

void TTPM_PM_Edit::userLink(const QString& anchor)
{
    // An unknown anchor gives 0, the same as a user that is not set, and no window is opened for
    // it.
    const int user = anchor == kAddedBy          ? m_u_id
                     : anchor == kEditedBy       ? old_u2_id
                     : anchor == kAcknowledgedBy ? m_au_loaded
                                                 : 0;
    if (user != 0) KVX->USR->UserInfo(user);
}

void TTPM_PM_Edit::setAckButton()
{
    XiButton_ack->setColorScheme(ack ? csNeoGrass : csNeoSilver);
    XiButton_ack->setText(ack ? u"Karta potwierdzona (A)"_s : u"Potwierdź kartę (A)"_s);
}

// Toggles the acknowledgement in memory after a confirmation; a cancelled window thus leaves the
// stored state alone. The current user is noted in au_id both when acknowledging and when
// withdrawing.
void TTPM_PM_Edit::ackClick()
{
    if (!KVX->D->YesNo(ack ? u"cofnąć potwierdzenie ?"_s : u"Potwioerdzić kartę (A) ?"_s, false)) return;
    ack = !ack;
    au_id = KVX->USR->CU.id;
    setAckButton();
}

void TTPM_PM_Edit::loadComments(int locate)
{
    // Without an id (the generator could not be read) the card has none of
    // its own yet: id 0 would list every comment not of a card.
    if (crr_id == 0) return;
    TTPM_cmt_set f;
    f.pm_id = crr_id;
    ccount = tpm_comments::ReloadOn(*cmtview, f, locate);
}

void TTPM_PM_Edit::okClick()
{
    // When saving fails the window stays open with its entries, and Tag is not set to 10.
    if (!save()) return;
    Tag = 10;
    accept();
}
