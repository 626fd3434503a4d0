/*
 * Lets the user describe one hazard, rate it by three levels and store it in oryzyka_lz. The
 * caller sets mode, idd and master_id after construction, so reading waits for the first show. A
 * change in a level list recomputes the number and class, and OK validates, recomputes once more
 * and saves in one transaction. m_row carries the version of the line from load() to save(). The
 * caller learns the outcome from Tag and idd_out.
 */
#include "safety/uSAFETY_FEMA_Edit_LZ.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/ColumnLimits.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "look/PlainTextLabels.h"
#include "look/controls/HtmlComboBox.h"
#include "look/controls/MemosFit.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "safety/uSAFETY_FEMA_Slownik.h"
#include "windows/uKVXC_SForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kTitlePhrase = 1417;

// The class bands of the risk priority number, highest first.
struct RiskBand {
    int from;
    int phrase;
};
// The order matters, because RPN_name() takes the first band whose from is not above the number:
// 500 passes over 801 and 501 and stops at 151, giving phrase 1415.
constexpr RiskBand kBands[] = {{801, 1413}, {501, 1414}, {151, 1415}, {1, 1416}};
constexpr int kHighestRpn = 1000;

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(slangf(text), parent);
    l->setWordWrap(false);
    return l;
}

} // namespace

// The indexes count from 0 and the levels from 1, hence the added ones: indexes 4, 6 and 2 give 5
// * 7 * 3 = 105, and three nines give the highest, 1000. An unchosen list has index -1, so its
// factor is 0 and the whole product becomes 0.
int TSAFETY_FEMA_Edit_LZ::Rpn(int p, int z, int w)
{
    return (p + 1) * (z + 1) * (w + 1);
}

// The bands have only lower ends, so a number above 1000 is turned away first; otherwise it would
// match the 801 band. 0 matches no band and leaves the class empty.
QString TSAFETY_FEMA_Edit_LZ::RPN_name(int rpn)
{
    if (rpn > kHighestRpn) return {};
    for (const RiskBand& band : kBands)
        if (rpn >= band.from) return slang(band.phrase);
    return {};
}

