/*
 * Drives a modal grid window whose rows a subclass fills, edits and writes. The first showing
 * calls GetData, a cell button or Enter calls enterRow, and Save passes the changed rows to
 * saveRow. Row 0 holds the titles, so data rows run from 1 to maxr - 1, and both Enter and Save
 * depend on the subclass keeping maxr right.
 */
#include "dialogs/entry/GridEntryWindow.h"

#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStringList>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;

GridEntryWindow::GridEntryWindow(int nameColumn, int symbolColumn, QString failureTitle, QWidget* parent)
    : QDialog(parent), m_nameColumn(nameColumn), m_symbolColumn(symbolColumn),
      m_failureTitle(std::move(failureTitle))
{
    setModal(true);
    body = new QVBoxLayout(this);
    sg1 = new StringGrid(this);
    sg1->setObjectName(u"sg1"_s);
    sg1->SetFixedRows(1);
    sg1->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg1->installEventFilter(this);
    connect(sg1, &StringGrid::buttonClicked, this, [this](int, int row) { enterRow(row); });
    body->addWidget(sg1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    XiButton_save =
        KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 0, 0, alNone, slangf(u"Zapisz^L538"_s));
    XiButton_save->setObjectName(u"XiButton_save"_s);
    XiButton_cancel =
        KVX->VCL->CreateXIButton(this, csNeoSilver, 100, -1, 0, 0, alNone, slangf(u"Anuluj^L4"_s));
    XiButton_cancel->setObjectName(u"XiButton_cancel"_s);
    connect(XiButton_save, &QPushButton::clicked, this, &GridEntryWindow::Save);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    bottom->addWidget(XiButton_save);
    bottom->addWidget(XiButton_cancel);
    body->addLayout(bottom);
}

void GridEntryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // GetData is virtual and cannot reach the subclass from this constructor, so the first showing
    // runs it. The flag is cleared before the call, and a later showing keeps the values entered.
    if (std::exchange(first, false)) GetData();
}

bool GridEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sg1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int row = sg1->currentIndex().row();
            if (row >= 1 && row < maxr) enterRow(row);
            // Swallowed even when no data row is current, so that Enter does not reach the dialog
            // and press its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GridEntryWindow::Save()
{
    QStringList failures;
    for (int row = 1; row < maxr; ++row) {
        // Save can run again after a failure, so a row already written is written again unless
        // rowChanged stops reporting it.
        if (!rowChanged(row)) continue;
        // A failure does not end the loop: if rows 1 to 3 changed and row 2 fails, 1 and 3 are
        // still saved and only 2 is named.
        if (const QString reason = saveRow(row); !reason.isEmpty())
            failures << MiniHtml::Fill(u"<b>%1</b> [%2]: "_s, sg1->Cell(m_nameColumn, row),
                                       sg1->Cell(m_symbolColumn, row)) +
                            reason;
    }
    // Also true when no row was changed, so the window then closes with Tag 10 as well.
    if (failures.isEmpty()) {
        Tag = 10;
        accept();
        return;
    }
    ShowMessage(MessageKind::Warning, m_failureTitle + u"<br>"_s + failures.join(u"<br>"_s));
}
