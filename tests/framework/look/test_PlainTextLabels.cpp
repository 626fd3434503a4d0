#include "WholeTexts.h"
#include "look/PlainTextLabels.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Every label of a shown window shows its text as plain text unless it asks
// for markup; the program's own markup keeps rich text.
TEST(PlainTextLabels, ALabelShowsTagsAsTypedUnlessItShowsTheProgramsMarkup)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* data = new QLabel(u"<b>Prasa</b>"_s, &window);
    auto* later = new QLabel(&window);
    auto* markup = MarkupLabel(u"<b>RPN</b>"_s, &window);
    for (QLabel* l : {data, later, markup})
        layout->addWidget(l);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    later->setText(u"<i>x</i>"_s);
    ExpectWholeTexts(window);

    EXPECT_EQ(data->textFormat(), Qt::PlainText);
    EXPECT_EQ(later->textFormat(), Qt::PlainText);
    EXPECT_EQ(markup->textFormat(), Qt::RichText);
    // Plain: as wide as its tags and all; rich: as wide as its bold word.
    EXPECT_GE(data->sizeHint().width(), data->fontMetrics().horizontalAdvance(data->text()));
    EXPECT_LT(markup->sizeHint().width(), markup->fontMetrics().horizontalAdvance(markup->text()));
}
