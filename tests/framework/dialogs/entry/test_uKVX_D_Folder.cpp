/*
 * Drives the folder picker through its modal file dialog. A handler queued before each GetFolder
 * call types into the dialog or escapes it, and the call's return value is checked afterwards. One
 * run confirms a subfolder and expects its full path, the other cancels and expects an empty
 * string.
 */
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/uKVX_D_Windows.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kvx_windows;

TEST(FolderPicker, AnswersTheChosenFolderOrEmpty)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir(u"kopie"_s));
    // canonicalPath resolves symbolic links, so a temporary folder reached through a link still
    // compares equal to the folder the dialog reports.
    const QString start = QDir(root.path()).canonicalPath();

    ModalDriver::whenModal<QFileDialog>([&start](QFileDialog* d) {
        ExpectWholeTexts(*d);
        EXPECT_EQ(d->windowTitle(), u"Kopia bazy"_s);
        EXPECT_EQ(d->labelText(QFileDialog::LookIn), u"Wybierz folder kopii"_s);
        EXPECT_EQ(QDir(d->directory()).canonicalPath(), start);
        auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_TRUE(name);
        QTest::keyClicks(name, u"kopie"_s);
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(GetFolder(start, u"Kopia bazy"_s, u"Wybierz folder kopii"_s), start + u"/kopie"_s);

    ModalDriver::whenModal<QFileDialog>([](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(GetFolder(start, u"Kopia bazy"_s, QString()), QString());
}
