#pragma once
// The check category of the page checks: the report level and fix request
// that the profile gives each of their error codes.

#include "PPRP/PPRP_ListenerCategoryUtils.h"
#include "PPTL/PPTL_PageParams.h"

class PPRP_ListenerPageCategoryUtils : public PPRP_ListenerCategoryUtils {
public:
    explicit PPRP_ListenerPageCategoryUtils(const PPTL_PageParams& group) : PPRP_ListenerCategoryUtils(2), m_Group(group) {}

    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const override;

private:
    PPTL_PageParams m_Group;
};
