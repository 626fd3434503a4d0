/*
 * Runs ExpectDateAndTimeTestsPassAbroad as one test; the checks themselves live in that helper.
 */
#include "AbroadRun.h"

#include <gtest/gtest.h>

TEST(AbroadRun, DateAndTimeTestsPassInAnEnglishLocaleAndAZoneWithDaylightSaving)
{
    ExpectDateAndTimeTestsPassAbroad();
}
