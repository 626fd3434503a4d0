/*
 * Supplies the common parts of the windows that list, choose and edit entries of the table
 * kp_dict. The list side makes and fills a grid, filters its rows and copies the chosen row into
 * DicData; the entry buttons run the edit form or a deletion, then reload the list and go back to
 * the entry. The form and its caller also talk through DicData: its captions decide which fields
 * appear, and confirm puts the typed values there for the save function to store. A window's tag
 * tells how it ended, 10 with a result and 0 without.
 */
#include "dialogs/dictionary/uKVX_DIC_P.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/dictionary/uKVX_DIC_P_parts.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_RES_DM.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// There is one copy for all these windows, so a later confirm or TakeChoice overwrites what an
// earlier one left; read the values before the next window opens.
TDicSGData DicData;

// Clears the answer but not the captions or the typed values. TakeChoice skips a code or SID that
// its dataset lacks, so without this call the values of an earlier choice would stay.
void TDicSGData::clearReturn()
{
    ret_id = ret_sid = 0;
    ret_kod.clear();
    ret_fraza.clear();
    ret_uwagi.clear();
}

// The two datasets and the query get a transaction each, so ending one of them does not end the
// others. The base database has to exist before this runs.
DictDbObjects::DictDbObjects()
{
    fb::Database& db = *KVX->DB->BaseDataBase;
    KVX->DBTool->createDST(db, TDS, DS);
    KVX->DBTool->createDST(db, TDS2, DS2);
    KVX->DBTool->createQT(db, TQ, Q);
}

// The datasets and the query go before the transactions they run on.
DictDbObjects::~DictDbObjects()
{
    DS.reset();
    DS2.reset();
    Q.reset();
}

// Esc and the window's close button arrive here as well through QDialog, so a window left in those
// ways also carries tag 0.
void DictDialog::reject()
{
    SetTag(this, 0);
    QDialog::reject();
}

void DictDialog::closeWithResult()
{
    // EditEntry looks for this 10 after exec instead of the dialog's result code.
    SetTag(this, 10);
    accept();
}

namespace {

constexpr int kEditWidth = 400;
constexpr int kEditHeight = 184;
constexpr int kEditHeightNoRemarks = 140;
constexpr int kButtonsTop = 104;
constexpr int kButtonsTopNoRemarks = 60;
constexpr int kCodeColumnWidth = 60;
constexpr int kTextColumnWidth = 230;
constexpr int kRemarksColumnWidth = 130;
constexpr int kDeleteQuestionPhrase = 166;
// What the columns KOD, FRAZA and UWAGI of KP_DICT hold (characters): a box
// takes no more, so that the database never refuses or cuts what was typed.
constexpr int kCodeLength = 20;
constexpr int kTextLength = 200;
constexpr int kRemarksLength = 500;

QLabel* labelAt(QWidget* parent, int left, int top, int width)
{
    auto* l = new QLabel(parent);
    l->setGeometry(left, top, width, 16);
    return l;
}

QLineEdit* editAt(QWidget* parent, int left, int top, int width)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(left, top, width, 22);
    return e;
}

QString rowText(const fb::DataSet& ds, const QString& field)
{
    return ds.field(field).asString();
}

} // namespace

// Lays out the full form with three fields; Build then takes away what the dictionary does not
// use.
TKVX_DIC_FORM_EDIT::TKVX_DIC_FORM_EDIT(QWidget* parent) : DictDialog(parent)
{
    Label1 = labelAt(this, 8, 6, 80);
    Edit1 = editAt(this, 8, 22, 80);
    Label2 = labelAt(this, 96, 6, 296);
    Edit2 = editAt(this, 96, 22, 296);
    Label3 = labelAt(this, 8, 52, 384);
    Edit3 = editAt(this, 8, 68, 384);
    Label1->setObjectName(u"Label1"_s);
    Label2->setObjectName(u"Label2"_s);
    Label3->setObjectName(u"Label3"_s);
    Edit1->setObjectName(u"Edit1"_s);
    Edit2->setObjectName(u"Edit2"_s);
    Edit3->setObjectName(u"Edit3"_s);
    Edit1->setMaxLength(kCodeLength);
    Edit2->setMaxLength(kTextLength);
    Edit3->setMaxLength(kRemarksLength);
    XiButton2 = new TXiButton(this);
    XiButton1 = new TXiButton(this);
    XiButton2->setGeometry(196, kButtonsTop, 96, 28);
    XiButton1->setGeometry(296, kButtonsTop, 96, 28);
    // Enter in a field confirms the form.
    XiButton2->setDefault(true);
    XiButton1->setAutoDefault(false);
    connect(XiButton2, &TXiButton::clicked, this, &TKVX_DIC_FORM_EDIT::confirm);
    connect(XiButton1, &TXiButton::clicked, this, &TKVX_DIC_FORM_EDIT::reject);
    setFixedSize(kEditWidth, kEditHeight);
}

