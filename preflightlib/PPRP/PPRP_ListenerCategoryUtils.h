#pragma once
// PPRP_ListenerCategoryUtils: the base of the check categories. A category
// knows which error codes belong to its parameter group and which of the
// group's keys give each code's report level and fix request; it reads the
// profile (through views that share its dictionaries) every time it answers.

#include <cstdint>
#include <string>

#include "PPTL/PPTL_Types.h"

// The category numbers.
enum PPRP_Category : int32_t {
    PPRP_CategoryDocumentInfo = 0,
    PPRP_CategoryDocumentFormatAndSecurity = 1,
    PPRP_CategoryPage = 2,
    PPRP_CategoryFont = 3,
    PPRP_CategoryColor = 4,
    PPRP_CategorySpotColor = 5,
    PPRP_CategoryImage = 6,
    PPRP_CategoryOPI = 7,
    PPRP_CategoryTextLineArt = 8,
    PPRP_CategoryPDFX1a = 9
};

// What the profile says about one problem.
struct PPRP_ReportSettings {
    PPTL_ReportLevel level = PPTL_ReportLevel::Notify;
    // The profile asks to fix the problem.
    bool fix = false;
    // Set for a few codes only; nothing here reads it back.
    bool extra = false;
};

class PPRP_ListenerCategoryUtils {
public:
    explicit PPRP_ListenerCategoryUtils(int32_t category) : m_Category(category) {}
    virtual ~PPRP_ListenerCategoryUtils() = default;
    PPRP_ListenerCategoryUtils(const PPRP_ListenerCategoryUtils&) = delete;
    PPRP_ListenerCategoryUtils& operator=(const PPRP_ListenerCategoryUtils&) = delete;

    int32_t GetCategory() const { return m_Category; }

    // Fills the settings of a code of this category; false for other codes.
    virtual bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const = 0;
    // Lookups by name; the base knows no names and leaves the record alone.
    virtual bool GetSpotColorReportSettings(const std::string& name, PPRP_ReportSettings& settings) const;
    virtual bool GetFontTypeReportSettings(const std::string& typeName, PPRP_ReportSettings& settings) const;
    virtual bool GetFontNameReportSettings(const std::string& fontName, PPRP_ReportSettings& settings) const;

private:
    int32_t m_Category;
};
