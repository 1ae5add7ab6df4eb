#include "GNRC/GNRC_DateTime.h"
#include "GNRC/GNRC_Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Sets TZ (and LC_ALL) for one test and puts the old values back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) : m_tz(Save("TZ")), m_lc(Save("LC_ALL"))
    {
        setenv("TZ", zone, 1);
        setenv("LC_ALL", "C", 1);
        tzset();
    }
    ~ZoneScope()
    {
        Restore("TZ", m_tz);
        Restore("LC_ALL", m_lc);
        tzset();
    }

private:
    struct Saved {
        bool set;
        std::string value;
    };
    static Saved Save(const char* name)
    {
        const char* v = std::getenv(name);
        return {v != nullptr, v ? v : ""};
    }
    static void Restore(const char* name, const Saved& saved)
    {
        if (saved.set)
            setenv(name, saved.value.c_str(), 1);
        else
            unsetenv(name);
    }
    Saved m_tz, m_lc;
};

constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

TEST(GNRC_DateTime, ParsesIsoTextsAsUtc)
{
    constexpr std::int64_t k20240131 = 1706659200; // 2024-01-31T00:00:00Z
    const struct {
        const char* text;
        std::int64_t seconds;
    } cases[] = {
        {"20240131T235959Z", k20240131 + 86399},
        {"2024-01-31T23:59:59Z", k20240131 + 86399},
        {"2024-01-31t23:59:59z", k20240131 + 86399},
        {"2024-01-31", k20240131},
        {"2024-01-31Z", k20240131},
        {"2024-01-31T10", k20240131 + 10 * 3600},
        {"2024-01-31T10:00+02", k20240131 + 8 * 3600},
        {"2024-01-31T10:00+0230", k20240131 + 7 * 3600 + 30 * 60},
        {"2024-01-31T10:00:00-05", k20240131 + 15 * 3600},
        {"2024-01-31T1000-0130", k20240131 + 11 * 3600 + 30 * 60},
        {"2024-01-31+01", k20240131 - 3600},
        {"2024-13-01", 1735689600},           // month 13 is January of the next year
        {"2100-01-01T00:00:00Z", 4102444800}, // past 2038
        {"1969-12-31T23:59:59Z", -1},
        {"1900-01-01", -2208988800},
    };
    // The zone of the machine plays no part, daylight saving or not.
    for (const char* zone : {"UTC0", kBerlin, kNewYork}) {
        ZoneScope scope(zone);
        for (const auto& c : cases) {
            EXPECT_EQ(GNRC_DateTime(c.text).GetSeconds(), c.seconds) << c.text << " in " << zone;
            EXPECT_EQ(GNRC_DateTime(std::wstring(c.text, c.text + std::strlen(c.text))).GetSeconds(), c.seconds);
        }
        EXPECT_EQ(GNRC_DateTime("2024-07-01T12:00:00+02").GetSeconds(), 1719828000) << zone;
    }
}

TEST(GNRC_DateTime, UnparseableTextsThrow)
{
    for (const char* text : {"", "2024", "2024-1-31", "2024-01-31T10:00:00Zx", "2024-01-31X", "2024-01-31T10:00:00+1",
                             "2024-01-31T10:00:00+01:00", "2024-01-31T10:0", "abcd-01-01", "2024-01-31T10:00:00.5"}) {
        try {
            GNRC_DateTime parsed(text);
            ADD_FAILURE() << text;
        } catch (const GNRC_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1206002);
            EXPECT_EQ(e.GetNarrowMessage(), "Could not parse date/time string");
            EXPECT_EQ(e.GetParameter(0), std::wstring(text, text + std::strlen(text)));
        }
    }
}

TEST(GNRC_DateTime, WritesUtcForms)
{
    EXPECT_EQ(GNRC_DateTime(std::int64_t(0)).ToPDFString(0), "D:19700101000000Z");
    const GNRC_DateTime t(std::int64_t(1706745599)); // 2024-01-31T23:59:59Z
    EXPECT_EQ(t.ToISOString(0), "2024-01-31T23:59:59Z");
    EXPECT_EQ(t.ToISOString(GNRC_DateTime::kBasic), "20240131T235959Z");
    EXPECT_EQ(t.ToISOStringWide(0), L"2024-01-31T23:59:59Z");
    EXPECT_EQ(t.ToPDFStringWide(0), L"D:20240131235959Z");
    EXPECT_EQ(GNRC_DateTime(std::int64_t(4102444800)).ToISOString(0), "2100-01-01T00:00:00Z");
    // Written texts parse back to the same time.
    EXPECT_EQ(GNRC_DateTime(t.ToISOString(GNRC_DateTime::kBasic)), t);
}

