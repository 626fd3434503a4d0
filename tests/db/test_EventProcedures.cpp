// The procedures of the event table the windows call: deleting an event,
// copying an inspection definition's tasks into a task list.

#include "FbScript.h"
#include "TempDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// What is the event's own goes with it; other events and their lines stay.
TEST(EventProcedures, DeletingAnEventTakesItsTaskItemsAndLogLines)
{
    TempDatabase t;
    fb::RunScript(t.db(), u"INSERT INTO EV (ID, MODE, NAME) VALUES (1, 7, 'Przegląd');\n"
                          "INSERT INTO EV (ID, MODE, NAME) VALUES (2, 7, 'Inny');\n"
                          "INSERT INTO EV_DP (ID_EV, NAZWA) VALUES (1, 'Smarowanie');\n"
                          "INSERT INTO EV_DP (ID_EV, NAZWA) VALUES (2, 'Czyszczenie');\n"
                          "INSERT INTO EV_LOG (ID_EV, NAME, PRX) VALUES (1, 'ST: Zaplanowane', '[+]');\n"
                          "INSERT INTO EV_LOG (ID_EV, NAME, PRX) VALUES (2, 'ST: Zaplanowane', '[+]');\n"
                          "EXECUTE PROCEDURE DELETE_EV(1);\n"
                          "EXECUTE PROCEDURE DELETE_EV(0);\n"
                          "EXECUTE PROCEDURE DELETE_EV(NULL);\n"_s);
    EXPECT_EQ(TempDatabase::rows(t.db(), u"select id from ev"_s), QStringList{u"2"_s});
    EXPECT_EQ(TempDatabase::rows(t.db(), u"select id_ev, nazwa from ev_dp"_s),
              QStringList{u"2|Czyszczenie"_s});
    EXPECT_EQ(TempDatabase::rows(t.db(), u"select id_ev from ev_log"_s), QStringList{u"2"_s});
}

// The part issues booked on an event are the store's history: they stay,
// pointing to no event.
TEST(EventProcedures, PartIssuesOfADeletedEventStay)
{
    TempDatabase t;
    fb::RunScript(t.db(), u"INSERT INTO EV (ID, MODE) VALUES (1, 0);\n"
                          "INSERT INTO CZESCI_R (ID, ID_EV, ID_C, ILE) VALUES (1, 1, 5, 2);\n"
                          "EXECUTE PROCEDURE DELETE_EV(1);\n"_s);
    EXPECT_EQ(TempDatabase::rows(t.db(), u"select id, id_ev, id_c, ile from czesci_r"_s),
              QStringList{u"1|0|5|2"_s});
}

TEST(EventProcedures, DefinitionTasksAreCopiedOncePerName)
{
    TempDatabase t;
    fb::RunScript(
        t.db(), u"INSERT INTO MASZYNA_TYP_DPSC (ID, ID_DP, NAZWA, ID_W, UWAGI) VALUES (1, 4, 'Smarowanie', "
                u"3, 'co 8 h');\n"
                "INSERT INTO MASZYNA_TYP_DPSC (ID, ID_DP, NAZWA, ID_W) VALUES (2, 4, 'Czyszczenie', 0);\n"
                "INSERT INTO MASZYNA_TYP_DPSC (ID, ID_DP, NAZWA, ID_W) VALUES (3, 5, 'Inna definicja', 0);\n"
                "INSERT INTO EV_DP (ID_EV, NAZWA, STATUS) VALUES (9, 'Czyszczenie', 1);\n"
                "EXECUTE PROCEDURE COPY_ALL_TYP_DCP_TO_EV_DP(9, 4);\n"
                "EXECUTE PROCEDURE COPY_ALL_TYP_DCP_TO_EV_DP(9, 4);\n"_s);
    EXPECT_EQ(
        TempDatabase::rows(t.db(), u"select id_ev, nazwa, id_w, uwagi, status from ev_dp order by id"_s),
        (QStringList{u"9|Czyszczenie|||1"_s, u"9|Smarowanie|3|co 8 h|0"_s}));
}
