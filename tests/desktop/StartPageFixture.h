#pragma once

#include "DesktopWindows.h"
#include "EventsFixture.h"
#include "TMetroBtn.h"
#include "launchers/StandInWindow.h"
#include "menu/uORVOS_D_Menu.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_WF.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QTabWidget>
#include <memory>
#include <utility>

// The office desktop as the program docks it: a settings object, a module
// factory with stand-ins for the module windows (unless a test leaves them
// out), the start page docked in slot 1 of a 1024 x 768 main-window tab host
// over a database of its own, and user 7 signed in.
class StartPage : public EventDatabase {
protected:
    static void SetUpTestSuite() { CreateImageResources(); }

    void SetUp() override
    {
        EventDatabase::SetUp();
        keptSettings = std::exchange(orvo_set, std::make_unique<TORVO_SetupClass>());
        keptFactory = std::exchange(orvo_wf, std::make_unique<TORVOS_MFactory>());
        StandInWindow::reset();
        tabs.resize(1000, 700);
        orvo_wf->PGC = &tabs;
    }

    void TearDown() override
    {
        orvo_wf->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        orvo_wf = std::move(keptFactory);
        orvo_set = std::move(keptSettings);
        EventDatabase::TearDown();
    }

    // Docks the panel as the program does, with the module windows there to
    // open or not, and shows the desktop.
    TORVOS_D_Menu& dock(bool withWindows = true)
    {
        dockDesk(withWindows);
        panel = dynamic_cast<TORVOS_D_Menu*>(orvo_wf->WF->L[1].aF.data());
        EXPECT_TRUE(panel);
        return *panel;
    }

    // Docks the desktop the settings ask for and shows it.
    void dockDesk(bool withWindows = true)
    {
        if (withWindows) RegisterStandIns(orvo_wf->W.windows);
        RegisterDesktopWindows();
        orvo_wf->Init();
        orvo_wf->start();
        tabs.show();
        QCoreApplication::processEvents();
    }

    // The panel of a slot, its tab page shown (each panel is docked inside a
    // page of its own) and refreshed as the main window refreshes the desktop.
    template <class Panel> Panel& shownPanel(int slot)
    {
        auto* p = dynamic_cast<Panel*>(orvo_wf->WF->Window(slot));
        EXPECT_TRUE(p);
        QWidget* page = p;
        while (page && tabs.indexOf(page) < 0)
            page = page->parentWidget();
        EXPECT_TRUE(page);
        tabs.setCurrentWidget(page);
        p->FormCommand(QStringLiteral("refresh"), 0, 0);
        QCoreApplication::processEvents();
        return *p;
    }

    // Signs in with these rights and sends the panel "login".
    void login(quint8 profil, bool zalogowany = true)
    {
        orvo_set->U.profil = profil;
        orvo_set->U.zalogowany = zalogowany;
        orvo_wf->LoginLogout();
    }

    // The panel's visible height, which picks its layout.
    void setVisibleHeight(int h)
    {
        tabs.resize(tabs.width(), h + (tabs.height() - panel->ScrollBox->viewport()->height()));
        QCoreApplication::processEvents();
    }

    QTabWidget tabs;
    TORVOS_D_Menu* panel = nullptr;

private:
    std::unique_ptr<TORVO_SetupClass> keptSettings;
    std::unique_ptr<TORVOS_MFactory> keptFactory;
};
