#include "ModalDriver.h"
#include "WholeTexts.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The window tests' driver: it acts only on an active window, and no window
// test can hang.

TEST(ModalDriver, DrivesTheWindowOnceItIsActiveWithItsFocus)
{
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    edit->setFocus();
    ModalDriver::whenModal<QDialog>([edit](QDialog* w) {
        EXPECT_TRUE(w->isActiveWindow());
        ExpectWholeTexts(*w);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, QStringLiteral("ok"));
        w->accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("ok"));
}

TEST(ModalDriver, WindowsNobodyClosesFailTheTestAndAreClosed)
{
    // The driver leaves its window open behind one that nobody answers.
    EXPECT_NONFATAL_FAILURE(
        {
            QDialog outer;
            ModalDriver::whenModal<QDialog>([](QDialog*) {
                QDialog inner;
                inner.exec();
            });
            outer.exec();
        },
        "no driver answers");
}

TEST(ModalDriver, ADriverWhoseWindowNeverOpensFailsItsOwnTest)
{
    ModalDriver::whenModal<QDialog>([](QDialog*) { ADD_FAILURE() << "driven"; });
    EXPECT_NONFATAL_FAILURE(ModalDriver::endOfTest(), "did not open");
    // Dropped: it does not answer a later window.
    QDialog dialog;
    ModalDriver::whenModal<QDialog>([](QDialog* w) { w->accept(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}
