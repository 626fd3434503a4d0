// The parts companion on a real database: the calculated fields of a row,
// the second price by its mode, the statistics, the lookup by the auxiliary
// code and one piece into the repository.

#include "PartsFixture.h"
#include "register/uPARTS_Form_PP.h"

namespace test_parts_pp {

class PartsCompanion : public SignedInParts {
protected:
    // The row of part id as the register reads it.
    void read(fb::DataSet& ds, int id)
    {
        ASSERT_TRUE(myFib->SelectSQL(
            ds, u"select C.*, '' as kategoria, '' as lplik from czesci C where C.id = :id"_s, {id}));
        ASSERT_EQ(ds.rowCount(), 1);
        ds.first();
    }
    QString calc(int id, const QString& field)
    {
        fb::DataSet ds(&t.db(), &readTr);
        read(ds, id);
        return TPARTS_Form_PP::parts_calcfields(ds, 0, field).toString();
    }
};

TEST_F(PartsCompanion, TheCalculatedFieldsOfARow)
{
    const struct {
        QVariantMap part;
        QString field, expected;
    } cases[] = {
        {{{u"imin"_s, 5}, {u"ile"_s, 2.4}}, u"smin"_s, u"3"_s},
        {{{u"imin"_s, 5}, {u"ile"_s, 5}}, u"smin"_s, QString()},
        {{{u"imin"_s, 0}, {u"ile"_s, -3}}, u"smin"_s, QString()},
        {{{u"imin"_s, 5}, {u"ile"_s, 4.6}}, u"smin"_s, QString()},
        {{{u"abc"_s, 0}, {u"abc2"_s, 2}}, u"SAX"_s, u"Y"_s},
        {{{u"abc"_s, 1}, {u"abc2"_s, 1}}, u"sax"_s, u"AX"_s},
        {{{u"abc"_s, 3}, {u"abc2"_s, 0}}, u"sax"_s, u"C"_s},
        {{{u"abc"_s, 0}, {u"abc2"_s, 0}}, u"sax"_s, QString()},
        {{{u"kr"_s, 1}}, u"skr"_s, u"[ ! ]"_s},
        {{{u"kr"_s, 0}}, u"skr"_s, QString()},
        {{{u"cena"_s, 2.5}, {u"ile"_s, 4}}, u"wartosc"_s, u"10"_s},
    };
    for (const auto& c : cases) {
        QVariantMap part = c.part;
        part.insert(u"nazwa"_s, u"Część"_s);
        EXPECT_EQ(calc(addPart(part), c.field), c.expected)
            << qPrintable(c.field) << " " << qPrintable(c.expected);
    }
}

TEST_F(PartsCompanion, InModeOneTheSecondPriceFollowsTheFirstWhateverIsStored)
{
    const int id = addPart(u"Filtr"_s, {{u"cena"_s, 10.0}, {u"cena2"_s, 99.0}, {u"ile"_s, 1.0}});
    orvo_set->cena_przelicznik = 4;
    orvo_set->cena_przelicznik_op = 1;
    orvo_set->cena2_mode = 1;
    EXPECT_EQ(calc(id, u"ccena2"_s), u"40"_s);
    orvo_set->cena2_mode = 2;
    EXPECT_EQ(calc(id, u"ccena2"_s), u"99"_s);
    // Stock 1: no stock value after the price.
    PFPP.c1_view = PFPP.c2_view = true;
    fb::DataSet ds(&t.db(), &readTr);
    read(ds, id);
    EXPECT_FALSE(PFPP.info_b2(ds).contains(u"<ind=\"170\">"_s)) << qPrintable(PFPP.info_b2(ds));
}

TEST_F(PartsCompanion, TheStatisticsCountEveryRowAndSumInDoublePrecision)
{
    orvo_set->cena2_mode = 2;
    addPart(u"A"_s, {{u"ile"_s, -1.0}, {u"imin"_s, 0}, {u"iopt"_s, 0}, {u"not_use"_s, 1}});
    addPart(u"B"_s, {{u"ile"_s, 0.2}, {u"imin"_s, 1}, {u"iopt"_s, 1}});
    // A sum that single precision cannot hold to the grosz.
    addPart(u"C"_s, {{u"ile"_s, 3.0}, {u"cena"_s, 3333333.37}, {u"cena2"_s, 1.5}});
    fb::DataSet ds(&t.db(), &readTr);
    ASSERT_TRUE(myFib->SelectSQL(ds, u"select * from czesci order by nazwa"_s, {}));
    PFPP.MStatSumAll(ds);
    const TMiniStat& s = PFPP.MStat;
    EXPECT_EQ(s.lp, 3);
    EXPECT_EQ(s.lp_notuse, 1);
    EXPECT_EQ(s.lp_minus, 1);
    EXPECT_EQ(s.lp_zero, 1); // 0.2 is 0 as a whole number
    EXPECT_EQ(s.lp_umin, 2);
    EXPECT_EQ(s.lp_uopt, 2);
    EXPECT_DOUBLE_EQ(s.c1, 3.0 * 3333333.37);
    EXPECT_DOUBLE_EQ(s.c2, 4.5);
}

TEST_F(PartsCompanion, TheAuxiliaryCodeIsFoundWithoutRegardToCase)
{
    const int id = addPart(u"Pasek"_s, {{u"barkod2"_s, u"ab12"_s}});
    EXPECT_EQ(TPARTS_Form_PP::find_barcode2(u"AB12"_s), id);
    // The database pads compared texts with blanks: a trailing one does not count.
    EXPECT_EQ(TPARTS_Form_PP::find_barcode2(u"AB12 "_s), id);
    EXPECT_EQ(TPARTS_Form_PP::find_barcode2(u"AB1"_s), 0);
    EXPECT_EQ(TPARTS_Form_PP::find_barcode2(QString()), 0);
}

TEST_F(PartsCompanion, TwoPiecesIntoTheRepositoryAreTwoRowsOfOneAtThePartsPrice)
{
    const int id = addPart(u"Łożysko"_s, {{u"cena"_s, 12.5}, {u"ile"_s, 7.0}});
    EXPECT_FALSE(TPARTS_Form_PP::PartsToRepo(id));
    EXPECT_FALSE(TPARTS_Form_PP::PartsToRepo(id));
    EXPECT_EQ(
        number(u"select count(*) from czesci_repo where idc = %1 and ile = 1 and cena = 12.5"_s.arg(id)), 2);
    // The stock stays.
    EXPECT_EQ(text(u"select ile from czesci where id = %1"_s.arg(id)).toDouble(), 7.0);
}

} // namespace test_parts_pp
