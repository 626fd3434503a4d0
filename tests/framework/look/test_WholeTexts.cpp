/*
 * Runs small one-control windows through ExpectWholeTexts and checks that it reports those whose
 * caption is cut and stays silent on the rest. A table row builds its controls before the window
 * is shown and may change a text afterwards; the test body then collects the failures the check
 * raised as plain messages, so a wanted report does not fail the test itself. For a row that
 * expects a cut, the first message must contain the object name of the control or of the window. A
 * separate test covers a window that was not shown.
 */
#include "WholeTexts.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cctype>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Over thirty characters, so that the fixed widths of 60 and 80 pixels used below are far too
// narrow for it.
const QString kLong = u"Czynności planowane dla opomiarowania"_s;

// What the check reports on a window, kept from the test's own result.
std::vector<std::string> reportsOn(const QWidget& window)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The reporter catches this thread's failures for as long as it lives, so the check has to
        // run inside the inner scope. Leaving the scope puts the normal reporter back before the
        // results are read.
        ExpectWholeTexts(window);
    }
    // The messages are copied into strings because message() points into results, which is
    // destroyed when the function returns.
    std::vector<std::string> reports;
    for (int i = 0; i < results.size(); ++i)
        reports.emplace_back(results.GetTestPartResult(i).message());
    return reports;
}

// One row of the table. The fields are filled by position, so their order matters; a row without a
// fourth entry gets an empty afterShow, which must not be called.
struct Case {
    const char* name;
    // Puts the control named "probe" on the window (which has a row layout).
    std::function<void(QWidget* window)> build;
    // True: at least one report must come, and the first must name the probe or the window. False:
    // a single report fails the case.
    bool cut;
    // Changes made once the window is shown (a shown window has its marked
    // texts looked up: a marker set later is what the check must find).
    std::function<void(QWidget* window)> afterShow = {};
};

// Makes the control a child of the window, which owns it, and adds it to the window's layout. The
// layout must already be installed, as the test body does before it calls build; without one,
// layout() returns null here.
template <class W> W* probe(QWidget* window)
{
    auto* w = new W(window);
    w->setObjectName(u"probe"_s);
    window->layout()->addWidget(w);
    return w;
}

// The fill matters because a new pixmap has undefined content. Red gives a glyph that can be seen;
// transparent gives one that is not null and has a size, yet shows nothing.
QPixmap filled(Qt::GlobalColor color)
{
    QPixmap glyph(16, 16);
    glyph.fill(color);
    return glyph;
}

// A button 160 pixels wide with a sibling from x on.
std::function<void(QWidget*)> besideButton(int x)
{
    // x is captured by value because the returned function runs long after this call has ended.
    // The holder has no layout, so the geometries set here stay as given. The button covers
    // columns 0 to 159: a sibling from 120 hides its last 40 columns, one from 160 only touches
    // it.
    return [x](QWidget* w) {
        auto* holder = probe<QWidget>(w);
        holder->setFixedSize(300, 30);
        auto* b = new QPushButton(u"Panel wyszukiwania"_s, holder);
        b->setObjectName(u"probe"_s);
        b->setGeometry(0, 0, 160, 30);
        (new QWidget(holder))->setGeometry(x, 0, 300 - x, 30);
    };
}

