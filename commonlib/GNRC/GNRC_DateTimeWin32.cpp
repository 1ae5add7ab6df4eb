// GNRC_DateTimeWin32: the locale date and time texts of GNRC_DateTime.

#include "GNRC/GNRC_DateTime.h"

#include "GLIB/GLIB_TextConversion.h"
#include "GNRC/GNRC_Exception.h"

#include <cerrno>
#include <ctime>
#include <cwchar>
#include <locale.h>

namespace {

// The user's time locale (LC_ALL, LC_TIME, LANG); the C locale when the one
// named there is not installed.
class TimeLocale {
public:
    TimeLocale()
    {
        m_locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
        if (!m_locale)
            m_locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    }
    ~TimeLocale()
    {
        if (m_locale)
            freelocale(m_locale);
    }
    TimeLocale(const TimeLocale&) = delete;
    TimeLocale& operator=(const TimeLocale&) = delete;
    locale_t Get() const { return m_locale; }

private:
    locale_t m_locale = static_cast<locale_t>(nullptr);
};

std::wstring FormatLocal(std::int64_t seconds, int flags, const wchar_t* format)
{
    const time_t t = static_cast<time_t>(seconds);
    std::tm tm{};
    const bool ok = (flags & GNRC_DateTime::kLocal) ? localtime_r(&t, &tm) != nullptr : gmtime_r(&t, &tm) != nullptr;
    const TimeLocale locale;
    wchar_t buffer[256];
    std::size_t n = 0;
    int error = ok ? 0 : EOVERFLOW;
    if (ok && !locale.Get())
        error = errno;
    if (ok && locale.Get()) {
        n = wcsftime_l(buffer, sizeof buffer / sizeof buffer[0], format, &tm, locale.Get());
        if (n == 0)
            error = ERANGE;
    }
    if (error != 0) {
        GNRC_Exception e(1206004, "Error formatting time.", __FILE__, __LINE__);
        e.SetParameter(0, std::to_wstring(error));
        throw e;
    }
    return std::wstring(buffer, n);
}

} // namespace

std::wstring GNRC_DateTime::FormatDate(int flags) const
{
    return FormatLocal(m_seconds, flags, (flags & kShortDate) ? L"%x" : L"%A, %d %B %Y");
}

std::string GNRC_DateTime::FormatDateNarrow(int flags) const
{
    return GLIB_WideToNarrow(FormatDate(flags));
}

std::wstring GNRC_DateTime::FormatTime(int flags) const
{
    return FormatLocal(m_seconds, flags, L"%X");
}

std::string GNRC_DateTime::FormatTimeNarrow(int flags) const
{
    return GLIB_WideToNarrow(FormatTime(flags));
}
