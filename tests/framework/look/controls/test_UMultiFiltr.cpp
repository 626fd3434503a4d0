/*
 * Checks TMultiFiltr, a filter control for one value, made of a button that asks the owner for a
 * value, a button that clears it and a coloured field that shows it. The control keeps a text and
 * an id; set_filtr, ustaw_filtr and reset_filtr change them without a click, while the clear
 * button empties them and then tells the owner. Two helpers compare text, id, field colour and
 * button colours together, so a test can name the expected state in one line.
 */
#include "WholeTexts.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kFilterWhite(0xFF, 0xFF, 0xFF);
const QColor kLightYellow(0xFF, 0xFF, 0xAA);

class OneValueFilter : public ::testing::Test {
protected:
    OneValueFilter()
    {
        // The filter is already a child of the host when this body runs, because the member
        // initialisers come first, so it is shown together with the host.
        host.resize(400, 100);
        host.show();
    }

    void click(TXiButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }

    QColor fieldColor() const { return mf->fshape->palette().color(QPalette::Window); }

    void expectEmpty() const
    {
        EXPECT_FALSE(mf->filtr_on());
        EXPECT_EQ(mf->filtr_txt(), QString());
        EXPECT_EQ(mf->idd, 0);
        EXPECT_EQ(fieldColor(), kFilterWhite);
        EXPECT_EQ(mf->Fbutton2->colorScheme(), csNeoDesert);
    }

    // Leaves filtr_on out on purpose: an id without a text has the look of a set filter while the
    // filter itself is off, so each test checks that flag where it matters.
    void expectSet(const QString& text, int id) const
    {
        EXPECT_EQ(mf->filtr_txt(), text);
        EXPECT_EQ(mf->idd, id);
        EXPECT_EQ(fieldColor(), kLightYellow);
        EXPECT_EQ(mf->Fbutton2->colorScheme(), csNeoRose);
    }

    QWidget host;
    // Declared after the host it is given as parent; the host owns it and deletes it.
    TMultiFiltr* mf = new TMultiFiltr(&host);
};

} // namespace

TEST_F(OneValueFilter, StartsEmptyWithItsButtonsInPlace)
{
    EXPECT_EQ(mf->size(), QSize(200, 20));
    EXPECT_EQ(mf->Fbutton1->geometry(), QRect(1, 0, 75, 20));
    EXPECT_EQ(mf->Fbutton1->text(), u"....."_s);
    EXPECT_EQ(mf->FCaption(), u"....."_s);
    EXPECT_EQ(mf->FWidth(), 75);
    EXPECT_EQ(mf->Fbutton1->focusPolicy(), Qt::NoFocus);
    // The clear button is as wide as its "X" needs, at least 17.
    const int clear = mf->Fbutton2->width();
    EXPECT_EQ(clear, std::max(17, mf->Fbutton2->sizeHint().width()));
    EXPECT_EQ(mf->Fbutton2->geometry(), QRect(75, 0, clear, 20));
    EXPECT_EQ(mf->Fbutton2->text(), u"X"_s);
    EXPECT_EQ(mf->Fbutton2->toolTip(), u"Usuń filtr"_s);
    EXPECT_EQ(mf->Fbutton2->focusPolicy(), Qt::NoFocus);
    // With a clear button of 17 the value field starts at 91 and is 108 wide, and its label stands
    // at 94. Neighbouring parts overlap by one pixel, hence 74 and not 75.
    EXPECT_EQ(mf->fshape->geometry(), QRect(74 + clear, 0, 200 - 75 - clear, 20));
    EXPECT_EQ(mf->flabel1->pos(), QPoint(77 + clear, 3));
    expectEmpty();
}

