/*
 * Lays out the card editor, fills it from the loaded card and gathers it back for saving. The
 * card's settings live in cedit->ECFG: load has JStoCR read them from the card text, and cardText
 * writes the widgets back and calls CRtoJS. Picture ids travel apart from them, in graphics, and
 * reach the settings in cardText, so prepareSave has to settle them first. Pictures go into the
 * photo store before the card is saved; m_stored and m_loadedIds hold what is needed to undo that
 * when the save is refused.
 */
#include "cards/uTPM_Karty_Edit.h"

#include "FbDataSet.h"
#include "card/uTPM_Card.h"
#include "cards/uTPM_Karty_Edit_Lib.h"
#include "cards/uTPM_Karty_Edit_edit.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_FotoID.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Tools.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "entry/uTPM_WF.h"
#include "forms/EditorFields.h"
#include "look/WidgetTag.h"
#include "look/controls/MemosFit.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "tool/uTPM_tool.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace forms;

namespace {

// One limit for both extra texts: Edit_ucap stops typing at it, while Memo_uwagi accepts more and
// is checked in prepareSave.
constexpr int kMaxExtra = 1000;

TXiButton* rowButton(QWidget* parent, QBoxLayout* row, const QString& caption, const char* name,
                     int width = 0)
{
    TXiButton* b = KVX->VCL->CreateXIButton(parent, csNeoSilver, width, -1, 0, 0, alNone, slangf(caption));
    b->setObjectName(QLatin1String(name));
    // Qt makes push buttons in a dialog auto-default, so Enter could press one of them while the
    // user is in the grid or a field.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

TTPM_Karty_Edit::TTPM_Karty_Edit(QWidget* parent)
    : TTPM_CardEditor(parent, u"tpm_karty"_s, u"Nazwa karty^L1580"_s)
{
    setObjectName(u"TTPM_Karty_Edit"_s);
    setWindowTitle(slang(1572));
    MultiEdit_period = Field(this, "MultiEdit_period", 780, 54, 200);
    CreateTpmTool().period_to_me(MultiEdit_period, false);
    DIE->LabelForME(MultiEdit_period, slangf(u"Cykl^L1532"_s), QString());
    DIE->AddVint(u"period"_s);

    PageControl1->addTab(buildTasks(), slangf(u"Lista zadań^L1581"_s));
    // The two calls cover slots 0, 1 and 2 between them. Each slot has to be built once, because
    // load, storePictures and the button arrays count on all three labels existing.
    PageControl1->addTab(buildGraphic(0, 1), slangf(u"Grafika dla karty drukowanej^L1582"_s));
    PageControl1->addTab(buildGraphic(1, 2), slangf(u"Grafiki dla formularza podgldu^L1583"_s));
    PageControl1->addTab(buildExtra(), slangf(u"Dodatkowy opis karty^L1584"_s));
    finishButtons();
    XiButton_full = KVX->VCL->CreateXIButton(this, csNeoSilver, 30, -1, 0, 0, alNone, u"↕"_s);
    XiButton_full->setObjectName(u"XiButton_full"_s);
    // Takes its y from XiButton_ok, so that button must already exist and stand in its final
    // place.
    XiButton_full->move(10, XiButton_ok->y());
    connect(XiButton_full, &QPushButton::clicked, this, [this] {
        // The task grid takes the height the window gains.
        const int before = height();
        // Lifts any limit on the height; with one in force the window could not grow and gained
        // would stay 0.
        setMaximumHeight(QWIDGETSIZE_MAX);
        dialog_tool->VFullScreen(this);
        // The page control and the bottom buttons are moved by hand. If the window goes from 600
        // to 900, gained is 300: the tabs become 300 taller and the three buttons move 300 down.
        // Without a gain nothing is touched.
        const int gained = height() - before;
        if (gained <= 0) return;
        PageControl1->resize(PageControl1->width(), PageControl1->height() + gained);
        for (QWidget* b : {static_cast<QWidget*>(XiButton_ok), static_cast<QWidget*>(XiButton_cancel),
                           static_cast<QWidget*>(XiButton_full)})
            b->move(b->x(), b->y() + gained);
    });
}

TTPM_Karty_Edit::~TTPM_Karty_Edit() = default;

QWidget* TTPM_Karty_Edit::buildTasks()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* note =
        new QLabel(slangf(u"UWAGA. Pierwszy wiersz z pustym polem zadanie kończy listę^L1552"_s), page);
    note->setObjectName(u"Label_note"_s);
    layout->addWidget(note);
    sge = new QTableWidget(page);
    sge->setObjectName(u"sge"_s);
    layout->addWidget(sge, 1);
    // cedit works on this grid, and the rest of the editor reads and writes tasks through its Row
    // and SetRow rather than through the cells. Its edit button comes back here as editRow.
    cedit = new TTPM_CardEdit(sge);
    cedit->onEditButton = [this] { editRow(); };
    auto* row = new QHBoxLayout;
    // The two library buttons start without a caption; showLibraryCaptions writes one with the row
    // number on load and whenever the current cell changes.
    XiButton_lib_add = rowButton(page, row, QString(), "XiButton_lib_add", 150);
    XiButton_lib_take = rowButton(page, row, QString(), "XiButton_lib_take", 150);
    XiButton_lib = rowButton(page, row, u"Bibloteka"_s, "XiButton_lib");
    XiButton_up = rowButton(page, row, u"Up"_s, "XiButton_up", 50);
    XiButton_dn = rowButton(page, row, u"Dn"_s, "XiButton_dn", 50);
    row->addStretch();
    XiButton_legend = rowButton(page, row, u"Legenda"_s, "XiButton_legend");
    layout->addLayout(row);
    connect(XiButton_lib_add, &QPushButton::clicked, this, &TTPM_Karty_Edit::libraryAdd);
    connect(XiButton_lib_take, &QPushButton::clicked, this, &TTPM_Karty_Edit::libraryTake);
    connect(XiButton_lib, &QPushButton::clicked, this, [this] {
        TTPM_Karty_Edit_Lib lib(this);
        // Has to be set before exec, since the library reads it when it is first shown to choose
        // between browsing and picking.
        lib.mode_view = true;
        lib.exec();
    });
    connect(XiButton_up, &QPushButton::clicked, this, [this] { cedit->buttonAction(0); });
    connect(XiButton_dn, &QPushButton::clicked, this, [this] { cedit->buttonAction(1); });
    connect(XiButton_legend, &QPushButton::clicked, this, [] { tpmwf->legenda(); });
    connect(sge, &QTableWidget::currentCellChanged, this, [this] { showLibraryCaptions(); });
    return page;
}

QWidget* TTPM_Karty_Edit::buildGraphic(int first, int count)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    for (int n = first; n < first + count; ++n) {
        auto* column = new QVBoxLayout;
        Graphic& g = graphics[size_t(n)];
        g.img = new QLabel(page);
        // Slots count from 0 but object names from 1: first 1 and count 2 give Image2 and Image3
        // for graphics[1] and graphics[2].
        g.img->setObjectName(u"Image%1"_s.arg(n + 1));
        g.img->setFixedSize(420, 320);
        g.img->setFrameStyle(QFrame::Box);
        // The picture is stretched to the fixed 420 by 320 label, so its proportions are not kept
        // on screen.
        g.img->setScaledContents(true);
        column->addWidget(g.img);
        auto* buttons = new QHBoxLayout;
        XiButton_foto_add[size_t(n)] = rowButton(page, buttons, u"Dodaj / zmień^L157"_s,
                                                 qPrintable(u"XiButton_foto_add%1"_s.arg(n + 1)));
        XiButton_foto_del[size_t(n)] =
            rowButton(page, buttons, u"Usuń^L153"_s, qPrintable(u"XiButton_foto_del%1"_s.arg(n + 1)));
        buttons->addStretch();
        column->addLayout(buttons);
        // Only the printed card's picture has a switch for its use; it goes to foto_use. The other
        // two slots have none.
        if (n == 0) {
            CheckBox_foto = new QCheckBox(slangf(u"Dodaj grafikę^L1582"_s), page);
            CheckBox_foto->setObjectName(u"CheckBox_foto"_s);
            column->addWidget(CheckBox_foto);
        }
        column->addStretch();
        layout->addLayout(column);
        connect(XiButton_foto_add[size_t(n)], &QPushButton::clicked, this, [this, n] { loadPicture(n); });
        // Removing changes just the slot in memory. The id stays until storePictures sets it to 0,
        // so leaving the editor without saving keeps the card's picture.
        connect(XiButton_foto_del[size_t(n)], &QPushButton::clicked, this, [this, n] {
            graphics[size_t(n)].reset = true;
            graphics[size_t(n)].loaded = false;
            graphics[size_t(n)].img->clear();
        });
    }
    layout->addStretch();
    return page;
}

