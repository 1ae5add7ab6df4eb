#pragma once
// The check category of the image checks: the report level and fix request
// that the profile gives each of their error codes.

#include "PPRP/PPRP_ListenerCategoryUtils.h"
#include "PPTL/PPTL_ImageParams.h"

class PPRP_ListenerImageCategoryUtils : public PPRP_ListenerCategoryUtils {
public:
    explicit PPRP_ListenerImageCategoryUtils(const PPTL_ImageParams& group) : PPRP_ListenerCategoryUtils(6), m_Group(group) {}

    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const override;

private:
    PPTL_ImageParams m_Group;
};
