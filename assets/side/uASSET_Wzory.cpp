/*
 * Keeps RTF patterns for documents: lists them, edits the current one with placeholders from a
 * pop-up menu and starts the generator on this window. Moving in the list runs LoadPattern, which
 * fills the editor and notes the pattern's id in m_loadedId and its version in m_row. Save and
 * rename both write through writeLoadedRow, which checks and renews that version, so either can
 * follow the other. The save button's colour records unsaved edits, and m_loading keeps a load
 * from counting as one.
 */
#include "side/uASSET_Wzory.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "Win1250.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "forms/RefusedWrite.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXC_DSA.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "registers/RegisterList.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "settings/uORVOS_Setup.h"
#include "side/uASSET_Wzory_Generator.h"
#include "uORVOS_WF.h"
#include "windows/uKVXC_SForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;
using forms::PanelButton;

namespace {

constexpr int kHelpPage = 101;
constexpr int kSideWidth = 380;
constexpr int kPageWidth = 640;
constexpr int kButtonHeight = 28;

// The pop-up menu of the editor: each entry's caption starts with the
// placeholder it inserts; null entries are the separators between the object,
// employee and other groups.
struct PlaceholderEntry {
    // Null makes the entry a separator, and its text is then not read.
    const char* placeholder;
    const char* text; // with a phrase marker where the entry names a field
};
const PlaceholderEntry kMenu[] = {
    {"$$$M_N", "obiekt^L220"},
    {"$$$M_Z", "obiekt^L261"},
    {"$$$M_S", "obiekt^L262"},
    {"$$$M_O", "opis^L270"},
    {"$$$M_E", "nre^L264"},
    {"$$$M_F", "nre^L266"},
    {"$$$M_R", "nre^L274"},
    {"$$$M_P", "nre^L271"},
    {"$$$M_D", "nre^L272"},
    {nullptr, nullptr},
    {"$$$P_N", "nre^L576"},
    {"$$$P_F", "Pracownik - funkcja"},
    {"$$$P_W", "Pracownik - wydział"},
    {nullptr, nullptr},
    {"$$$DAT", "nre^L22"},
    {"$$$F_1", "Firma - wiersz 1"},
    {"$$$F_2", "Firma - wiersz 2"},
    {"$$$F_3", "Firma - wiersz 3"},
    {"$$$T_1", "Tekst z pola 1"},
    {"$$$T_2", "Tekst z pola 2"},
};
// Has to equal the length of the placeholders in kMenu: a shorter one would take a blank of the
// caption along, a longer one would be cut.
constexpr int kPlaceholderLength = 6;

// A stored pattern as the RTF reader takes it: RTF is 7-bit text whose 8-bit
// bytes, where a writer left any, are in the Windows-1250 code page.
QByteArray storedRtf(const QString& text)
{
    // A text with a character outside Windows-1250 has no exact conversion and goes on as UTF-8.
    // Plain 7-bit RTF gives the same bytes either way.
    const auto bytes = ToWin1250Exactly(text);
    return bytes ? *bytes : text.toUtf8();
}

QLabel* fieldLabel(QWidget* parent, const QString& caption, const QString& name)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

TMultiEdit* field(QWidget* parent, const QString& name)
{
    auto* me = new TMultiEdit(parent);
    me->setObjectName(name);
    me->setFixedHeight(TMultiEdit::FieldHeight);
    return me;
}

} // namespace