QWidget* TTPM_Karty_Edit::buildExtra()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    CheckBox_uwagi = new QCheckBox(slangf(u"Dodatkowe uwagi / opis^L1584"_s), page);
    CheckBox_uwagi->setObjectName(u"CheckBox_uwagi"_s);
    layout->addWidget(CheckBox_uwagi);
    Edit_ucap = new QLineEdit(page);
    Edit_ucap->setObjectName(u"Edit_ucap"_s);
    Edit_ucap->setMaxLength(kMaxExtra);
    layout->addWidget(Edit_ucap);
    Memo_uwagi = Memo(true, "Memo_uwagi");
    Memo_uwagi->setAccessibleName(CheckBox_uwagi->text());
    // The memo is created without a parent here; adding it to the page's layout makes the page its
    // parent and owner.
    layout->addWidget(Memo_uwagi, 1);
    return page;
}

void TTPM_Karty_Edit::prepare()
{
    showHeader(Panel_header, slang(1572), slang(1572), QString());
}

bool TTPM_Karty_Edit::load()
{
    // A new card has nothing to read: the period starts at 0 and the pictures keep id 0.
    if (mode == 0) {
        MultiEdit_period->SetIDSList(0);
        showLibraryCaptions();
        return true;
    }
    if (!loadCard()) return false;
    cedit->js_conf = jscfg;
    // ECFG is filled from js_conf, so the text has to be handed over and parsed before any setting
    // below is read.
    cedit->JStoCR();
    const TTPM_card_set& set = cedit->ECFG;
    CheckBox_foto->setChecked(set.foto_use);
    // A clone receives its source's ids here too, so that the pictures can be shown. storePictures
    // later gives it copies under new ids.
    graphics[0].id = set.foto_id;
    graphics[1].id = set.foto2_id;
    graphics[2].id = set.foto3_id;
    // The period comes from the DIE field, not from the period inside the card text; cardText
    // writes both with the same value.
    MultiEdit_period->SetIDSList(DIE->GetIntByName(u"period"_s));
    CheckBox_uwagi->setChecked(set.uwagi_use);
    Edit_ucap->setText(set.uwagi_caption);
    Memo_uwagi->setPlainText(set.uwagi);
    for (Graphic& g : graphics)
        if (g.id != 0) KVX->FotoID->IMGView(g.img, false, g.id);
    sge->resizeRowsToContents();
    showLibraryCaptions();
    return true;
}

