#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace fb {
class Query;
}

// One line of the history or schedule tile.
struct Tevarec {
    quint8 mode = 0;    // event kind
    QString oznaczenie; // object symbol, at most 8 characters
    QString event;      // event name, at most 50 characters
    QString czas;       // when, as the tile shows it
    QString czas2;      // how long overdue; empty for coming orders
};

// The live figures of the tile menu, all from one load.
struct TMenuFigures {
    static constexpr int kLines = 51;

    int c_parts_min = 0;
    int c_parts_opt = 0;
    int c_parts_rep = 0;
    int c_za = 0;
    int c_zae = 0;
    int c_ev_a = 0;
    int c_ev_u = 0;
    int c_ev_e = 0;
    int c_ev_o = 0;
    int c_ev_m = 0;
    qint64 c_z_zo = 0; // a sum of ordered quantities, beyond 2^31 in a large order
    int c_mail = 0;
    int c_project_plan = 0;
    int c_project_run = 0;
    // This month's events by kind and those of them still open; element 6 of
    // ev_m holds the open inspections of any date instead.
    std::array<int, 11> ev_m{};
    std::array<int, 11> ev_m_n{};
    std::array<Tevarec, kLines> eva{}; // open events, newest first
    int evai = 0;
    std::array<Tevarec, kLines> evh{}; // planned orders, overdue or coming
    int evhi = 0;
};

// What one load reads besides the database.
struct TMenuLoad {
    QDateTime now;        // the clock of the load: month window, due dates
    bool overdue = false; // the schedule tile lists overdue orders, else coming ones
    int userId = 0;       // whose unread mail is counted
};

// Reads every figure of the tile menu through q, each step in a transaction
// of its own; nothing is written. The project and inspection counts are
// guarded: when they cannot be read they stay as f had them. Any other read
// that fails stops the load, leaves f untouched and gives the reason in the
// user's language.
std::optional<QString> LoadMenuFigures(fb::Query& q, const TMenuLoad& load, TMenuFigures& f);

// "- n dni": whole days an order is overdue, from the seconds since its date
// rounded to the nearest day (halves to even), less one, never below zero.
QString OverdueText(qint64 seconds);
