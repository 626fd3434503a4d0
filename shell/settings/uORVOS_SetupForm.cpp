/*
 * Builds and runs the modal settings window: a list on the left selects one of the pages on the
 * right, whose own tab bar is hidden. The constructor makes the frame, lets buildPages create the
 * controls through the Page helper, connects the signals and ends with FormCreate, which loads
 * values and sets the final texts. Page order is shared knowledge: list rows, tab indexes and
 * kTerminalTab all depend on the order of the blocks in buildPages. The result travels through
 * Tag, which ShowSetupForm turns into a bool once the window has closed.
 */
#include "settings/uORVOS_SetupForm.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Tools.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "look/PlainTextLabels.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "phrases/uKVX_Lang.h"
#include "uORVOS_WF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Zero-based position of the terminal page, the sixth block in buildPages. Adding, removing or
// moving a page before it means changing this number, or FormCreate renames the wrong tab.
constexpr int kTerminalTab = 5;
// Dictionaries of the terminal's filters: departments, object indexes, lines.
constexpr int kDepartments = 5;
// These numbers are used twice, as an index into KVX->DIC->S.D for a filter's caption and as the
// dictionary passed to ToMultiFiltr, so caption and choice stay together.
constexpr int kObjectIndexes = 8;
constexpr int kProductionLines = 7;

// One page of the window: captions left, controls right and the mark "UL"
// beside a setting of this installation.
class Page {
public:
    // The page widget belongs to the tab widget, so it outlives this short-lived helper. Column 0
    // takes captions, column 1 takes controls and the spare width, column 2 takes the mark.
    Page(QTabWidget* pages, const QString& caption)
        : m_page(new QWidget(pages)), m_grid(new QGridLayout(m_page))
    {
        pages->addTab(m_page, caption);
        m_grid->setColumnStretch(1, 1);
    }
    // By now m_row is the first unused row. Giving that empty row all the stretch pushes the
    // controls to the top of the page, which is why each Page lives in a block of its own.
    ~Page() { m_grid->setRowStretch(m_row, 1); }

    // Creates the control as a child of the page, which deletes it later, but gives it no place in
    // the grid; the caller must still pass it to place.
    template <class W> W* make(const char* name)
    {
        auto* w = new W(m_page);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
    // A control on a row of its own, its caption left of it.
    template <class W> W* add(const char* name, const QString& caption, bool local)
    {
        W* w = make<W>(name);
        place(w, caption, local);
        return w;
    }
    QCheckBox* check(const char* name, const QString& caption, bool local)
    {
        // The caption is the box's own text, so place gets an empty one and lets the box span the
        // caption column as well.
        auto* box = make<QCheckBox>(name);
        box->setText(caption);
        place(box, QString(), local);
        return box;
    }
    QSpinBox* spin(const char* name, const QString& caption, int min, int max, bool local)
    {
        auto* s = add<QSpinBox>(name, caption, local);
        // Qt's default range is 0 to 99 and a value outside the range is clamped, so the range has
        // to be set before a value is loaded: 3000 would otherwise show as 99.
        s->setRange(min, max);
        return s;
    }
    QDoubleSpinBox* number(const char* name, const QString& caption, int decimals, double min, bool local)
    {
        auto* s = add<QDoubleSpinBox>(name, caption, local);
        // Decimals come before the range because setRange rounds its bounds to the decimals in
        // force. They also limit the value: with 2 decimals 4.1234567 would be kept as 4.12.
        s->setDecimals(decimals);
        s->setRange(min, 9999999);
        return s;
    }
    QComboBox* list(const char* name, const QString& caption, const QStringList& items, bool local)
    {
        auto* c = add<QComboBox>(name, caption, local);
        c->addItems(items);
        return c;
    }
    TXiButton* button(const char* name, const QString& caption, bool local)
    {
        auto* b = make<TXiButton>(name);
        b->setText(caption);
        place(b, QString(), local);
        return b;
    }
    HtmlLabel* note(const char* name)
    {
        // Created without text; FormCreate fills the notes once the pages exist.
        auto* l = make<HtmlLabel>(name);
        place(l, QString(), false);
        return l;
    }
    // A caption over the rows that follow it.
    void heading(const QString& caption) { m_grid->addWidget(new QLabel(caption, m_page), m_row++, 0, 1, 2); }
    void place(QWidget* w, const QString& caption, bool local)
    {
        if (!caption.isEmpty()) m_grid->addWidget(new QLabel(caption, m_page), m_row, 0);
        // With a caption the control sits in column 1 alone; without one it starts in column 0 and
        // spans two columns, so column 2 stays free for the mark in both cases.
        m_grid->addWidget(w, m_row, caption.isEmpty() ? 0 : 1, 1, caption.isEmpty() ? 2 : 1);
        if (local) {
            auto* mark = MarkupLabel(u"<b>UL</b>"_s, m_page);
            mark->setStyleSheet(u"color: navy;"_s);
            m_grid->addWidget(mark, m_row, 2);
        }
        // Moves on once per control, so caption, control and mark share a row and the next call
        // starts below them.
        ++m_row;
    }

private:
    QWidget* m_page;
    QGridLayout* m_grid;
    // Next free row of the grid.
    int m_row = 0;
};

QStringList filterModes()
{
    // Called once for each of the three filters, so their mode lists offer the same choices in the
    // same order.
    return {slang(1342), slang(1343), slang(1344)};
}

} // namespace

