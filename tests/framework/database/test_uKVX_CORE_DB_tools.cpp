// The database tool's structure questions, the statement builder, the list of
// marked ids and settings kept in a blob.

#include "MessageRecorder.h"
#include "TempDatabase.h"
#include "TempInstallation.h"
#include "Win1250.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(DBTool, IsTableAndIsFieldAskTheMainDatabase)
{
    TempInstallation inst;
    // Declared before the core, like the installation, so both outlive it.
    MessageRecorder messages;
    TKVXCore core;
    ASSERT_TRUE(core.Start(false));
    // The encoding is chosen between the two Start calls, before a database is created or
    // connected.
    core.DB->use_utf8 = true;
    ASSERT_TRUE(core.Start(true));
    EXPECT_FALSE(core.DBTool->Is_Table(u"KP_SYS"_s)); // not connected yet
    ASSERT_TRUE(core.DBTool->CreateLocalDatabases(u"ORVO_PLEXA.FDB"_s));
    ASSERT_TRUE(core.DBTool->Simple_Connect_Databases(u"ORVO_PLEXA.FDB"_s, QString()));

    // An empty field asks Is_Table, otherwise Is_Field is asked. Case does not matter in either
    // name. The column ini exists in kp_system but not in kp_sys, so the answer must depend on the
    // table too. A quote must stay part of the name: pasted into the condition as it is, "or 1=1"
    // would turn the answer into true.
    const struct {
        QString table, field;
        bool expected;
    } cases[] = {
        {u"KP_SYS"_s, QString(), true},
        {u"kp_system"_s, QString(), true},
        {u"RDB$RELATIONS"_s, QString(), false}, // a system table
        {u"brak"_s, QString(), false},
        {u"kp_sys"_s, u"key1"_s, true},
        {u"KP_SYSTEM"_s, u"Ini"_s, true},
        {u"kp_sys"_s, u"ini"_s, false},
        {u"brak"_s, u"id"_s, false},
        {u"kp_sys' or 1=1 --"_s, u"id"_s, false},
    };
    for (const auto& c : cases) {
        const bool answer =
            c.field.isEmpty() ? core.DBTool->Is_Table(c.table) : core.DBTool->Is_Field(c.table, c.field);
        EXPECT_EQ(answer, c.expected) << qPrintable(c.table) << " " << qPrintable(c.field);
    }
}

TEST(DBTool, SplfTurnsAMaskIntoAStringExpression)
{
    // Three characters are replaced and the rest is kept: ">" becomes ||', "<" becomes '|| and "^"
    // becomes a single quote. So x>y<z^ gives x, ||', y, '||, z, '. The quotes are not balanced
    // for the caller, as the result shows.
    EXPECT_EQ(TKVX_DBTool::splf(u"x>y<z^"_s), u"x||'y'||z'"_s);
    // The closing ">^" gives ||'', an empty literal joined to the end, which does not change the
    // value.
    EXPECT_EQ(TKVX_DBTool::splf(u"^KOD-<nr>^"_s), u"'KOD-'||nr||''"_s);
}

TEST(SqlParser, BuildsInsertAndUpdateLists)
{
    // Insert-only columns follow the ordinary ones in the three insert texts and are left out of
    // the update list: fields "a" and insert-only "b" give (a,b) but just "Set a=:a". Blanks
    // around names are dropped. Empty lists still succeed and leave the bare frames "()", "VALUES
    // ()" and "Set", so a caller must not run those as they are.
    const struct {
        QString fields, insertOnly, insertList, insertList2, insertFull, updateList;
    } cases[] = {
        {QString(), QString(), u"()"_s, u"VALUES ()"_s, u"() VALUES ()"_s, u"Set"_s},
        {u"a"_s, u"b"_s, u"(a,b)"_s, u"VALUES (:a,:b)"_s, u"(a,b) VALUES (:a,:b)"_s, u"Set a=:a"_s},
        {u"nazwa,opis"_s, QString(), u"(nazwa,opis)"_s, u"VALUES (:nazwa,:opis)"_s,
         u"(nazwa,opis) VALUES (:nazwa,:opis)"_s, u"Set nazwa=:nazwa,opis=:opis"_s},
        {u" nazwa , opis "_s, u" id_user "_s, u"(nazwa,opis,id_user)"_s, u"VALUES (:nazwa,:opis,:id_user)"_s,
         u"(nazwa,opis,id_user) VALUES (:nazwa,:opis,:id_user)"_s, u"Set nazwa=:nazwa,opis=:opis"_s},
    };
    for (const auto& c : cases) {
        TKVX_SQL_Parser p;
        p.field_list = c.fields;
        p.field_list_only_insert = c.insertOnly;
        EXPECT_TRUE(p.make()) << qPrintable(c.fields);
        EXPECT_EQ(p.insert_list, c.insertList) << qPrintable(c.fields);
        EXPECT_EQ(p.insert_list2, c.insertList2) << qPrintable(c.fields);
        EXPECT_EQ(p.insert_full, c.insertFull) << qPrintable(c.fields);
        EXPECT_EQ(p.update_list, c.updateList) << qPrintable(c.fields);
    }
}