TEST(GNRC_DateTime, LocalFormsUseTheOffsetInForceAtTheDate)
{
    const GNRC_DateTime winter(std::int64_t(1706702400)); // 2024-01-31T12:00:00Z
    const GNRC_DateTime summer(std::int64_t(1719835200)); // 2024-07-01T12:00:00Z
    const int local = GNRC_DateTime::kLocal;
    const struct {
        const char* zone;
        const GNRC_DateTime* time;
        const char* iso;
        const char* pdf;
    } cases[] = {
        {kBerlin, &winter, "2024-01-31T13:00:00+0100", "D:20240131130000+01'00'"},
        {kBerlin, &summer, "2024-07-01T14:00:00+0200", "D:20240701140000+02'00'"},
        {kNewYork, &winter, "2024-01-31T07:00:00-0500", "D:20240131070000-05'00'"},
        {kNewYork, &summer, "2024-07-01T08:00:00-0400", "D:20240701080000-04'00'"},
        {"IST-5:30", &winter, "2024-01-31T17:30:00+0530", "D:20240131173000+05'30'"},
        {"NST3:30", &winter, "2024-01-31T08:30:00-0330", "D:20240131083000-03'30'"},
        {"UTC0", &winter, "2024-01-31T12:00:00+0000", "D:20240131120000+00'00'"},
    };
    for (const auto& c : cases) {
        ZoneScope scope(c.zone);
        EXPECT_EQ(c.time->ToISOString(local), c.iso) << c.zone;
        EXPECT_EQ(c.time->ToPDFString(local), c.pdf) << c.zone;
        EXPECT_EQ(c.time->Format(local), c.pdf);
        // The local text names the same moment.
        EXPECT_EQ(GNRC_DateTime(c.time->ToISOString(local)), *c.time) << c.zone;
    }
    ZoneScope scope(kBerlin);
    EXPECT_EQ(winter.ToISOString(local | GNRC_DateTime::kBasic), "20240131T130000+0100");
}

TEST(GNRC_DateTime, LocaleTexts)
{
    ZoneScope scope(kBerlin); // with LC_ALL=C
    const GNRC_DateTime t(std::int64_t(1706745599)); // 2024-01-31T23:59:59Z
    EXPECT_EQ(t.FormatDate(GNRC_DateTime::kShortDate), L"01/31/24");
    EXPECT_EQ(t.FormatDate(0), L"Wednesday, 31 January 2024");
    EXPECT_EQ(t.FormatTime(0), L"23:59:59");
    EXPECT_EQ(t.FormatTimeNarrow(GNRC_DateTime::kLocal), "00:59:59");
    EXPECT_EQ(t.FormatDateNarrow(GNRC_DateTime::kLocal | GNRC_DateTime::kShortDate), "02/01/24");
}

TEST(GNRC_DateTime, NowIsTheClock)
{
    const std::int64_t before = std::time(nullptr);
    const GNRC_DateTime now;
    EXPECT_GE(now.GetSeconds(), before);
    EXPECT_LE(now.GetSeconds(), before + 5);
}

// SOURCE_DATE_EPOCH (whole seconds since 1970) stands for now, so that the
// dates a file is written with can be reproduced; any other text is ignored.
TEST(GNRC_DateTime, NowIsSourceDateEpochWhenSet)
{
    const struct {
        const char* epoch;
        std::int64_t seconds;  // -1: the clock
    } cases[] = {
        {"1700000000", 1700000000}, {"0", 0}, {"", -1}, {"17e8", -1}, {"-5", -1}, {"99999999999999999999", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.epoch);
        ::setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
        const std::int64_t before = std::time(nullptr);
        const GNRC_DateTime now;
        ::unsetenv("SOURCE_DATE_EPOCH");
        if (c.seconds >= 0) {
            EXPECT_EQ(now.GetSeconds(), c.seconds);
        } else {
            EXPECT_GE(now.GetSeconds(), before);
            EXPECT_LE(now.GetSeconds(), before + 5);
        }
    }
    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    EXPECT_EQ(GNRC_DateTime().Format(0), "D:20231114221320Z");  // date -u -d @1700000000
    ::unsetenv("SOURCE_DATE_EPOCH");
}

} // namespace
