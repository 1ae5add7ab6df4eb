#pragma once
// The check category of the PDF/X checks: the report level and fix request
// that the profile gives each of their error codes.

#include "PPRP/PPRP_ListenerCategoryUtils.h"
#include "PPTL/PPTL_PDFXParams.h"

class PPRP_ListenerPDFX1aCategoryUtils : public PPRP_ListenerCategoryUtils {
public:
    explicit PPRP_ListenerPDFX1aCategoryUtils(const PPTL_PDFXParams& group) : PPRP_ListenerCategoryUtils(9), m_Group(group) {}

    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const override;

private:
    PPTL_PDFXParams m_Group;
};
