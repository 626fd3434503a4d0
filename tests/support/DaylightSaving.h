#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

// Puts the process in the Warsaw time zone while it lives, whatever the
// machine's zone, and brings the previous zone back afterwards. Daylight saving
// there skips 02:00-03:00 on 2024-03-31 and repeats it on 2024-10-27.
class WarsawTimeZone {
public:
    WarsawTimeZone()
    {
        if (const char* tz = std::getenv("TZ")) m_saved = tz;
        setenv("TZ", "Europe/Warsaw", 1);
        tzset();
    }
    ~WarsawTimeZone()
    {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    WarsawTimeZone(const WarsawTimeZone&) = delete;
    WarsawTimeZone& operator=(const WarsawTimeZone&) = delete;

    // Whether Qt's local time follows the zone: the skipped hour is then no local time.
    static bool inEffect() { return !QDateTime(QDate(2024, 3, 31), QTime(2, 30)).isValid(); }

private:
    std::optional<std::string> m_saved;
};

// The clock readings daylight saving makes awkward there.
struct AwkwardReading {
    const char* what;
    QDate date;
    QTime time;
};
inline const AwkwardReading kAwkwardReadings[] = {
    {"skipped in spring", QDate(2024, 3, 31), QTime(2, 30)},
    {"repeated in autumn", QDate(2024, 10, 27), QTime(2, 30)},
};

// A test run in the Warsaw zone that first makes sure Qt follows it.
class InWarsaw : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WarsawTimeZone::inEffect()); }

    WarsawTimeZone zone;
};