TORVOS_SetupForm::TORVOS_SetupForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ORVOS_SetupForm"_s);
    setWindowTitle(u"Ustawienia programu^L1345"_s);
    setModal(true);
    resize(860, 560);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    HTMListBox1 = new QListWidget(this);
    HTMListBox1->setObjectName(u"HTMListBox1"_s);
    HTMListBox1->setFixedWidth(200);
    body->addWidget(HTMListBox1);
    AdvPageControl1 = new QTabWidget(this);
    AdvPageControl1->setObjectName(u"AdvPageControl1"_s);
    // The tabs keep their texts while hidden, and FormCreate copies those texts into the list on
    // the left.
    AdvPageControl1->tabBar()->hide();
    body->addWidget(AdvPageControl1, 1);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    HTMLabel1 = new HtmlLabel(this);
    HTMLabel1->setObjectName(u"HTMLabel1"_s);
    bottom->addWidget(HTMLabel1, 1);
    XiButton1 = new TXiButton(this);
    XiButton1->setObjectName(u"XiButton1"_s);
    XiButton2 = new TXiButton(this);
    XiButton2->setObjectName(u"XiButton2"_s);
    bottom->addWidget(XiButton1);
    bottom->addWidget(XiButton2);
    layout->addLayout(bottom);

    // Has to come before the connections below, which use buttons and filters created on the
    // pages.
    buildPages();

    // Reacts to a change of row, so moving through the list with the keyboard switches pages just
    // as a click does.
    connect(HTMListBox1, &QListWidget::currentRowChanged, this, &TORVOS_SetupForm::HTMListBox1Click);
    connect(XiButton1, &QPushButton::clicked, this, &TORVOS_SetupForm::XiButton1Click);
    connect(XiButton2, &QPushButton::clicked, this, &TORVOS_SetupForm::XiButton2Click);
    connect(XiButton3, &QPushButton::clicked, this, &TORVOS_SetupForm::XiButton3Click);
    connect(XiButton4, &QPushButton::clicked, this, &TORVOS_SetupForm::XiButton4Click);
    connect(XiButton5, &QPushButton::clicked, this, &TORVOS_SetupForm::XiButton5Click);
    connect(MultiEdit_zasoby, &TMultiEdit::OnButtonClick, this,
            &TORVOS_SetupForm::MultiEdit_zasobyButtonClick);
    connect(MultiFiltr1, &TMultiFiltr::OnB1Click, this, &TORVOS_SetupForm::MultiFiltr1B1Click);
    connect(MultiFiltr2, &TMultiFiltr::OnB1Click, this, &TORVOS_SetupForm::MultiFiltr2B1Click);
    connect(MultiFiltr3, &TMultiFiltr::OnB1Click, this, &TORVOS_SetupForm::MultiFiltr3B1Click);

    // Comes last: it needs the finished pages, and the row it selects reaches HTMListBox1Click
    // through the connection made above.
    FormCreate();
}