// Call it once, after the captions in DicData are set and before the window is placed, since it
// may change the height. An empty caption means that the dictionary has no such field.
void TKVX_DIC_FORM_EDIT::Build()
{
    Label2->setText(DicData.nfraza);
    if (DicData.nkod.isEmpty()) {
        Label1->hide();
        Edit1->hide();
        // The text field moves to the place of the code field and keeps its right edge: 96 + 296 -
        // 8 makes it 384 wide.
        Label2->setGeometry(Label1->x(), Label1->y(), Label2->x() + Label2->width() - Label1->x(), 16);
        Edit2->setGeometry(Edit1->x(), Edit1->y(), Edit2->x() + Edit2->width() - Edit1->x(), Edit2->height());
    } else {
        Label1->setText(DicData.nkod);
    }
    if (DicData.nuwagi.isEmpty()) {
        Label3->hide();
        Edit3->hide();
        // The buttons rise from 104 to 60 and the window shrinks from 184 to 140, 44 each, so the
        // margin under the buttons stays the same.
        XiButton1->move(XiButton1->x(), kButtonsTopNoRemarks);
        XiButton2->move(XiButton2->x(), kButtonsTopNoRemarks);
        setFixedSize(kEditWidth, kEditHeightNoRemarks);
    } else {
        Label3->setText(DicData.nuwagi);
    }
}

bool TKVX_DIC_FORM_EDIT::event(QEvent* e)
{
    // Runs at each activation, so the cursor returns to the text field after a message box too.
    if (e->type() == QEvent::WindowActivate) Edit2->setFocus();
    return QDialog::event(e);
}

void TKVX_DIC_FORM_EDIT::confirm()
{
    // isHidden reports what Build hid, whereas isVisible would also depend on the window being on
    // screen.
    const bool withCode = !Edit1->isHidden();
    if (withCode && (Edit1->text().isEmpty() || Edit2->text().isEmpty())) {
        KVX->D->InfoBox(u"Pola "_s + DicData.nkod + u" i "_s + DicData.nfraza + u" są wymagane"_s);
        return;
    }
    if (Edit2->text().isEmpty()) {
        KVX->D->InfoBox(u"Pole "_s + DicData.nfraza + u" jest wymagane"_s);
        return;
    }
    DicData.ed_kod = withCode ? Edit1->text() : QString();
    DicData.ed_fraza = Edit2->text();
    DicData.ed_uwagi = Edit3->isHidden() ? QString() : Edit3->text();
    // When the save fails the form stays open with the typed text, ready for another try. Without
    // a save function the form just closes with its result.
    if (save && !save()) return;
    closeWithResult();
}