TSAFETY_FEMA_Edit_LZ::TSAFETY_FEMA_Edit_LZ(QWidget* parent)
    : RowWindow(parent), EDB(std::make_unique<TKVX_SDBEditForm>(this, QString()))
{
    setObjectName(u"TSAFETY_FEMA_Edit_LZ"_s);
    setModal(true);
    setWindowTitle(slang(kTitlePhrase));
    auto* page = new QVBoxLayout(this);

    // Builds one captioned level list. Its phrases must be numbered in a row from firstPhrase,
    // lowest level first, since the index of an entry is what is stored and multiplied: the
    // probability list takes 1420 to 1429.
    const auto levels = [&](const QString& label, int firstPhrase) {
        page->addWidget(caption(label, this));
        auto* combo = new HtmlComboBox(this);
        for (int i = 0; i < Levels; ++i)
            combo->addItem(slang(firstPhrase + i));
        // No level is chosen until the user chooses one.
        combo->setCurrentIndex(-1);
        combo->setMaxVisibleItems(Levels);
        // Connected only after the list is filled and cleared. Qt selects the first item added to
        // an empty combo box, and that signal would run the slot while the other lists and
        // Label_rpn do not exist yet.
        connect(combo, &QComboBox::currentIndexChanged, this, &TSAFETY_FEMA_Edit_LZ::HTMLComboBox1Change);
        page->addWidget(combo);
        return combo;
    };
    HTMLComboBox1 = levels(u"Prawdopodobieństwo wystąpienia zagrożenia^L1419"_s, ProbabilityPhrase);
    HTMLComboBox1->setObjectName(u"HTMLComboBox1"_s);
    HTMLComboBox2 = levels(u"Zagrożenie^L1410"_s, SeverityPhrase);
    HTMLComboBox2->setObjectName(u"HTMLComboBox2"_s);
    HTMLComboBox3 = levels(u"Wykrywalność zagrożenia^L1418"_s, DetectabilityPhrase);
    HTMLComboBox3->setObjectName(u"HTMLComboBox3"_s);

    auto* rpnRow = new QHBoxLayout;
    rpnRow->addWidget(MarkupLabel(u"<b>RPN</b> (Risk Priority Number)"_s, this));
    Label_rpn = new QLabel(this);
    Label_rpn->setObjectName(u"Label_rpn"_s);
    QFont bold = Label_rpn->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label_rpn->setFont(bold);
    rpnRow->addWidget(Label_rpn, 1);
    page->addLayout(rpnRow);

    auto* texts = new QGridLayout;
    // The lengths come from the database columns, so the three fields stop at what oryzyka_lz can
    // hold. The memos get no such limit here and are measured in okClick().
    const ColumnLimits limits = ReadColumnLimits(*KVX->DB->BaseDataBase, u"oryzyka_lz"_s);
    const auto text = [&](int row, const QString& label, const QString& column) {
        texts->addWidget(caption(label, this), row, 0);
        auto* me = new TMultiEdit(this);
        me->setAccessibleName(slangf(label));
        me->limitText(limits.text(column));
        me->setFixedHeight(TMultiEdit::FieldHeight);
        texts->addWidget(me, row, 1);
        return me;
    };
    MultiEdit1 = text(0, u"Rodzaj zagrożenia^L1405"_s, u"typ"_s);
    MultiEdit1->setObjectName(u"MultiEdit1"_s);
    MultiEdit2 = text(1, u"Źródło zagrozenia^L1406"_s, u"zrodlo"_s);
    MultiEdit2->setObjectName(u"MultiEdit2"_s);
    MultiEdit3 = text(2, u"Skutki zagrożenia^L1407"_s, u"skutki"_s);
    MultiEdit3->setObjectName(u"MultiEdit3"_s);
    texts->setColumnStretch(1, 1);
    page->addLayout(texts);

    const auto memo = [&](const QString& label) {
        page->addWidget(caption(label, this));
        auto* m = new QPlainTextEdit(this);
        m->setAccessibleName(slangf(label).trimmed());
        m->setFixedHeight(64);
        page->addWidget(m);
        return m;
    };
    Memo1 = memo(u"Rozwiązania konstrukcyjne przyjęte celem minimalizacji zagrożeń ^L1411"_s);
    Memo1->setObjectName(u"Memo1"_s);
    Memo2 = memo(u"Inne rozwiązania minimalizujące ryzyko zagrożeń^L1412"_s);
    Memo2->setObjectName(u"Memo2"_s);

    auto* buttons = new QHBoxLayout;
    XiButton_slownik = KVX->VCL->CreateXIButton(this, csNeoDesert, 220, -1, 0, 0, alNone,
                                                slangf(u"Słownik opisów zagrożeń^L1409"_s));
    XiButton_slownik->setObjectName(u"XiButton_slownik"_s);
    XiButton_ok = KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 10, 0, alNone, u"OK"_s);
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    XiButton_cancel = KVX->VCL->CreateXIButton(this, csNeoSilver, 100, -1, 0, 0, alNone, u"Anuluj"_s);
    XiButton_cancel->setObjectName(u"XiButton_cancel"_s);
    buttons->addWidget(XiButton_slownik);
    buttons->addStretch(1);
    buttons->addWidget(XiButton_ok);
    buttons->addWidget(XiButton_cancel);
    page->addLayout(buttons);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
    // then press one of them.
    for (TXiButton* b : {XiButton_slownik, XiButton_ok, XiButton_cancel})
        b->setAutoDefault(false);

    connect(XiButton_slownik, &QPushButton::clicked, this, &TSAFETY_FEMA_Edit_LZ::pickFromDictionary);
    connect(XiButton_ok, &QPushButton::clicked, this, &TSAFETY_FEMA_Edit_LZ::okClick);
    // Both results are cleared, so a caller testing for tag 10 treats the closing as a cancel.
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        idd_out = 0;
        reject();
    });
    resize(760, sizeHint().height());
}