TASSET_Wzory::TASSET_Wzory(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TASSET_Wzory"_s);
    setModal(true);
    resize(1000, 700);

    // The list with the fields and buttons beside it above the page, so that
    // the page and its whole tool bar fit an 800-pixel screen.
    Panel_titlebar = forms::PlainPanel(this, u"Panel_titlebar"_s, alTop);
    Panel_top = forms::PlainPanel(this, u"Panel_top"_s, alTop);
    Panel_side = forms::PlainPanel(Panel_top, u"Panel_side"_s, alRight);
    Panel_side->setFixedWidth(kSideWidth);
    buildFields();
    buildButtons();
    // The top panel is as high as the two side panels together plus 4 pixels, so buildFields and
    // buildButtons have to run before this line.
    Panel_top->setFixedHeight(Panel_fields->height() + Panel3->height() + 4);
    Panel_dv = forms::PlainPanel(Panel_top, u"Panel_dv"_s, alClient);
    Panel2 = KVX->VCL->CreatePanel(this, alClient, 0x808080, QString());
    Panel2->setObjectName(u"Panel2"_s);
    buildEditor();

    TDO.Q_table = u"wzory"_s;
    TDO.Q_alias = u"A"_s;
    TDO.AddInteger(u"id"_s, u"id"_s, u"H"_s, 30);
    TDO.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLF"_s, 330, 0, 0);
    DVS.base_panel = Panel_dv;
    DVS.DataO = &TDO;
    // LoadPattern takes the id from the list itself and needs nothing from the data set passed
    // here. It writes into the editor, so buildEditor has to come before the list is made.
    DVS.OnDSAfterScroll = [this](fb::DataSet&) { LoadPattern(); };
    DVS.MakeView();

    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar,
                                                slangf(u"Wzory dla tworzenia dokumentów^L1193"_s), ini_key);
    title_bar->use_tray = true;
    title_bar->use_menu = false;
    title_bar->nr_help = kHelpPage;
    title_bar->Make();
}

TASSET_Wzory::~TASSET_Wzory() = default;

void TASSET_Wzory::buildButtons()
{
    // Save under the row of the others: its caption is the longest.
    Panel3 = forms::PlainPanel(Panel_side, u"Panel3"_s, alBottom);
    // Room for two rows of buttons: 2 × 28 + 4 = 60 pixels.
    Panel3->setFixedHeight(2 * kButtonHeight + 4);
    XiButton_save = PanelButton(Panel3, u"Zapisz zmiany w dokumencie^L1191"_s, 0, alBottom);
    XiButton_save->setObjectName(u"XiButton_save"_s);
    XiButton_add = PanelButton(Panel3, u"Dodaj^L150"_s, 0, alLeft);
    XiButton_add->setObjectName(u"XiButton_add"_s);
    XiButton_rename = PanelButton(Panel3, u"Zmień nazwę^L1195"_s, 0, alLeft);
    XiButton_rename->setObjectName(u"XiButton_rename"_s);
    XiButton_delete = PanelButton(Panel3, u"Usuń^L153"_s, 0, alLeft, csNeoRose);
    XiButton_delete->setObjectName(u"XiButton_delete"_s);
    // Widens a button whose caption in the current language needs more than its default width,
    // with 8 pixels to spare; none is made narrower.
    for (TXiButton* b : {XiButton_add, XiButton_rename, XiButton_delete})
        b->setFixedWidth(std::max(b->width(), b->sizeHint().width() + 8));
    connect(XiButton_save, &QPushButton::clicked, this, &TASSET_Wzory::SavePattern);
    connect(XiButton_add, &QPushButton::clicked, this, &TASSET_Wzory::AddPattern);
    connect(XiButton_rename, &QPushButton::clicked, this, &TASSET_Wzory::RenamePattern);
    connect(XiButton_delete, &QPushButton::clicked, this, &TASSET_Wzory::DeletePattern);
}

