// The MES database provider and its table accessors on the test MES database.

#include "FirebirdServer.h"
#include "MesDatabase.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "QStringPrinting.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVX_CORE_DB.h"
#include "database/uKVX_CORE_DB_ErrorForm.h"
#include "uMARKET_tool.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Gathers the messages shown during a test, so a test can check their kind, text and number.
class MesProvider : public MesDatabaseFixture {
protected:
    MessageRecorder messages;
};

TEST_F(MesProvider, StructureOtherThan11StopsUnlessTheStructureProgramAsks)
{
    // Changed before connecting, because the provider reads the structure number while it
    // connects.
    run(u"update cfg_ver set db_nr = 10 where id = 1"_s);
    EXPECT_FALSE(connect(false));
    EXPECT_EQ(MES_DB_Provider->db_read_nr, 10);
    // Must be a fatal check: the lines below index the first message.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
    EXPECT_EQ(messages.shown[0].second,
              u"Program wymaga wersji bazy 11  wykryta wersja 10<br><br>niezgodność wersji bazy danych<br>"
              u"uruchom program konstruktor w celu aktualizacji struktury bazy<br>lub sprawdź zgodność "
              u"wersji prograamu "_s);

    // Emptied so that the silence of the second connection can be checked. Passing true accepts
    // structure 10 without a message.
    messages.shown.clear();
    EXPECT_TRUE(connect(true));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(MES_DB_Provider->MesDataBase()->autoReconnect());
}