TEST_F(OneValueFilter, LayoutFollowsTheValueButtonAndTheWidth)
{
    const int clear = mf->Fbutton2->width();
    // Set by name, as a property, and the new layout must follow at once: with a clear button of
    // 17 the value field moves to 71, and at a width of 270 it is 198 wide.
    mf->setProperty("FWidth", 55);
    mf->resize(270, 20);
    EXPECT_EQ(mf->Fbutton1->width(), 55);
    EXPECT_EQ(mf->Fbutton2->x(), 55);
    EXPECT_EQ(mf->fshape->geometry(), QRect(54 + clear, 0, 270 - 55 - clear, 20));
    EXPECT_EQ(mf->flabel1->x(), 57 + clear);

    mf->resize(330, 45);
    EXPECT_EQ(mf->height(), 20);
    EXPECT_EQ(mf->fshape->width(), 330 - 55 - clear);

    mf->setProperty("FCaption", u"Wydział"_s);
    EXPECT_EQ(mf->Fbutton1->text(), u"Wydział"_s);
    EXPECT_EQ(mf->FCaption(), u"Wydział"_s);
    // Measured from the button's actual width and not from 55, because a caption that needs more
    // room widens the button.
    EXPECT_EQ(mf->fshape->x(), mf->Fbutton1->width() + clear - 1);
}

// A dictionary's name wider than the designed width widens the value button,
// and the value field moves over; the control asks its layout for the room.
TEST_F(OneValueFilter, ALongCaptionGetsTheWidthItNeeds)
{
    auto* row = new QHBoxLayout(&host);
    row->addWidget(mf);
    mf->write_ffcaption(u"Indeksy maszyn i urządzeń"_s);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ExpectWholeTexts(host);
    EXPECT_GT(mf->Fbutton1->width(), 75);
    EXPECT_EQ(mf->Fbutton2->x(), mf->Fbutton1->width());
    // 108 is what the value field gets in the default layout, 200 - 75 - 17. The wider button must
    // not take its room from there.
    EXPECT_GE(mf->fshape->width(), 108);
}

TEST_F(OneValueFilter, SetFiltrShowsTheValueAndRaisesNothing)
{
    QSignalSpy b1(mf, &TMultiFiltr::OnB1Click);
    QSignalSpy b2(mf, &TMultiFiltr::OnB2Click);
    mf->set_filtr(u"<b>Tokarka</b> T-12"_s, 42);
    EXPECT_TRUE(mf->filtr_on());
    expectSet(u"<b>Tokarka</b> T-12"_s, 42);
    // A chosen value is data: its tags show as typed, in the label and its tip.
    QTextDocument tip;
    // The tip is rich text, so it is parsed back: if the tags had not been escaped, they would be
    // missing from the plain text.
    tip.setHtml(mf->flabel1->toolTip());
    EXPECT_EQ(tip.toPlainText(), u"<b>Tokarka</b> T-12"_s);
    EXPECT_EQ(mf->flabel1->plainText(), u"<b>Tokarka</b> T-12"_s);
    EXPECT_GT(mf->flabel1->width(), 20);

    // Nothing at all leaves the value as it was.
    mf->set_filtr(QString(), 0);
    expectSet(u"<b>Tokarka</b> T-12"_s, 42);

    // A text alone turns the filter on; an id alone does not.
    mf->set_filtr(u"tekst"_s, 0);
    EXPECT_TRUE(mf->filtr_on());
    expectSet(u"tekst"_s, 0);
    // The id is stored, the old text is emptied and the field turns yellow, yet filtr_on stays
    // false because it goes by the text.
    mf->set_filtr(QString(), 7);
    EXPECT_FALSE(mf->filtr_on());
    expectSet(QString(), 7);

    mf->reset_filtr();
    expectEmpty();
    // The spies have watched every call above, so neither setting nor resetting from code tells
    // the owner anything.
    EXPECT_EQ(b1.count(), 0);
    EXPECT_EQ(b2.count(), 0);
}