// Each block makes one page, and its closing brace ends the Page, which finishes the layout. The
// order of the blocks fixes the page indexes. The last argument of the helpers tells whether the
// "UL" mark is shown; for a new setting it should agree with the source that ReadSettings takes
// the key from.
void TORVOS_SetupForm::buildPages()
{
    {
        Page p(AdvPageControl1, u"Nazwa firmy, stopka^L1351"_s);
        Edit_nazwa = p.add<QLineEdit>("Edit_nazwa", u"Nazwa firmy^L859"_s, false);
        p.heading(u"Nazwa firmy w 3 wierszach dla generatora^L1349"_s);
        Edit_nazwa1 = p.add<QLineEdit>("Edit_nazwa1", QString(), false);
        Edit_nazwa2 = p.add<QLineEdit>("Edit_nazwa2", QString(), false);
        Edit_nazwa3 = p.add<QLineEdit>("Edit_nazwa3", QString(), false);
        Edit_nazwa4 = p.add<QLineEdit>("Edit_nazwa4", QString(), false);
        Edit_stopka = p.add<QLineEdit>("Edit_stopka", u"Stopka^L1348"_s, false);
        CheckBox_ci = p.check("CheckBox_ci", u"Zezwalaj na otwarcie wielu kopii programu^L1350"_s, true);
    }
    {
        Page p(AdvPageControl1, u"Użytkownicy^L181"_s);
        XiButton3 = p.button("XiButton3", u"Personel - konta użytkowników i ich uprawnienia^L1352"_s, false);
        XiButton4 = p.button("XiButton4", u"Ustawienia autologowania^L1353"_s, true);
        // Gets its text from autologin_state, first in FormCreate and again after the button above
        // has been used.
        Label_autologin = p.add<QLabel>("Label_autologin", QString(), false);
        HTMLabel2 = p.note("HTMLabel2");
        CheckBox_bhasla = p.check("CheckBox_bhasla", u"Zablokuj hasło awaryjne^L1354"_s, false);
        HTMLabel3 = p.note("HTMLabel3");
    }
    {
        Page p(AdvPageControl1, u"Zasoby, RM, PM^L1358"_s);
        p.heading(u"Ścieżka sieciowa ( dyskowa ) do katalogu zasoby ^L1356"_s);
        MultiEdit_zasoby = p.add<TMultiEdit>("MultiEdit_zasoby", QString(), true);
        CheckBox2 = p.check("CheckBox2", u"Wyłącz rejestr i obsługę zasobów w tej kopi^L1355"_s, false);
        // What it would switch off is not settled: shown, never loaded or stored.
        CheckBox2->setEnabled(false);
        AdvSpinEdit2 = p.number("AdvSpinEdit2", u"Domyślna stawka godzinowa^L1357 "_s, 2, 0, false);
        Edit_pp = p.add<QLineEdit>("Edit_pp", u"Domslanformu^L1494"_s, false);
    }
    {
        Page p(AdvPageControl1, u"Części^L316"_s);
        // The items follow the codes of cena2_mode, which start at 0, so the numbers in the texts
        // are one higher: "1) Ukryj" is index 0, the hidden price.
        ComboBox_2cm = p.list("ComboBox_2cm", u"Druga cena^L1172"_s,
                              {u"1) Ukryj"_s, u"2) Wyliczana w/g przelicznika"_s, u"3) Edytowana "_s,
                               u"4) Edytowana, \"0\" przeliczane"_s},
                              false);
        Edit_c1u = p.add<QLineEdit>("Edit_c1u", u"Cena 1 unit^L1360"_s, false);
        Edit_c2u = p.add<QLineEdit>("Edit_c2u", u"Cena 2 unit^L1361"_s, false);
        Edit_c2n = p.add<QLineEdit>("Edit_c2n", u"Cena 2 nazwa^L1362"_s, false);
        // Index 0 is "/" and index 1 is "X", in line with cena_przelicznik_op, where 0 divides and
        // anything else multiplies. Swapping the items would reverse the calculation.
        ComboBox_2cop = p.list("ComboBox_2cop", u"Operacja^L467"_s, {u"/"_s, u"X"_s}, false);
        // A factor such as an exchange rate needs more decimals than an amount.
        AdvSpinEdit1 = p.number("AdvSpinEdit1", u"Przelicznik^L1177"_s, 7, 0, false);
        p.heading(u"Label39^L1359"_s);
        // The upper bound of the five boxes, 999999999, fits the int fields cg1 to cg5.
        SpinEdit_cg1 = p.spin("SpinEdit_cg1", u"L1"_s, 0, 999999999, false);
        SpinEdit_cg2 = p.spin("SpinEdit_cg2", u"L2"_s, 0, 999999999, false);
        SpinEdit_cg3 = p.spin("SpinEdit_cg3", u"L3"_s, 0, 999999999, false);
        SpinEdit_cg4 = p.spin("SpinEdit_cg4", u"L4"_s, 0, 999999999, false);
        SpinEdit_cg5 = p.spin("SpinEdit_cg5", u"L5"_s, 0, 999999999, false);
        CheckBox_c_r = p.check("CheckBox_c_r", u"Regał magazynowy KARDEX"_s, true);
        Edit_c_r_file = p.add<QLineEdit>("Edit_c_r_file", u"lokalizacja pliku ster."_s, true);
        // A correction may be negative, so this box has a lower bound below zero, unlike the other
        // number boxes, which start at 0.
        AdvSpinEdit_bcd = p.number("AdvSpinEdit_bcd", u"BarCode correct"_s, 4, -9999999, true);
    }
    {
        Page p(AdvPageControl1, u"Zakupy^L436"_s);
        p.heading(u"zamawiajcy^L1070"_s);
        Edit_pl1 = p.add<QLineEdit>("Edit_pl1", QString(), false);
        Edit_pl2 = p.add<QLineEdit>("Edit_pl2", QString(), false);
        Edit_pl3 = p.add<QLineEdit>("Edit_pl3", QString(), false);
        Edit_pl4 = p.add<QLineEdit>("Edit_pl4", QString(), false);
        p.heading(u"Uwagi do zamówienia^L1072"_s);
        Edit_pu1 = p.add<QLineEdit>("Edit_pu1", QString(), false);
        Edit_pu2 = p.add<QLineEdit>("Edit_pu2", QString(), false);
        Edit_pu3 = p.add<QLineEdit>("Edit_pu3", QString(), false);
        Edit_ZPD = p.add<QLineEdit>("Edit_ZPD", u"przedrostek numeru zamówienia^L1051"_s, false);
        Edit_ZSP = p.add<QLineEdit>("Edit_ZSP", u"domyślny sposób płątności^L1050"_s, false);
        Edit_ZWT = p.add<QLineEdit>("Edit_ZWT", u"wqluta^L1073"_s, false);
        CheckBox_zask = p.check("CheckBox_zask",
                                u"Tylko użytkownik o profilu administrator lub szef może^L1363"_s, false);
    }
    {
        // Added without a caption; FormCreate puts it together from a phrase and a fixed text.
        Page p(AdvPageControl1, QString());
        CheckBox1 = p.check("CheckBox1", u"Tryb terminala^L1341"_s, true);
        // Each filter's button is named after the dictionary it chooses from.
        const auto filter = [&p](const char* name, const char* modes, int dic, TMultiFiltr*& mf,
                                 QComboBox*& cb) {
            // mf and cb are references to the window's members, so the pointers are stored here
            // for the connections that the constructor makes afterwards.
            mf = p.add<TMultiFiltr>(name, QString(), true);
            mf->write_ffcaption(KVX->DIC->S.D[size_t(dic)].wname);
            cb = p.list(modes, QString(), filterModes(), true);
        };
        // The pairing of filter and dictionary is repeated in the MultiFiltr click handlers;
        // change both together, or a button names one dictionary and opens another.
        filter("MultiFiltr1", "ComboBox1", kDepartments, MultiFiltr1, ComboBox1);
        filter("MultiFiltr2", "ComboBox2", kObjectIndexes, MultiFiltr2, ComboBox2);
        filter("MultiFiltr3", "ComboBox3", kProductionLines, MultiFiltr3, ComboBox3);
        CheckBox3 = p.check("CheckBox3", u"Ukryj zgłoszenie eksploatacji^L1364"_s, true);
        CheckBox4 = p.check("CheckBox4", u"Ukryj wydruk zlecenia^L1365"_s, true);
        CheckBox5 = p.check("CheckBox5", u"Ukryj formalne potwierdzenie^L1366"_s, true);
        CheckBox6 = p.check("CheckBox6", u"Ukryj formalne potwierdzenie^L1493"_s, true);
        // The box takes any count it can show, so that a count outside
        // DayCountMin..DayCountMax stays as typed until OK refuses it.
        SpinEdit1 = p.spin("SpinEdit1", u"Ilość dni widocznych w historii zdarzeń^L1367"_s, 0, 99999, true);
        // The visible caption is a separate label that is not tied to the box as its buddy, so
        // assistive tools get the name from here.
        SpinEdit1->setAccessibleName(u"Ilość dni widocznych w historii zdarzeń"_s);
        CheckBox_tpm =
            p.check("CheckBox_tpm", u"Tryb terminala TPM (pierwszenstwo nad terminalem ZA^L1648"_s, true);
        CheckBox_tpm_f123 = p.check("CheckBox_tpm_f123", u"^L1649"_s, true);
    }
    {
        Page p(AdvPageControl1, u"Inne^L729"_s);
        // Whether this button can be used is decided once, while the page is built; a window
        // registered later does not enable it in an open form.
        XiButton5 = p.button("XiButton5", u"ocena rzyzka teksty^L1369"_s, false);
        // Its window is the asset register's.
        XiButton5->setEnabled(orvo_wf && orvo_wf->W.windows.Registered(ModuleWindow::TSAFETY_FEMA_set));
        CheckBox_foff = p.check("CheckBox_foff", u"Ukryj forum^L1368"_s, true);
    }
}

