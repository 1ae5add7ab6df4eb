#pragma once
// The check category of the document-information checks: the report level and fix request
// that the profile gives each of their error codes.

#include "PPRP/PPRP_ListenerCategoryUtils.h"
#include "PPTL/PPTL_DocumentInfoParams.h"

class PPRP_ListenerDocumentInfoUtils : public PPRP_ListenerCategoryUtils {
public:
    explicit PPRP_ListenerDocumentInfoUtils(const PPTL_DocumentInfoParams& group) : PPRP_ListenerCategoryUtils(0), m_Group(group) {}

    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const override;

private:
    PPTL_DocumentInfoParams m_Group;
};
