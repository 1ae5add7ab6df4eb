#pragma once
// The check category of the font checks, with the levels the profile gives
// each font technology and each named font.

#include "PPRP/PPRP_ListenerCategoryUtils.h"
#include "PPTL/PPTL_FontsParams.h"

class PPRP_ListenerFontCategoryUtils : public PPRP_ListenerCategoryUtils {
public:
    explicit PPRP_ListenerFontCategoryUtils(const PPTL_FontsParams& group)
        : PPRP_ListenerCategoryUtils(3), m_Group(group)
    {
    }

    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const override;
    // "TrueType", "Type1", "Type3", "MMType1" or "Composite", exactly.
    bool GetFontTypeReportSettings(const std::string& typeName, PPRP_ReportSettings& settings) const override;
    bool GetFontNameReportSettings(const std::string& fontName, PPRP_ReportSettings& settings) const override;

private:
    PPTL_FontsParams m_Group;
};