// The order matters: the terminal tab gets its text after FormCaptions has gone over the form, and
// the list is filled after that, because it copies the tab texts as they stand at that moment.
void TORVOS_SetupForm::FormCreate()
{
    dialog_tool->SetYesNoButton(XiButton1, XiButton2, true);
    // The ranges and decimals set in buildPages are already in force here, so loaded numbers are
    // held to them and not to Qt's defaults.
    loadControls();
    autologin_state();
    KVX->LANG->FormCaptions(this);
    AdvPageControl1->setTabText(kTerminalTab, slang(404) + u" / Terminal TPM"_s);
    for (int i = 0; i < AdvPageControl1->count(); ++i)
        HTMListBox1->addItem(AdvPageControl1->tabText(i));
    // Selecting the row also fires currentRowChanged; the line below sets the first page
    // explicitly, so list and page agree from the start.
    HTMListBox1->setCurrentRow(0);
    AdvPageControl1->setCurrentIndex(0);
    HTMLabel1->setMiniHtml(slang(1370));
    HTMLabel2->setMiniHtml(slang(1340));
    HTMLabel3->setMiniHtml(slang(1371));
    setWindowTitle(slang(1345));
}

void TORVOS_SetupForm::XiButton2Click()
{
    // Set before the dialog closes, because ShowSetupForm reads Tag and not the dialog's result
    // code; 0 makes it return false.
    Tag = 0;
    reject();
}