// The names also become the test names, stripped of all but letters and digits, so two rows must
// differ in more than spaces and punctuation.
const Case kCases[] = {
    {"label in a layout", [](QWidget* w) { probe<QLabel>(w)->setText(kLong); }, false},
    {"label narrower than its text",
     [](QWidget* w) {
         auto* l = probe<QLabel>(w);
         l->setText(kLong);
         l->setFixedWidth(60);
     },
     true},
    {"rich label narrower than its text",
     [](QWidget* w) {
         auto* l = probe<QLabel>(w);
         l->setText(u"<b>"_s + kLong + u"</b>"_s);
         l->setFixedWidth(60);
     },
     true},
    {"word-wrapped label with room",
     [](QWidget* w) {
         auto* l = probe<QLabel>(w);
         l->setText(kLong);
         l->setWordWrap(true);
     },
     false},
    {"word-wrapped label lower than its lines",
     [](QWidget* w) {
         auto* l = probe<QLabel>(w);
         l->setText(kLong);
         l->setWordWrap(true);
         // One line of height at a width that wraps the text into several, so the lower lines have
         // no room.
         l->setFixedSize(60, l->fontMetrics().height());
     },
     true},
    {"push button in a layout", [](QWidget* w) { probe<QPushButton>(w)->setText(u"Poprzednia"_s); }, false},
    {"push button narrower than its caption",
     [](QWidget* w) {
         auto* b = probe<QPushButton>(w);
         b->setText(u"Poprzednia"_s);
         // Exactly as wide as the bare text, which leaves nothing for the frame and padding a
         // button has around its caption.
         b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()));
     },
     true},
    {"gradient button with caption and glyph",
     [](QWidget* w) {
         auto* b = probe<TXiButton>(w);
         b->setText(u"Drukuj"_s);
         b->setGlyph(filled(Qt::red));
     },
     false},
    {"gradient button whose glyph takes the caption's room",
     [](QWidget* w) {
         auto* b = probe<TXiButton>(w);
         b->setText(u"Drukuj"_s);
         // The width is frozen from the hint for the caption alone. The glyph comes after it and
         // has to share that width; setting it earlier could let the hint make room for both, and
         // nothing would be cut.
         b->setFixedWidth(b->sizeHint().width());
         b->setGlyph(filled(Qt::red));
     },
     true},
    {"gradient button with an empty glyph",
     [](QWidget* w) { probe<TXiButton>(w)->setGlyph(filled(Qt::transparent)); }, true},
    {"gradient button with a tip and neither caption nor glyph",
     [](QWidget* w) { probe<TXiButton>(w)->setToolTip(u"do schowka"_s); }, true},
    {"check box in a layout", [](QWidget* w) { probe<QCheckBox>(w)->setText(kLong); }, false},
    {"check box narrower than its text",
     [](QWidget* w) {
         auto* b = probe<QCheckBox>(w);
         b->setText(kLong);
         b->setFixedWidth(80);
     },
     true},
    {"group box narrower than its title",
     [](QWidget* w) {
         auto* b = probe<QGroupBox>(w);
         b->setTitle(kLong);
         b->setFixedWidth(60);
     },
     true},
    {"group box in a layout", [](QWidget* w) { probe<QGroupBox>(w)->setTitle(kLong); }, false},
    {"tabs in a layout",
     [](QWidget* w) {
         auto* t = probe<QTabWidget>(w);
         t->addTab(new QWidget, kLong);
         t->addTab(new QWidget, u"Terminal"_s);
         // A tab widget asks its layout for less than its tabs need.
         t->setMinimumWidth(t->tabBar()->sizeHint().width());
     },
     false},
    {"tabs narrower than their texts",
     [](QWidget* w) {
         auto* t = probe<QTabWidget>(w);
         t->addTab(new QWidget, kLong);
         t->addTab(new QWidget, kLong);
         // Two tabs with the long text share 120 pixels, so neither can show it whole.
         t->setFixedWidth(120);
     },
     true},
    {"mini-HTML label narrower than its text",
     [](QWidget* w) {
         auto* l = probe<HtmlLabel>(w);
         l->setMiniHtml(kLong);
         l->setFixedWidth(60);
     },
     true},
    {"mini-HTML label in a layout", [](QWidget* w) { probe<HtmlLabel>(w)->setMiniHtml(kLong); }, false},
    {"panel narrower than its caption",
     [](QWidget* w) {
         auto* p = probe<Panel>(w);
         p->setCaption(kLong);
         p->setFixedSize(60, 30);
     },
     true},
    {"label partly outside its parent",
     [](QWidget* w) {
         auto* holder = probe<QWidget>(w);
         // Renamed so that of the two controls only the label carries the name the test looks for
         // in the report.
         holder->setObjectName(u"holder"_s);
         holder->setFixedSize(100, 30);
         auto* l = new QLabel(u"Okres"_s, holder);
         l->setObjectName(u"probe"_s);
         // The holder is 100 pixels wide, so a label starting at 80 has 20 pixels left before its
         // parent clips it.
         l->move(80, 0);
     },
     true},
    {"window larger than the screen", [](QWidget* w) { probe<QLabel>(w)->setFixedSize(1100, 20); }, true},
    {"button covered by a sibling over its caption's end", besideButton(120), true},
    {"button beside a sibling that touches it", besideButton(160), false},
    {"label on a background behind it",
     [](QWidget* w) {
         auto* holder = probe<QWidget>(w);
         // Siblings made later lie above earlier ones: the plain widget comes first and stays
         // behind the label, so the overlap hides nothing.
         holder->setFixedSize(300, 30);
         (new QWidget(holder))->setGeometry(0, 0, 300, 30);
         (new QLabel(u"Okres"_s, holder))->setGeometry(10, 5, 100, 20);
     },
     false},
    {"label whose empty end lies under a sibling",
     [](QWidget* w) {
         auto* holder = probe<QWidget>(w);
         holder->setFixedSize(300, 30);
         auto* l = new QLabel(u"Okres"_s, holder);
         // The label spans 300 pixels and the sibling covers it from 200 on, but the short
         // left-aligned text ends well before that. Overlapping geometry alone must not count as a
         // cut.
         l->setGeometry(0, 0, 300, 30);
         (new QWidget(holder))->setGeometry(200, 0, 100, 30);
     },
     false},
    {"two-line tab caption lower than its lines",
     [](QWidget* w) {
         auto* t = probe<QTabWidget>(w);
         t->addTab(new QWidget, u"Podsumowanie\nWszystkie zadania"_s);
         // Forces the tab to the height of one text line while its caption has two.
         t->setStyleSheet(u"QTabBar::tab { height: %1px; }"_s.arg(t->fontMetrics().height()));
     },
     true},
    {"two-line tab caption with room",
     [](QWidget* w) { probe<QTabWidget>(w)->addTab(new QWidget, u"Podsumowanie\nWszystkie zadania"_s); },
     false},
    {"label with a phrase marker", [](QWidget* w) { probe<QLabel>(w); }, true,
     [](QWidget* w) { w->findChild<QLabel*>()->setText(u"Podaj nowy czas^L1590"_s); }},
    {"mini-HTML label with a phrase marker", [](QWidget* w) { probe<HtmlLabel>(w); }, true,
     [](QWidget* w) {
         w->findChild<HtmlLabel*>()->setMiniHtml(u"Czas od zgłoszenia do rozpoczęcia^L1162"_s);
     }},
    {"tab with a phrase marker", [](QWidget* w) { probe<QTabWidget>(w)->addTab(new QWidget, u"Terminal"_s); },
     true, [](QWidget* w) { w->findChild<QTabWidget*>()->setTabText(0, u"Terminal^L12"_s); }},
    {"window title with a phrase marker", [](QWidget*) {}, true,
     [](QWidget* w) { w->setWindowTitle(u"Zdarzenie^L529"_s); }},
};

