// Amounts typed in a decimal field editor, saved by the record editor engine
// and loaded again: every digit the column keeps comes back.

#include "FbScript.h"
#include "TempDatabase.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "look/controls/UMultiEdit.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDecimalsSchema = uR"(
create table kwoty (id integer not null primary key, n numeric(18,4), d double precision);
create generator gen_kwoty;
set term ^;
create trigger kwoty_bi for kwoty before insert as
begin if (new.id is null) then new.id = gen_id(gen_kwoty, 1); end^
set term ;^
)"_s;

// A window with one decimal editor for each column, bound as an edit window binds them.
struct AmountWindow {
    AmountWindow(fb::Database& db, int mode, int idd) : engine(&window, db)
    {
        for (TMultiEdit* me : {numeric, real})
            me->changemode(meFloat);
        engine.AddME(numeric, u"n"_s, QString(), QString());
        engine.AddME(real, u"d"_s, QString(), QString());
        engine.tabela = u"kwoty"_s;
        engine.mode = mode;
        engine.idd = idd;
    }

    QWidget window;
    TMultiEdit* numeric = new TMultiEdit(&window);
    TMultiEdit* real = new TMultiEdit(&window);
    TKVXC_DBInsertEdit engine;
};

void typeAmount(TMultiEdit* me, const QString& text)
{
    me->Fedit->clear();
    // The editor takes no minus key: a negative amount comes in pasted.
    if (text.startsWith(u'-'))
        me->Fedit->insert(text);
    else
        QTest::keyClicks(me->Fedit, text);
}

} // namespace

TEST(DecimalFields, KeepEveryDigitFromTheEditorToTheColumnAndBack)
{
    TempDatabase t;
    fb::RunScript(t.db(), kDecimalsSchema);
    const char* const amounts[] = {"1234567.89", "123456789.123", "0.1", "-98765.4321", "98765432.1098"};
    for (const char* typed : amounts) {
        const QString text = QString::fromLatin1(typed);
        // Every value has at most the four decimals of the numeric column.
        const double value = text.toDouble();
        AmountWindow added(t.db(), 0, 0);
        typeAmount(added.numeric, text);
        typeAmount(added.real, text);
        EXPECT_EQ(added.numeric->vFloat(), value) << typed;
        const int id = added.engine.OK();
        ASSERT_GT(id, 0) << typed;
        const auto stored = [&](const QString& column) {
            return t.firstValue(u"select %1 from kwoty where id = %2"_s.arg(column).arg(id)).toDouble();
        };
        EXPECT_EQ(stored(u"n"_s), value) << typed;
        EXPECT_EQ(stored(u"d"_s), value) << typed;

        // Shown with two decimals, loaded and saved again with all of them.
        AmountWindow edited(t.db(), 1, id);
        ASSERT_TRUE(edited.engine.GetData(false)) << typed;
        EXPECT_EQ(edited.numeric->vFloat(), value) << typed;
        EXPECT_EQ(edited.real->vFloat(), value) << typed;
        ASSERT_EQ(edited.engine.OK(), id) << typed;
        EXPECT_EQ(stored(u"n"_s), value) << typed;
        EXPECT_EQ(stored(u"d"_s), value) << typed;
    }
}
