#pragma once

// The CSV file of the list export window: run opens the window, which is
// answered by saving through its CSV button into file and then closed.

#include "ModalDriver.h"
#include "core/uKVX_CORE.h"
#include "exports/uKVXC_Export_Form.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

// The file's text; empty when nothing was saved (the test has failed then).
inline QString ExportedCsv(const QString& file, const std::function<void()>& run)
{
    bool saved = false;
    ModalDriver::whenModal<TKVXC_Export_Form>([&](TKVXC_Export_Form* w) {
        QTRY_VERIFY(w->built());
        ModalDriver::whenModal<QFileDialog>([file](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            QTest::keyClicks(name, file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == slang(117)) QTest::mouseClick(b, Qt::LeftButton);
        saved = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    run();
    EXPECT_TRUE(saved);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return QString::fromUtf8(f.readAll());
}