TSAFETY_FEMA_Edit_LZ::~TSAFETY_FEMA_Edit_LZ() = default;

// Takes the levels from the lists and never from the stored number. While any list is unchosen the
// label shows 0 with no class. rpn keeps the result for save().
void TSAFETY_FEMA_Edit_LZ::HTMLComboBox1Change()
{
    rpn = Rpn(HTMLComboBox1->currentIndex(), HTMLComboBox2->currentIndex(), HTMLComboBox3->currentIndex());
    Label_rpn->setText(QString::number(rpn) + u' ' + RPN_name(rpn));
}

void TSAFETY_FEMA_Edit_LZ::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; only the first showing prepares it, so later ones
    // leave the typed texts alone.
    if (!std::exchange(first, false)) return;
    // Must exist before load() and before an edit is saved, as both use it.
    m_row = std::make_unique<LoadedRowCheck>(u"oryzyka_lz"_s);
    if (mode == 1) load();
    // A new line changes no list, so without this call its label would stay blank until the first
    // choice.
    HTMLComboBox1Change();
}

// Fills the fields from line idd. m_row starts with nothing loaded and receives a version only
// when the row was really read. A failed read and a missing row both end with a message and OK
// disabled, while the window stays open.
void TSAFETY_FEMA_Edit_LZ::load()
{
    fb::Query& q = *EDB->Q;
    m_row->LoadedNone(idd);
    bool found = false;
    const Result r = RunStatement(q, Access::Read, OnError::RollBack,
                                  u"select L.*, "_s + LoadedRowCheck::VersionColumn(u"L"_s) +
                                      u" from oryzyka_lz L where L.id = :idd"_s,
                                  {idd}, [&] {
                                      if (q.eof()) return;
                                      found = true;
                                      MultiEdit1->writevstring(q.value(u"typ"_s).toString());
                                      MultiEdit2->writevstring(q.value(u"zrodlo"_s).toString());
                                      MultiEdit3->writevstring(q.value(u"skutki"_s).toString());
                                      // An invalid value becomes -1, nothing chosen; toInt() alone
                                      // would turn it into 0, which is the first level.
                                      const auto level = [&](const char* column) {
                                          const QVariant v = q.value(QLatin1String(column));
                                          return v.isValid() ? v.toInt() : -1;
                                      };
                                      // Each assignment that changes an index runs
                                      // HTMLComboBox1Change(), so the number passes through
                                      // partial values and is right once the third list is set.
                                      HTMLComboBox1->setCurrentIndex(level("w_p"));
                                      HTMLComboBox2->setCurrentIndex(level("w_z"));
                                      HTMLComboBox3->setCurrentIndex(level("w_w"));
                                      Memo1->setPlainText(q.value(u"rozwiazaniak"_s).toString());
                                      Memo2->setPlainText(q.value(u"rozwiazaniam"_s).toString());
                                      m_row->Loaded(idd, q.value(LoadedRowCheck::VersionField).toLongLong());
                                  });
    // The values are already in the fields, so the read transaction is ended here on success and
    // failure alike, before a message can wait for the user.
    EDB->TRQ->rollback();
    if (r.ok() && found) return;
    // Without its line the window has nothing to save over.
    ShowMessage(MessageKind::Warning,
                r.error ? u"Nie udało się odczytać zagrożenia:<br>"_s + SaveFailureReason(*r.error)
                        : kRowGone);
    XiButton_ok->setEnabled(false);
}

// A chosen entry replaces all three texts, including anything typed; the levels and the measures
// stay. Leaving the dictionary without a choice changes nothing.
void TSAFETY_FEMA_Edit_LZ::pickFromDictionary()
{
    TSAFETY_FEMA_Slownik dictionary(this);
    dictionary.select_mode = true;
    dictionary.exec();
    if (dictionary.Tag != 10) return;
    MultiEdit1->writevstring(dictionary.s1);
    MultiEdit2->writevstring(dictionary.s2);
    MultiEdit3->writevstring(dictionary.s3);
}

