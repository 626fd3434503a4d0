#pragma once

#include "EventWindows.h"
#include "EventsFixture.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "issues/uParts_RCV.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"

#include <QMenu>
#include <QTest>
#include <functional>

// The event database with a settings object, a module factory with the
// event windows registered, and two objects: "Prasa" of a type with failure
// codes (counter 1234.5, a check list) and "Tokarka" of a type without.
class EventEditors : public EventDatabase {
protected:
    void SetUp() override
    {
        EventDatabase::SetUp();
        keptSettings = std::exchange(orvo_set, std::make_unique<TORVO_SetupClass>());
        keptFactory = std::exchange(orvo_wf, std::make_unique<TORVOS_MFactory>());
        RegisterEventWindows();
        // The program's event windows list their issued parts through the store's list.
        RegisterIssueList();
        script(QStringLiteral(
            "INSERT INTO MASZYNA_TYP (ID, NAZWA) VALUES (1, 'Prasy');\n"
            "INSERT INTO MASZYNA_TYP (ID, NAZWA) VALUES (2, 'Tokarki');\n"
            "INSERT INTO MASZYNA_TYP_KA (ID, ID_T, KOD, OPIS) VALUES (1, 1, 'H1', 'Wyciek oleju');\n"
            "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_T, COUNTER, CLISTA) VALUES (1, 'Prasa', 'P1', 1, "
            "1234.5, 'Sprawdź poziom oleju');\n"
            "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_T) VALUES (2, 'Tokarka', 'T1', 2);"));
    }

    void TearDown() override
    {
        orvo_wf = std::move(keptFactory);
        orvo_set = std::move(keptSettings);
        EventDatabase::TearDown();
    }

    static constexpr int kPress = 1;
    static constexpr int kLathe = 2;

    // An object chosen as its picker would leave it.
    static void chooseObject(TMultiEdit* me, int id, const QString& text)
    {
        me->writevstring(text);
        SetTag(me, id);
    }
    static void type(TMultiEdit* me, const QString& text)
    {
        me->Fedit->clear();
        QTest::keyClicks(me->Fedit, text);
    }

    // Answers the next question or message box: its first button (yes, OK) or
    // its second (no); `seen` gets its text.
    static void answer(bool yes, QString* seen = nullptr)
    {
        ModalDriver::whenModal<TKVX_D_DBOX>([yes, seen](TKVX_D_DBOX* box) {
            ExpectWholeTexts(*box);
            if (seen) *seen = box->dset.tbody;
            QTest::mouseClick(yes ? box->firstButton() : box->secondButton(), Qt::LeftButton);
        });
    }
    // Chooses entry i of the next pop-up menu; `seen` gets the entries and
    // whether each is enabled.
    static void chooseFromMenu(int i, QStringList* seen = nullptr)
    {
        ModalDriver::whenModal<QMenu>([i, seen](QMenu* menu) {
            for (const QAction* a : menu->actions())
                if (seen) *seen << (a->isEnabled() ? QString() : QStringLiteral("-")) + a->text();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[i]).center());
        });
    }

    // A request as the entry windows store it, made by user 8.
    int addRequest(int ex, const QString& title, const QString& description)
    {
        return myFib->InsertReturningID(
            q,
            QStringLiteral(
                "INSERT INTO EV (MODE, EX, ID_M, TIMEA, EX_TIME, NAME, EX_NAME, TXT1, TXT3, ID_PW, "
                "ID_PO, EX_IDP, EX_PR, EX_PW, EX_PP, GORDER) VALUES (3, :ex, 1, timestamp "
                "'2024-05-06 07:45:00', timestamp '2024-05-06 07:45:00', :t, :t2, :d, :d2, 8, 8, 8, "
                "2, 3, 'mistrz zmiany', 0)"),
            {ex, title, title, description, description});
    }

    int number(const QString& sql) { return value(sql).toInt(); }
    QString text(const QString& sql) { return value(sql).toString(); }

private:
    std::unique_ptr<TORVO_SetupClass> keptSettings;
    std::unique_ptr<TORVOS_MFactory> keptFactory;
};
