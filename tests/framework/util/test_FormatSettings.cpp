/*
 * Pins how a default QLocale, a number validator and the input widgets treat points and commas,
 * and that text comparison keeps Polish order. The objects are built fresh in each test and take
 * their behaviour from the process-wide setup, so the tests hold only after that setup has run.
 */
#include "FbDataSet.h"
#include "util/FormatSettings.h"

#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// The test main applied the house formats, as the start pass does.
TEST(HouseFormats, QtWritesAndReadsNumbersWithThePoint)
{
    const QLocale numbers;
    EXPECT_EQ(numbers.toString(1234567.25, 'f', 2), u"1234567.25"_s);
    EXPECT_EQ(numbers.toString(-1234567), u"-1234567"_s);
    bool ok = false;
    EXPECT_EQ(numbers.toDouble(u"1.5"_s, &ok), 1.5);
    EXPECT_TRUE(ok);
    for (const QString& refused : {u"1,5"_s, u"1,234.5"_s, u"1 234.5"_s}) {
        numbers.toDouble(refused, &ok);
        EXPECT_FALSE(ok) << qPrintable(refused);
    }

    QDoubleValidator validator(0, 1e6, 3, nullptr);
    int pos = 0;
    QString point = u"1.5"_s, comma = u"1,5"_s;
    EXPECT_EQ(validator.validate(point, pos), QValidator::Acceptable);
    // Rules out only Acceptable, so Invalid and Intermediate both pass.
    EXPECT_NE(validator.validate(comma, pos), QValidator::Acceptable);

    QDoubleSpinBox spin;
    spin.setRange(-1e6, 1e6);
    spin.setValue(1234.5);
    EXPECT_EQ(spin.text(), u"1234.50"_s);
    // Pasted, a comma is no digit-group mark.
    spin.findChild<QLineEdit*>()->setText(u"1,5"_s);
    EXPECT_FALSE(spin.hasAcceptableInput());
}

TEST(HouseFormats, TypedCommaIsTheDecimalPoint)
{
    for (const double top : {100.0, 1e6}) {
        QDoubleSpinBox spin;
        spin.setRange(0, top);
        // Selects the initial text so that the typed keys replace it.
        spin.selectAll();
        QTest::keyClicks(&spin, u"1,5"_s);
        // Makes the spin box parse the typed text now, without waiting for Enter or loss of focus.
        spin.interpretText();
        EXPECT_EQ(spin.value(), 1.5) << top;
        EXPECT_EQ(spin.text(), u"1.50"_s) << top;
    }
    QLineEdit edit;
    // The line edit does not take ownership of a validator, so the parent argument is what frees
    // it.
    edit.setValidator(new QDoubleValidator(&edit));
    QTest::keyClicks(&edit, u"2,25"_s);
    EXPECT_EQ(edit.text(), u"2.25"_s);
    // Elsewhere a comma stays a comma.
    QLineEdit text;
    QTest::keyClicks(&text, u"a,b"_s);
    EXPECT_EQ(text.text(), u"a,b"_s);
}

TEST(HouseFormats, TextsStillCompareAsPolish)
{
    // Polish puts every word with "ą" after those with "a".
    EXPECT_LT(fb::TextCollator().compare(u"az"_s, u"ąb"_s), 0);
}