// All missing texts are gathered first, so the user sees them together. The levels are not
// required: a line without one is saved with number 0 and an empty class. Each failed step returns
// before Tag is set, which keeps the window open with its contents.
void TSAFETY_FEMA_Edit_LZ::okClick()
{
    EDB->ValidationReset();
    if (MultiEdit1->vString().isEmpty()) EDB->ValidationAdd(u"imgx3 Nie podano kategorii zagrożenia"_s);
    if (MultiEdit2->vString().isEmpty()) EDB->ValidationAdd(u"imgx3 Nie podano źródła zagrożenia"_s);
    if (MultiEdit3->vString().isEmpty()) EDB->ValidationAdd(u"imgx3 Nie podano skutków zagrożenia"_s);
    if (EDB->ValidationTest()) return;
    const ColumnLimits limits = ReadColumnLimits(*KVX->DB->BaseDataBase, u"oryzyka_lz"_s);
    if (!MemosFit({{Memo1, limits.text(u"rozwiazaniak"_s)}, {Memo2, limits.text(u"rozwiazaniam"_s)}})) return;
    HTMLComboBox1Change();
    if (!save()) return;
    Tag = 10;
    accept();
}

// Updates line idd in mode 1 and otherwise inserts a line under master_id. The parameters are
// bound by position, so values, the set list and the insert's columns must keep the same order; a
// new column has to be added at the same place in all three.
bool TSAFETY_FEMA_Edit_LZ::save()
{
    const QVariantList values = {rpn,
                                 RPN_name(rpn),
                                 HTMLComboBox1->currentIndex(),
                                 HTMLComboBox2->currentIndex(),
                                 HTMLComboBox3->currentIndex(),
                                 MultiEdit1->vString(),
                                 MultiEdit2->vString(),
                                 MultiEdit3->vString(),
                                 Memo1->toPlainText(),
                                 Memo2->toPlainText()};
    // first is the position of rpn: 0 in the update, 1 in the insert, where id_or takes position
    // 0. The last memo thus lands on 9 or 10.
    const auto bind = [&](fb::Query& q, int first) {
        for (int i = 0; i < int(values.size()); ++i)
            q.setParam(first + i, values[i]);
    };
    fb::Query& q = *EDB->Q;
    int saved = 0;
    const Result r = Run(*EDB->TRQ, Access::Write, OnError::RollBack, [&] {
        if (mode == 1) {
            // The statement has no where clause of its own; it goes to m_row, which got the line's
            // id and version in load().
            m_row->Update(
                q,
                u"UPDATE oryzyka_lz set rpn=:rpn, rs=:rs,w_p=:w_p, w_z=:w_z, w_w=:w_w, typ=:typ, "
                u"zrodlo=:zrodlo, skutki=:skutki, rozwiazaniak=:rozwiazaniak,rozwiazaniam=:rozwiazaniam "_s,
                [&] { bind(q, 0); });
            saved = idd;
            return;
        }
        q.setSql(
            u"Insert into oryzyka_lz"
            u" (id_or,rpn,rs, w_p,w_z,w_w, typ, zrodlo, skutki, rozwiazaniak,rozwiazaniam)"
            u"Values (:id_or,:rpn,:rs, :w_p,:w_z,:w_w, :typ, :zrodlo, :skutki, :rozwiazaniak,:rozwiazaniam )"
            u" returning id"_s);
        q.setParam(0, master_id);
        bind(q, 1);
        q.execute();
        // The insert returns the new id, which lets the caller find the line in its list.
        saved = q.value(0).toInt();
    });
    if (r.error) {
        ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
        return false;
    }
    // Set only after the transaction succeeded, so a refused save never hands out an id.
    idd_out = saved;
    return true;
}
