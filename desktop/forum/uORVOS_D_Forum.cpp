/*
 * Shows forum topics in a grid, filtered by kind, age and closed state, and carries out the links
 * in their cells. FormBuild fills the filters, "start" makes the dataset, and GetData turns the
 * filters into a query and opens it in blocks. showFetched then adds the rows the dataset holds
 * beyond those of the grid, called by GetData and again whenever more rows arrive. A grid row and
 * a dataset row share one number, so GetData empties both together. A link acts on the current row
 * through the ids kept in its last two columns.
 */
#include "forum/uORVOS_D_Forum.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "WallClock.h"
#include "core/uKVX_LDICT.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "forum/ForumCells.h"
#include "launchers/uORVOS_Window.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/text/RichTextDelegate.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_WF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kKindList = 8; // the in-memory list of topic kinds
constexpr int kKinds = 6;
constexpr int kAllPicture = 6;
constexpr int kAllPhrase = 239; // "Wszystko"
// About two screens of topics; the rest come in blocks.
constexpr int kFirstRows = 24;
constexpr TColor kSecondRow = 0xDFFBFF;
constexpr TColor kClosedKind = 0xB7FFDE;
// The last two columns have no width: they hold the topic id and the event id for the code, not
// for the user.
constexpr int kColumnWidths[TORVOS_D_Forum::ColCount] = {22, 40, 93, 576, 277, 0, 0};

// The text ends inside a where clause, so GetData can append its conditions with "and". The left
// joins keep topics that have no event or whose user row is gone.
const QString kTopics = u"select e.*,  p.nazwisko ||' '|| p.imie as usr, \n"
                        u"v.name as evname,  m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna, m.id as mid "
                        u"from mforum e  \n"
                        u"left join  kp_users p on p.id = e.id_u  \n"
                        u"left join  ev v on v.id = e.ev_id  \n"
                        u"left join  maszyny m on m.id = v.id_m  \n"
                        u" where e.id >0\n"_s;

QString kindEntry(int picture, const QString& name)
{
    return u"<img src=\"idx:"_s + QString::number(picture) + u"\"> "_s + name;
}

} // namespace

TORVOS_D_Forum::TORVOS_D_Forum(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"TORVOS_D_Forum"_s);
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    ListBox_kind = new QListWidget(this);
    ListBox_kind->setObjectName(u"ListBox_kind"_s);
    ListBox_kind->setFixedWidth(170);
    left->addWidget(ListBox_kind, 1);
    CheckBox_closed = new QCheckBox(this);
    CheckBox_closed->setObjectName(u"CheckBox_closed"_s);
    left->addWidget(CheckBox_closed);
    ComboBox_period = new QComboBox(this);
    ComboBox_period->setObjectName(u"ComboBox_period"_s);
    left->addWidget(ComboBox_period);
    Button_new = new QPushButton(this);
    Button_new->setObjectName(u"Button_new"_s);
    left->addWidget(Button_new);
    Label_error = new QLabel(this);
    Label_error->setObjectName(u"Label_error"_s);
    Label_error->setWordWrap(true);
    Label_error->setFixedWidth(170);
    Label_error->setStyleSheet(u"QLabel { background-color: #c00000; color: white; padding: 2px; }"_s);
    Label_error->hide();
    left->addWidget(Label_error);
    layout->addLayout(left);

    Grid = new StringGrid(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->SetColCount(ColCount);
    Grid->SetRowCount(0);
    Grid->SetBanding(true, clWhite, kSecondRow);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    for (int c = 0; c < ColCount; ++c)
        Grid->SetColWidth(c, kColumnWidths[c]);
    layout->addWidget(Grid, 1);

    connect(ListBox_kind, &QListWidget::currentRowChanged, this, &TORVOS_D_Forum::GetData);
    connect(CheckBox_closed, &QCheckBox::toggled, this, &TORVOS_D_Forum::GetData);
    connect(ComboBox_period, &QComboBox::currentIndexChanged, this, &TORVOS_D_Forum::GetData);
    connect(Button_new, &QPushButton::clicked, this, &TORVOS_D_Forum::newTopic);
    connect(Grid, &StringGrid::anchorClicked, this, &TORVOS_D_Forum::anchorClick);
}

TORVOS_D_Forum::~TORVOS_D_Forum() = default;

