/*
 * Shows the update script and its log beside a fixed notice and runs the script on request. The
 * script is split into ucmd once, on the first activation or at the latest when the run starts,
 * with first as the guard. A run leaves the box open so that the log can be read, and the user
 * then closes it with the same button that would have cancelled.
 */
#include "dialogs/maintenance/uKVX_D_SU_BOX.h"

#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Mini-HTML knows no lists: the points are set off by bullets and blank lines.
const QString kNotice = QStringLiteral(
    "<b>Aktualizacja struktury bazy danych</b><br>Po wykonaniu aktualizacji program zostanie "
    "zamknięty.<br><br>"
    "• Odłącz (wyłącz) wszystkie programy.<br><br>"
    "• Wykonaj kopię baz danych. Poza kopią wykonaną przez [SET][Kopia baz] przy odłączonych programach "
    "możesz skopiować pliki baz.<br><br>"
    "• Nie wykonuj aktualizacji zdalnie, np. za pośrednictwem VPN. Utrata połączenia z bazą danych "
    "podczas aktualizacji może uszkodzić bazę i wymagać ponowienia procedury z użyciem kopii "
    "bazy.<br><br><br>"
    "<b>Database Structure Update</b><br>After the update is completed, the program will be closed.<br><br>"
    "• Disconnect (turn off) all programs.<br><br>"
    "• Back up the databases. In addition to the backup made by [SET][Database Backup], you can copy the "
    "database files when the programs are disconnected.<br><br>"
    "• Do not perform the update remotely, e.g., via VPN. Losing the connection to the database during "
    "the update may damage the database and require repeating the procedure using the backup copy.");

} // namespace

TKVX_D_SU_BOX::TKVX_D_SU_BOX(fb::Query& q, QWidget* parent)
    : UpdateScriptWindow(q, Qt::Tool | Qt::WindowCloseButtonHint, parent)
{
    setWindowTitle(QStringLiteral("Update Box"));
    resize(1000, 640);
    auto* grid = new QGridLayout(this);
    m_notice = new HtmlLabel(kNotice, this);
    m_notice->setWordWrap(true);
    m_notice->setFixedWidth(320);
    // The notice spans the four rows of labels and memos. Rows 1 and 3 have equal stretch, so
    // script and log share the spare height.
    grid->addWidget(m_notice, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("script"), this), 0, 1);
    grid->addWidget(scriptMemo(), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("log"), this), 2, 1);
    grid->addWidget(logMemo(), 3, 1);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
    grid->addLayout(buttonRow(m_run, QStringLiteral("RUN"), m_cancel, QStringLiteral("Cancel")), 4, 0, 1, 2);
    connect(m_run, &TXiButton::clicked, this, &TKVX_D_SU_BOX::goupdate);
    // Closing after a run is also a reject, so the dialog's result code does not tell whether the
    // script ran; Tag does.
    connect(m_cancel, &TXiButton::clicked, this, &QDialog::reject);
    dialog_tool->FormPosition(0, this);
}

bool TKVX_D_SU_BOX::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) split();
    return UpdateScriptWindow::event(e);
}

void TKVX_D_SU_BOX::split()
{
    if (first) return;
    ucmd = splitScript();
    // Later activations return early, so ucmd is not replaced once it has been filled.
    first = true;
}

int TKVX_D_SU_BOX::goupdate()
{
    // RUN stays disabled afterwards, so the button starts the script once per box; the other
    // button comes back when the commands are through.
    m_run->setEnabled(false);
    m_cancel->setEnabled(false);
    split(); // a box that never became active has not split yet
    const int failed = runCommands(ucmd, QStringLiteral(">Skip or error"));
    // Set whatever the number of failures. The button's click discards the return value, so the
    // count reaches direct callers alone.
    Tag = 10;
    m_cancel->setText(QStringLiteral("Close"));
    m_cancel->setEnabled(true);
    return failed;
}
