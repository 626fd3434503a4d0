/*
 * Builds and runs the window that edits one row of maszyny. The constructor creates the strip and
 * the pages, then bindAll registers the controls with DIE under their column names. load fills
 * them from one joined select, or sets the starting state of a new object in mode 0; beforeSave
 * hands DIE the values that no bound field carries: firm ids, hazard ticks and the time of a
 * status change. A value chosen from a register lives in two places, its id in the widget's tag
 * and its name as the text, so the two must change together.
 */
#include "register/uASSET_Edit.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/EditorFields.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "startup/uORVOS_Res.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "windows/uKVXC_SForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLeft = 250; // fields start here; their captions stand left of them
constexpr int kFieldWidth = 330;
constexpr int kTop = 10;
constexpr int kRowHeight = 26;
constexpr int kPageWidth = 790;
constexpr int kListWidth = 180;
constexpr int kClearWidth = forms::ClearButtonWidth;
constexpr int kEquipmentPhrase = 248;
constexpr int kLastChangePhrase = 420;
constexpr int kFirstHazardPhrase = 730;
constexpr int kEquipmentProcedure = 2;

// The row with the names the editor shows beside the ids it keeps; the edited
// row's version guards an edit's save.
QString loadSql()
{
    // The aliases TYP, lokalizacja, liniap, wydzial, kkd to ppr and tf1 to tf3 are the names
    // bindAll binds to, so rename them in both places. Left joins keep the object's row when an id
    // is empty or points to nothing.
    return u"select M.* , "_s + LoadedRowCheck::VersionColumn(u"M"_s) +
           u", mt.nazwa as TYP, s1.fraza as lokalizacja,s2.fraza as liniap, s2.kod as kodlp, "
           u"s3.fraza as wydzial, s3.kod as kodw,"
           u"k1.nazwa as kkd, k2.nazwa as kkw, k3.nazwa as kkm, k4.nazwa as ppr, "
           u"Z1.nazwa as tf1, Z2.nazwa as tf2, Z3.nazwa as tf3 from Maszyny M "
           u"left join maszyna_typ MT on mt.id = m.id_t "
           u"left join kp_dict S1 on s1.id = m.id_l "
           u"left join kp_dict S2 on s2.id = m.id_lp "
           u"left join kp_dict S3 on s3.id = m.id_w "
           u"left join tpm_karty k1 on k1.id = m.tpmdid "
           u"left join tpm_karty k2 on k2.id = m.tpmwid "
           u"left join tpm_karty k3 on k3.id = m.tpmmid "
           u"left join tpm_karty_ppr k4 on k4.id = m.tpmppr "
           u"left join Zasoby Z1 on z1.id =m.tpmf1 "
           u"left join Zasoby Z2 on z2.id =m.tpmf2 "
           u"left join Zasoby Z3 on z3.id =m.tpmf3 "
           u"where M.id=:idd"_s;
}

// Sets the id and its text in one step. An id of 0 with an empty text clears the choice, which is
// how the clear buttons use it.
void showChoice(TMultiEdit* me, int id, const QString& text)
{
    SetTag(me, id);
    me->writevstring(text);
}

// The side reads of the window (feature names, the line's objects) say
// nothing when they fail: the window stays as it was.
bool quietSelect(fb::DataSet& ds, const QString& sql, int id)
{
    // Remembers whether errors were being shown and switches them back on only then. If a caller
    // had already set Hide_error, shown is false and the flag stays set for that caller.
    const bool shown = !std::exchange(myFib->Hide_error, true);
    const bool read = myFib->SelectSQL(ds, sql, {id});
    if (shown) myFib->Hide_error = false;
    return read;
}

QString hazardColumn(int n)
{
    // Takes the zero-based position in clist1 and gives the one-based column: 0 is z1, 7 is z8.
    // Reading, binding and saving all go through here, so they stay in step.
    return u"z%1"_s.arg(n + 1);
}

} // namespace

