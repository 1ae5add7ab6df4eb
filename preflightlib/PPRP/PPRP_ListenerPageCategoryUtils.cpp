#include "PPRP/PPRP_ListenerPageCategoryUtils.h"

#include "PPRP/iPPRP_CodeTable.h"

bool PPRP_ListenerPageCategoryUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const
{
    static const std::vector<iPPRP_CodeRule<PPTL_PageParams>> rules = {
        {{1464052}, [](const PPTL_PageParams& g) { return g.GetReportEmptyPages(); }, [](const PPTL_PageParams& g) { return g.GetRemoveEmptyPages(); }},
        {{1464053}, [](const PPTL_PageParams& g) { return g.GetReportSeparatedPages(); }, nullptr},
        {{1464054, 1464055}, [](const PPTL_PageParams& g) { return g.GetReportDifferentPageSize(); }, [](const PPTL_PageParams& g) { return g.GetFixPageSize(); }},
        {{1464118, 1464119}, [](const PPTL_PageParams& g) { return g.GetReportAnnotation(); }, [](const PPTL_PageParams& g) { return g.GetRemoveDetectedAnnotation(); }},
        {{1464120}, [](const PPTL_PageParams& g) { return g.GetReportSetToPrintAnnotation(); }, [](const PPTL_PageParams& g) { return g.GetAnnotationOpeationForSetToPrint() != PPTL_Types::AnnotationOperation::NoAnnotationOperation; }},
        {{1464127}, [](const PPTL_PageParams& g) { return g.GetReportDifferentPageOrientation(); }, [](const PPTL_PageParams& g) { return g.GetFixPageOrientation(); }},
        {{1464140, 1464141, 1464142, 1464143, 1464144, 1464145, 1464151, 1464152}, iPPRP_Fixed<PPTL_PageParams>(PPTL_ReportLevel::Notify), [](const PPTL_PageParams& ) { return true; }},
    };
    return iPPRP_Answer(rules, m_Group, code, settings);
}
