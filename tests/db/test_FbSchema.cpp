/*
 * Checks the lookups that take single statements and column definitions out of the schema scripts.
 * The tests open no database: the expected texts are pieces of the scripts, so an edit to a table,
 * index or procedure named here can fail them. The first three look up by name and expect
 * fb::DbError for a name the scripts lack. The last goes the other way, from each statement of the
 * scripts to the list of objects.
 */
#include "FbError.h"
#include "FbSchema.h"
#include "FbScript.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The structure update takes its statements from the schema scripts by name.
TEST(SchemaStatements, FoundByKindAndNameWhateverTheirCreateForm)
{
    struct Case {
        const char* kind;
        const char* name;
        const char* begins;
    };
    // Kind and name match in either case, and generator must find a statement that says SEQUENCE.
    // An index is also found behind DESCENDING, and a procedure behind OR ALTER.
    for (const Case& c :
         {Case{"TABLE", "EV_PDM", "CREATE TABLE EV_PDM ("},
          Case{"generator", "ev_za", "CREATE SEQUENCE EV_ZA"},
          Case{"INDEX", "TPM_PM_IDX3", "CREATE INDEX TPM_PM_IDX3 ON TPM_PM (ROK, MC)"},
          Case{"INDEX", "EV_TIMEA_DESC", "CREATE DESCENDING INDEX EV_TIMEA_DESC ON EV (TIMEA)"},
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
    // Asked for as problem, the column comes back as PROBLEM: the name is not echoed in the
    // caller's spelling.
    EXPECT_EQ(fb::SchemaColumn(QStringLiteral("TPM_KAIZEN"), QStringLiteral("problem")),
              QStringLiteral("PROBLEM VARCHAR(2000)"));
    EXPECT_EQ(fb::SchemaColumn(QStringLiteral("EV_PDM"), QStringLiteral("OPIS")),
              QStringLiteral("OPIS BLOB SUB_TYPE 1 SEGMENT SIZE 80"));
    EXPECT_THROW(fb::SchemaColumn(QStringLiteral("EV"), QStringLiteral("NIE_MA")), fb::DbError);
}

TEST(SchemaStatements, TheColumnsOfATableLeaveOutItsConstraints)
{
    // The order counts too. A PRIMARY KEY written inside a column's own definition stays with that
    // column.
    EXPECT_EQ(fb::SchemaColumns(QStringLiteral("MASZYNA_TYP_IAL")),
              (QStringList{QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY"), QStringLiteral("IDT INTEGER"),
                           QStringLiteral("IDS INTEGER")}));
    EXPECT_EQ(fb::SchemaColumns(QStringLiteral("KP_USERS")).constLast(), QStringLiteral("LOTIME TIMESTAMP"));
    EXPECT_THROW(fb::SchemaColumns(QStringLiteral("NIE_MA_TAKIEJ")), fb::DbError);
}

// The structure update makes what the scripts' objects list: a statement of
// the scripts outside it (a constraint added on its own, say) would never
// reach an existing database.
TEST(SchemaStatements, EveryStatementButDataIsAListedObject)
{
    // Whole texts are compared below, so a listed statement must equal the piece SplitScript
    // yields, character for character.
    QStringList listed;
    for (const fb::SchemaObject& object : fb::SchemaObjects())
        listed << object.statement;
    static const QRegularExpression data(QStringLiteral("^(INSERT|SET\\s+GENERATOR)\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString& resource : fb::MainSchemaScripts()) {
        QFile f(resource);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << resource.toStdString();
        for (const QString& statement : fb::SplitScript(QString::fromUtf8(f.readAll())))
            EXPECT_TRUE(listed.contains(statement) || data.match(statement).hasMatch())
                << resource.toStdString() << ": " << statement.left(80).toStdString();
    }
    // With no scripts and no objects the loop above would check nothing and pass.
    EXPECT_FALSE(listed.isEmpty());
}
