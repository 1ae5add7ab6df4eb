#include "GNRC/GNRC_DateTime.h"

#include "GLIB/GLIB_TextConversion.h"
#include "GNRC/GNRC_Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

[[noreturn]] void ThrowParse(const char* message, const std::string& text, int line)
{
    GNRC_Exception e(1206002, message, __FILE__, line);
    e.SetParameter(0, GLIB_NarrowToWide(text));
    throw e;
}

class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    std::int64_t Run()
    {
        std::tm tm{};
        tm.tm_year = Digits(4) - 1900;
        Optional('-');
        tm.tm_mon = Digits(2) - 1;
        Optional('-');
        tm.tm_mday = Digits(2);
        if (!AtEnd()) {
            const char c = Next();
            if (c == 'T' || c == 't')
                ParseTime(tm);
            else if (c == 'Z' || c == 'z')
                RequireEnd();
            else if (c == '+' || c == '-')
                ParseOffset(tm, c);
            else
                Fail();
        }
        // The fields are UTC; the conversion normalises fields beyond their
        // range (month 13 is January of the next year).
        tm.tm_isdst = 0;
        const time_t t = timegm(&tm);
        if (t == static_cast<time_t>(-1) &&
            !(tm.tm_year == 69 && tm.tm_mon == 11 && tm.tm_mday == 31 && tm.tm_hour == 23 && tm.tm_min == 59 &&
              tm.tm_sec == 59))
            ThrowParse("Date/Time out of range", m_text, __LINE__);
        return static_cast<std::int64_t>(t);
    }

private:
    void ParseTime(std::tm& tm)
    {
        tm.tm_hour = Digits(2);
        int* next[] = {&tm.tm_min, &tm.tm_sec};
        for (int* field : next) {
            if (AtEnd())
                return;
            const char c = Peek();
            if (c == 'Z' || c == 'z') {
                ++m_pos;
                RequireEnd();
                return;
            }
            if (c == '+' || c == '-') {
                ++m_pos;
                ParseOffset(tm, c);
                return;
            }
            Optional(':');
            *field = Digits(2);
        }
        if (AtEnd())
            return;
        const char c = Next();
        if (c == 'Z' || c == 'z')
            RequireEnd();
        else if (c == '+' || c == '-')
            ParseOffset(tm, c);
        else
            Fail();
    }

    // An offset east of UTC (+) is subtracted, one west (-) added.
    void ParseOffset(std::tm& tm, char sign)
    {
        const int direction = sign == '+' ? -1 : 1;
        tm.tm_hour += direction * Digits(2);
        if (!AtEnd()) {
            tm.tm_min += direction * Digits(2);
            RequireEnd();
        }
    }

    int Digits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (AtEnd() || Peek() < '0' || Peek() > '9')
                Fail();
            value = value * 10 + (Next() - '0');
        }
        return value;
    }

    void Optional(char c)
    {
        if (!AtEnd() && Peek() == c)
            ++m_pos;
    }

    void RequireEnd()
    {
        if (!AtEnd())
            Fail();
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return m_text[m_pos]; }
    char Next() { return m_text[m_pos++]; }
    [[noreturn]] void Fail() const { ThrowParse("Could not parse date/time string", m_text, __LINE__); }

    const std::string& m_text;
    std::size_t m_pos = 0;
};

// Breaks the time down in UTC or local time; offset receives the zone's
// offset in seconds east of UTC in force at that time (0 for UTC).
std::tm BreakDown(std::int64_t seconds, int flags, long& offset)
{
    const time_t t = static_cast<time_t>(seconds);
    std::tm tm{};
    const bool ok = (flags & GNRC_DateTime::kLocal) ? localtime_r(&t, &tm) != nullptr : gmtime_r(&t, &tm) != nullptr;
    if (!ok) {
        GNRC_Exception e(1206002, "Date/Time out of range", __FILE__, __LINE__);
        e.SetParameter(0, std::to_wstring(seconds));
        throw e;
    }
    offset = (flags & GNRC_DateTime::kLocal) ? tm.tm_gmtoff : 0;
    return tm;
}

std::string Stamp(const std::tm& tm, const char* format)
{
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
    return std::string(buffer, n);
}

std::string Offset(long offset, bool pdf)
{
    const char sign = offset < 0 ? '-' : '+';
    const long magnitude = offset < 0 ? -offset : offset;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pdf ? "%c%02ld'%02ld'" : "%c%02ld%02ld", sign, magnitude / 3600,
                  magnitude / 60 % 60);
    return buffer;
}

// SOURCE_DATE_EPOCH when it holds a whole number of seconds, else the clock.
std::int64_t CurrentSeconds()
{
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        char* end = nullptr;
        errno = 0;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (errno == 0 && end && *end == '\0' && seconds >= 0)
            return seconds;
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

GNRC_DateTime::GNRC_DateTime() : m_seconds(CurrentSeconds()) {}

GNRC_DateTime::GNRC_DateTime(const char* text) : GNRC_DateTime(std::string(text ? text : "")) {}

GNRC_DateTime::GNRC_DateTime(const std::string& text) : m_seconds(Parser(text).Run()) {}

GNRC_DateTime::GNRC_DateTime(const wchar_t* text) : GNRC_DateTime(std::wstring(text ? text : L"")) {}

GNRC_DateTime::GNRC_DateTime(const std::wstring& text) : GNRC_DateTime(GLIB_WideToNarrow(text)) {}

std::string GNRC_DateTime::ToISOString(int flags) const
{
    long offset = 0;
    const std::tm tm = BreakDown(m_seconds, flags, offset);
    const std::string stamp = Stamp(tm, (flags & kBasic) ? "%Y%m%dT%H%M%S" : "%Y-%m-%dT%H:%M:%S");
    return stamp + ((flags & kLocal) ? Offset(offset, false) : std::string("Z"));
}

std::wstring GNRC_DateTime::ToISOStringWide(int flags) const
{
    return GLIB_NarrowToWide(ToISOString(flags));
}

std::string GNRC_DateTime::ToPDFString(int flags) const
{
    long offset = 0;
    const std::tm tm = BreakDown(m_seconds, flags, offset);
    return Stamp(tm, "D:%Y%m%d%H%M%S") + ((flags & kLocal) ? Offset(offset, true) : std::string("Z"));
}

std::wstring GNRC_DateTime::ToPDFStringWide(int flags) const
{
    return GLIB_NarrowToWide(ToPDFString(flags));
}