void TASSET_Wzory::buildFields()
{
    Panel_fields = forms::PlainPanel(Panel_side, u"Panel_fields"_s, alTop);
    auto* grid = new QGridLayout(Panel_fields);
    grid->setContentsMargins(4, 6, 4, 4);
    grid->setVerticalSpacing(4);

    MultiEdit1 = field(Panel_fields, u"MultiEdit1"_s);
    MultiEdit1->changeronly(true);
    // The picker is offered only where the asset selection window is registered; elsewhere the
    // click would have nothing to open.
    MultiEdit1->button()->setEnabled(orvo_wf->W.windows.Registered(ModuleWindow::TASSET_Form_GET));
    connect(MultiEdit1, &TMultiEdit::OnButtonClick, this,
            [this] { orvo_wf->W.Asset.AssetGetToMultiEdit(MultiEdit1); });
    MultiEdit2 = field(Panel_fields, u"MultiEdit2"_s);
    MultiEdit2->changeronly(true);
    KVX->USR->ToMultiEditBind(MultiEdit2, slang(576));
    MultiEdit3 = field(Panel_fields, u"MultiEdit3"_s);
    MultiEdit3->changebvisible(false);
    MultiEdit4 = field(Panel_fields, u"MultiEdit4"_s);
    MultiEdit4->changebvisible(false);
    Label3 = fieldLabel(Panel_fields, slang(1192) + u" 1"_s, u"Label3"_s);
    Label4 = fieldLabel(Panel_fields, slang(1192) + u" 2"_s, u"Label4"_s);

    grid->addWidget(fieldLabel(Panel_fields, slang(220), u"Label1"_s), 0, 0);
    grid->addWidget(MultiEdit1, 0, 1);
    grid->addWidget(fieldLabel(Panel_fields, slang(576), u"Label2"_s), 1, 0);
    grid->addWidget(MultiEdit2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(MultiEdit3, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(MultiEdit4, 3, 1);
    XiButton_generate =
        KVX->VCL->CreateXIButton(Panel_fields, csNeoGrass, 120, -1, 0, 0, alNone, slangf(u"Generuj^L1198"_s));
    XiButton_generate->setObjectName(u"XiButton_generate"_s);
    // Enter in one of the fields must not start the generator, as it could with a Qt auto-default
    // button.
    XiButton_generate->setAutoDefault(false);
    XiButton_generate->setFixedHeight(kButtonHeight);
    grid->addWidget(XiButton_generate, 4, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    // Taken from the grid after its rows are in place, because the constructor reads this height
    // for the top panel.
    Panel_fields->setFixedHeight(grid->sizeHint().height());
    connect(XiButton_generate, &QPushButton::clicked, this, &TASSET_Wzory::Generate);
}

void TASSET_Wzory::buildEditor()
{
    Panel_rtf = new Panel(Panel2);
    Panel_rtf->setObjectName(u"Panel_rtf"_s);
    // The page's place is computed by centrePage, so resizes of the ground are watched through
    // eventFilter.
    Panel2->installEventFilter(this);
    RTFE.base_panel = Panel_rtf;
    RTFE.makeEditor();
    // Typing marks the pattern as unsaved; the changes LoadPattern makes while it fills the editor
    // do not count.
    connect(RTFE.Editor, &QTextEdit::textChanged, this, [this] {
        if (!m_loading) setSaved(false);
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    for (const PlaceholderEntry& e : kMenu) {
        if (!e.placeholder) {
            PopupMenu1->addSeparator();
            continue;
        }
        const QString caption =
            QString::fromLatin1(e.placeholder) + u"  "_s + slangf(QString::fromUtf8(e.text));
        QAction* a = PopupMenu1->addAction(caption);
        // The handler keeps its own copy of the caption, from whose start InsertPlaceholder cuts
        // the text to insert.
        connect(a, &QAction::triggered, this, [this, caption] { InsertPlaceholder(caption); });
    }
    // Has Qt send a signal in place of opening the editor's own context menu, which leaves room
    // for the placeholder menu.
    RTFE.Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as QTextEdit the point comes in viewport coordinates, so the viewport
    // and not the editor converts it to the screen.
    connect(RTFE.Editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A pattern the user may only read takes no placeholders.
        if (!RTFE.Editor->isReadOnly()) PopupMenu1->popup(RTFE.Editor->viewport()->mapToGlobal(at));
    });
}

bool TASSET_Wzory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel2 && event->type() == QEvent::Resize) centrePage();
    // The resize is only watched: the base class does not consume it, so Panel2 still handles it
    // as usual.
    return QDialog::eventFilter(watched, event);
}

// On a ground 1000 wide the page starts at (1000 - 640) / 2 = 180. On one narrower than 640 the
// start turns negative and both edges are cut alike: a width of 600 gives -20. Ten pixels of
// ground stay free below the page, and the height stops at 0 when Panel2 is lower than that.
void TASSET_Wzory::centrePage()
{
    // The page keeps its width in the middle of the grey ground.
    const int left = int(std::lround((Panel2->width() - kPageWidth) / 2.0));
    Panel_rtf->setGeometry(left, 0, kPageWidth, std::max(0, Panel2->height() - 10));
}

void TASSET_Wzory::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exchange returns the former value, so the start-up below runs on the first show and is
    // skipped on later ones.
    if (std::exchange(m_activated, true)) return;
    title_bar->AfterActive();
    applyRights();
    // Lets pending layout and paint events run before the database is read. Other handlers can run
    // here too, at a moment when the list is still empty.
    QCoreApplication::processEvents();
    GetData(0, true);
}

// In Qt accept and reject both end here, and closing the window goes through reject, so the title
// bar gets its call before the dialog closes in each of these ways.
void TASSET_Wzory::done(int r)
{
    title_bar->BeforeClose();
    QDialog::done(r);
}

void TASSET_Wzory::applyRights()
{
    // Without settings the user counts as having no administrator right: patterns can be read, but
    // the editor is read-only and the buttons that write are hidden.
    const bool admin = orvo_set && orvo_set->U.isAdminS;
    Panel3->setVisible(admin);
    Panel3->setEnabled(admin);
    RTFE.Editor->setReadOnly(!admin);
    if (!admin) RTFE.panel_tool_hide();
}

int TASSET_Wzory::currentId() const
{
    // 0 stands for no pattern; LoadPattern then clears the editor and reads nothing.
    return DVS.DSA->NoRecord(1) ? 0 : DVS.DSA->ID(1);
}

// Reads the list again and, for a find_id other than 0, returns to that pattern. The editor is
// reloaded when scroll_after asks for it, when the list is empty or when another pattern has
// become current. Renaming pattern 7 while it is loaded passes 7 and false: the id still equals
// m_loadedId, so the typed text stays.
void TASSET_Wzory::GetData(int find_id, bool scroll_after)
{
    TKVXC_DSA& dsa = *DVS.DSA;
    fb::DataSet& ds = *dsa.FDS;
    dsa.Disable(1);
    ds.close();
    ds.setSelectSql(u"select W.* from Wzory W "_s);
    OpenListOrTell(TDO, ds);
    DVS.LSort();
    if (find_id != 0) dsa.LocateId(1, find_id);
    // The same pattern stays in the editor as it is, unsaved edits and all.
    dsa.Enable(1, scroll_after || dsa.NoRecord(1) || currentId() != m_loadedId);
}

void TASSET_Wzory::LoadPattern()
{
    const int id = currentId();
    bool read = true;
    {
        m_loading = true;
        // Drops the flag however the block is left, even by an exception; if it stayed set, later
        // typing would not be noticed.
        const auto loaded = qScopeGuard([this] { m_loading = false; });
        // Cleared first, so that an empty list or a failed read does not leave the former
        // pattern's text on the screen.
        RTFE.Editor->clear();
        m_row.LoadedNone(id); // until its read says otherwise
        if (id != 0) {
            fb::Query& q = *DVS.DSA->A[1].Q;
            QByteArray rtf;
            // Text and version come from one statement, so the version kept in m_row belongs to
            // the text shown in the editor.
            const Result r = RunStatement(q, Access::Read, OnError::RollBack,
                                          u"select wzor, "_s + LoadedRowCheck::VersionColumn() +
                                              u" from wzory where id = :id"_s,
                                          {id}, [&] {
                                              // The row may have gone since the list was read.
                                              // That is no error: rtf stays empty and m_row notes
                                              // the absence.
                                              if (q.eof()) {
                                                  m_row.LoadedNone(id);
                                                  return;
                                              }
                                              rtf = storedRtf(q.value(0).toString());
                                              m_row.Loaded(id, q.value(1).toLongLong());
                                          });
            if (r.error) {
                read = false;
                forms::ShowRefusedWrite(u"Nie udało się odczytać wzoru:"_s, *r.error);
            } else {
                // The RTF is turned into a document only after the read has ended without an
                // error.
                ReadRtf(rtf, RTFE.Editor->document());
            }
        }
    }
    // Set after a failed read as well; GetData compares the current id with it to decide whether
    // the editor has to be loaded again.
    m_loadedId = id;
    // A pattern that could not be read is never saved over with the empty text.
    XiButton_save->setEnabled(read);
    setSaved(true);
    RTFE.Editor->setFocus();
    RTFE.Activate();
}

void TASSET_Wzory::InsertPlaceholder(const QString& caption)
{
    QTextCursor c = RTFE.Editor->textCursor();
    // From a caption such as $$$M_N with its description just the first six characters go into the
    // text. A selection is replaced, as Qt does when inserting through a cursor.
    c.insertText(caption.left(kPlaceholderLength));
    // textCursor returns a copy, so the editor is given the changed cursor back and typing goes on
    // behind the placeholder.
    RTFE.Editor->setTextCursor(c);
}

bool TASSET_Wzory::Unsaved() const
{
    // The state has no flag of its own, so csNeoSky must not be given to this button for another
    // purpose; setSaved is the place that changes it.
    return XiButton_save->colorScheme() == csNeoSky;
}

void TASSET_Wzory::setSaved(bool saved)
{
    XiButton_save->setColorScheme(saved ? csNeoDesert : csNeoSky);
}

void TASSET_Wzory::AddPattern()
{
    const QString name = KVX->D->GetText(QString(), slang(1600), NameLength, false);
    // An empty name adds nothing.
    if (name.isEmpty()) return;
    const QTextDocument empty;
    fb::Query& q = *DVS.DSA->A[1].Q;
    int id = 0;
    // The new row gets the RTF of an empty document and not a null, so LoadPattern reads it like a
    // saved pattern. The returning clause hands back the new row's id.
    const Result r = RunStatement(q, Access::Write, OnError::RollBack,
                                  u"Insert into wzory (nazwa, wzor) Values (:nazwa, :w) returning id"_s,
                                  {name, WriteRtf(&empty)}, [&] { id = q.value(0).toInt(); });
    if (r.error) {
        forms::ShowRefusedWrite(u"Wzoru nie dodano:"_s, *r.error);
        return;
    }
    // Moves to the new pattern and has it loaded into the editor, ready for typing.
    GetData(id, true);
}

void TASSET_Wzory::RenamePattern()
{
    TKVXC_DSA& dsa = *DVS.DSA;
    if (dsa.NoRecord(1)) return;
    // Kept before the write, because the reload below has to come back to the same pattern.
    const int id = dsa.ID(1);
    const QString old = dsa.FBN(1, u"nazwa"_s);
    const QString name = KVX->D->GetText(old, slang(1600), NameLength, false);
    // An unchanged name ends here without a write, so the row and its version are left alone.
    if (name.isEmpty() || name == old) return;
    const Result r = writeLoadedRow(u"update wzory set nazwa = :nazwa"_s, name);
    if (r.error) {
        forms::ShowRefusedWrite(u"Nazwy wzoru nie zmieniono:"_s, *r.error);
        return;
    }
    GetData(id, false);
}

void TASSET_Wzory::DeletePattern()
{
    if (DVS.DSA->NoRecord(1)) return;
    // After a deletion the list is read again and the pattern it then stands on is loaded. When
    // RecordDelete returns false, list and editor stay as they are.
    if (DVS.DSA->RecordDelete(1, u"nazwa"_s)) GetData(0, true);
}

void TASSET_Wzory::SavePattern()
{
    TKVXC_DSA& dsa = *DVS.DSA;
    if (dsa.NoRecord(1)) return;
    // The list shows id and name, which a save does not touch, so no reload follows and the cursor
    // keeps its place in the editor.
    const Result r = writeLoadedRow(u"update wzory set wzor = :w"_s, WriteRtf(RTFE.Editor->document()));
    if (r.error) {
        forms::ShowRefusedWrite(u"Wzoru nie zapisano:"_s, *r.error);
        // The button keeps its unsaved colour and the text stays in the editor for another try.
        return;
    }
    setSaved(true);
}

// Writes one column of the loaded pattern for both save and rename. setSql is an update without a
// where part and with a single parameter, which takes value at position 0; the rest is left to
// m_row.Update. The write and the renewal of the version share one transaction, and an error rolls
// it back and comes out in the Result.
Result TASSET_Wzory::writeLoadedRow(const QString& setSql, const QVariant& value)
{
    fb::Query& q = *DVS.DSA->A[1].Q;
    return Run(*q.transaction(), Access::Write, OnError::RollBack, [&] {
        m_row.Update(q, setSql, [&] { q.setParam(0, value); });
        // The next save or rename of this pattern is checked against this one.
        m_row.Saved(q, m_loadedId);
    });
}

void TASSET_Wzory::Generate()
{
    // The generator gets this window twice, as the object it works from and as its parent. It
    // lives on the stack and ends with this call.
    TASSET_Wzory_Generator generator(*this, this);
    // Convert runs before exec, so its work is done by the time the generator's dialog opens.
    generator.Convert();
    generator.exec();
}
