#pragma once

// The main window as the program builds it, and started on a real database.

#include "ConfiguredFramework.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "ModalDriver.h"
#include "ProgramCopy.h"
#include "WholeTexts.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/entry/uKVX_D_Pass.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"
#include "uORVO_PLEXA_FORM.h"
#include "util/uKVXL.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

// The main window built as the program builds it, without showing it (the
// start proper waits for the first showing).
class MainWindowForm : public Configuration {
protected:
    void SetUp() override
    {
        Configuration::SetUp();
        // Several copies: the test takes no lock other test programs could meet.
        inst.writeFile(QStringLiteral("program/shell_testsSets.ini"), "[set]\ndci=1\n");
        RecreatePhraseTable();
        CreateModuleFactory();
        // The settings object hears the logins of the users service there was
        // when it was made: this test's own follows this test's users service.
        savedSetup = std::exchange(orvo_set, std::make_unique<TORVO_SetupClass>());
    }
    void TearDown() override
    {
        orvo_set = std::move(savedSetup);
        Configuration::TearDown();
    }
    static TXiButton* button(QWidget& w, const QString& text)
    {
        for (auto* b : w.findChildren<TXiButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

private:
    std::unique_ptr<TORVO_SetupClass> savedSetup;
};

// The main window started in this process on an installation with its
// databases in place: shown, connected and past its first activation.
class MainWindowStart : public MainWindowForm {
protected:
    void TearDown() override
    {
        KVX->DB->CloseDatabases();
        MainWindowForm::TearDown();
    }

    // Shows the window and waits until its start has come to the refresh clock.
    // The login the start asks for is cancelled.
    void start(TORVO_PLEXA_FORM& w, bool loginExpected = true)
    {
        ASSERT_NO_FATAL_FAILURE(PlaceDatabases(inst));
        if (loginExpected) ModalDriver::whenModal<TKVX_D_PASS>([](TKVX_D_PASS* d) { d->reject(); });
        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return timer(w)->isActive(); }, RunningCopy::kTimeoutMs));
        // The tests tick the clock themselves.
        timer(w)->stop();
    }

    // Chooses an entry of the next menu; then() sets up the driver of what it opens.
    static void pick(int entry, std::function<void()> then)
    {
        ModalDriver::whenModal<QMenu>([entry, then](QMenu* menu) {
            QAction* a = menu->actions().value(entry);
            ASSERT_NE(a, nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            // The next window's driver waits only once this menu has gone.
            then();
        });
    }
    // Logs in through the strip with a new user of the profile; the password
    // (which alone names the user) comes from the name.
    static void logIn(QWidget& w, const QString& name, int profile)
    {
        const QString pass = QStringLiteral("haslo_") + name;
        addUser(name, profile, pass);
        typePassword(pass);
        QTest::mouseClick(w.findChild<Panel*>(QStringLiteral("Panel_l"))->findChildren<TXiButton*>()[0],
                          Qt::LeftButton);
    }

    static QTimer* timer(QWidget& w) { return w.findChild<QTimer*>(QStringLiteral("Timer1")); }
    static void tick(QWidget& w) { QMetaObject::invokeMethod(timer(w), "timeout"); }
    template <class W = TXiButton> static W* named(QWidget& w, const QString& name)
    {
        return w.findChild<W*>(name);
    }

    // A user of the stored profile (0 the administrator, 7 the operator) with this password.
    static int addUser(const QString& name, int profile, const QString& pass)
    {
        fb::Database& db = *KVX->DB->BaseDataBase;
        fb::Transaction tr(&db);
        fb::Query q(&db, &tr);
        return myFib->InsertReturningID(
            q,
            QStringLiteral(
                "insert into kp_users (nazwisko, imie, funkcja, wydzial, profil, profiln, pass, status) "
                "values (:n, 'Jan', 'mechanik', 'Utrzymanie', :p, '', :pass, 0)"),
            {name, profile, KVX->USR->PasswordHash(pass)});
    }
    static void typePassword(const QString& pass)
    {
        ModalDriver::whenModal<TKVX_D_PASS>([pass](TKVX_D_PASS* d) {
            ExpectWholeTexts(*d);
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Edit1")), pass);
            QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("Edit1")), Qt::Key_Return);
        });
    }
};