void TTPM_Karty_Edit::showLibraryCaptions()
{
    // currentRow is -1 when nothing is selected, and both -1 and 0 become 1. libraryAdd and
    // libraryTake use the same clamp, so the number on the button is the row they act on.
    const QString row = QString::number(std::max(sge->currentRow(), 1));
    XiButton_lib_add->setText(u"No "_s + row + u" DO bilioteki"_s);
    XiButton_lib_take->setText(u"No "_s + row + u" Z bilioteki"_s);
}

void TTPM_Karty_Edit::editRow()
{
    const int row = sge->currentRow();
    // Task rows start at 1. Unlike the library buttons, editing does not fall back to the first
    // row.
    if (row < 1) return;
    // The changes are made on a copy of the whole record, so whatever the dialog does not edit
    // goes back unchanged.
    TTPM_Card_rec_rec rec = cedit->Row(row);
    TTPM_Karty_Edit_edit e(this);
    e.i1 = rec.rodzaj;
    e.i2 = rec.kiedy;
    e.i3 = rec.bhp ? 1 : 0;
    e.zname = rec.nazwa;
    e.oname = rec.opis;
    e.kid = rec.kto_id;
    e.kto = rec.kto;
    e.exec();
    // The dialog sets Tag to 10 in its OK handler alone. After a cancel its members may already
    // differ from the row, so they must not be read.
    if (e.Tag != 10) return;
    rec.nazwa = e.zname;
    rec.opis = e.oname;
    rec.kto_id = e.kid;
    rec.kto = e.kto;
    rec.rodzaj = quint8(e.i1);
    rec.kiedy = quint8(e.i2);
    rec.bhp = e.i3 == 1;
    cedit->SetRow(row, rec);
}

void TTPM_Karty_Edit::libraryAdd()
{
    const int row = std::max(sge->currentRow(), 1);
    const TTPM_Card_rec_rec rec = cedit->Row(row);
    // An empty row holds no task to keep.
    if (rec.nazwa.isEmpty()) return;
    // The result can be ignored because AddTask itself tells the user about a duplicate or a
    // refusal.
    TTPM_Karty_Edit_Lib::AddTask(rec);
}