void TORVOS_D_Forum::FormBuild()
{
    // Filling the lists changes their current entry, and that signal is tied to GetData. The
    // blockers last until the end of the method, so building the form starts no read.
    const QSignalBlocker kinds(ListBox_kind);
    const QSignalBlocker period(ComboBox_period);
    Grid->SetImages(&ORVOS_Res->ImageList_forum);
    auto* delegate = new RichTextDelegate(ListBox_kind);
    delegate->setImages(&ORVOS_Res->ImageList_forum);
    ListBox_kind->setItemDelegate(delegate);
    ListBox_kind->clear();
    // "All" takes row 0, which puts kind k at row k + 1; GetData subtracts the 1 again.
    ListBox_kind->addItem(kindEntry(kAllPicture, slang(kAllPhrase)));
    for (int k = 0; k < kKinds; ++k)
        ListBox_kind->addItem(kindEntry(k, KVX->LD->FN(kKindList, k)));
    ListBox_kind->setCurrentRow(0);
    CheckBox_closed->setText(slangf(u"pokaż zakończone tematy^L831"_s));
    Button_new->setText(slangf(u"Nowy temat^L830"_s));
    ComboBox_period->clear();
    // The entries stand in the order of the enum Period, because GetData compares the index of the
    // box with Days3 and Days7.
    ComboBox_period->addItems(
        {slang(852).replace(u"&&1"_s, u"3"_s), slang(852).replace(u"&&1"_s, u"7"_s), slang(kAllPhrase)});
    ComboBox_period->setCurrentIndex(Days3);
}

int TORVOS_D_Forum::FormCommand(const QString& cmd, int, int)
{
    if (cmd == u"start"_s) {
        KVX->DBTool->createDST(*KVX->DB->BaseDataBase, TfDS, fDS);
        // Blocks after the first reach the grid through this signal. The connection goes away with
        // the dataset that sends it.
        connect(fDS.get(), &fb::DataSet::rowsAppended, this, &TORVOS_D_Forum::showFetched);
    } else if (cmd == u"refresh"_s || cmd == u"time_refresh"_s) {
        GetData();
    } else if (cmd == u"login"_s) {
        // A login heard before the first read (the one a panel made later
        // hears on its first showing) needs no read of its own: the refresh
        // of that showing reads with the new user's rights.
        if (m_readOnce) GetData();
    }
    return 0;
}

int TORVOS_D_Forum::currentTopic() const
{
    // Without a current index the row is -1, and the answer 0 means no topic.
    const int row = Grid->currentIndex().row();
    return row >= 0 ? Grid->Ints(ColId, row) : 0;
}

void TORVOS_D_Forum::GetData()
{
    // The filters can change before "start" has made the dataset; there is nothing to read with
    // then.
    if (!fDS) return;
    m_readOnce = true;
    // Must come before the grid is cleared, which loses the current row. showFetched looks for
    // this id among the new rows.
    m_keep = currentTopic();
    fDS->close();
    Grid->ClearAll();
    Grid->SetRowCount(0);

    QString sql = kTopics;
    // Row 0 gives -1 and an empty selection gives -2; both leave the kind condition out. Row 3
    // gives kind 2.
    const int kind = ListBox_kind->currentRow() - 1;
    if (kind >= 0) sql += u"and e.ico =:ico\n"_s;
    if (!CheckBox_closed->isChecked()) sql += u"and e.z<>1\n"_s;
    const int period = ComboBox_period->currentIndex();
    if (period == Days3 || period == Days7) sql += u" and e.czas > :xt \n"_s;
    fDS->setSelectSql(sql + u"order by e.czas desc"_s);
    // A parameter is set under the same test that put its name into the text; the two tests have
    // to change together.
    if (kind >= 0) fDS->setParam(u"ico"_s, kind);
    // The limit keeps the time of day: at 10:00 on the 10th, three days reach back to 10:00 on the
    // 7th.
    if (period == Days3 || period == Days7)
        fDS->setParam(u"xt"_s, WallClockNow().addDays(period == Days3 ? -3 : -7));

    const Result r =
        Run(*TfDS, Access::Read, OnError::RollBack, [&] { fDS->openInBlocks(kFirstRows, true); });
    // The panel reloads on a timer: a failed read is shown in place, not in a box.
    Label_error->setText(r.error ? u"Nie udało się odczytać tematów:<br>"_s + SaveFailureReason(*r.error)
                                 : QString());
    // After a failed read the grid stays empty, as it was cleared above, and the label says why.
    // The next good read hides the label.
    Label_error->setVisible(r.error.has_value());
    if (r.ok()) showFetched();
}

