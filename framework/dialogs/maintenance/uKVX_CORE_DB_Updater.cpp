/*
 * Puts the script and its log one above the other and waits for one of two buttons. The run button
 * goes through compile(), which fills ucommands, then execute(), which runs them and counts
 * failures, then a message and accept(). The close button shows a warning and leaves through
 * QDialog::reject(). Tag tells the caller which way was taken.
 */
#include "dialogs/maintenance/uKVX_CORE_DB_Updater.h"

#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

TKVX_CORE_DB_Updater::TKVX_CORE_DB_Updater(fb::Query& q, QWidget* parent)
    : UpdateScriptWindow(q, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint, parent)
{
    resize(760, 560);
    auto* column = new QVBoxLayout(this);
    column->addWidget(scriptMemo(), 1);
    column->addWidget(logMemo(), 1);
    // buttonRow() sets m_run and m_close, so the connects below have to follow it.
    column->addLayout(buttonRow(m_run, QStringLiteral("wykonaj"), m_close, QStringLiteral("zamknij")));
    connect(m_run, &TXiButton::clicked, this, &TKVX_CORE_DB_Updater::run);
    connect(m_close, &TXiButton::clicked, this, &TKVX_CORE_DB_Updater::cancel);
    dialog_tool->FormPosition(0, this);
}

void TKVX_CORE_DB_Updater::compile()
{
    ucommands = splitScript();
}

int TKVX_CORE_DB_Updater::execute()
{
    return runCommands(ucommands, QStringLiteral(">Nie wykonano"));
}

void TKVX_CORE_DB_Updater::run()
{
    compile();
    const int failed = execute();
    // Failed commands do not keep the window open: they change the message, while Tag becomes 10
    // either way. The total in the warning leaves out entry 0 of ucommands and entries whose use
    // is false.
    if (failed == 0) {
        ShowMessage(MessageKind::Info,
                    QStringLiteral("Aktualizacja bazy wykonana<br>Możesz kontynuować pracę z programem"));
    } else {
        // The log goes with the window: the user learns here that steps were passed over.
        const auto run = std::count_if(ucommands.begin() + 1, ucommands.end(),
                                       [](const TUpdateCommand& c) { return c.use; });
        ShowMessage(MessageKind::Warning,
                    QStringLiteral("Aktualizacja bazy wykonana<br>Nie wykonano poleceń: "
                                   "<b>%1</b> z %2<br>Możesz kontynuować pracę z programem")
                        .arg(failed)
                        .arg(run));
    }
    Tag = 10;
    accept();
}

void TKVX_CORE_DB_Updater::cancel()
{
    ShowMessage(
        MessageKind::Warning,
        QStringLiteral("Anulowałeś aktualizację bazy danych<br> prgram może pracować nieprawidłowo<br>"
                       "Zamknij program i uruchom go ponownie celem wykonania aktulizacji"));
    Tag = 0;
    // Calls the base class by name, because this class's own reject() is empty and would leave the
    // window open.
    QDialog::reject();
}