class WholeTexts : public ::testing::TestWithParam<Case> {};

TEST_P(WholeTexts, ReportsACutCaptionByNameAndNoSoundOne)
{
    QWidget window;
    // Lets a report about the window itself, such as one on its title, be recognised by name.
    window.setObjectName(u"fixture"_s);
    // The window takes ownership of the layout, and probe() relies on finding it there.
    new QHBoxLayout(&window);
    GetParam().build(&window);
    window.show();
    // Sizes are final only after the window is exposed, so a window that does not appear ends the
    // case here instead of giving misleading reports.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (GetParam().afterShow) GetParam().afterShow(&window);

    const std::vector<std::string> reports = reportsOn(window);
    if (!GetParam().cut) {
        // The message after << is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(reports.empty()) << reports.front();
        return;
    }
    // This must be an ASSERT: the next check reads front(), which is undefined for an empty
    // vector.
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.front().find("probe") != std::string::npos ||
                reports.front().find("fixture") != std::string::npos)
        << reports.front();
}

// GoogleTest does not accept spaces or hyphens in a parameter name, so just letters and digits are
// kept: "label in a layout" becomes "labelinalayout". The cast is needed because isalnum is
// undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Controls, WholeTexts, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

// The window has no controls, so the single report can only be about the window not being shown.
TEST(WholeTextsCheck, FailsOnAWindowNotShown)
{
    QWidget window;
    EXPECT_EQ(reportsOn(window).size(), 1u);
}

} // namespace
