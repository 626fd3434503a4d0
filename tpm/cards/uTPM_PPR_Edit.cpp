/*
 * Builds the window that edits one diagnostic card and moves its content between the stored text
 * and the widgets. The constructor lays out three tabs, a grid of problem rows and two memos, and
 * gives all three widgets to ppredit, which does the translating. load() passes the stored text in
 * through init() and fromJSdata(), and cardText() takes the edited text out through toJSdata().
 * Editing a row goes from ppredit's onEditButton to editRow(), which opens a dialog on a copy of
 * the row.
 */
#include "cards/uTPM_PPR_Edit.h"

#include "card/uTPM_Card.h"
#include "card/uTPM_CardGrid.h"
#include "cards/uTPM_PPR_Edit_Edit.h"
#include "core/uKVX_CORE.h"
#include "forms/EditorFields.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The page is created without a parent because addTab() takes it over; adding the memo to the
// layout makes it a child of the page. An empty note leaves the label out, so the memo fills the
// whole page.
QWidget* memoPage(QPlainTextEdit* memo, const QString& note)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    if (!note.isEmpty()) layout->addWidget(new QLabel(note, page));
    layout->addWidget(memo, 1);
    return page;
}

} // namespace

TTPM_PPR_Edit::TTPM_PPR_Edit(QWidget* parent)
    : TTPM_CardEditor(parent, u"tpm_karty_ppr"_s, u"Nazwa karty^L1546"_s)
{
    setObjectName(u"TTPM_PPR_Edit"_s);
    setWindowTitle(u"Edytor pozycji karty wstępnej diagnostyki"_s);
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    auto* row = new QHBoxLayout;
    auto* note =
        new QLabel(slangf(u"UWAGA. Pierwszy wiersz z pustym polem PROBLEM kończy listę^L1552  "_s), list);
    note->setObjectName(u"Label_note"_s);
    row->addWidget(note);
    row->addStretch();
    // The tag tells buttonAction() which button was pressed: 0 for up, 1 for down. The lower-cased
    // caption completes the object name, so "Up" becomes XiButton_up.
    for (auto [b, caption, tag] :
         {std::tuple{&XiButton_up, u"Up"_s, 0}, std::tuple{&XiButton_dn, u"Dn"_s, 1}}) {
        *b = KVX->VCL->CreateXIButton(list, csNeoSilver, 50, -1, tag, 0, alNone, caption);
        (*b)->setObjectName(u"XiButton_"_s + caption.toLower());
        row->addWidget(*b);
        // ppredit does not exist yet at this point. The lambda captures this and reads the member
        // when clicked, by which time the constructor has set it.
        connect(*b, &QPushButton::clicked, this, [this, tag] { ppredit->buttonAction(tag); });
    }
    layout->addLayout(row);
    sgp = new QTableWidget(list);
    sgp->setObjectName(u"sgp"_s);
    layout->addWidget(sgp, 1);
    AdvMemo1 = forms::Memo(true, "AdvMemo1");
    AdvMemo2 = forms::Memo(true, "AdvMemo2");
    PageControl1->addTab(list, slangf(u"Lista Problem, Przyczyna, Rozwiazanie^L1548"_s));
    PageControl1->addTab(
        memoPage(AdvMemo1,
                 u"Pierwszeństwo ma lista kontrolna z wybranej maszyny jeśli została zdefiniowana "_s),
        slangf(u"Procedura kontrolna przed zgłoszeniem problemu^L1549"_s));
    PageControl1->addTab(memoPage(AdvMemo2, {}), slangf(u"Kody i komunikaty^L1550"_s));
    ppredit = new TTPM_PPR(0, sgp, AdvMemo1, AdvMemo2);
    // A new card gets no further init(), since load() returns early in mode 0, so the empty text
    // given here is what it starts from.
    ppredit->init(QString());
    ppredit->onEditButton = [this] { editRow(); };
    finishButtons();
}

TTPM_PPR_Edit::~TTPM_PPR_Edit() = default;

void TTPM_PPR_Edit::prepare()
{
    showHeader(Panel_header, windowTitle(), u"Karta wstępnej diagnostyki"_s, QString());
}

bool TTPM_PPR_Edit::load()
{
    if (mode == 0) return true;
    if (!loadCard()) return false;
    ppredit->init(jscfg);
    ppredit->fromJSdata();
    return true;
}

void TTPM_PPR_Edit::editRow()
{
    const int row = sgp->currentRow();
    // currentRow() is -1 when no cell is current. Row 0 is refused as well, so editing starts at
    // row 1.
    if (row < 1) return;
    TTPM_PPR_Edit_Edit e(this);
    e.f1 = TpmGrid::Cell(sgp, 1, row);
    e.f2 = TpmGrid::Cell(sgp, 2, row);
    e.f3 = TpmGrid::Cell(sgp, 3, row);
    e.exec();
    // The dialog sets 10 in its OK handler alone; after cancel or closing, the grid row stays as
    // it was.
    if (e.Tag != 10) return;
    TpmGrid::SetCell(sgp, 1, row, e.f1);
    TpmGrid::SetCell(sgp, 2, row, e.f2);
    TpmGrid::SetCell(sgp, 3, row, e.f3);
    sgp->resizeRowToContents(row);
    // 70 pixels is a lower limit: a row fitted to 40 is raised to 70, one fitted to 120 keeps its
    // height.
    if (sgp->rowHeight(row) < 70) sgp->setRowHeight(row, 70);
}

QString TTPM_PPR_Edit::cardText()
{
    // toJSdata() has to run first, as jsppr is read right after it as its result.
    ppredit->toJSdata();
    return ppredit->jsppr;
}