void TORVOS_SetupForm::HTMListBox1Click()
{
    // The row is -1 when the list has no current item. Otherwise row and page index match, since
    // FormCreate adds one item per tab in tab order.
    if (HTMListBox1->currentRow() >= 0) AdvPageControl1->setCurrentIndex(HTMListBox1->currentRow());
}

void TORVOS_SetupForm::MultiEdit_zasobyButtonClick()
{
    const QString folder = KVX->D->GetFolder(MultiEdit_zasoby->vString(), u"Zasoby"_s, QString());
    // An empty result leaves the folder in the box as it was.
    if (folder.isEmpty()) return;
    // Changes the box alone; zasoby_path in orvo_set is not touched by this step.
    MultiEdit_zasoby->writevstring(FolderSetting(folder));
}

void TORVOS_SetupForm::MultiFiltr1B1Click()
{
    // Same dictionary number that buildPages used for the caption of this filter.
    KVX->DIC->ToMultiFiltr(kDepartments, MultiFiltr1);
}

void TORVOS_SetupForm::MultiFiltr2B1Click()
{
    KVX->DIC->ToMultiFiltr(kObjectIndexes, MultiFiltr2);
}

void TORVOS_SetupForm::MultiFiltr3B1Click()
{
    KVX->DIC->ToMultiFiltr(kProductionLines, MultiFiltr3);
}

void TORVOS_SetupForm::XiButton3Click()
{
    KVX->USR->UsersList(u"Lista użytkownikow"_s);
}

void TORVOS_SetupForm::XiButton4Click()
{
    KVX->USR->AutoLoginSet();
    // Tests the state again after the settings step, since the label would otherwise go on showing
    // the state from before it.
    autologin_state();
}

void TORVOS_SetupForm::XiButton5Click()
{
    // Uses orvo_wf without a test because the button is enabled only if orvo_wf exists and the
    // window is registered, and a disabled button sends no click.
    orvo_wf->W.windows.Launch(ModuleWindow::TSAFETY_FEMA_set, BuildStep::None, {});
}

void TORVOS_SetupForm::autologin_state()
{
    // Phrase 1372 when AutoLoginTest reports true, 1373 when it does not.
    Label_autologin->setText(slang(KVX->USR->AutoLoginTest() ? 1372 : 1373));
}

// Blocks until the window closes and returns true only for Tag 10. The code returned by exec is
// ignored, so whatever closes the window with success must set Tag first.
bool ShowSetupForm(QWidget* parent)
{
    TORVOS_SetupForm window(parent);
    window.exec();
    // Read while the window still exists; it is a local object and is destroyed on return.
    return window.Tag == 10;
}