TEST(SqlParser, ColumnNamesThatAreNoPlainIdentifiersLeaveNoStatement)
{
    // A name has to start with a plain Latin letter and may not hold blanks, quotes, operators or
    // semicolons. One bad name refuses the whole list, as "nazwa,opis;" shows.
    const struct {
        QString fields, insertOnly;
    } cases[] = {
        {u"nazwa=nazwa, opis"_s, QString()},
        {u"nazwa"_s, u"id) values (1); --"_s},
        {u"nazwa opis"_s, QString()},
        {u"\"NAZWA\""_s, QString()},
        {u"1nazwa"_s, QString()},
        {u"ąb"_s, QString()},
        {u"nazwa,opis;"_s, QString()},
    };
    for (const auto& c : cases) {
        TKVX_SQL_Parser p;
        p.field_list = c.fields;
        p.field_list_only_insert = c.insertOnly;
        EXPECT_FALSE(p.make()) << qPrintable(c.fields + c.insertOnly);
        EXPECT_TRUE(p.insert_full.isEmpty()) << qPrintable(p.insert_full);
        // Empty even when the bad name stands in the insert-only list, which the update text would
        // not use: a refusal leaves none of the four texts behind.
        EXPECT_TRUE(p.update_list.isEmpty()) << qPrintable(p.update_list);
        EXPECT_TRUE(p.insert_list.isEmpty() && p.insert_list2.isEmpty()) << qPrintable(c.fields);
    }
}

class DbWithRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        run(u"create table lista (id integer not null primary key, m integer)"_s);
        // One block on the server fills 1500 rows with m = 0, which is more than the thousand ids
        // a list takes.
        run(u"execute block as declare i integer = 1; begin while (i <= 1500) do begin "
            "insert into lista (id, m) values (:i, 0); i = i + 1; end end"_s);
        // Id 1200 lies beyond the first thousand rows, so finding it shows that the limit counts
        // ids taken and not rows read.
        run(u"update lista set m = 1 where id in (5, 1200)"_s);
    }
    // Each statement gets its own committed transaction, because Firebird lets later statements
    // use a new table only after its creation is committed.
    void run(const QString& sql)
    {
        fb::Transaction tr(&t.db());
        fb::Query q(&t.db(), &tr);
        // The block uses :i for its own variable. With the check on, it would be taken for a query
        // parameter, so it is turned off before the text is set.
        q.setParamCheck(false);
        tr.start();
        q.setSql(sql);
        q.execute();
        tr.commit();
    }
    // Leaves the transaction running, because the data set reads its rows within it. Before
    // opening another select, close the set and end the transaction.
    void open(const QString& sql)
    {
        tr.start();
        ds.setSelectSql(sql);
        ds.open();
    }

    // The order matters: members are destroyed in reverse, so the data set and the transaction go
    // before the database they point to.
    TempDatabase t;
    fb::Transaction tr{&t.db()};
    fb::DataSet ds{&t.db(), &tr};
};

TEST_F(DbWithRows, IdListTakesAtMostAThousandIds)
{
    open(u"select id, m from lista order by id"_s);
    TKVX_DBIdList list;
    list.GetIdFromDS(ds, QString());
    EXPECT_EQ(list.count, 1000);
    EXPECT_TRUE(list.use);
    EXPECT_EQ(list.idarray[0], 1);
    EXPECT_EQ(list.idarray[999], 1000);
    // The array has a slot beyond the thousandth id, and it stays 0.
    EXPECT_EQ(list.idarray[1000], 0);

    // The same open data set is used again. Finding id 5 requires the rows to be walked from the
    // start once more, and the count of 2 shows that the old list is replaced and not extended.
    list.GetIdFromDS(ds, u"M"_s);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.idarray[0], 5);
    EXPECT_EQ(list.idarray[1], 1200);

    // The ids and the count are cleared, but the use flag keeps its value.
    list.reset();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.idarray[0], 0);
    EXPECT_TRUE(list.use);
}

