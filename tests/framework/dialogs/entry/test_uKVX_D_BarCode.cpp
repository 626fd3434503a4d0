/*
 * Plays a barcode scanner, which types its digits and then Enter, into the window that GetBarCode
 * opens. A function registered with ModalDriver types the code and closes the window in one of
 * several ways, and the string that GetBarCode returns is compared afterwards.
 */
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/entry/uKVX_D_BarCode.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/controls/XiButton.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kvx_windows;

TEST(BarCodeWindow, EnterFromTheScannerAnswersTheCode)
{
    const struct {
        const char* how;
        std::function<void(TKVX_D_BARCODE*)> close;
        // Only Enter answers the code. The other ways give an empty string, although the edit
        // already holds all the digits by then.
        QString expected;
    } cases[] = {
        {"Enter", [](TKVX_D_BARCODE* w) { QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_Return); },
         u"5901234123457"_s},
        {"Esc", [](TKVX_D_BARCODE* w) { QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_Escape); }, {}},
        {"button",
         [](TKVX_D_BARCODE* w) { QTest::mouseClick(w->findChild<TXiButton*>(), Qt::LeftButton); },
         {}},
        {"frame", [](TKVX_D_BARCODE* w) { w->close(); }, {}},
    };
    for (const auto& c : cases) {
        ModalDriver::whenModal<TKVX_D_BARCODE>([&c](TKVX_D_BARCODE* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->windowTitle(), u"Skanuj kod"_s);
            EXPECT_EQ(w->findChild<TXiButton*>()->text(), u"Anuluj  [ESC]"_s);
            // The scanner types into whatever has the focus: the edit.
            auto* edit = w->findChild<QLineEdit*>();
            // The window must focus the edit by itself, as a scanner cannot click into it.
            ASSERT_EQ(QApplication::focusWidget(), edit);
            QTest::keyClicks(edit, u"5901234123457"_s);
            EXPECT_EQ(edit->text(), u"5901234123457"_s);
            c.close(w);
        });
        EXPECT_EQ(GetBarCode(u"Skanuj kod"_s), c.expected) << c.how;
    }
}