void TTPM_Karty_Edit::libraryTake()
{
    const int row = std::max(sge->currentRow(), 1);
    TTPM_Card_rec_rec chosen;
    {
        // The inner block closes the library window before the question below appears, so the
        // chosen task is copied out first.
        TTPM_Karty_Edit_Lib lib(this);
        lib.exec();
        if (lib.Tag != 10) return;
        chosen = lib.chosen;
    }
    // The question is asked only when the row already has a task text, because SetRow replaces the
    // whole row. A refusal leaves the grid as it was.
    if (!cedit->Row(row).nazwa.isEmpty() &&
        !KVX->D->YesNo(
            u"Pole zadanie, wiersz "_s + QString::number(row) + u" nie jest puste<br> kontynuować?"_s, false))
        return;
    cedit->SetRow(row, chosen);
    sge->resizeRowsToContents();
}

void TTPM_Karty_Edit::loadPicture(int n)
{
    TKVX_FotoID& store = *KVX->FotoID;
    // Any result but 10 leaves the slot untouched, including an earlier removal.
    if (store.LoadPicture(-1) != 10) return;
    Graphic& g = graphics[size_t(n)];
    store.JMSToImg(g.img);
    // Loading after a removal cancels the removal; otherwise storePictures would drop the new
    // picture. The picture gets its id only when the card is saved.
    g.reset = false;
    g.loaded = true;
}

// Settles each slot in turn. A removed or empty one gets id 0, an unchanged one of an edited card
// keeps its id, and the others are stored. With id 12 and a newly loaded picture, an edit updates
// 12 in place, while a clone stores a new picture and takes its id, say 40.
bool TTPM_Karty_Edit::storePictures(QList<int>& stored)
{
    TKVX_FotoID& store = *KVX->FotoID;
    for (Graphic& g : graphics) {
        const bool empty = g.img->pixmap().isNull();
        if (g.reset || empty) {
            g.id = 0;
            continue;
        }
        // A clone has pictures of its own, never its source's; an edit
        // replaces its picture where it is.
        const bool own = mode == 1 && g.id != 0;
        if (!g.loaded && own) continue;
        const int id = store.InsUpdFromImage(g.img, own ? g.id : 0);
        if (id == 0) {
            removePictures(stored);
            return false;
        }
        // Only newly created ids are listed for undoing. A picture updated under its old id
        // belongs to the existing card, and deleting it would leave that card pointing at nothing.
        if (!own) stored << id;
        g.id = id;
    }
    return true;
}

void TTPM_Karty_Edit::removePictures(const QList<int>& stored)
{
    for (int id : stored)
        KVX->FotoID->DeleteFoto(id);
}

bool TTPM_Karty_Edit::prepareSave()
{
    // Checked before anything is stored, so a text that is too long leaves the photo store alone.
    if (!MemosFit({{Memo_uwagi, kMaxExtra}})) return false;
    // storePictures overwrites the ids as it goes, so they are noted first. When it fails halfway,
    // the slots already handled get them back below.
    m_loadedIds = {graphics[0].id, graphics[1].id, graphics[2].id};
    m_stored.clear();
    if (storePictures(m_stored)) return true;
    for (size_t n = 0; n < graphics.size(); ++n)
        graphics[n].id = m_loadedIds[n];
    return false;
}

QString TTPM_Karty_Edit::cardText()
{
    TTPM_card_set& set = cedit->ECFG;
    // A negative idd is saved as 0.
    const int period = std::max(0, MultiEdit_period->idd);
    set.foto_use = CheckBox_foto->isChecked();
    set.foto_id = graphics[0].id;
    set.foto2_id = graphics[1].id;
    set.foto3_id = graphics[2].id;
    set.period = period;
    set.uwagi_use = CheckBox_uwagi->isChecked();
    set.uwagi_caption = Edit_ucap->text();
    set.uwagi = Memo_uwagi->toPlainText();
    DIE->SetIntByName(u"period"_s, period);
    // Has to come after the last change to ECFG, since the returned js_conf is built from it.
    cedit->CRtoJS();
    return cedit->js_conf;
}

void TTPM_Karty_Edit::saveRefused()
{
    // The pictures stored for a card that was not saved would belong to nothing.
    removePictures(m_stored);
    // Without this a second try would go wrong. Say an edit had id 0, its new picture was stored
    // as 40 and then deleted: with 40 left in the slot the next save would try to update a picture
    // that is gone. With 0 back and loaded still true, it is stored anew.
    for (size_t n = 0; n < graphics.size(); ++n)
        graphics[n].id = m_loadedIds[n];
    // The user is told only if new pictures were really stored and taken away again.
    if (!m_stored.isEmpty())
        ShowMessage(MessageKind::Note, u"Grafik karty nie zachowano, bo karta nie została zapisana."_s);
    m_stored.clear();
}
