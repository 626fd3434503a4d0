#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

class QPainter;
class QRect;
namespace fb {
class Query;
}

// One event as a card of the month and year calendars.
struct TPlan_data {
    bool use = false; // the cell holds a card
    quint8 mode = 0;  // event kind
    quint8 ex = 0;    // request sub-kind: 1 failure, 2 operation
    quint8 p_state = 0;
    quint8 status = 0;
    int id = 0;
    bool ok = false;
    QDateTime timea, timeb, timee; // null: none
    QString timeASstr;             // hh:mm of timea for kinds 0 to 5
    QString maszyna;               // the subject line
    QString nazwa;
    QString txt2; // the state line
    QString odpowiedzilny;
    quint8 waga = 0;
    int abc = 0;
    int a_typ = 0;
    bool dravo = false;
    int gorder = 0;
    float hdown = 0, hwait = 0, hwork = 0, hsusp = 0;
};

// The cards of a calendar: 32 columns by 101 rows. A cell outside reads as
// nothing and takes no card, so that a bad day number or one card too many
// can never write past the cards.
class Tplan_data_a {
public:
    static constexpr int Cols = 32;
    static constexpr int Rows = 101;

    Tplan_data_a() : m_cards(size_t(Cols * Rows)) {}

    static bool contains(int c, int r) { return c >= 0 && c < Cols && r >= 0 && r < Rows; }
    // nullptr outside.
    TPlan_data* at(int c, int r) { return contains(c, r) ? &m_cards[size_t(c * Rows + r)] : nullptr; }
    const TPlan_data* at(int c, int r) const
    {
        return contains(c, r) ? &m_cards[size_t(c * Rows + r)] : nullptr;
    }
    // Whether cell (c, r) holds a card.
    bool inUse(int c, int r) const
    {
        const TPlan_data* d = at(c, r);
        return d && d->use;
    }
    // Empties every cell before a load. Only what painting and the double
    // click look at is reset; the other fields of an empty cell are never shown.
    void clear();

private:
    std::vector<TPlan_data> m_cards;
};

// One row of a calendar query, column by column (null: an invalid QVariant).
using TPlanRow = std::vector<QVariant>;

// Where the card columns stand in a calendar query, found once per load.
struct TPlanColumns {
    explicit TPlanColumns(const fb::Query& ds);
    int id, mode, ex, ok, state, name, p_podmiot, p_status, timeA, timeB, timeE, a_waga, a_typ, kategoria,
        ex_pw, ex_pr, tool_nazwa, tool_symbol, op_nazwa, op_symbol, symbol, maszyna, abc, po, p_index, hdown,
        hwork, hwait, hsusp, gorder; // -1 when the query has no such column
};

// What the two calendars share: filling a card from an event row, painting
// it, its hint, the sums per kind of the last load and the double click.
class Tplan_cal_tool {
public:
    static constexpr int CardWidth = 147;
    static constexpr int CardHeight = 65;

    // Fills card (c, r) from an event row; nothing outside the cards.
    void DStoTC(const TPlanRow& ds, const TPlanColumns& f, Tplan_data_a& tc, int c, int r) const;
    // Paints card (ac, ar) into ARect of CANV, drawn off-screen first.
    void DrawCard(const Tplan_data_a& tc, int ac, int ar, QPainter& CANV, const QRect& ARect) const;
    // The card's hint as mini-HTML; empty for a cell outside or without a card.
    QString TCtoHint(const Tplan_data_a& tc, int c, int r) const;

    void sum_res();
    // Counts a loaded event of kind mode in the sums.
    void sum_add(int mode, bool ok, int count = 1);
    // The sums box, on a white ground.
    void sum_draw(QPainter& cv) const;

    // The double click on card (c, r): shows the event, or with shift edits
    // it or converts a request. True when an editor saved a change.
    bool dbclick(const Tplan_data_a& tc, int c, int r, bool shift) const;

    std::array<int, 11> suma{};   // events per kind of the last load
    std::array<int, 11> suma_n{}; // of those, not finished

private:
    bool convertRequest(const TPlan_data& d) const;
};

// The one card tool of the program.
extern Tplan_cal_tool caltool;