TASSET_Edit::TASSET_Edit(QWidget* parent) : FieldRowsEditor(parent, u"maszyny"_s)
{
    setObjectName(u"TASSET_Edit"_s);
    // The header panel carries the mode line here.
    Label_operacja->hide();
    // Top to bottom: the buttons, the header, the common strip, then the page
    // list beside the pages.
    Panel_top = new Panel(this);
    Panel_top->setObjectName(u"Panel_top"_s);
    Panel_top->setFixedHeight(40);
    SetAlign(Panel_top, alTop);
    // Both buttons come from the base class. Qt hides a widget when setParent moves it, so each
    // needs show() again.
    for (TXiButton* b : {XiButton_ok, XiButton_cancel}) {
        b->setParent(Panel_top);
        b->show();
    }
    XiButton_procedury = KVX->VCL->CreateXIButton(Panel_top, csSun, 120, -1, 0, 0, alNone, QString());
    XiButton_procedury->setObjectName(u"XiButton_procedury"_s);

    Panel_header = new Panel(this);
    Panel_header->setObjectName(u"Panel_header"_s);
    Panel_header->setFixedHeight(42);
    SetAlign(Panel_header, alTop);

    auto* strip = new QWidget(this);
    strip->setObjectName(u"Panel_strip"_s);
    // Three rows with a margin: 10 + 3 * 26 + 4 = 92 pixels. A fourth row in buildStrip needs this
    // raised.
    strip->setFixedHeight(kTop + 3 * kRowHeight + 4);
    SetAlign(strip, alTop);

    auto* body = new QWidget(this);
    body->setObjectName(u"Panel_body"_s);
    SetAlign(body, alClient);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(6, 6, 6, 6);
    HTMListBox1 = new QListWidget(body);
    HTMListBox1->setObjectName(u"HTMListBox1"_s);
    HTMListBox1->setFixedWidth(kListWidth);
    layout->addWidget(HTMListBox1);
    PGC = new QTabWidget(body);
    PGC->setObjectName(u"PGC"_s);
    // The list on the left does the switching. The tabs keep their texts, because the list takes
    // its captions from them below.
    PGC->tabBar()->hide();
    layout->addWidget(PGC, 1);

    DIE->barcode_field = u"barcode"_s;

    // The order of these calls is the order of the pages, and so of the list. All of them must run
    // before bindAll, which uses the controls they create.
    buildStrip(strip);
    buildBasic();
    buildWarranty();
    buildVehicle();
    buildLine();
    buildAccounts();
    buildIoT();
    buildSafety();
    buildLongTexts();
    buildIntegration();
    buildTPM();
    bindAll();
    // Fields without a name of their own are named after their column.
    for (int i = 0; i <= DIE->idx; ++i) {
        // idx is the last entry in use, hence the <= in the loop. AddVint binds a column without a
        // field, so me is checked first; names given earlier, such as MultiEdit10, are kept.
        const TCg& c = DIE->C[size_t(i)];
        if (c.me && c.me->objectName().isEmpty()) c.me->setObjectName(u"MultiEdit_"_s + c.field);
    }

    // Row i of the list stands for page i. This works only after all pages exist and as long as
    // both keep the same order.
    for (int i = 0; i < PGC->count(); ++i)
        HTMListBox1->addItem(PGC->tabText(i));
    connect(HTMListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt sends -1 when the list has no current row; the page then stays.
        if (row >= 0) PGC->setCurrentIndex(row);
    });
    HTMListBox1->setCurrentRow(0);

    orvo_wf->W.BindProcedura(XiButton_procedury, kEquipmentProcedure);
    XiButton_procedury->move(10, 8);
    // The buttons are lined up from the right edge at 180 + 790 = 970. If both were 100 wide,
    // cancel would start at 870 and ok at 760.
    XiButton_cancel->move(kListWidth + kPageWidth - XiButton_cancel->width(), 8);
    XiButton_ok->move(XiButton_cancel->x() - 10 - XiButton_ok->width(), 8);

    // The header follows the mode on the first showing.
    setWindowTitle(slang(kEquipmentPhrase));
    // Fields have absolute positions, so the window cannot be resized. Its width is 180 + 790 + 24
    // = 994.
    setFixedSize(kListWidth + kPageWidth + 24, 690);
}

TASSET_Edit::~TASSET_Edit() = default;

// A phrase number wins over the caption; 0 means the caption is used as written. The page starts
// without a parent and passes to PGC with addTab.
QWidget* TASSET_Edit::addPage(int phrase, const QString& caption)
{
    auto* page = new QWidget;
    // Counted before the page is added, so the first one is TabSheet1. Inserting a page shifts the
    // names of those after it.
    page->setObjectName(u"TabSheet%1"_s.arg(PGC->count() + 1));
    PGC->addTab(page, phrase ? slang(phrase) : caption);
    return page;
}

// Places one field by its row number: row 3 has y = 10 + 3 * 26 = 88. A width of 0 means the usual
// 330. The field gets no caption or column here; bindAll gives both.
TMultiEdit* TASSET_Edit::field(QWidget* page, int row, int kind, int width)
{
    auto* me = new TMultiEdit(page);
    me->setGeometry(kLeft, kTop + row * kRowHeight, width ? width : kFieldWidth, TMultiEdit::FieldHeight);
    if (kind != meString) me->changemode(TMultiEditTyp(kind));
    return me;
}

void TASSET_Edit::buildStrip(QWidget* strip)
{
    constexpr int left = 120;
    constexpr int width = 300;
    constexpr int right = 570;
    // The strip has its own two columns, at x 120 and x 570, so it cannot use field(), which
    // starts at kLeft.
    auto at = [&](int x, int row, int w) {
        auto* me = new TMultiEdit(strip);
        me->setGeometry(x, kTop + row * kRowHeight, w, TMultiEdit::FieldHeight);
        return me;
    };
    // The name spans both columns: 570 + 300 - 120 = 750 pixels.
    MultiEdit_name = at(left, 0, right + width - left);
    MultiEdit_ozn = at(left, 1, width);
    MultiEdit_sym = at(right, 1, width);
    MultiEdit_typ = at(left, 2, width);
    // The status gives up 130 of its 300 pixels to make room for Label10, which starts at 570 +
    // 170 + 8 = 748.
    MultiEdit_status = at(right, 2, width - 130);
    MultiEdit_status->changemode(meStringList);
    Label10 = new QLabel(strip);
    Label10->setObjectName(u"Label10"_s);
    Label10->setGeometry(MultiEdit_status->x() + MultiEdit_status->width() + 8, MultiEdit_status->y() + 3,
                         190, 16);
    // The type's id is kept in the tag, so its name should change together with it, as typeClick
    // does.
    MultiEdit_typ->changeronly(true);
    connect(MultiEdit_typ, &TMultiEdit::OnButtonClick, this, &TASSET_Edit::typeClick);
}