namespace dict_window {

namespace {

// The action numbers of the entry buttons, kept in their tags.
enum EntryAction { ActionAdd = 0, ActionEdit = 1, ActionDelete = 2 };

Panel* MakeEntryButtons(QWidget* parent, const std::function<void(int action)>& onClick)
{
    auto* bar = new Panel(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 3, 4, 3);
    const std::pair<EntryAction, QString> buttons[] = {
        {ActionAdd, u"Dodaj^L150"_s}, {ActionEdit, u"Edytuj^L151"_s}, {ActionDelete, u"Usuń^L153"_s}};
    for (const auto& [action, caption] : buttons) {
        auto* b = new TXiButton(bar);
        b->setText(caption);
        b->setAutoDefault(false);
        // One handler serves the three buttons and reads the action back from the tag.
        SetTag(b, action);
        QObject::connect(b, &TXiButton::clicked, bar, [onClick, b] { onClick(GetTag(b)); });
        row->addWidget(b);
    }
    row->addStretch();
    return bar;
}

} // namespace

void SetupGrid(TKXDBGrid* grid, const QString& fraza, const QString& kod, const QString& uwagi, int styl)
{
    // Emptying the columns first lets the grid be set up again with other captions.
    grid->clearColumns();
    grid->addColumn(u"KOD"_s, kod);
    grid->addColumn(u"FRAZA"_s, u"Fraza"_s);
    grid->addColumn(u"UWAGI"_s, uwagi);
    grid->Column_As_string(u"KOD"_s, kod, kCodeColumnWidth, kCodeColumnWidth, kCodeColumnWidth);
    grid->changeColumn(u"KOD"_s, [](TXColumn& c) { c.Bold = true; });
    // The text column is shown in any case, so it needs a caption even when none is given.
    grid->Column_As_string(u"FRAZA"_s, fraza.isEmpty() ? u"Fraza"_s : fraza, kTextColumnWidth, 0, 0);
    grid->Column_As_string(u"UWAGI"_s, uwagi, kRemarksColumnWidth, 0, 0);
    // KOD and UWAGI are created even without a caption and then hidden, so the calls above find
    // their columns.
    grid->Column_Visible(u"KOD"_s, !kod.isEmpty());
    grid->Column_Visible(u"UWAGI"_s, !uwagi.isEmpty());
    grid->SetStyl(styl, false);
}

// The grid becomes a child of the window but is not added to the layout: the caller does that and
// so decides where it stands among the bars.
TKXDBGrid* MakeListGrid(QWidget* window, const QString& name, fb::DataSet* ds)
{
    // A layout that is already there is kept, so a window can take a second grid.
    if (!window->layout()) {
        auto* column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }
    auto* grid = new TKXDBGrid(window);
    grid->setObjectName(name);
    grid->setDataSet(ds);
    return grid;
}

void OpenList(fb::DataSet& ds, TKXDBGrid* grid, const QString& sql, const QVariantList& values, bool byText)
{
    // Drawing is off while the rows are read, sorted and positioned, so the steps between do not
    // flicker on the screen.
    grid->setUpdatesEnabled(false);
    myFib->SelectSQL(ds, sql, values);
    // The column is looked up after the select, since the fields come from that statement; a list
    // without FRAZA keeps the order of the SQL.
    if (byText && ds.fieldIndex(u"FRAZA"_s) >= 0) ds.sort({{ds.fieldIndex(u"FRAZA"_s)}});
    ds.first();
    grid->setUpdatesEnabled(true);
}

namespace {

// Letter by letter, as the database's upper() maps them: "ß" stays "ß" where a
// full mapping would make it "SS".
QString UpperAsDatabase(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Going by whole code points keeps a character made of two UTF-16 units in one piece.
    for (const char32_t c : text.toUcs4())
        out += QString::fromUcs4(std::array{QChar::toUpper(c)}.data(), 1);
    return out;
}

} // namespace

// Builds a filter that passes a row when each filled box finds its text somewhere in its column,
// in either case: "an" finds "Banan". Empty boxes and boxes with a negative column do not count,
// and with none left the result is nullptr, meaning no filter.
fb::DataSet::Filter MatchingRows(const std::vector<FilterBox>& boxes)
{
    std::vector<FilterBox> conditions;
    for (const FilterBox& box : boxes)
        if (!box.typed.isEmpty() && box.column >= 0)
            conditions.push_back({box.column, UpperAsDatabase(box.typed)});
    if (conditions.empty()) return nullptr;
    // The conditions are copied into the filter, which may outlive the boxes; their text is
    // already in upper case, so it is converted once and not for each row.
    return [conditions](const fb::DataSet& ds, int row) {
        for (const FilterBox& c : conditions) {
            const QVariant v = ds.physicalValue(row, c.column);
            // A row without a value in the column fails the condition.
            if (!v.isValid() || !UpperAsDatabase(v.toString()).contains(c.typed)) return false;
        }
        return true;
    };
}

namespace {

// Watches one widget's key presses and runs the choice on Enter, from the main keys or the number
// pad. As a child of that widget it is destroyed with it.
class EnterChooses : public QObject {
public:
    EnterChooses(QWidget* w, std::function<void()> choose) : QObject(w), m_choose(std::move(choose))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
        const auto* key = static_cast<QKeyEvent*>(e);
        // Other keys go on to the widget as usual.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        m_choose();
        // The key is used up here, so neither the widget nor the dialog's default button acts on
        // it as well.
        return true;
    }

private:
    std::function<void()> m_choose;
};

} // namespace

