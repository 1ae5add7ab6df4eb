#include "PPRP/PPRP_ListenerUtils.h"

#include "PPRP/PPRP_ReportLevel.h"

PPRP_ListenerUtils::~PPRP_ListenerUtils()
{
    m_Categories.clear();
    m_Cache.clear();
}

bool PPRP_ListenerUtils::AddCategoryUtils(PPRP_ListenerCategoryUtils* utils)
{
    std::unique_ptr<PPRP_ListenerCategoryUtils> owned(utils);
    if (!owned)
        return false;
    const int32_t category = owned->GetCategory();
    m_Categories[category] = std::move(owned);
    return true;
}

const PPRP_ListenerCategoryUtils* PPRP_ListenerUtils::Category(int32_t category) const
{
    const auto it = m_Categories.find(category);
    return it == m_Categories.end() ? nullptr : it->second.get();
}

bool PPRP_ListenerUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings)
{
    const auto cached = m_Cache.find(code);
    if (cached != m_Cache.end()) {
        settings = cached->second;
        return true;
    }
    for (const auto& [number, utils] : m_Categories) {
        if (utils->GetReportSettings(code, settings)) {
            m_Cache[code] = settings;
            return true;
        }
    }
    return false;
}

bool PPRP_ListenerUtils::GetReportSettings(int32_t category, uint32_t code, PPRP_ReportSettings& settings)
{
    const auto cached = m_Cache.find(code);
    if (cached != m_Cache.end()) {
        settings = cached->second;
        return true;
    }
    const PPRP_ListenerCategoryUtils* utils = Category(category);
    if (!utils || !utils->GetReportSettings(code, settings))
        return false;
    m_Cache[code] = settings;
    return true;
}

bool PPRP_ListenerUtils::GetReportLevelText(uint32_t code, std::string& text)
{
    PPRP_ReportSettings settings;
    if (!GetReportSettings(code, settings))
        return false;
    PPRP_ReportLevelText(settings.level, text);
    return true;
}

bool PPRP_ListenerUtils::GetReportLevelText(int32_t category, uint32_t code, std::string& text)
{
    PPRP_ReportSettings settings;
    if (!GetReportSettings(category, code, settings))
        return false;
    PPRP_ReportLevelText(settings.level, text);
    return true;
}

bool PPRP_ListenerUtils::IsFixRequested(uint32_t code)
{
    PPRP_ReportSettings settings;
    return GetReportSettings(code, settings) && settings.fix;
}

bool PPRP_ListenerUtils::IsFixRequested(int32_t category, uint32_t code)
{
    PPRP_ReportSettings settings;
    return GetReportSettings(category, code, settings) && settings.fix;
}

bool PPRP_ListenerUtils::GetSpotColorReportSettings(const std::string& name, PPRP_ReportSettings& settings) const
{
    const PPRP_ListenerCategoryUtils* utils = Category(PPRP_CategorySpotColor);
    return utils && utils->GetSpotColorReportSettings(name, settings);
}

bool PPRP_ListenerUtils::GetFontTypeReportSettings(const std::string& typeName, PPRP_ReportSettings& settings) const
{
    const PPRP_ListenerCategoryUtils* utils = Category(PPRP_CategoryFont);
    return utils && utils->GetFontTypeReportSettings(typeName, settings);
}

bool PPRP_ListenerUtils::GetFontNameReportSettings(const std::string& fontName, PPRP_ReportSettings& settings) const
{
    const PPRP_ListenerCategoryUtils* utils = Category(PPRP_CategoryFont);
    return utils && utils->GetFontNameReportSettings(fontName, settings);
}
