// Whether a register's statement gives the order the grid asks for: only then
// the list skips its sort in memory.

#include "registers/RegisterList.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// A wrong yes would leave the list unsorted, while a wrong no merely costs a sort, so doubtful
// statements must answer no. The last outer "order by" has to match column for column and in
// direction: "order by H.timeA desc" meets "timeA DESC", but "order by H.timeA" does not. A
// further column, as in "H.timeA desc, H.id", also gives no.
TEST(RegisterList, AStatementOrdersByTheGridsOrderOnlyWhenItEndsInIt)
{
    const struct {
        const char* what;
        QString sql;
        QString order;
        bool orders;
    } cases[] = {
        {"alias, case and blanks aside", u"select * from ev H where H.id <> 0\norder by  H.timeA desc"_s,
         u"timeA DESC"_s, true},
        {"several columns", u"select * from ev e order by e.mode, e.id desc"_s, u"mode,id DESC"_s, true},
        {"ascending written or not", u"select * from t order by data asc"_s, u"data"_s, true},
        {"no order at all", u"select * from ev H where H.id <> 0"_s, u"timeA DESC"_s, false},
        {"another direction", u"select * from ev H order by H.timeA"_s, u"timeA DESC"_s, false},
        {"another column", u"select * from ev H order by H.timeB desc"_s, u"timeA DESC"_s, false},
        {"an order inside a subquery only",
         u"select * from ev H where H.id in (select first 5 id from ev order by timeA desc)"_s,
         u"timeA DESC"_s, false},
        {"an order in a quoted text only", u"select 'order by timeA desc' as t from ev"_s, u"timeA DESC"_s,
         false},
        {"a later condition after the order", u"select * from ev H order by H.timeA desc, H.id"_s,
         u"timeA DESC"_s, false},
        {"no order asked", u"select * from ev order by id"_s, QString(), false},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, as the rows share one check.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(register_list::StatementOrdersBy(c.sql, c.order), c.orders);
    }
}
