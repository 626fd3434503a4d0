#pragma once

// A department of four objects with a month of events, and the report
// criteria set to it as the report host would: three objects of status 0 in
// the list (one of them with operations only), a fourth of another status that
// only the scope condition reaches.

#include "EventsFixture.h"
#include "reports/uREPORTS_HD.h"

#include <QDateTime>
#include <memory>
#include <utility>

class KpiObjects : public EventDatabase {
protected:
    static constexpr int kDepartment = 100;
    static constexpr qint64 kJanuary = 31 * 86400;
    static inline const QString kTricky = QStringLiteral("Prasa \"A\"; <b>");

    void SetUp() override
    {
        EventDatabase::SetUp();
        keptCriteria = std::exchange(r_kryteria, std::make_unique<Tr_kryteria>());
        script(QStringLiteral(
            "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_W, STATUS) VALUES (1, 'Prasa \"A\"; <b>', 'P-1', "
            "100, 0);\n"
            "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_W, STATUS) VALUES (2, 'Tokarka', 'T-2', 100, 0);\n"
            "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_W, STATUS) VALUES (3, 'Frezarka', 'F-3', 100, 0);\n"
            "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_W, STATUS) VALUES (4, 'Wiertarka', 'W-4', 100, 1);"));
        int id = 0;
        // Object 1: two failures; object 2: a defect and ten operations;
        // object 3: nine operations; object 4: one failure.
        event(++id, 0, 1, 1, 2.0, 1.5);
        event(++id, 0, 1, 1, 4.0, 2.5);
        event(++id, 4, 2, 2, 3.0, 1.0);
        for (int i = 0; i < 10; ++i)
            event(++id, 1, 2, 1, 1.0, 1.0);
        for (int i = 0; i < 9; ++i)
            event(++id, 1, 3, 1, 1.0, 1.0);
        event(++id, 0, 4, 3, 1.0, 0.5);
        department();
    }

    void TearDown() override
    {
        r_kryteria = std::move(keptCriteria);
        EventDatabase::TearDown();
    }

    // A closed event of January 2024.
    void event(int id, int mode, int object, int weight, double hdown, double hwork)
    {
        script(QStringLiteral(
                   "INSERT INTO EV (ID, MODE, OK, A_WAGA, ID_M, TIMEA, HDOWN, HWORK, HWAIT, HSUSP, "
                   "KOSZT, KATEGORIA) VALUES (%1, %2, 1, %3, %4, '2024-01-%5 08:00:00', %6, %7, 0, 0, "
                   "0, 0);")
                   .arg(id)
                   .arg(mode)
                   .arg(weight)
                   .arg(object)
                   .arg(id % 28 + 1, 2, 10, QLatin1Char('0'))
                   .arg(hdown)
                   .arg(hwork));
    }

    // The department over January 2024, its status-0 objects listed.
    void department()
    {
        Tr_kryteria& k = *r_kryteria;
        k.active = true;
        k.target = 2;
        k.target_as_str = QStringLiteral("Wydział");
        k.select_id = kDepartment;
        k.select_as_str = QStringLiteral("Dział 100");
        k.sqlwhere = Tr_kryteria::ScopeCondition(2);
        k.time_start = TDateTime::fromQDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        k.time_stop = TDateTime::fromQDateTime(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
        k.time_as_sec = kJanuary;
        k.time_as_str = QStringLiteral("zakres czasu: 2024-01-01   do: 2024-01-31");
        k.maszyny.assign(1101, tMaszyny_rec{});
        k.maszyny[0] = {1, kTricky, QStringLiteral("P-1")};
        k.maszyny[1] = {2, QStringLiteral("Tokarka"), QStringLiteral("T-2")};
        k.maszyny[2] = {3, QStringLiteral("Frezarka"), QStringLiteral("F-3")};
        k.maszyn = 3;
    }

    std::unique_ptr<Tr_kryteria> keptCriteria;
};
