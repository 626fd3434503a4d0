#pragma once

#include <QString>

// Runs the tests the filter names once more in a child copy of this test
// program set up from its start as a machine abroad: an English (United
// States) locale and the Warsaw time zone. Fails the calling test, showing the
// child's output, unless the child ran them and all passed.
void ExpectPassAbroad(const QString& gtestFilter);

// The date and time tests, named so that one filter finds them in every test
// program: suites "DaylightSaving..." and "HouseTexts...".
inline void ExpectDateAndTimeTestsPassAbroad()
{
    ExpectPassAbroad(QStringLiteral("DaylightSaving*:HouseTexts*"));
}
