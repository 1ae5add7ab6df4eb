#include "TRPR/dialogs/TRPR_TrapSetDefs.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <cstdio>

namespace
{
constexpr std::int64_t kStatusStrings[] = {10194, 10195, 10196, 10197, 10198};
constexpr std::int64_t kPanelStrings[] = {10210, 10211, 10212, 10213, 10214, 10215, 10216};

void LogTrapSetDefsError(const std::string& text)
{
    GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), "TRPR_TrapSetDefs", __LINE__);
}
}  // namespace

std::string TRPR_TrapSetStatusText(std::int32_t status, const std::string& name)
{
    if (status < TRPR_kTrapSetDefault || status > TRPR_kTrapSetModified)
    {
        LogTrapSetDefsError("Unexpected trap set status: " + std::to_string(status));
        return std::string();
    }
    std::string text = ADMW_GetResourceString(XCHG_GetPluginModule(), kStatusStrings[status]);
    if (name.empty())
        return text;
    // Only the named status has a "%s"; the name is its one argument.
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, text.c_str(), name.c_str());
    return n < 0 ? std::string() : std::string(buffer);
}

std::string TRPR_AdvTrapSetPanelText(std::int32_t panel)
{
    if (panel < 0 || panel >= TRPR_kPanelCount)
    {
        LogTrapSetDefsError("Unexpected advanced trap set panel: " + std::to_string(panel));
        return std::string();
    }
    return ADMW_GetResourceString(XCHG_GetPluginModule(), kPanelStrings[panel]);
}
