#pragma once

#include "ConfiguredFramework.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempDatabase.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "tools/uORVOS_Tools.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>

// The configured framework over a database of its own with one user logged
// in, as the event windows find it; `q` is a query on a second connection,
// as a window has one.
class EventDatabase : public Configuration {
protected:
    static constexpr int kUser = 7;

    void SetUp() override
    {
        Configuration::SetUp();
        configure();
        std::swap(KVX->DB->BaseDataBase, mainDb);
        CreateTools();
        script(QStringLiteral("INSERT INTO KP_USERS (ID, NAZWISKO, IMIE) VALUES (7, 'Nowak', 'Anna');\n"
                              "INSERT INTO KP_USERS (ID, NAZWISKO, IMIE) VALUES (8, 'Lis', 'Jan');"));
        keptUser = std::exchange(KVX->USR->CU, TKVX_USER{});
        KVX->USR->CU.id = kUser;
        KVX->USR->CU.zalogowany = true;
    }

    void TearDown() override
    {
        KVX->USR->CU = keptUser;
        std::swap(KVX->DB->BaseDataBase, mainDb);
        Configuration::TearDown();
    }

    QStringList rows(const QString& sql) { return TempDatabase::rows(t.db(), sql); }
    QVariant value(const QString& sql) { return t.firstValue(sql); }
    void script(const QString& sql) { fb::RunScript(t.db(), sql); }
    // Makes the database refuse `when` ("EV_LOG before insert") with `text`
    // where `condition` holds, as a trigger of another program might: a
    // failure injected part way through a save.
    void refuse(const QString& name, const QString& when, const QString& condition, const QString& text)
    {
        script(QStringLiteral("create or alter exception %1_REFUSAL '%2';\n"
                              "set term ^;\n"
                              "create or alter trigger %1 for %3 as\n"
                              "begin\n"
                              "  if (%4) then exception %1_REFUSAL;\n"
                              "end^\n"
                              "set term ;^\n")
                   .arg(name, text, when, condition));
    }

    TempDatabase t;
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    fb::Transaction tr{mainDb.get()};
    fb::Query q{mainDb.get(), &tr};

private:
    TKVX_USER keptUser;
};