void TASSET_Edit::buildBasic()
{
    QWidget* page = addPage(222, {});
    MultiEdit_opis = field(page, 0, meString, 500);
    MultiEdit_wydzial = field(page, 1);
    // Has no clear button, unlike the location below: bindAll marks the department as not null.
    MultiEdit_wydzial->changeronly(true);
    MultiEdit_lokalizacja = field(page, 2);
    MultiEdit_lokalizacja->changeronly(true);
    XiButton_lokalizacja_clear = forms::ClearButton(MultiEdit_lokalizacja, u"XiButton_lokalizacja_clear"_s);
    connect(MultiEdit_lokalizacja, &TMultiEdit::OnButtonClick, this, &TASSET_Edit::locationClick);
    connect(XiButton_lokalizacja_clear, &QPushButton::clicked, this,
            [this] { showChoice(MultiEdit_lokalizacja, 0, {}); });
    MultiEdit_abc = field(page, 3, meStringList);
    MultiEdit_www = field(page, 4);
    MultiEdit_LM = field(page, 5, meBool, 80);
    MultiEdit_nof = field(page, 6);
    MultiEdit_noe = field(page, 7);
    MultiEdit_udt = field(page, 8);
    MultiEdit_rok = field(page, 9, meInteger, 80);
    // Producer and supplier are not made read-only. A name can be typed by hand, and its tag is
    // then 0 if no firm was chosen.
    MultiEdit_producent = field(page, 10);
    MultiEdit_dostawca = field(page, 11);
    ctools->FirmaToMeBind(MultiEdit_producent, {});
    ctools->FirmaToMeBind(MultiEdit_dostawca, {});
    XiButton_producent_clear = forms::ClearButton(MultiEdit_producent, u"XiButton_producent_clear"_s);
    XiButton_dostawca_clear = forms::ClearButton(MultiEdit_dostawca, u"XiButton_dostawca_clear"_s);
    XiButton_copy = KVX->VCL->CreateXIButton(page, csNeoSilver, kClearWidth, -1, 0, 0, alNone, u"↓"_s);
    XiButton_copy->setObjectName(u"XiButton_copy"_s);
    XiButton_copy->setToolTip(u"Kopiuj producenta do dostawcy"_s);
    // Stands right of the producer's clear button, in the same row.
    XiButton_copy->setGeometry(XiButton_producent_clear->x() + kClearWidth + 4, MultiEdit_producent->y(),
                               kClearWidth, TMultiEdit::FieldHeight);
    auto mark = [](TMultiEdit* me, const QString& name) {
        // Leaves room for two buttons after the field. The supplier has just one, but its mark
        // keeps the same x so that both marks line up.
        return forms::FirmMark(me, name, me->x() + me->width() + 2 * (kClearWidth + 4) + 4);
    };
    Label_mp = mark(MultiEdit_producent, u"Label_mp"_s);
    Label_md = mark(MultiEdit_dostawca, u"Label_md"_s);
    // Connected after FirmaToMeBind because Qt runs slots in the order of connection; a handler
    // attached there on this signal has set the tag by the time the marks read it.
    for (TMultiEdit* me : {MultiEdit_producent, MultiEdit_dostawca})
        connect(me, &TMultiEdit::OnButtonClick, this, &TASSET_Edit::showFirmMarks);
    // The mark depends on the tag, so it is refreshed after showChoice has set the tag to 0.
    connect(XiButton_producent_clear, &QPushButton::clicked, this, [this] {
        showChoice(MultiEdit_producent, 0, {});
        showFirmMarks();
    });
    connect(XiButton_dostawca_clear, &QPushButton::clicked, this, [this] {
        showChoice(MultiEdit_dostawca, 0, {});
        showFirmMarks();
    });
    connect(XiButton_copy, &QPushButton::clicked, this, &TASSET_Edit::copyClick);
}