TEST_F(OneValueFilter, ClearButtonEmptiesTheValueBeforeTellingTheOwner)
{
    mf->set_filtr(u"Hala 2"_s, 5);
    int calls = 0;
    // The handler runs during the click, so it sees the control exactly as an owner would on being
    // told: already empty. Reading the state after the click could not prove that order.
    QObject::connect(mf, &TMultiFiltr::OnB2Click, [&](TMultiFiltr* sender) {
        ++calls;
        EXPECT_EQ(sender, mf);
        EXPECT_FALSE(mf->filtr_on());
        EXPECT_EQ(mf->idd, 0);
    });
    click(mf->Fbutton2);
    EXPECT_EQ(calls, 1);
    expectEmpty();
}

TEST_F(OneValueFilter, ValueButtonAsksTheOwnerAndChangesNothing)
{
    mf->set_filtr(u"Hala 2"_s, 5);
    QSignalSpy b1(mf, &TMultiFiltr::OnB1Click);
    click(mf->Fbutton1);
    ASSERT_EQ(b1.count(), 1);
    // The signal carries the control itself, so an owner with several filters can tell which one
    // asks.
    EXPECT_EQ(b1.at(0).at(0).value<TMultiFiltr*>(), mf);
    expectSet(u"Hala 2"_s, 5);
}

TEST_F(OneValueFilter, UstawFiltrSetsOnlyWithAnIdAndMode2LocksTheButtons)
{
    const struct {
        quint8 mode;
        int sidd;
        bool set, locked;
    } cases[] = {
        {1, 9, true, false},  {2, 9, true, true},   {0, 9, false, false},
        {3, 9, false, false}, {1, 0, false, false}, {2, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.sidd);
        TMultiFiltr f(&host);
        f.show();
        f.ustaw_filtr(c.mode, u"Linia A"_s, c.sidd);
        EXPECT_EQ(f.filtr_on(), c.set);
        EXPECT_EQ(f.idd, c.set ? c.sidd : 0);
        EXPECT_EQ(f.fshape->palette().color(QPalette::Window), c.set ? kLightYellow : kFilterWhite);
        // Unlike set_filtr, this way of setting the value gives the label no tip.
        EXPECT_EQ(f.flabel1->toolTip(), QString());
        EXPECT_EQ(f.Fbutton1->isEnabled(), !c.locked);
        EXPECT_EQ(f.Fbutton2->isEnabled(), !c.locked);
    }

    // A locked filter ignores clicks until SetEnable frees it.
    mf->ustaw_filtr(2, u"Linia A"_s, 9);
    QSignalSpy b1(mf, &TMultiFiltr::OnB1Click);
    QSignalSpy b2(mf, &TMultiFiltr::OnB2Click);
    click(mf->Fbutton1);
    click(mf->Fbutton2);
    EXPECT_EQ(b1.count() + b2.count(), 0);
    expectSet(u"Linia A"_s, 9);
    mf->SetEnable();
    click(mf->Fbutton2);
    EXPECT_EQ(b2.count(), 1);
    expectEmpty();
}

TEST_F(OneValueFilter, SetEnableFollowsTheControlsOwnState)
{
    mf->setEnabled(false);
    // Copies the control's disabled state to the buttons. They are then disabled in their own
    // right, so enabling the control again does not bring them back until SetEnable is called once
    // more.
    mf->SetEnable();
    mf->setEnabled(true);
    EXPECT_FALSE(mf->Fbutton1->isEnabled());
    EXPECT_FALSE(mf->Fbutton2->isEnabled());
    mf->SetEnable();
    EXPECT_TRUE(mf->Fbutton1->isEnabled());
    EXPECT_TRUE(mf->Fbutton2->isEnabled());

    // A disabled parent is not the control's own state.
    host.setEnabled(false);
    // The control counts as disabled here only through its parent. Had SetEnable copied that to
    // the buttons, they would stay disabled after the host is enabled again.
    mf->SetEnable();
    host.setEnabled(true);
    EXPECT_TRUE(mf->Fbutton1->isEnabled());
}
