#include "TRPR/editor/TRPR_PropertiesTexts.h"

#include "ADMW/ADMW_Utils.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <cstdio>
#include <vector>

namespace
{
std::string CountText(std::int64_t singular, std::int32_t count)
{
    // The plural string follows the singular one.
    const std::string format =
        ADMW_GetResourceString(XCHG_GetPluginModule(), count < 2 ? singular : singular + 1);
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, format.c_str(), count);
    return n < 0 ? std::string() : std::string(buffer);
}
}  // namespace

std::string TRPR_FormatSelectionSummary(std::int32_t objects, std::int32_t traps, std::int32_t borders)
{
    std::vector<std::string> parts;
    if (objects > 0)
        parts.push_back(CountText(14044, objects));
    if (traps > 0)
        parts.push_back(CountText(10296, traps));
    if (borders > 0)
        parts.push_back(CountText(10298, borders));
    if (parts.empty())
        return std::string();
    if (parts.size() == 1)
        return parts[0];
    const std::string format = ADMW_GetResourceString(XCHG_GetPluginModule(), parts.size() == 2 ? 10322 : 10323);
    char buffer[64];
    int n = parts.size() == 2
                ? std::snprintf(buffer, sizeof buffer, format.c_str(), parts[0].c_str(), parts[1].c_str())
                : std::snprintf(buffer, sizeof buffer, format.c_str(), parts[0].c_str(), parts[1].c_str(),
                                parts[2].c_str());
    return n < 0 ? std::string() : std::string(buffer);
}

std::string TRPR_FormatObjectGroupCaption(std::int32_t count, std::int32_t kind)
{
    static constexpr std::int64_t kKindStrings[] = {10300, 10302, 14046, 14048, 10304, 10306, 10308,
                                                    10312, 10310, 10314, 10316, 10318, 10320};
    const std::int64_t singular = kind >= 0 && kind <= 12 ? kKindStrings[kind] : 14044;
    return CountText(singular, count);
}