void TASSET_Edit::buildWarranty()
{
    QWidget* page = addPage(224, {});
    MultiEdit_gw = field(page, 0, meBool, 80);
    MultiEdit_gwdo = field(page, 1, meDate, 120);
    MultiEdit_gwu = field(page, 2);
    MultiEdit_stant = field(page, 3);
    MultiEdit_zasilanie = field(page, 4);
    MultiEdit_wymiary = field(page, 5);
    MultiEdit_kwh = field(page, 6, meFloat, 120);
    MultiEdit_masa = field(page, 7, meFloat, 120);
    // The features take the rows from 8 on. For i = 0 the field is MultiEdit10 at y = 10 + 8 * 26
    // = 218 and its label is Label13.
    for (int i = 0; i < Features; ++i) {
        MultiEdit_cechy[size_t(i)] = field(page, 8 + i);
        MultiEdit_cechy[size_t(i)]->setObjectName(u"MultiEdit%1"_s.arg(10 + i));
        auto* label = new QLabel(page);
        label->setObjectName(u"Label%1"_s.arg(13 + i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Ends at 10 + 236 = 246, four pixels before the field, to match the right alignment.
        label->setGeometry(10, MultiEdit_cechy[size_t(i)]->y() + 2, kLeft - 14, 16);
        // A stand-by caption with a one-based number; LoadFeatureLabels replaces it once the type
        // is known.
        label->setText(u"Cecha %1"_s.arg(i + 1));
        Label_cechy[size_t(i)] = label;
    }
}

void TASSET_Edit::buildVehicle()
{
    QWidget* page = addPage(225, {});
    // This flag decides which group the object card's d2 shows. It does not switch the other
    // fields on this page, which are bound whatever it says.
    MultiEdit_p = field(page, 0, meBool, 80);
    MultiEdit_pnrs = field(page, 1);
    MultiEdit_pnrn = field(page, 2);
    MultiEdit_poc = field(page, 3);
    MultiEdit_pac = field(page, 4);
    MultiEdit_pp = field(page, 5, meInteger, 120);
    MultiEdit_ppaliwo = field(page, 6);
    MultiEdit_pl = field(page, 7, meFloat, 120);
}

void TASSET_Edit::buildLine()
{
    QWidget* page = addPage(223, {});
    MultiEdit_liniap = field(page, 0);
    MultiEdit_liniap->changeronly(true);
    XiButton_liniap_clear = forms::ClearButton(MultiEdit_liniap, u"XiButton_liniap_clear"_s);
    MultiEdit_gmlp = field(page, 1, meBool, 80);
    HTMLabel_lp = new QLabel(u"---"_s, page);
    HTMLabel_lp->setObjectName(u"HTMLabel_lp"_s);
    // LoadLineList writes markup into this label, so object names must be escaped before they get
    // here.
    HTMLabel_lp->setTextFormat(Qt::RichText);
    HTMLabel_lp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HTMLabel_lp->setWordWrap(true);
    HTMLabel_lp->setGeometry(20, kTop + 2 * kRowHeight + 10, kPageWidth - 40, 380);
    // Clearing the line by code does not pass through the field's button, so the list of its
    // objects is reset here as well.
    connect(XiButton_liniap_clear, &QPushButton::clicked, this, [this] {
        showChoice(MultiEdit_liniap, 0, {});
        LoadLineList(0);
    });
}

void TASSET_Edit::buildAccounts()
{
    QWidget* page = addPage(226, {});
    MultiEdit_k_s = field(page, 0, meStringList);
    MultiEdit_kdz = field(page, 1);
    MultiEdit_k_dtz = field(page, 2, meDate, 120);
    MultiEdit_k_w = field(page, 3, meFloat, 120);
    MultiEdit_k_uwagi = field(page, 4, meString, 500);
}

void TASSET_Edit::buildIoT()
{
    QWidget* page = addPage(1466, {});
    MultiEdit_iot = field(page, 0, meBool, 80);
    MultiEdit_iothn = field(page, 1, meString, 260);
    MultiEdit_iotip = field(page, 2, meString, 260);
    // Holds a number from list 11, the same list from which the object card takes its status text.
    MultiEdit_iotst = field(page, 3, meStringList, 260);
    MultiEdit_iotmc = field(page, 4, meString, 260);
    MultiEdit_iotsn = field(page, 5, meString, 260);
    MultiEdit_iotsc = field(page, 6, meString, 500);
}

void TASSET_Edit::buildSafety()
{
    QWidget* page = addPage(227, {});
    AdvMemo_bzp = new QPlainTextEdit(page);
    AdvMemo_bzp->setObjectName(u"AdvMemo_bzp"_s);
    AdvMemo_bzp->setGeometry(10, kTop, kPageWidth - 40, 150);
    // Row 6 starts at 10 + 6 * 26 = 166, just below the memo, which ends at 160. The hazard list
    // follows at 224.
    MultiEdit_b_km = field(page, 6);
    MultiEdit_b_pm = field(page, 7);
    clist1 = new QListWidget(page);
    clist1->setObjectName(u"clist1"_s);
    clist1->setGeometry(10, kTop + 8 * kRowHeight + 6, kPageWidth - 40, 8 * 24 + 8);
    clist1->setIconSize(QSize(24, 21));
    // Item i, phrase 730 + i, picture i and column z(i + 1) belong together. load and beforeSave
    // find the hazards by position, so the list must not be sorted or get other items.
    for (int i = 0; i < Hazards; ++i) {
        auto* item = new QListWidgetItem(slang(kFirstHazardPhrase + i), clist1);
        // Without the selectable flag an item can be ticked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The pictures are optional: without ORVOS_Res the list still works with texts alone. The
        // array has to hold one picture for each hazard.
        if (ORVOS_Res) {
            const QPixmap* pictures[] = {&ORVOS_Res->Image_z1, &ORVOS_Res->Image_z2, &ORVOS_Res->Image_z3,
                                         &ORVOS_Res->Image_z4, &ORVOS_Res->Image_z5, &ORVOS_Res->Image_z6,
                                         &ORVOS_Res->Image_z7, &ORVOS_Res->Image_z8};
            item->setIcon(QIcon(*pictures[i]));
        }
    }
}

void TASSET_Edit::buildLongTexts()
{
    // Makes a page with one memo on it and returns the memo. The page can be reached later through
    // parentWidget, as the label below does.
    auto memo = [this](int phrase, const char* name) {
        QWidget* page = addPage(phrase, {});
        auto* m = new QPlainTextEdit(page);
        m->setObjectName(QLatin1String(name));
        m->setGeometry(10, kTop, kPageWidth - 40, 450);
        return m;
    };
    AdvMemo_ks = memo(228, "AdvMemo_ks");
    AdvMemo_uwagi = memo(229, "AdvMemo_uwagi");
    AdvMemo_lista = memo(230, "AdvMemo_lista");
    auto* label = new QLabel(slang(232), AdvMemo_lista->parentWidget());
    label->setObjectName(u"Label_lista"_s);
    label->adjustSize();
    label->move(10, kTop);
    // Moves down by 22 pixels to clear the label. The height stays 450, so the memo now ends at
    // 482.
    AdvMemo_lista->move(10, kTop + 22);
}

void TASSET_Edit::buildIntegration()
{
    QWidget* page = addPage(231, {});
    MultiEdit_exid = field(page, 0, meInteger, 160);
    MultiEdit_exid_sap = field(page, 1);
}

void TASSET_Edit::buildTPM()
{
    // Phrase 0 makes addPage use the literal caption.
    QWidget* page = addPage(0, u"TPM / AM"_s);
    MultiEdit_tpm_tpm = field(page, 0, meBool, 80);
    MultiEdit_kkd = field(page, 1);
    MultiEdit_kkw = field(page, 2);
    MultiEdit_kkm = field(page, 3);
    MultiEdit_ppr = field(page, 4);
    // Each file has two rows, its button and then its caption: rows 5 and 6, 7 and 8, 9 and 10.
    // The two switches below therefore start at row 11.
    for (size_t i = 0; i < MultiEdit_tpmf.size(); ++i) {
        MultiEdit_tpmf[i] = field(page, 5 + 2 * int(i));
        MultiEdit_tpmf[i]->setObjectName(u"MultiEdit_tpmf%1"_s.arg(i + 1));
        MultiEdit_tpmfc[i] = field(page, 6 + 2 * int(i));
        MultiEdit_tpmfc[i]->setObjectName(u"MultiEdit_tpmf%1c"_s.arg(i + 1));
    }
    MultiEdit_tpm2off = field(page, 11, meBool, 80);
    MultiEdit_tpm3off = field(page, 12, meBool, 80);

    // The position in this array is the tag of the clear button, and tpmClearClick looks the field
    // up by the same number.
    const std::array<TMultiEdit*, TpmClears> cleared = tpmClearedFields();
    for (int tag = 0; tag < TpmClears; ++tag) {
        TMultiEdit* me = cleared[size_t(tag)];
        me->changeronly(true);
        TXiButton* b = forms::ClearButton(me, u"XiButton_tpm_clear%1"_s.arg(tag));
        SetTag(b, tag);
        // The tag is captured by value, since the loop variable is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, tag] { tpmClearClick(tag); });
        XiButton_tpm_clear[size_t(tag)] = b;
    }

    // The card and file registers belong to modules that may not be there;
    // their fields still load, show and clear.
    const TWindowRegistry& windows = orvo_wf->W.windows;
    for (TMultiEdit* me : {MultiEdit_kkd, MultiEdit_kkw, MultiEdit_kkm}) {
        // The click handler is connected even when the window is not registered; the disabled
        // button is what keeps it from being called by a click.
        me->button()->setEnabled(windows.Registered(ModuleWindow::TTPM_Karty_form_GET));
        connect(me, &TMultiEdit::OnButtonClick, this,
                [this, me] { tpmCardClick(me, ModuleWindow::TTPM_Karty_form_GET); });
    }
    MultiEdit_ppr->button()->setEnabled(windows.Registered(ModuleWindow::TTPM_PPR_form_GET));
    connect(MultiEdit_ppr, &TMultiEdit::OnButtonClick, this,
            [this] { tpmCardClick(MultiEdit_ppr, ModuleWindow::TTPM_PPR_form_GET); });
    for (TMultiEdit* me : MultiEdit_tpmf) {
        me->button()->setEnabled(windows.Registered(ModuleWindow::TASSET_Zasoby));
        connect(me, &TMultiEdit::OnButtonClick, this, [me] { ctools->ZasobToME(me); });
    }
}

// In the order of the statements' columns: the firm ids, the strip, basic,
// warranty, vehicle, accounts, the risk dictionaries, the line, integration,
// the long texts, the hazards, IoT and TPM.
void TASSET_Edit::bindAll()
{
    TKVXC_DBInsertEdit& d = *DIE;
    // The firm ids have columns but no field to hold them. load copies them into the tags of
    // producer and supplier, and beforeSave copies them back.
    d.AddVint(u"prod_fid"_s);
    d.AddVint(u"dost_fid"_s);

    // Marks a column that must be filled. Four fields are marked so, each before it is bound:
    // name, designation, type and department.
    MultiEdit_name->write_dbi_notnull(true);
    d.AddME(MultiEdit_name, u"nazwa"_s, u"Nazwa^L210"_s, {});
    MultiEdit_ozn->write_dbi_notnull(true);
    d.AddME(MultiEdit_ozn, u"symbol"_s, u"Oznaczenie^L261"_s, {});
    d.AddME(MultiEdit_sym, u"symbol2"_s, u"Symbol^L262"_s, {});
    MultiEdit_typ->write_dbi_notnull(true);
    // Takes two names: the joined text, which must be an alias in loadSql, and the column of
    // maszyny that stores the id.
    d.AddME_join(MultiEdit_typ, u"typ"_s, u"id_t"_s, u"Typ^L209"_s);
    // The last argument is the number of the list that offers the values: 1 for the status, 2 for
    // abc, 3 for ownership and 11 for the IoT state.
    d.AddME_slid(MultiEdit_status, u"status"_s, slang(259), 1);

    d.AddME(MultiEdit_opis, u"opis"_s, u"Krótki opis^L299"_s, {});
    MultiEdit_wydzial->write_dbi_notnull(true);
    d.AddME_join_withDict(MultiEdit_wydzial, u"wydzial"_s, u"id_w"_s, u"Wydział^L267"_s, 5);
    // Bound without a dictionary, since locationClick makes the choice for this field.
    d.AddME_join(MultiEdit_lokalizacja, u"lokalizacja"_s, u"id_l"_s, u"Lokalizacja^L268"_s);
    d.AddME_slid(MultiEdit_abc, u"abc"_s, slang(249), 2);
    d.AddME(MultiEdit_www, u"www"_s, u"strona www^L341"_s, {});
    d.AddME(MultiEdit_LM, u"lm"_s, u"ukryj w aplikacjach mobilnych^L419"_s, {});
    d.AddME(MultiEdit_nof, u"n_fab"_s, u"^L266"_s, {});
    d.AddME(MultiEdit_noe, u"n_ewid"_s, u"^L264"_s, {});
    d.AddME(MultiEdit_udt, u"n_udt"_s, u"^L273"_s, {});
    d.AddME(MultiEdit_rok, u"rok"_s, u"Rok produkcji^L274"_s, {});
    d.AddME(MultiEdit_producent, u"producent"_s, u"^L271"_s, {});
    d.AddME(MultiEdit_dostawca, u"dostawca"_s, u"^L272"_s, {});

    d.AddME(MultiEdit_gw, u"g_stat"_s, u"^L275"_s, {});
    d.AddME(MultiEdit_gwdo, u"g_t"_s, u"^L276"_s, {});
    d.AddME(MultiEdit_gwu, u"g_cm"_s, u"^L277"_s, {});
    d.AddMEwithDict(MultiEdit_stant, u"stant"_s, slang(278), 10);
    d.AddMEwithDict(MultiEdit_zasilanie, u"zasilanie"_s, slang(279), 11);
    d.AddME(MultiEdit_wymiary, u"wymiary"_s, u"^L280"_s, {});
    d.AddME(MultiEdit_kwh, u"mocz"_s, u"Moc zainstalowana^L281"_s, u"kWh"_s);
    d.AddME(MultiEdit_masa, u"masa"_s, u"Masa^L282"_s, u"T"_s);
    // No caption is passed, because the labels beside these fields change with the type.
    for (int i = 0; i < Features; ++i)
        d.AddME(MultiEdit_cechy[size_t(i)], u"c%1"_s.arg(i + 1), {}, {});

    d.AddME(MultiEdit_p, u"p"_s, u"Obiekt jest pojazdem^L283"_s, {});
    d.AddME(MultiEdit_pnrs, u"p_motor"_s, u"^L284"_s, {});
    d.AddME(MultiEdit_pnrn, u"p_vin"_s, u"^L287"_s, {});
    d.AddME(MultiEdit_poc, u"p_noc"_s, u"^L285"_s, {});
    d.AddME(MultiEdit_pac, u"p_nac"_s, u"^L286"_s, {});
    d.AddME(MultiEdit_pp, u"p_p"_s, u"^L288"_s, {});
    d.AddMEwithDict(MultiEdit_ppaliwo, u"p_rp"_s, slang(290), 12);
    d.AddME(MultiEdit_pl, u"p_load"_s, u"Ładowność (T)^L289"_s, {});

    d.AddME_slid(MultiEdit_k_s, u"k_s"_s, slang(291), 3);
    d.AddME(MultiEdit_kdz, u"k_dz"_s, u"^L292"_s, {});
    d.AddME(MultiEdit_k_dtz, u"k_dtz"_s, u"^L293"_s, {});
    d.AddME(MultiEdit_k_w, u"k_w"_s, u"^L294"_s, {});
    d.AddME(MultiEdit_k_uwagi, u"k_uwagi"_s, u"^L295"_s, {});

    d.AddMEwithDict(MultiEdit_b_km, u"b_km"_s, slang(296), 14);
    d.AddMEwithDict(MultiEdit_b_pm, u"b_pm"_s, slang(297), 15);

    d.AddME_join_withDict(MultiEdit_liniap, u"liniap"_s, u"id_lp"_s, u"Linia produkcyjna^L417"_s, 7);
    // After the dictionary's own choice: the list follows the chosen line.
    connect(MultiEdit_liniap, &TMultiEdit::OnButtonClick, this,
            [this] { LoadLineList(GetTag(MultiEdit_liniap)); });
    d.AddME(MultiEdit_gmlp, u"gmlp"_s, u"^L418"_s, {});

    d.AddME(MultiEdit_exid, u"exid"_s, u"^L415"_s, {});
    d.AddME(MultiEdit_exid_sap, u"exid_sap"_s, u"^L416"_s, {});

    d.AddADVMemoBlob(AdvMemo_ks, u"kserwis"_s);
    d.AddADVMemoBlob(AdvMemo_uwagi, u"uwagio"_s);
    d.AddADVMemoBlob(AdvMemo_lista, u"clista"_s);
    d.AddADVMemoBlob(AdvMemo_bzp, u"uwagib"_s);
    // The hazards are plain numbers to DIE. Their ticks live in clist1, which is not bound, so
    // load and beforeSave carry them across.
    for (int i = 0; i < Hazards; ++i)
        d.AddVint(hazardColumn(i));

    d.AddME(MultiEdit_iot, u"iot"_s, u"^L1467"_s, {});
    d.AddME(MultiEdit_iothn, u"iothn"_s, u"^L1470"_s, u"HOSTname"_s);
    d.AddME(MultiEdit_iotip, u"iotip"_s, u"^L1471"_s, u"or DHCP"_s);
    d.AddME_slid(MultiEdit_iotst, u"iotst"_s, slang(259), 11);
    d.AddME(MultiEdit_iotmc, u"iotmac"_s, u"^L1472"_s, u"MAC, MASK, DNS, Ports etc."_s);
    d.AddMEwithDict(MultiEdit_iotsn, u"iotsn"_s, slang(1468), 37);
    d.AddME(MultiEdit_iotsc, u"iotsc"_s, u"^L1469"_s, {});

    d.AddME(MultiEdit_tpm_tpm, u"tpm"_s, u"^L1615"_s, {});
    d.AddME_join(MultiEdit_kkd, u"kkd"_s, u"tpmdid"_s, u"^L1559"_s);
    d.AddME_join(MultiEdit_kkw, u"kkw"_s, u"tpmwid"_s, u"^L1560"_s);
    d.AddME_join(MultiEdit_kkm, u"kkm"_s, u"tpmmid"_s, u"^L1561"_s);
    d.AddME_join(MultiEdit_ppr, u"ppr"_s, u"tpmppr"_s, u"^L1556"_s);
    for (size_t i = 0; i < MultiEdit_tpmf.size(); ++i) {
        // For the first file the name comes from alias tf1, the id goes to tpmf1 and the button
        // caption to tpmf1c.
        d.AddME_join(MultiEdit_tpmf[i], u"tf%1"_s.arg(i + 1), u"tpmf%1"_s.arg(i + 1), u"^L892"_s);
        d.AddME(MultiEdit_tpmfc[i], u"tpmf%1c"_s.arg(i + 1), u"^L1616"_s, {});
    }
    d.AddME(MultiEdit_tpm2off, u"tpm2off"_s, u"^L1617"_s, {});
    d.AddME(MultiEdit_tpm3off, u"tpm3off"_s, u"^L1618"_s, {});
}

void TASSET_Edit::prepare()
{
    // Reads mode, so it must run after the mode is set and not from the constructor.
    TsForm::EditHeader(this, Panel_header, quint8(mode), slangf(u"Wyposażenie^L248"_s),
                       slang(kEquipmentPhrase), slang(247));
    // Made while the window is being shown: they show themselves.
    for (QWidget* w : Panel_header->findChildren<QWidget*>())
        w->show();
}

// Mode 0 starts a new object without reading anything; every other mode reads the row idd. A false
// result means the row could not be read or put into the fields, and the steps that depend on it
// are skipped.
bool TASSET_Edit::load()
{
    if (mode == 0) {
        MultiEdit_status->SetIDSList(0);
        Label10->setText(slang(kLastChangePhrase) + u": ---- "_s);
        // Matches the status set above. For a new object beforeSave writes the time of change in
        // any case.
        old_status = 0;
        return true;
    }
    // The select has to succeed before GetData fills the bound fields from it. The rest of the
    // method relies on both, as it reads their tags and columns.
    if (!myFib->SelectSQL(*DIE->DS, loadSql(), {idd}) || !DIE->GetData(true)) return false;
    // The tags must be set before showFirmMarks, which looks at nothing else.
    SetTag(MultiEdit_producent, DIE->GetIntByName(u"prod_fid"_s));
    SetTag(MultiEdit_dostawca, DIE->GetIntByName(u"dost_fid"_s));
    showFirmMarks();
    // Read straight from the row, because statush is not bound: the user sees the date but cannot
    // edit it. An invalid time is shown as dashes.
    const QDateTime changed = DIE->DS->field(u"statush"_s).asDateTime();
    Label10->setText(slang(kLastChangePhrase) + u": "_s +
                     (changed.isValid() ? changed.date().toString(u"yyyy-MM-dd"_s) : u"----"_s));
    // Kept so that beforeSave can tell whether the user chose another status.
    old_status = DIE->GetIntByName(u"status"_s);
    // Both calls need the ids that GetData put into the tags. They read through DS2, so the edited
    // row stays in DS.
    LoadFeatureLabels(GetTag(MultiEdit_typ));
    LoadLineList(GetTag(MultiEdit_liniap));
    for (int i = 0; i < Hazards; ++i)
        clist1->item(i)->setCheckState(DIE->GetIntByName(hazardColumn(i)) != 0 ? Qt::Checked : Qt::Unchecked);
    return true;
}

void TASSET_Edit::LoadFeatureLabels(int id)
{
    fb::DataSet& ds = *DIE->DS2;
    // On a failed read or an unknown type the labels keep their present captions.
    if (!quietSelect(ds, u"select * from maszyna_typ where id=:id"_s, id) || ds.isEmpty()) return;
    for (int i = 0; i < Features; ++i) {
        const QString name = ds.field(u"nazwa_c%1"_s.arg(i + 1)).asString();
        // A type that leaves a name empty gets the numbered caption, so a name from the type shown
        // before does not linger.
        Label_cechy[size_t(i)]->setText(name.isEmpty() ? u"Cecha %1"_s.arg(i + 1) : name);
    }
}

void TASSET_Edit::LoadLineList(int id)
{
    // No line chosen: the dashes replace the list without a query.
    if (id == 0) {
        HTMLabel_lp->setText(u"---"_s);
        return;
    }
    // Takes the line's name from the field, not from the database, so the field's text must be set
    // before this is called.
    QString html =
        u"<u>Maszyny w linii "_s + MiniHtml::Escape(MultiEdit_liniap->vString()) + u"</u><br><br>"_s;
    fb::DataSet& ds = *DIE->DS2;
    // Lists what is stored: the edited object appears under its saved name and saved line until
    // the window is saved. If the read fails, only the heading is shown.
    if (quietSelect(ds,
                    u"select id, nazwa ||' [ '||symbol||' ]' as fraza from maszyny where id_lp=:id   "
                    u"order by upper( nazwa)"_s,
                    id)) {
        for (int row = 0; row < ds.rowCount(); ++row)
            html += MiniHtml::Escape(ds.value(row, ds.fieldIndex(u"fraza"_s)).toString()) + u"<br>"_s;
    }
    HTMLabel_lp->setText(html);
}

// A mark shows that the name belongs to a firm of the register. It follows the tag alone, so call
// this after each change of a firm's tag.
void TASSET_Edit::showFirmMarks()
{
    Label_mp->setVisible(GetTag(MultiEdit_producent) != 0);
    Label_md->setVisible(GetTag(MultiEdit_dostawca) != 0);
}

void TASSET_Edit::typeClick()
{
    // The present type is passed in, and a false answer leaves it alone. After a choice the id and
    // name are taken from RV at once, and the feature captions follow the new type; the feature
    // values stay as entered.
    if (!orvo_wf->W.Asset.Typ_Get(GetTag(MultiEdit_typ))) return;
    showChoice(MultiEdit_typ, orvo_wf->RV.rid, orvo_wf->RV.rname);
    LoadFeatureLabels(orvo_wf->RV.rid);
}

void TASSET_Edit::locationClick()
{
    const QString text = KVX->DIC->GetFrazaDD(5, 6);
    // A Return_id of 0 means nothing was chosen; the returned text is then ignored and the old
    // location stays.
    if (KVX->DIC->RET.Return_id != 0) showChoice(MultiEdit_lokalizacja, KVX->DIC->RET.Return_id, text);
}

void TASSET_Edit::copyClick()
{
    // Fills an empty supplier only, so a name already entered is not overwritten.
    if (!MultiEdit_dostawca->vString().isEmpty()) return;
    // Copies the id with the name. A producer typed by hand has id 0, so the supplier gets the
    // text, tag 0 and no mark.
    showChoice(MultiEdit_dostawca, GetTag(MultiEdit_producent), MultiEdit_producent->vString());
    showFirmMarks();
}

void TASSET_Edit::tpmCardClick(TMultiEdit* me, const char* window)
{
    // Opens the register for choosing, with the present id passed as find_id. return_id and
    // return_name are the values asked back from the window.
    const LaunchResult r = orvo_wf->W.windows.Launch(
        window, BuildStep::FormBuild,
        {{"select_mode", true}, {"select_label", u"wybierz"_s}, {"find_id", GetTag(me)}},
        {"return_id", "return_name"});
    // The field changes only if the window closed with its result 10 and gave a real id; otherwise
    // the earlier choice stays.
    if (r.closedWith10() && r.number("return_id") != 0)
        showChoice(me, r.number("return_id"), r.text("return_name"));
}

std::array<TMultiEdit*, TASSET_Edit::TpmClears> TASSET_Edit::tpmClearedFields() const
{
    // The order is a contract with tpmClearClick: 0 to 3 are the cards, 4 to 6 the files. A new
    // card must not be put in without moving the limit of 4 used there.
    return {MultiEdit_kkd,     MultiEdit_kkw,     MultiEdit_kkm,    MultiEdit_ppr,
            MultiEdit_tpmf[0], MultiEdit_tpmf[1], MultiEdit_tpmf[2]};
}

// Clears one choice by its number. Tag 1 clears MultiEdit_kkw alone; tag 5 clears the second file,
// MultiEdit_tpmf[1], and with it the caption in MultiEdit_tpmfc[1].
void TASSET_Edit::tpmClearClick(int tag)
{
    if (tag < 0 || tag >= TpmClears) return;
    showChoice(tpmClearedFields()[size_t(tag)], 0, {});
    // A file's button goes with its caption.
    if (tag >= 4) MultiEdit_tpmfc[size_t(tag - 4)]->writevstring({});
}

void TASSET_Edit::beforeSave()
{
    // The reverse of load: what the user changed in the tags and ticks goes back into DIE, which
    // otherwise would still hold the numbers it read.
    DIE->SetIntByName(u"prod_fid"_s, GetTag(MultiEdit_producent));
    DIE->SetIntByName(u"dost_fid"_s, GetTag(MultiEdit_dostawca));
    // An item that is not ticked is written as 0, so removing a tick is saved too.
    for (int i = 0; i < Hazards; ++i)
        DIE->SetIntByName(hazardColumn(i), clist1->item(i)->checkState() == Qt::Checked ? 1 : 0);
    // A new object and a changed status get the time of the change, in the
    // save's own unit: with the row or not at all.
    const bool statusChanged = mode != 1 || MultiEdit_status->idd != old_status;
    // Taken once, before the save, and copied into the function below.
    const QDateTime now = QDateTime::currentDateTime();
    // Captures by value because it runs after this method has returned. The row's id arrives as an
    // argument. It is assigned anew on each save, so the answer from an earlier attempt is not
    // reused.
    DIE->alsoWrite = [statusChanged, now](fb::Query& q, int id) {
        // An edit that keeps its status leaves statush untouched, so the date shown in Label10
        // remains that of the last real change.
        if (!statusChanged) return;
        q.setSql(u"update maszyny set statush = :t where id = :id"_s);
        // Parameters go by position from 0: first the time, then the id, in the order they appear
        // in the statement.
        q.setParam(0, now);
        q.setParam(1, id);
        q.execute();
    };
}
