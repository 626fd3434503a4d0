#include "FbError.h"
#include "FbSchema.h"

#include <gtest/gtest.h>

// The structure update takes its statements from the schema scripts by name.
TEST(SchemaStatements, FoundByKindAndNameWhateverTheirCreateForm)
{
    struct Case {
        const char* kind;
        const char* name;
        const char* begins;
    };
    for (const Case& c :
         {Case{"TABLE", "EV_PDM", "CREATE TABLE EV_PDM ("},
          Case{"generator", "ev_za", "CREATE SEQUENCE EV_ZA"},
          Case{"INDEX", "TPM_PM_IDX3", "CREATE INDEX TPM_PM_IDX3 ON TPM_PM (ROK, MC)"},
          Case{"TRIGGER", "KP_FR_BI", "CREATE TRIGGER KP_FR_BI"},
          Case{"PROCEDURE", "KLONUJ_S_ZLECENIA", "CREATE OR ALTER PROCEDURE KLONUJ_S_ZLECENIA"}})
        EXPECT_TRUE(fb::SchemaStatement(QString::fromLatin1(c.kind), QString::fromLatin1(c.name))
                        .startsWith(QLatin1String(c.begins)))
            << c.kind << ' ' << c.name;
    EXPECT_THROW(fb::SchemaStatement(QStringLiteral("TABLE"), QStringLiteral("NIE_MA_TAKIEJ")), fb::DbError);
}

TEST(SchemaStatements, AColumnIsDefinedAsItsTableDefinesIt)
{
    // Written one per line or several on a line, with a default or a type in parentheses.
    EXPECT_EQ(fb::SchemaColumn(QStringLiteral("EV"), QStringLiteral("ID_M")),
              QStringLiteral("ID_M INTEGER DEFAULT 0"));
    EXPECT_EQ(fb::SchemaColumn(QStringLiteral("TPM_KAIZEN"), QStringLiteral("problem")),
              QStringLiteral("PROBLEM VARCHAR(2000)"));
    EXPECT_EQ(fb::SchemaColumn(QStringLiteral("EV_PDM"), QStringLiteral("OPIS")),
              QStringLiteral("OPIS BLOB SUB_TYPE 1 SEGMENT SIZE 80"));
    EXPECT_THROW(fb::SchemaColumn(QStringLiteral("EV"), QStringLiteral("NIE_MA")), fb::DbError);
}