void TORVOS_D_Forum::showFetched()
{
    // Rows below "from" are already shown. With 24 rows in the grid and 48 in the dataset, rows 24
    // to 47 are added; a call that finds nothing new returns at once.
    const int from = Grid->RowCount();
    const int to = fDS->rowCount();
    if (to <= from) return;
    Grid->BeginUpdate();
    Grid->SetRowCount(to);
    for (int row = from; row < to; ++row)
        showRow(row);
    Grid->EndUpdate();
    // Heights are measured after the new rows have their texts, since a row's height follows from
    // its contents.
    for (int row = from; row < to; ++row) {
        Grid->resizeRowToContents(row);
        if (Grid->RowHeight(row) <= MaxRowHeight) continue;
        // A long topic scrolls in its own cell, so that the rows after it stay in sight.
        Grid->SetRowHeight(row, MaxRowHeight);
        // The scroll area takes ownership of the label, and setIndexWidget hands the scroll area
        // to the grid, so neither is deleted here.
        auto* scroll = new QScrollArea(Grid);
        scroll->setObjectName(u"ScrollNote"_s);
        scroll->setFrameStyle(QFrame::NoFrame);
        scroll->setWidget(new HtmlLabel(Grid->Cell(ColNote, row), scroll));
        scroll->viewport()->setAutoFillBackground(false);
        Grid->setIndexWidget(Grid->model()->index(row, ColNote), scroll);
    }
    // 0 means that no topic is being looked for. An id not found among these rows stays in m_keep
    // for the next block.
    if (m_keep == 0) return;
    for (int row = from; row < to; ++row)
        if (Grid->Ints(ColId, row) == m_keep) {
            // Cleared on the first match, so that later blocks do not move the user away from a
            // row chosen since.
            m_keep = 0;
            // The one row of a list is current anyway.
            if (to > 1) Grid->setCurrentIndex(Grid->model()->index(row, ColWhen));
            return;
        }
}

void TORVOS_D_Forum::showRow(int row)
{
    const fb::DataSet& ds = *fDS;
    const auto value = [&](const QString& field) { return ds.value(row, ds.fieldIndex(field)); };
    const QDateTime written = value(u"czas"_s).toDateTime();
    const bool closed = value(u"z"_s).toInt() != 0;
    Grid->SetMarkupCell(ColKind, row, forum_cells::Kind(value(u"ico"_s).toInt()));
    if (closed) Grid->SetCellColor(ColKind, row, kClosedKind);
    Grid->SetMarkupCell(ColWhen, row,
                        forum_cells::When(written.toString(u"yyyy-MM-dd"_s), written.toString(u"hh:mm:ss"_s),
                                          closed, orvo_set->U.isAdmin));
    Grid->SetMarkupCell(ColNote, row, forum_cells::Note(value(u"note"_s).toString()));
    // A null ev_id reads as 0: the event cell then stays empty, without an info link, and 0 is
    // stored as the event id.
    const int event = value(u"ev_id"_s).toInt();
    if (event != 0)
        Grid->SetMarkupCell(ColEvent, row,
                            forum_cells::Event(value(u"maszyna"_s).toString(), value(u"evmode"_s).toInt(),
                                               value(u"evname"_s).toString()));
    Grid->SetInts(ColId, row, value(u"id"_s).toInt());
    Grid->SetInts(ColEventId, row, event);
}

bool TORVOS_D_Forum::mayWrite()
{
    // The rights are read again before they are tested, so a change made since the panel was drawn
    // counts for this click.
    orvo_set->SetUprawnienia();
    if (orvo_set->U.forum) return true;
    KVX->USR->nie_masz_uprawnien_msg();
    return false;
}

void TORVOS_D_Forum::newTopic()
{
    // The order matters: the dialog opens only for a user who may write, and the topics are read
    // again only when it reports success.
    if (mayWrite() && orvo_wf->W.MM.MForumAdd()) GetData();
}

void TORVOS_D_Forum::anchorClick(const QString& anchor)
{
    // The signal carries just the anchor, so the row comes from the grid's current index. The
    // topic id is taken before any branch calls GetData, which empties the grid.
    const int row = Grid->currentIndex().row();
    if (row < 0) return;
    const int topic = Grid->Ints(ColId, row);
    if (anchor == forum_cells::Info) {
        orvo_wf->W.EV.info(Grid->Ints(ColEventId, row));
    } else if (anchor == forum_cells::Comment) {
        if (mayWrite() && orvo_wf->W.MM.MForumAddCmt(topic)) GetData();
    } else if (anchor == forum_cells::Close) {
        if (!mayWrite() || !KVX->D->YesNo(slang(834), false)) return;
        // The query is declared after its transaction and is therefore destroyed before it.
        std::unique_ptr<fb::Transaction> tr;
        std::unique_ptr<fb::Query> q;
        KVX->DBTool->createQT(*KVX->DB->BaseDataBase, tr, q);
        if (!myFib->UpdateInt(*q, topic, u"mforum"_s, u"z"_s, 1)) myFib->ShowSaveFailure();
        // Reads again after a failed save too, so the row shows the state the database really
        // holds.
        GetData();
    } else if (anchor == forum_cells::Delete) {
        // The link was drawn for the user of then: the right is read again.
        orvo_set->SetUprawnienia();
        if (!orvo_set->U.isAdmin) {
            KVX->USR->nie_masz_uprawnien_msg();
            return;
        }
        if (!KVX->D->YesNo(slang(835), true)) return;
        std::unique_ptr<fb::Transaction> tr;
        std::unique_ptr<fb::Query> q;
        KVX->DBTool->createQT(*KVX->DB->BaseDataBase, tr, q);
        // Unlike closing, deleting reloads only on success; otherwise the grid stays as it is.
        if (myFib->DeleteRecords(*q, topic, u"mforum"_s)) GetData();
    }
}
