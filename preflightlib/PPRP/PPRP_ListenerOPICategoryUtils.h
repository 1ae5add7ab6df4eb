#pragma once
// The check category of the OPI checks: the report level and fix request
// that the profile gives each of their error codes.

#include "PPRP/PPRP_ListenerCategoryUtils.h"
#include "PPTL/PPTL_OPIParams.h"

class PPRP_ListenerOPICategoryUtils : public PPRP_ListenerCategoryUtils {
public:
    explicit PPRP_ListenerOPICategoryUtils(const PPTL_OPIParams& group) : PPRP_ListenerCategoryUtils(7), m_Group(group) {}

    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const override;

private:
    PPTL_OPIParams m_Group;
};