TEST_F(DbWithRows, IdListTakesNothingWithoutMarksOrColumns)
{
    const struct {
        const char* name;
        QString select, flag;
    } cases[] = {
        {"no row marked", u"select id, m from lista where m = 0"_s, u"M"_s},
        {"flag column missing", u"select id from lista"_s, u"M"_s},
        {"id column missing", u"select m as nr from lista"_s, QString()},
    };
    for (const auto& c : cases) {
        // On the first pass nothing is open or started yet, so both calls also have to work on an
        // idle set and transaction.
        ds.close();
        tr.rollback();
        open(c.select);
        TKVX_DBIdList list;
        // Filled with stale values on purpose: a new list could already look empty, and a call
        // that did nothing would then pass.
        list.use = true;
        list.count = 3;
        list.GetIdFromDS(ds, c.flag);
        EXPECT_EQ(list.count, 0) << c.name;
        EXPECT_FALSE(list.use) << c.name;
    }
}

class SettingsInDatabase : public ::testing::Test {
protected:
    TKVX_DBIniFile fresh()
    {
        TKVX_DBIniFile ini;
        ini.useUTF8 = true;
        return ini;
    }

    // The transaction is handed over idle. A test that runs its own statement starts it and ends
    // it again before passing the query to the next load or save.
    TempDatabase t;
    fb::Transaction tr{&t.db()};
    fb::Query q{&t.db(), &tr};
};

TEST_F(SettingsInDatabase, RoundTripInTheSystemRow)
{
    // The row must be missing at first, so that the save below has to create it and not just
    // update it.
    ASSERT_FALSE(myFib->IsIDinTable(q, 1, u"kp_system"_s));
    TKVX_DBIniFile ini = fresh();
    ini.writeString(u"firma"_s, u"nazwa"_s, u"Zakład Łódź – żółć"_s);
    ini.writeInteger(u"firma"_s, u"zmiany"_s, 3);
    ASSERT_TRUE(ini.SaveToBlob(q, 1, u"kp_system"_s, u"ini"_s));
    EXPECT_TRUE(myFib->IsIDinTable(q, 1, u"kp_system"_s));

    // The bytes as stored: text blobs come back decoded, without their mark.
    tr.start();
    q.setSql(u"select cast(ini as blob sub_type binary) from kp_system where id = 1"_s);
    q.execute();
    const QByteArray stored = q.value(0).toByteArray();
    tr.rollback();
    // The file starts with the UTF-8 mark EF BB BF, and lines end in CR LF. The hex escape ends at
    // "[" because that is no hex digit; a letter from a to f in that place would be read as part
    // of it.
    EXPECT_TRUE(stored.startsWith("\xEF\xBB\xBF[firma]\r\n"));
    EXPECT_TRUE(stored.endsWith("zmiany=3\r\n"));

    TKVX_DBIniFile read = fresh();
    read.LoadFromBlob(q, 1, u"kp_system"_s, u"ini"_s);
    // Section and key are found regardless of case, while asStrings keeps them as they were
    // written.
    EXPECT_EQ(read.readString(u"FIRMA"_s, u"Nazwa"_s), u"Zakład Łódź – żółć"_s);
    EXPECT_EQ(read.asStrings, (QStringList{u"[firma]"_s, u"nazwa=Zakład Łódź – żółć"_s, u"zmiany=3"_s}));

    // A second save replaces the whole blob and does not merge into it, and loading replaces what
    // the object held. So the section firma disappears from an object that had it before.
    TKVX_DBIniFile other = fresh();
    other.writeString(u"inne"_s, u"a"_s, u"1"_s);
    ASSERT_TRUE(other.SaveToBlob(q, 1, u"kp_system"_s, u"ini"_s));
    read.LoadFromBlob(q, 1, u"kp_system"_s, u"ini"_s);
    EXPECT_FALSE(read.sectionExists(u"firma"_s));
    EXPECT_EQ(read.readString(u"inne"_s, u"a"_s), u"1"_s);
}

