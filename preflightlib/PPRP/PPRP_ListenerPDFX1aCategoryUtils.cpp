#include "PPRP/PPRP_ListenerPDFX1aCategoryUtils.h"

#include "PPRP/iPPRP_CodeTable.h"

bool PPRP_ListenerPDFX1aCategoryUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const
{
    static const std::vector<iPPRP_CodeRule<PPTL_PDFXParams>> rules = {
        {{1464008}, [](const PPTL_PDFXParams& g) { return g.GetReportPostscriptFragments(); }, [](const PPTL_PDFXParams& g) { return g.GetRemovePostscriptFragments(); }},
        {{1464079}, [](const PPTL_PDFXParams& g) { return g.GetReportDocumentConformToPDFX(); }, [](const PPTL_PDFXParams& g) { return g.GetConvertPDFToPDFX(); }},
        {{1464080}, iPPRP_Fixed<PPTL_PDFXParams>(PPTL_ReportLevel::Error), nullptr},
    };
    return iPPRP_Answer(rules, m_Group, code, settings);
}