// One call per widget is enough: with two, the filter installed last takes the key and the first
// never sees it.
void ChooseOnEnter(QWidget* w, const std::function<void()>& choose)
{
    new EnterChooses(w, choose); // owned by w
}

namespace {

// Runs the form for a new entry or for the current row of ds and returns the id of the saved
// entry, 0 when nothing was saved. typ goes into new rows only; an owner, when given, is written
// to id_o in both cases.
int EditEntry(QWidget* parent, fb::Query& q, const fb::DataSet& ds, int typ, bool edit,
              std::optional<int> owner)
{
    using namespace TransactionRule;
    if (edit && ds.recNo() < 0) return 0;
    const int id = edit ? int(ds.field(u"ID"_s).asInteger()) : 0;

    TKVX_DIC_FORM_EDIT window(parent);
    window.Build();
    dialog_tool->SetYesNoButton(window.XiButton2, window.XiButton1, true);
    LoadedRowCheck loadedRow(u"KP_DICT"_s);
    if (edit) {
        // The entry as stored now, not as the list read it, with its version
        // for the save.
        loadedRow.LoadedNone(id);
        const Result read = RunStatement(q, Access::Read, OnError::RollBack,
                                         u"select kod, fraza, uwagi, %1 from kp_dict where id = :id"_s.arg(
                                             LoadedRowCheck::VersionColumn()),
                                         {id}, [&] {
                                             // No row came back: loadedRow is not told of one, and
                                             // the check after the read reports the entry as gone.
                                             if (q.eof()) return;
                                             window.Edit1->setText(q.value(0).toString());
                                             window.Edit2->setText(q.value(1).toString());
                                             window.Edit3->setText(q.value(2).toString());
                                             loadedRow.Loaded(id, q.value(3).toLongLong());
                                         });
        if (!read.ok() || !loadedRow.rowLoaded()) {
            ShowMessage(MessageKind::Warning,
                        read.ok() ? kRowGone
                                  : u"Nie można odczytać wpisu:<br>"_s + SaveFailureReason(*read.error));
            return 0;
        }
    }
    window.setWindowTitle(edit ? u"edytuj"_s : u"dodaj"_s);
    // Placed last, when Build has settled the size.
    dialog_tool->FormAtCursor(&window);

    int savedId = 0;
    // confirm calls this while the form is still open. The captures by reference hold because exec
    // runs inside this function.
    window.save = [&] {
        const TDicSGData& d = DicData;
        Result r;
        if (edit) {
            QString sql = u"update kp_dict set fraza=:fraza,kod=:kod,uwagi=:uwagi,kolor=0"_s;
            if (owner) sql += u", id_o=:id_o"_s;
            r = Run(*q.transaction(), Access::Write, OnError::RollBack, [&] {
                // The update goes through loadedRow, which knows the version read above, so it has
                // to be the same object that did the loading.
                loadedRow.Update(q, sql, [&] {
                    q.setParam(u"fraza"_s, d.ed_fraza);
                    q.setParam(u"kod"_s, d.ed_kod);
                    q.setParam(u"uwagi"_s, d.ed_uwagi);
                    if (owner) q.setParam(u"id_o"_s, *owner);
                });
            });
            if (r.ok()) savedId = id;
        } else {
            QString sql = owner ? u"insert into kp_dict ( typ,kod,fraza,uwagi,kolor,id_o ) \n"
                                  "VALUES ( :typ,:kod,:fraza,:uwagi,0,:id_o  ) "_s
                                : u"insert into kp_dict ( typ,kod,fraza,uwagi,kolor ) \n"
                                  "VALUES ( :typ,:kod,:fraza,:uwagi,0  ) "_s;
            // The order follows the placeholders: typ, kod, fraza, uwagi and, with an owner, id_o
            // at the end.
            QVariantList values{typ, d.ed_kod, d.ed_fraza, d.ed_uwagi};
            if (owner) values << *owner;
            // The new row's id comes from its own insert: another workstation
            // may add a row at the same moment.
            r = RunStatement(q, Access::Write, OnError::RollBack, sql + u"RETURNING ID"_s, values,
                             [&] { savedId = q.value(0).toInt(); });
        }
        if (r.error) ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
        return r.ok();
    };
    window.exec();
    // savedId alone is not enough: an insert sets it before the outcome of the statement is known.
    // If that attempt fails and the user then cancels, the tag is 0 and so is the answer.
    return GetTag(&window) == 10 ? savedId : 0;
}

bool DeleteEntry(fb::Query& q, const fb::DataSet& ds)
{
    if (ds.recNo() < 0) return false;
    // The question is shown as HTML, so the entry's text is escaped: a "<" in it appears as typed
    // instead of starting a tag.
    const QString question =
        slang(kDeleteQuestionPhrase) + u"  "_s + MiniHtml::Escape(rowText(ds, u"FRAZA"_s));
    if (!KVX->D->YesNo(question, false)) return false;
    // The id is taken from the first column, so the list's select has to begin with it; EditEntry
    // finds it by the name ID.
    return myFib->DeleteRecords(q, int(ds.field(0).asInteger()), u"kp_dict"_s);
}

void ShowEntry(fb::DataSet& ds, TKXDBGrid* grid, int id)
{
    // An id of 0 leaves the row alone and just returns the focus to the grid.
    if (id > 0) myFib->LocateTable(ds, id);
    grid->setFocus();
}

} // namespace

