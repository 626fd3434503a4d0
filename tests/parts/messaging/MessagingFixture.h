#pragma once

#include "EventsFixture.h"
#include "MessageRecorder.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "record/uORVOS_EVT.h"
#include "startup/uORVOS_Res.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Mini-mail and forum over a database of their own: Anna Nowak (7) is
// signed in, Jan Lis (8) is the other user.
class Messaging : public EventDatabase {
protected:
    static constexpr int kOther = 8;

    static void SetUpTestSuite() { CreateImageResources(); }

    // A window shown as its launcher shows it, with its first activation done.
    static void showNow(QWidget& w)
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
    }

    int count(const QString& sql) { return value(sql).toInt(); }
};
