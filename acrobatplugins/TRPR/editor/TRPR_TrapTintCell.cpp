#include "TRPR/editor/TRPR_TrapTintCell.h"

#include "ADMW/ADMW_Utils.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr double kTintTolerance = 100.0 / 65536.0;  // 1/65536 of the range 0..100

std::string TintString(std::int64_t id) { return ADMW_GetResourceString(XCHG_GetPluginModule(), id); }

bool Contains(const std::string& text, const std::string& part) { return !part.empty() && text.find(part) != std::string::npos; }

// A percentage from 0 to 100: the whole text a number, blanks around it.
bool ReadPercent(const char* begin, double& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == 0 && value >= -kTintTolerance && value <= 100.0 + kTintTolerance;
}

std::string FormatTint(std::int64_t formatID, double value)
{
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, TintString(formatID).c_str(), value);
    return n < 0 ? std::string() : std::string(buffer);
}
}  // namespace

bool TRPR_ValidateTrapTintText(const TRPR_TrapTintContext& context, std::string& text)
{
    const std::string dash = TintString(10332);
    const std::string hash = TintString(10331);
    const std::string approx = TintString(10327);
    const std::string mixed = TintString(10333);
    std::string offered;
    auto offer = [&](const std::string& symbol) { offered += TintString(10334) + symbol; };
    double value = 0;
    if (context.sidesHaveSetEntry)
    {
        if (context.groupOneSided)
        {
            if (Contains(text, dash))
            {
                text = dash;
                return true;
            }
            offer(dash);
        }
        const std::size_t at = text.find(hash);
        if (at != std::string::npos)
        {
            const std::string rest = text.substr(at + hash.size());
            if (rest.find_first_not_of(" \t") == std::string::npos)
            {
                text = hash;
                return true;
            }
            if (ReadPercent(rest.c_str(), value))
            {
                text = FormatTint(10330, value);
                return true;
            }
        }
        offer(hash);
        offer(TintString(10329));
    }
    if (context.sidesHaveApproxEntry)
    {
        if (Contains(text, approx))
        {
            text = approx;
            return true;
        }
        offer(approx);
    }
    if (context.trapEntryMixed && Contains(text, mixed))
    {
        text = mixed;
        return true;
    }
    if (ReadPercent(text.c_str(), value))
    {
        text = FormatTint(10325, value);
        return true;
    }
    ADMW_AlertNote(ADMW_FormatResourceString(10328, offered.c_str()).c_str());
    return false;
}

TPDF_TintRecord TRPR_ParseTintCell(const std::string& text, const TPDF_TintRecord& old)
{
    const std::string hash = TintString(10331);
    if (text == TintString(10332))
        return {0.0, 0, 2};
    if (text == hash)
        return {old.m_Tint, 3, 2};
    if (text == TintString(10327))
        return {0.0, 3, 1};
    if (text.compare(0, hash.size(), hash) == 0)
        return {std::strtod(text.c_str() + hash.size(), nullptr) / 100.0, 1, 2};
    return {std::strtod(text.c_str(), nullptr) / 100.0, 1, 0};
}
