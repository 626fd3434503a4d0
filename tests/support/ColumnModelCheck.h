#pragma once

#include "lists/uKVXC_dataobject.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>

// One column as a list's column model should define it.
struct ExpectedColumn {
    const char* field;
    QString caption;
    TKfTyp type;
    TKfMode fmode;
    int width;
    const char* keys; // in any order
    int spans = 0;
};

// The model holds exactly these columns in this order: field (letter case
// aside), caption, type, origin, width, key letters (hidden with H) and spans.
inline void ExpectColumns(const TKVXC_DataObject& m, std::initializer_list<ExpectedColumn> expected)
{
    ASSERT_EQ(m.idx, int(expected.size()));
    int i = 0;
    for (const ExpectedColumn& e : expected) {
        const TKVXDOFieldsConfig& c = m.F[size_t(++i)];
        SCOPED_TRACE(e.field);
        EXPECT_EQ(c.FieldName.toLower(), QString::fromLatin1(e.field).toLower());
        EXPECT_EQ(c.FName, e.caption);
        EXPECT_EQ(c.FType, e.type);
        EXPECT_EQ(c.FMode, e.fmode);
        EXPECT_EQ(c.gWidth, e.width);
        QString keys = c.KEY;
        std::sort(keys.begin(), keys.end());
        QString wanted = QString::fromLatin1(e.keys).toUpper();
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(keys, wanted);
        EXPECT_EQ(c.ExpandCols, e.spans);
        EXPECT_EQ(c.g_hide, wanted.contains(u'H'));
    }
}