TEST_F(SettingsInDatabase, MissingRowGivesAnEmptyIniAndAFailedSaveSaysSo)
{
    TKVX_DBIniFile ini = fresh();
    // Given old content first, so the test shows that loading a row that does not exist clears it.
    ini.setText(u"[stare]\nx=1\n"_s);
    ini.LoadFromBlob(q, 7, u"kp_system"_s, u"ini"_s);
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_TRUE(ini.asStrings.isEmpty());

    // The table does not exist, and the failure has to come back as false and not as an exception.
    ini.writeString(u"a"_s, u"b"_s, u"c"_s);
    EXPECT_FALSE(ini.SaveToBlob(q, 1, u"brak_tabeli"_s, u"ini"_s));
}

namespace {

// Awkward settings: letters of the code page and beyond it, a value that would
// start a section, a path with backslashes, and more bytes than a VARCHAR holds.
const struct {
    // The path contains a backslash followed by n, which must not turn into a line break, and it
    // ends in a backslash. The long value is 20000 letters of two bytes each in UTF-8, so 40000
    // bytes, while a VARCHAR ends below 32768.
    const char* key;
    QString value;
} kAwkwardSettings[] = {
    {"nazwa", u"Zakład Łódź – żółć ĄĘŚŹŻĆŃÓŁ"_s},
    {"obce", u"漢字 ж €"_s},
    {"wiersze", u"\n[evil]\nx=1"_s},
    {"sciezka", u"C:\\new\\"_s},
    {"dlugi", QString(20000, u'ż')},
};

void writeAwkwardSettings(TKVX_DBIniFile& ini)
{
    for (const auto& s : kAwkwardSettings)
        ini.writeString(u"firma"_s, QLatin1String(s.key), s.value);
}

void expectAwkwardSettings(const TKVX_DBIniFile& ini, const char* what)
{
    // A line break stored as it is would make "[evil]" a second section, so the list of sections
    // has to hold firma alone.
    EXPECT_EQ(ini.sections(), QStringList{u"firma"_s}) << what;
    for (const auto& s : kAwkwardSettings)
        EXPECT_EQ(ini.readString(u"firma"_s, QLatin1String(s.key)), s.value) << what << " " << s.key;
}

} // namespace

TEST_F(SettingsInDatabase, SavedOnEitherConnectionReadOnEither)
{
    const auto w = t.connectAgain(u"WIN1250"_s);
    fb::Transaction wtr{w.get()};
    fb::Query wq{w.get(), &wtr};
    // All cases save to row 1, each over the one before. The Chinese and Cyrillic letters do not
    // exist in WIN1250, so they survive that connection only if the bytes pass without conversion.
    // The last case loads without useUTF8, where the stored mark alone must tell the encoding.
    const struct {
        const char* what;
        fb::Query& save;
        fb::Query& load;
        bool loaderUtf8;
    } cases[] = {
        {"UTF8 to WIN1250", q, wq, true},
        {"WIN1250 to UTF8", wq, q, true},
        {"WIN1250 to WIN1250", wq, wq, true},
        {"UTF8 to UTF8, read without useUTF8", q, q, false},
    };
    for (const auto& c : cases) {
        TKVX_DBIniFile ini = fresh();
        writeAwkwardSettings(ini);
        ASSERT_TRUE(ini.SaveToBlob(c.save, 1, u"kp_system"_s, u"ini"_s)) << c.what;
        TKVX_DBIniFile read;
        read.useUTF8 = c.loaderUtf8;
        read.LoadFromBlob(c.load, 1, u"kp_system"_s, u"ini"_s);
        expectAwkwardSettings(read, c.what);
    }
}

