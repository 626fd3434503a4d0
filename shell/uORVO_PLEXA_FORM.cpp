#include "uORVO_PLEXA_FORM.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR_LPANEL.h"
#include "look/Panel.h"
#include "uORVOS_KVX.h"
#include "uORVOS_Setup.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The name other copies of the program look for.
const QString kSingleCopyName = QStringLiteral("znra xnhzzs vzvjo hqdcwnveje 7424");
const QString kUserFolder = QStringLiteral("velmorsoft/orvo_kelmar_plexa/");
const QString kMainDatabase = QStringLiteral("ORVO_PLEXA.FDB");

// Status bar panels: company, program id, version, empty, language, clock, date, filler.
constexpr int kStatusWidths[8] = {351, 95, 269, 50, 93, 80, 100, 0};

} // namespace

TORVO_PLEXA_FORM::TORVO_PLEXA_FORM(QWidget* parent) : QMainWindow(parent)
{
    buildControls();
    FormCreate();
}

TORVO_PLEXA_FORM::~TORVO_PLEXA_FORM() = default;

void TORVO_PLEXA_FORM::FormCreate()
{
    KVX->CFG->S.path_user_folder = kUserFolder;
    if (!KVX->Start(false)) {
        m_startState = StartState::Failed;
        return;
    }
    no_iostance_controll =
        KVX->CFG->A.AppIniFile->readBool(QStringLiteral("set"), QStringLiteral("dci"), false);
    if (!no_iostance_controll && !KVX->OneInstanceMutex(kSingleCopyName)) {
        m_startState = StartState::SecondCopy;
        return;
    }
    if (!orvo_kvx->init()) {
        m_startState = StartState::Failed;
        return;
    }
    setWindowTitle(QStringLiteral("ORVO KELMAR PLEXA"));
    panel_login = std::make_unique<TKVX_USR_LPANEL>(Panel_l, false);
    KVX->LANG->FormCaptions(this);
    fillStatusBar();
}

void TORVO_PLEXA_FORM::buildControls()
{
    resize(1024, 700);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel2 = new QWidget(central);
    Panel2->setFixedHeight(29);
    auto* strip = new QHBoxLayout(Panel2);
    strip->setContentsMargins(2, 1, 2, 1);
    Panel_l = new Panel(Panel2);
    Panel_l->setFixedWidth(473);
    strip->addWidget(Panel_l);
    strip->addStretch();
    XiButton2 = new QPushButton(QStringLiteral("HELP"), Panel2);
    XiButton2->setToolTip(QStringLiteral("Pomoc^L10"));
    connect(XiButton2, &QPushButton::clicked, this, &TORVO_PLEXA_FORM::XiButton2Click);
    strip->addWidget(XiButton2);
    layout->addWidget(Panel2);

    PGC = new QTabWidget(central);
    PGC->setDocumentMode(true);
    layout->addWidget(PGC, 1);
    setCentralWidget(central);

    for (int i = 0; i < 8; ++i) {
        asb1[i] = new QLabel(this);
        if (kStatusWidths[i] > 0) {
            asb1[i]->setFixedWidth(kStatusWidths[i]);
            statusBar()->addWidget(asb1[i]);
        } else {
            statusBar()->addWidget(asb1[i], 1);
        }
    }
    asb1[1]->setAlignment(Qt::AlignCenter);
}

void TORVO_PLEXA_FORM::fillStatusBar()
{
    const TappVersion& V = KVX->CFG->V;
    asb1[1]->setText(QStringLiteral("ID:") + V.ProgramId);
    asb1[2]->setText(V.ProgramVer);
    asb1[4]->setText(nlang->LangPrefixLong);
    asb1[6]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

void TORVO_PLEXA_FORM::XiButton2Click()
{
    mySystem->execute_www(KVX->CFG->V.S.strona_doc);
}

void TORVO_PLEXA_FORM::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        KVX->add_start_info(QStringLiteral("okno główne pokazane"));
        // Connecting waits until the window is on screen, so that its messages
        // have a window to stand in front of.
        QTimer::singleShot(0, this, &TORVO_PLEXA_FORM::firstActivation);
    }
}

void TORVO_PLEXA_FORM::firstActivation()
{
    // Without its database the program has nothing to show: it ends.
    if (!KVX->DBTool->CreateLocalDatabases(kMainDatabase)) {
        close();
        return;
    }
    // The program may have been told to end while the first-start message waited.
    if (!isVisible()) return;
    if (!KVX->DBTool->Simple_Connect_Databases(kMainDatabase, QString())) {
        close();
        return;
    }
    KVX->DB->BindAutoreconnect();
    KVX->add_start_info(QStringLiteral("bazy danych połączone"));
    KVX->EUREKA->Start();
    orvo_set->GetData();
}

void TORVO_PLEXA_FORM::closeEvent(QCloseEvent* event)
{
    // A box still waiting for an answer would keep the program alive after its
    // window has gone.
    while (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        box->reject();
    KVX->OneInstanceMutexDestroy();
    QMainWindow::closeEvent(event);
}
