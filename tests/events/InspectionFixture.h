#pragma once

#include "EventEditorsFixture.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

// The event windows over two object indexes: "Hala A" (30) holding the
// press P1 and the lathe T1, "Pusta" (31) holding nothing. The user may
// write and delete the schedule's entries.
class Inspections : public EventEditors {
protected:
    static constexpr int kHall = 30;
    static constexpr int kEmpty = 31;

    void SetUp() override
    {
        EventEditors::SetUp();
        TORVO_SUR& U = orvo_set->U;
        U.zalogowany = true;
        U.harmonogram_edit = U.harmonogram_del = U.fpotwierdzenie = true;
        script(QStringLiteral("INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (30, 8, 'Hala A');\n"
                              "INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (31, 8, 'Pusta');\n"
                              "INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (1, 2, 30);\n"
                              "INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (2, 1, 30);"));
    }

    // An inspection of index `index` as the definition editor stores it,
    // planned for `plan`, with what `fill` sets.
    int addInspection(const QString& name, int index = kHall,
                      const std::function<void(TORVO_EVFHRec&)>& fill = {},
                      const QDateTime& plan = QDateTime(QDate(2026, 3, 2), QTime(8, 0)))
    {
        TORVO_EV_AR ar;
        TORVO_EVFHRec& f = ar.f;
        f.mode = EventKind::Inspection;
        f.nazwa = name;
        f.p_idi = index;
        f.timeA = TDateTime::fromQDateTime(plan);
        f.p_status = PlannedStatus::Planned;
        f.gorder = EventOrder::PlannedOpen;
        f.txt1 = QStringLiteral("obejść halę");
        f.p_count = 7;
        if (fill) fill(f);
        const auto r = ar.InsertUpdateFO(q, 0, 0, -1, -1);
        EXPECT_TRUE(r.ok());
        return ar.id_out;
    }
    // An inspection carried out with the results `results` (as stored).
    int addExecuted(const QString& name, const QString& results,
                    const std::function<void(TORVO_EVFHRec&)>& fill = {})
    {
        return addInspection(name, kHall, [&](TORVO_EVFHRec& f) {
            f.p_status = PlannedStatus::Finished;
            f.ok = true;
            f.gorder = EventOrder::PlannedClosed;
            f.txt3 = results;
            f.txt2 = QStringLiteral("bez uwag");
            f.timeE = TDateTime::fromQDate(QDate(2026, 3, 3));
            f.pr_odpow_id = f.pr_dodal_id = kUser;
            if (fill) fill(f);
        });
    }

    // The stored results of inspection id, one "symbol|name|status|comment" each.
    QStringList results(int id)
    {
        const QJsonDocument doc = QJsonDocument::fromJson(
            text(QStringLiteral("SELECT TXT3 FROM EV WHERE ID = %1").arg(id)).toUtf8());
        EXPECT_TRUE(doc.isArray());
        QStringList r;
        for (const QJsonValue& v : doc.array()) {
            const QJsonObject o = v.toObject();
            EXPECT_EQ(o.size(), 4);
            r << o.value(QStringLiteral("c")).toString() + u'|' + o.value(QStringLiteral("n")).toString() +
                     u'|' + QString::number(o.value(QStringLiteral("s")).toInt()) + u'|' +
                     o.value(QStringLiteral("o")).toString();
        }
        return r;
    }

    // Objects S-001 .. S-n (ids from 101) in index 32.
    void bigIndex(int n)
    {
        QString sql = QStringLiteral("INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (32, 8, 'Duży');\n");
        for (int i = 1; i <= n; ++i)
            sql +=
                QStringLiteral("INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (%1, 'Obiekt %2', 'S-%3');\n"
                               "INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (%1, %1, 32);\n")
                    .arg(100 + i)
                    .arg(i)
                    .arg(i, 3, 10, QChar(u'0'));
        script(sql);
    }
};
