#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/shell/Clock.h"

using namespace tovme;

namespace {

// Sets TZ for the lifetime of the guard and restores the machine's zone afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneGuard() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

long long minutesSinceEpoch(const LocalDateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    return static_cast<long long>(timegm(&tm)) / 60;
}

}  // namespace

TEST(SystemClock, LocalTimeCarriesTheZoneOffset) {
    struct Case {
        const char* zone;  // POSIX TZ: the sign is the other way round than in ISO 8601
        int offset;
    };
    for (const Case& c : {Case{"UTC0", 0}, Case{"IST-05:30", 330}, Case{"NST+03:30", -210}}) {
        SCOPED_TRACE(c.zone);
        ZoneGuard zone(c.zone);
        const long long utcMinutes = std::chrono::duration_cast<std::chrono::minutes>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count();
        const LocalDateTime now = SystemClock().localNow();
        EXPECT_EQ(now.utcOffsetMinutes, c.offset);
        // The wall time shown is UTC moved on by the offset (allowing for a minute turning over).
        EXPECT_NEAR(static_cast<double>(minutesSinceEpoch(now) - now.utcOffsetMinutes),
                    static_cast<double>(utcMinutes), 1.0);
    }
}