Panel* MakeEntryBar(const EntryList& list)
{
    // The handler keeps its own copy of list, but the window, query, dataset and grid behind its
    // pointers have to live as long as the bar.
    return MakeEntryButtons(list.window, [list](int action) {
        if (action == ActionDelete) {
            // A refused question or a failed deletion leaves the list as it is, without a reload.
            if (!DeleteEntry(*list.q, *list.ds)) return;
            list.reload();
            ShowEntry(*list.ds, list.grid, 0);
            return;
        }
        std::optional<int> owner;
        if (list.owner) {
            owner = list.owner();
            // A list with an owner function that gives no owner at the moment neither adds nor
            // edits. Without such a function id_o stays out of the statement.
            if (!owner) return;
        }
        const int id = EditEntry(list.window, *list.q, *list.ds, list.typ(), action == ActionEdit, owner);
        if (id == 0) return;
        // The reload goes first, because a new row can be located only after the list has read it.
        list.reload();
        ShowEntry(*list.ds, list.grid, id);
    });
}

// Returns a layout without a parent, which the caller adds to the window, and hands the two labels
// back through label3 and label2 so that their texts can be changed later.
QHBoxLayout* MakeBottomBar(DictDialog* w, bool stretchButton, const std::function<void()>& choose,
                           QLabel*& label3, QLabel*& label2)
{
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(4, 4, 4, 4);
    auto* ok = new TXiButton(w);
    ok->setText(u"OK^L3"_s);
    auto* cancel = new TXiButton(w);
    cancel->setText(u"Anuluj^L4"_s);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    for (TXiButton* b : {ok, cancel})
        b->setAutoDefault(false);
    if (stretchButton) {
        auto* fullHeight = new TXiButton(w);
        fullHeight->setObjectName(u"fullHeight"_s);
        fullHeight->setGlyph(ResDM()->Image_dn);
        fullHeight->setAutoDefault(false);
        bottom->addWidget(fullHeight);
        QObject::connect(fullHeight, &TXiButton::clicked, w, [w] { dialog_tool->VFullScreen(w); });
    }
    label3 = new QLabel(w);
    label3->setObjectName(u"Label3"_s);
    label2 = new QLabel(u"SQL"_s, w);
    label2->setObjectName(u"Label2"_s);
    // The stretch gives label3 the spare width and pushes label2 to the right edge.
    bottom->addWidget(label3, 1);
    bottom->addWidget(label2);
    QObject::connect(ok, &TXiButton::clicked, w, choose);
    // Going through DictDialog's reject sets the tag to 0.
    QObject::connect(cancel, &TXiButton::clicked, w, &DictDialog::reject);
    return bottom;
}

bool TakeChoice(const fb::DataSet& ds)
{
    // Without a current row DicData stays untouched, and the caller learns from false that there
    // is nothing to close with.
    if (ds.recNo() < 0) return false;
    DicData.ret_id = int(ds.field(u"ID"_s).asInteger());
    DicData.ret_fraza = ds.field(u"FRAZA"_s).asString();
    // KOD and SID are optional in the select, while ID and FRAZA are read without a check and have
    // to be there.
    if (ds.fieldIndex(u"KOD"_s) >= 0) DicData.ret_kod = ds.field(u"KOD"_s).asString();
    if (ds.fieldIndex(u"SID"_s) >= 0) DicData.ret_sid = int(ds.field(u"SID"_s).asInteger());
    return true;
}

} // namespace dict_window