TEST_F(MesProvider, PathTextsAndTheStationServer)
{
    ASSERT_TRUE(connect());
    EXPECT_EQ(MES_DB_Provider->db_path, mesPath());
    EXPECT_EQ(MES_DB_Provider->db_host, QString()); // an embedded file has no server
    // With no station address in the settings, the station server takes the value of the
    // database's server, here empty.
    EXPECT_EQ(MES_DB_Provider->station_host, MES_DB_Provider->db_host);
    // The server part stays as empty markup, and of the path the file name alone is shown.
    EXPECT_EQ(
        MES_DB_Provider->db_pathHtml,
        uR"(<FONT color="#FF0000"></FONT>:<FONT color="clblue"></FONT><FONT color="clmaroon">dravo_mes.fdb</FONT> )"_s);

    // The address takes effect at the next connect, which reads the settings again. It is kept as
    // written, with its brackets unescaped.
    serwerIni = writeServerSettings("[station]\nadress=hala<2>\n");
    mesBase->application_mode = 1; // the add-on's own mode: no automatic reconnection
    ASSERT_TRUE(connect());
    EXPECT_EQ(MES_DB_Provider->station_host, u"hala<2>"_s);
    EXPECT_FALSE(MES_DB_Provider->MesDataBase()->autoReconnect());
}

// The MES database missing: the connection error window names the file, the
// link has nothing to read or save, and the program's own connection goes on.
TEST_F(MesProvider, AMissingMesDatabaseFailsAndLeavesTheMainConnectionAlone)
{
    TempDatabase main;
    KVX->DB->CreateBaseDataBase();
    // Declared after the temporary database, so it runs first and closes the connection before
    // that object is destroyed, also when an assertion ends the test early.
    const auto closeMain = qScopeGuard([] { KVX->DB->CloseDatabases(); });
    ASSERT_TRUE(KVX->DBTool->DB_Link(*KVX->DB->BaseDataBase, main.path(), QString()));
    // Removed before connecting, so the provider has a path but no file behind it.
    ASSERT_TRUE(QFile::remove(mesPath()));

    QString shownDatabase;
    // Has to be set up before connect(): the error window is modal and holds that call until the
    // handler rejects it.
    ModalDriver::whenModal<TKVX_CORE_DB_ErrorForm>([&](TKVX_CORE_DB_ErrorForm* w) {
        shownDatabase = w->db_filename;
        w->reject();
    });
    EXPECT_FALSE(connect());
    EXPECT_TRUE(shownDatabase.endsWith(u"/serwer/dravo_mes.fdb"_s)) << qPrintable(shownDatabase);

    EXPECT_FALSE(MES_CFG_Set->LoadConfig());
    EXPECT_FALSE(MES_CFG_Set->cfgLoaded);
    EXPECT_FALSE(MES_CFG_Set->K_SaveConfig());
    // Exactly one message for the connect, the load and the save together, so one missing database
    // does not bring a row of windows.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
    EXPECT_FALSE(MesDBCrr->GetSV(1));
    // An order that could not be stored gives -1, never a usable id.
    EXPECT_EQ(MesDbc->InsertTaskIntoTW(TMesTaskRec{}, 0), -1);

    // The program's own connection must still point to its own file and answer a query;
    // rdb$database is Firebird's system table with a single row.
    EXPECT_EQ(KVX->DB->BaseDataBase->databaseName(), main.path());
    EXPECT_EQ(TempDatabase::firstValue(*KVX->DB->BaseDataBase, u"select 1 from rdb$database"_s).toInt(), 1);
}

TEST_F(MesProvider, AStationWithoutOrdersWorksOnNoneWhateverTheRowHolds)
{
    ASSERT_TRUE(connect());
    run(u"insert into toolex_g (id, name) values (7, 'Komplet A')"_s);
    // Both stations get the same row, apart from the station number bound to :sv. Any difference
    // in the results below therefore comes from their models.
    run(u"insert into sv_crr (id, task_id, task_name, task_occ, task_op, task_kr, task_kr_start, "
        u"task_texp_list, "
        u"uop_id, uur_id) values (:sv, 55, 'Z-55', 12.5, 4, 3, 3, 7, 30001, 0)"_s,
        {1});
    run(u"insert into sv_crr (id, task_id, task_name, task_occ, task_op, task_kr, task_kr_start, "
        u"task_texp_list, "
        u"uop_id, uur_id) values (:sv, 55, 'Z-55', 12.5, 4, 3, 3, 7, 30001, 0)"_s,
        {2});
    // Setting use_mode to 2 makes station 1 one that works without orders; station 2 keeps the
    // initial 0 and works with them.
    stationOnModel(1, 1).task.use_mode = 2;
    TCFGModel& withOrders = stationOnModel(2, 2);
    withOrders.uoperator_use = true;
    withOrders.cykl.krotnosc_mode = 1;
    withOrders.cykl.krotnosc_kx = 2.5f;

    ASSERT_TRUE(MesDBCrr->GetSV(1));
    EXPECT_EQ(task(1).id, 0);
    // Without an order the quantity and the number of operations are 1, not 0 and not the row's
    // 12.5 and 4.
    EXPECT_EQ(task(1).occ, 1.0f);
    EXPECT_EQ(task(1).operacje, 1);
    EXPECT_EQ(task(1).nazwa, QString());
    // The time of change is set even though no order was taken over.
    EXPECT_GT(task(1).change, 0.0);
    EXPECT_EQ(mesBase->SVDataCrr[1].UUser[0].asStr, QString()); // the model has no operators

    ASSERT_TRUE(MesDBCrr->GetSV(2));
    EXPECT_EQ(task(2).id, 55);
    EXPECT_EQ(task(2).nazwa, u"Z-55"_s);
    EXPECT_EQ(task(2).occ, 12.5f);
    EXPECT_EQ(task(2).operacje, 4);
    EXPECT_EQ(params(2).kx, 2.5f); // the calculation saw the order
    // The row says 3, but with krotnosc_mode at 1 the model's factor of 2.5 replaces it.
    EXPECT_EQ(task(2).krotnosc, 2.5f);
    // The row holds just the list number 7; the name comes from the toolex_g row inserted above.
    EXPECT_EQ(task(2).toolex_lista_name, u"Komplet A"_s);
    EXPECT_EQ(mesBase->SVDataCrr[2].UUser[0].asStr, u"DRAVO MES"_s);
}

TEST_F(MesProvider, UsersAndTasksAreLookedUpFromTheirCaches)
{
    ASSERT_TRUE(connect());
    run(u"insert into kp_users (id, nazwisko, imie, status) values (5, 'Nowak', 'Anna', 0)"_s);
    run(u"insert into kp_users (id, nazwisko, imie, status) values (6, 'Zwolniony', 'Jan', 1)"_s);
    // One statement makes 1200 recent tasks on the server, more than the cache takes, so its limit
    // is reached.
    run(u"execute block as declare i int = 1; begin while (i <= 1200) do begin "
        u"insert into task_last_task (id, tname, tproduct) values (:i, 'T' || :i, 'P'); i = i + 1; end end"_s);
    // Task 5000 is put in the task table but not among the recent tasks, so the cache cannot know
    // it.
    run(u"insert into task (id, name, product) values (5000, 'Stare zlecenie', 'P')"_s);

    ASSERT_TRUE(MES_DB_TUTable->GetUsers());
    EXPECT_EQ(MES_DB_TUTable->uidx, 1);
    const struct {
        int id;
        // User 0 gives an empty text, and 30001 has a name although no row is inserted for it
        // here. User 6 has status 1 and is treated like the unknown 77.
        QString name;
    } users[] = {{0, QString()}, {30001, u"DRAVO MES"_s}, {5, u"Nowak Anna"_s}, {6, u"??"_s}, {77, u"??"_s}};
    for (const auto& u : users)
        EXPECT_EQ(MES_DB_TUTable->FindUserAsString(u.id), u.name) << u.id;

    ASSERT_TRUE(MES_DB_TUTable->GetTask());
    // The index stops at 999 although 1200 rows were there to read.
    EXPECT_EQ(MES_DB_TUTable->tidx, 999);
    EXPECT_EQ(MES_DB_TUTable->FindTaskAsString(12, false), u"T12"_s);
    // With false the cache alone is searched; with true a miss goes on to the task table.
    EXPECT_EQ(MES_DB_TUTable->FindTaskAsString(5000, false), QString());
    // The cache is full: the row is read each time and not added.
    EXPECT_EQ(MES_DB_TUTable->FindTaskAsString(5000, true), u"Stare zlecenie"_s);
    EXPECT_EQ(MES_DB_TUTable->tidx, 999);
    EXPECT_EQ(MES_DB_TUTable->FindTaskAsString(4999, true), QString());
}

TEST_F(MesProvider, AQueuedOrderGivesItsOwnIdOrMinusOneWithTheReason)
{
    ASSERT_TRUE(connect());
    // The next value drawn is 42, so the returned id can be compared with the stored row.
    run(u"set generator gen_task_waiting_id to 41"_s);
    TMesTaskRec order;
    order.sv = 3;
    order.nazwa = u"ZL/2026/1"_s;
    order.occ = 2.5f;
    order.krotnosc = 4;
    order.plan_end_time = TDateTime::fromQDateTime(QDateTime(QDate(2026, 12, 18), QTime(14, 30))).days();
    // The stored op_id of 12 comes from here; the order itself carries no such value.
    KVX->USR->CU.id = 12;
    EXPECT_EQ(MesDbc->InsertTaskIntoTW(order, 2), 42);
    KVX->USR->CU.id = 0;
    EXPECT_EQ(TempDatabase::rows(
                  other(), u"select id, sv, mode, name, occ, kr, op_id, tplan, status from task_waiting"_s),
              QStringList{u"42|3|2|ZL/2026/1|2.5|4|12|2026-12-18T14:30:00.000Z|0"_s});

    // Makes the server refuse the insert with a text of its own, which has to reach the user
    // inside the message.
    run(u"create exception kolejka_pelna 'Kolejka zleceń jest zamknięta'"_s);
    run(u"create trigger tw_refuse for task_waiting active before insert position 5 as "
        u"begin exception kolejka_pelna; end"_s);
    EXPECT_EQ(MesDbc->InsertTaskIntoTW(order, 2), -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Kolejka zleceń jest zamknięta"_s))
        << qPrintable(messages.shown[0].second);
}

TEST_F(MesProvider, LocalStationSettingsSkipRowsThatNameNoStation)
{
    ASSERT_TRUE(connect());
    // These modes are set on the model and give the two mode texts checked below; the sv_cfg row
    // holds the flags and numbers.
    stationOnModel(4, 3).toolex.mode = 2;
    model(3).market.mode = 1;
    // All three rows are alike, so just the station number can make 0 and 600 drop out.
    for (const int id : {0, 4, 600})
        run(u"insert into sv_cfg (id, e_ic, e_mail, te_id, mk_id) values (:id, 1, 0, 9, 21)"_s, {id});
    run(u"insert into markets (id, name, k1name, k1a, k2name) values (21, 'Regał 1', 'Śruby', 5, '')"_s);

    ASSERT_TRUE(MesDBCrr->GetLocalSVSets());
    const TSLocalSVCFG& local = mesBase->LocalSVCFG[4];
    EXPECT_TRUE(local.use_ic);
    EXPECT_FALSE(local.use_mail);
    EXPECT_EQ(local.tex_mode_str, u"do produktu"_s);
    EXPECT_EQ(local.market_mode_str, u"do maszyny"_s);
    EXPECT_EQ(local.market_id, 21);
    // The row for 0 had e_ic = 1, so a false here proves the row was skipped.
    EXPECT_FALSE(mesBase->LocalSVCFG[0].use_ic);

    MesDBCrr->GetAllMarkets();
    // Indexed by station, not by market: market 21 lands in row 4 because station 4 names it in
    // mk_id.
    const TMarketCrr& market = Market_tools->market_crr[4];
    EXPECT_TRUE(market.use);
    EXPECT_EQ(market.name, u"Regał 1"_s);
    EXPECT_TRUE(market.k[1].use);
    EXPECT_EQ(market.k[1].alarm, 5);
    // An empty component name leaves the component unused.
    EXPECT_FALSE(market.k[2].use);
}

// A read that fails (here: on a connection closed under it) leaves what was read before.
TEST_F(MesProvider, AFailedReadLeavesTheTableAsItWas)
{
    ASSERT_TRUE(connect());
    run(u"insert into kp_users (id, nazwisko, imie, status) values (5, 'Nowak', 'Anna', 0)"_s);
    ASSERT_TRUE(MES_DB_TUTable->GetUsers());
    MES_DB_Provider->MesDataBase()->disconnect();
    // The read does not reopen a connection closed by disconnect(); it fails, whereas a read after
    // a server restart reconnects.
    EXPECT_FALSE(MES_DB_TUTable->GetUsers());
    EXPECT_EQ(MES_DB_TUTable->FindUserAsString(5), u"Nowak Anna"_s);
}

TEST_F(MesProvider, TheMaintenanceDatabaseInTheCharacterSetOfItsKind)
{
    TempDatabase plexa(TempDatabase::Kind::Photo, u"UTF8"_s);
    TempDatabase older(TempDatabase::Kind::Photo, u"WIN1250"_s);
    const QString plexaFolder = inst.path(u"orvo1/"_s);
    const QString olderFolder = inst.path(u"orvo2/"_s);
    QDir().mkpath(plexaFolder);
    QDir().mkpath(olderFolder);
    // The settings give just a folder; the file name follows from the kind, ORVO_PLEXA.FDB for one
    // and orvo_db.fdb for the other. The copies must carry these names to be found.
    ASSERT_TRUE(QFile::copy(plexa.path(), plexaFolder + u"ORVO_PLEXA.FDB"_s));
    ASSERT_TRUE(QFile::copy(older.path(), olderFolder + u"orvo_db.fdb"_s));
    TMasterCFG& cfg = mesBase->masterCFG;

    cfg.orvo_use = false;
    // Not being in use counts as success: the connection object exists afterwards but stays
    // closed.
    EXPECT_TRUE(MES_DB_Provider->ConnectORVO());
    ASSERT_TRUE(MES_DB_Provider->ORVODataBase);
    EXPECT_FALSE(MES_DB_Provider->ORVODataBase->connected());

    cfg.orvo_use = true;
    cfg.orvo_plexa = true;
    cfg.orvo_path = plexaFolder;
    // Noted before both connections, because each picks its own character set and neither may
    // change the program's shared setting.
    const bool programsChoice = KVX->DB->use_utf8;
    ASSERT_TRUE(MES_DB_Provider->ConnectORVO());
    EXPECT_EQ(MES_DB_Provider->db_orvo_path, plexaFolder + u"ORVO_PLEXA.FDB"_s);
    EXPECT_EQ(MES_DB_Provider->ORVODataBase->params().charset, u"UTF8"_s);

    cfg.orvo_plexa = false;
    cfg.orvo_path = olderFolder;
    ASSERT_TRUE(MES_DB_Provider->ConnectORVO());
    EXPECT_EQ(MES_DB_Provider->ORVODataBase->params().charset, u"WIN1250"_s);
    EXPECT_TRUE(MES_DB_Provider->ORVODataBase->autoReconnect());
    EXPECT_EQ(KVX->DB->use_utf8, programsChoice);
}

// Through a server: the station server defaults to the database's server,
// and a read after the server restarted reconnects by itself.
TEST_F(MesProvider, ThroughAServerTheStationIsTheServersAndReadsSurviveARestart)
{
    FirebirdServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    // Puts the test server's login in place and keeps the old one in a single step; the guard
    // below restores both values even if an assertion ends the test.
    const QString login = std::exchange(KVX->DB->db_key_login, FirebirdServer::user());
    const QString password = std::exchange(KVX->DB->db_key_pass, server.password());
    const auto restoreLogin = qScopeGuard([&] {
        KVX->DB->db_key_login = login;
        KVX->DB->db_key_pass = password;
    });
    {
        // Lives in its own block, so the connection that builds the database is gone before the
        // provider connects.
        auto db = KVX->DBTool->createDB();
        db->setDatabaseName(server.remoteName(kMesDatabaseFile));
        fb::CreateDatabaseFromScripts(*db, {QStringLiteral(ORVO_MES_FIXTURE)});
    }
    // The settings name a folder on the server; the provider adds the database file name itself.
    serwerIni =
        inst.writeFile(u"program/serwer2.ini"_s, "[sql]\nbaza=" + server.serverFolder().toUtf8() + "\n");
    ASSERT_TRUE(connect());
    EXPECT_EQ(MES_DB_Provider->db_host, u"127.0.0.1/%1"_s.arg(server.port()));
    EXPECT_EQ(MES_DB_Provider->station_host, MES_DB_Provider->db_host);
    // A first read on the running server shows that the connection worked before the restart.
    ASSERT_TRUE(MES_DB_TUTable->GetTask());

    server.stop();
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    // No connect() in between: the read itself must notice the lost connection and open it again.
    EXPECT_TRUE(MES_DB_TUTable->GetTask());
}
