/*
 * Runs asset tests against a temporary database by replacing the program's globals for the length
 * of one test. SetUp puts a second connection, new settings and a new factory in place and keeps
 * the previous ones, which TearDown puts back. In between, tests add rows through insert and the
 * helpers built on it, which share q.
 */
#pragma once

#include "AssetWindows.h"
#include "ConfiguredFramework.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/uKVX_D.h"
#include "settings/uORVOS_Setup.h"
#include "settings/uORVOS_Setup_Dict.h"
#include "uORVOS_WF.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The configured framework over a database of its own, a settings object
// whose right flags a test sets, and a module factory with the asset
// windows registered, as the program has them after start-up.
class AssetTypes : public Configuration {
protected:
    void SetUp() override
    {
        Configuration::SetUp();
        configure();
        // After the swap mainDb holds the framework's own connection, so the same swap in TearDown
        // restores it.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        keptSettings = std::exchange(orvo_set, std::make_unique<TORVO_SetupClass>());
        keptFactory = std::exchange(orvo_wf, std::make_unique<TORVOS_MFactory>());
        // Copied before RegisterAssetWindows runs, so TearDown restores the board as it was before
        // this test.
        keptBoard = SetupDictAssetWindows();
        orvo_set->U.isAdminS = true;
        RegisterAssetWindows();
    }

    void TearDown() override
    {
        SetupDictAssetWindows() = keptBoard;
        orvo_wf = std::move(keptFactory);
        orvo_set = std::move(keptSettings);
        std::swap(KVX->DB->BaseDataBase, mainDb);
        Configuration::TearDown();
    }

    int insert(const QString& sql, const QVariantList& values)
    {
        const int id = myFib->InsertReturningID(q, sql, values);
        // A failed check does not stop the test: the id still reaches the caller.
        EXPECT_GT(id, 0) << qPrintable(sql);
        return id;
    }
    int addType(const QString& nazwa, int cmode = 0)
    {
        return insert(QStringLiteral("insert into maszyna_typ (nazwa, cmode) values (:n, :c)"),
                      {nazwa, cmode});
    }
    int addDict(int typ, const QString& fraza, int parent = 0)
    {
        // A parent of 0 is stored as null in id_o, a parent of 7 as 7.
        return insert(QStringLiteral("insert into kp_dict (typ, fraza, kolor, id_o) values (:t, :f, 0, :o)"),
                      {typ, fraza, parent ? QVariant(parent) : QVariant()});
    }
    int number(const QString& sql) { return t.firstValue(sql).toInt(); }
    QString text(const QString& sql) { return t.firstValue(sql).toString(); }
    void script(const QString& sql) { fb::RunScript(t.db(), sql); }

    // Answers the next question box: yes or no.
    static void answer(bool yes)
    {
        // Set up before the step that opens the box; the handler runs later, so yes is captured by
        // value.
        ModalDriver::whenModal<TKVX_D_DBOX>([yes](TKVX_D_DBOX* box) {
            ExpectWholeTexts(*box);
            QTest::mouseClick(yes ? box->firstButton() : box->secondButton(), Qt::LeftButton);
        });
    }

    // Stays first: the connection, transaction and query below are built from t and destroyed
    // before it.
    TempDatabase t;
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    fb::Transaction tr{&t.db()};
    fb::Query q{&t.db(), &tr};

private:
    std::unique_ptr<TORVO_SetupClass> keptSettings;
    std::unique_ptr<TORVOS_MFactory> keptFactory;
    TORVOS_Setup_Dict_Windows keptBoard;
};
