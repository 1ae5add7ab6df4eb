#pragma once
// PPRP_ListenerUtils: answers, for a check's error code, the report level the
// profile gives it and whether the profile asks for a fix, by asking the
// registered check categories in ascending order. Every answer is kept for
// the object's life, so later changes to the profile are not seen for codes
// already answered: make a new object to see them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "PPRP/PPRP_ListenerCategoryUtils.h"

class PPRP_ListenerUtils {
public:
    PPRP_ListenerUtils() = default;
    ~PPRP_ListenerUtils();
    PPRP_ListenerUtils(const PPRP_ListenerUtils&) = delete;
    PPRP_ListenerUtils& operator=(const PPRP_ListenerUtils&) = delete;

    // Takes ownership; replaces (and destroys) a category of the same number.
    bool AddCategoryUtils(PPRP_ListenerCategoryUtils* utils);

    // True when some category knows the code; exceptions of the profile's
    // getters pass to the caller and nothing is cached then.
    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings);
    // The cached answer, else that category's alone.
    bool GetReportSettings(int32_t category, uint32_t code, PPRP_ReportSettings& settings);
    bool GetReportLevelText(uint32_t code, std::string& text);
    bool GetReportLevelText(int32_t category, uint32_t code, std::string& text);
    bool IsFixRequested(uint32_t code);
    bool IsFixRequested(int32_t category, uint32_t code);

    // Not cached.
    bool GetSpotColorReportSettings(const std::string& name, PPRP_ReportSettings& settings) const;
    bool GetFontTypeReportSettings(const std::string& typeName, PPRP_ReportSettings& settings) const;
    bool GetFontNameReportSettings(const std::string& fontName, PPRP_ReportSettings& settings) const;

private:
    const PPRP_ListenerCategoryUtils* Category(int32_t category) const;

    std::map<int32_t, std::unique_ptr<PPRP_ListenerCategoryUtils>> m_Categories;
    std::map<uint32_t, PPRP_ReportSettings> m_Cache;
};