TEST_F(SettingsInDatabase, OlderSavesInATextColumnStillRead)
{
    // What older versions left: a text column (in the database's character set
    // or WIN1250), holding UTF-8 with its mark as the server stored it.
    const auto w = t.connectAgain(u"WIN1250"_s);
    fb::Transaction wtr{w.get()};
    fb::Query wq{w.get(), &wtr};
    ASSERT_TRUE(myFib->CommandSQL(q,
                                  u"create table stare (id integer not null primary key, "
                                  "tu blob sub_type text, tw blob sub_type text character set win1250)"_s));
    const QString text = u"[firma]\r\nnazwa=Zakład Łódź 漢\r\n"_s;
    // U+FEFF in front of the text is stored as the bytes EF BB BF over the UTF-8 connection, which
    // gives the mark the older saves had.
    ASSERT_TRUE(myFib->InsertStringAndInteger(q, 1, QChar(0xFEFF) + text, u"stare"_s, u"tu"_s, u"id"_s));
    // Puts UTF-8 bytes into the column declared as win1250, in the same row 1. Decoding them by
    // the column's character set would garble them, so the loader has to go by the bytes.
    ASSERT_TRUE(myFib->UpdateBlob(wq, 1, u"stare"_s, u"tw"_s, "\xEF\xBB\xBF" + text.toUtf8()));
    ASSERT_TRUE(myFib->InsertStringAndInteger(
        q, 2, QChar(0xFEFF) + u"[firma]\r\ndlugi="_s + QString(20000, u'ż'), u"stare"_s, u"tu"_s, u"id"_s));

    const struct {
        const char* what;
        fb::Query& load;
        int id;
        const char* column;
        QString nazwa;
    } older[] = {
        {"UTF8 column on UTF8", q, 1, "tu", u"Zakład Łódź 漢"_s},
        {"UTF8 column on WIN1250", wq, 1, "tu", u"Zakład Łódź 漢"_s},
        {"WIN1250 column on UTF8", q, 1, "tw", u"Zakład Łódź 漢"_s},
        {"WIN1250 column on WIN1250", wq, 1, "tw", u"Zakład Łódź 漢"_s},
    };
    for (const auto& c : older) {
        TKVX_DBIniFile read = fresh();
        read.LoadFromBlob(c.load, c.id, u"stare"_s, QLatin1String(c.column));
        EXPECT_EQ(read.readString(u"firma"_s, u"nazwa"_s), c.nazwa) << c.what;
    }
    // Longer than a VARCHAR: the text as the connection gives it.
    TKVX_DBIniFile longer = fresh();
    longer.LoadFromBlob(q, 2, u"stare"_s, u"tu"_s);
    EXPECT_EQ(longer.readString(u"firma"_s, u"dlugi"_s), QString(20000, u'ż'));

    // A new save into such a column reads on either connection too.
    for (const char* column : {"tu", "tw"}) {
        // Two columns, two saving and two loading connections make eight combinations, all on row
        // 1.
        for (fb::Query* save : {&q, &wq}) {
            TKVX_DBIniFile ini = fresh();
            writeAwkwardSettings(ini);
            // Without the long value the text stays short enough for a VARCHAR. A longer one would
            // come back through the connection's character set, and WIN1250 has no place for some
            // of the letters.
            ini.deleteKey(u"firma"_s, u"dlugi"_s);
            ASSERT_TRUE(ini.SaveToBlob(*save, 1, u"stare"_s, QLatin1String(column))) << column;
            for (fb::Query* load : {&q, &wq}) {
                TKVX_DBIniFile read = fresh();
                read.LoadFromBlob(*load, 1, u"stare"_s, QLatin1String(column));
                EXPECT_EQ(read.text(), ini.text()) << column;
            }
        }
    }
}

TEST(DBIniFile, ReadsTheStoredEncodings)
{
    const QString text = u"[s]\nk=Łódź\n"_s;
    // The encoder writes its mark at the start of its output only, so it serves for a single
    // conversion here.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // A mark decides the encoding even against the flag, as in the UTF-16 case with useUTF8 off.
    // Without a mark the flag decides. In the third case the added line is not valid UTF-8, and
    // that must not make the lines before it be read in the code page.
    const struct {
        const char* name;
        bool useUTF8;
        QByteArray stored;
    } cases[] = {
        {"UTF-8 with its mark", true, "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8 without a mark", true, text.toUtf8()},
        {"UTF-8 with one line in the code page", true, text.toUtf8() + "x=" + ToWin1250(u"żółw"_s) + "\n"},
        {"code page", false, ToWin1250(text)},
        {"UTF-16 named by its mark", false, utf16(text)},
    };
    for (const auto& c : cases) {
        TKVX_DBIniFile ini;
        ini.useUTF8 = c.useUTF8;
        ini.LoadFromStream(c.stored);
        EXPECT_EQ(ini.readString(u"s"_s, u"k"_s), u"Łódź"_s) << c.name;
    }
}
