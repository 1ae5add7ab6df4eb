#pragma once
// The check category of the text and line-art checks: the report level and fix request
// that the profile gives each of their error codes.

#include "PPRP/PPRP_ListenerCategoryUtils.h"
#include "PPTL/PPTL_TextLineArtParams.h"

class PPRP_ListenerTextLineArtCategoryUtils : public PPRP_ListenerCategoryUtils {
public:
    explicit PPRP_ListenerTextLineArtCategoryUtils(const PPTL_TextLineArtParams& group) : PPRP_ListenerCategoryUtils(8), m_Group(group) {}

    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const override;

private:
    PPTL_TextLineArtParams m_Group;
};
