#ifndef GNRC_DATETIME_H
#define GNRC_DATETIME_H

#include <cstdint>
#include <string>

// A point in time as whole seconds since 1970-01-01T00:00:00Z (64-bit, so
// dates past 2038 and before 1970 are kept).
//
// Parsed texts are ISO 8601 style: YYYY[-]MM[-]DD, then optionally T and
// hh[[:]mm[[:]ss]], then optionally Z or an offset +hh[mm] / -hh[mm]. A text
// without a zone is UTC. Failures throw GNRC_Exception 1206002.
class GNRC_DateTime {
public:
    // Formatting flags.
    static constexpr int kShortDate = 0x1; // locale date: short form, else long
    static constexpr int kLocal = 0x4;     // local time with the zone offset in force at the date, else UTC
    static constexpr int kBasic = 0x10;    // ISO text without separators

    // Now; with SOURCE_DATE_EPOCH set to whole seconds since 1970, that time
    // instead (the reproducible-builds convention), so that a file written
    // twice from the same input carries the same dates.
    GNRC_DateTime();
    explicit GNRC_DateTime(std::int64_t seconds) noexcept : m_seconds(seconds) {}
    explicit GNRC_DateTime(const char* text);
    explicit GNRC_DateTime(const std::string& text);
    explicit GNRC_DateTime(const wchar_t* text);
    explicit GNRC_DateTime(const std::wstring& text);

    std::int64_t GetSeconds() const noexcept { return m_seconds; }

    // 2024-01-31T23:59:59Z, or with kLocal 2024-01-31T00:59:59+0100.
    std::string ToISOString(int flags) const;
    std::wstring ToISOStringWide(int flags) const;
    // D:20240131235959Z, or with kLocal D:20240201005959+01'00'.
    std::string ToPDFString(int flags) const;
    std::wstring ToPDFStringWide(int flags) const;
    // The PDF date form, as ToPDFString.
    std::string Format(int flags) const { return ToPDFString(flags); }
    void Format(std::string& out, int flags) const { out = ToPDFString(flags); }

    // Date and time texts of the user's locale (LC_TIME, else the C locale).
    // Failures throw GNRC_Exception 1206004.
    std::wstring FormatDate(int flags) const;
    std::string FormatDateNarrow(int flags) const;
    std::wstring FormatTime(int flags) const;
    std::string FormatTimeNarrow(int flags) const;

    bool operator==(const GNRC_DateTime&) const = default;

private:
    std::int64_t m_seconds = 0;
};

#endif
