#include "PPRP/PPRP_ListenerDocumentInfoUtils.h"

#include "PPRP/iPPRP_CodeTable.h"

bool PPRP_ListenerDocumentInfoUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const
{
    static const std::vector<iPPRP_CodeRule<PPTL_DocumentInfoParams>> rules = {
        {{1464044}, [](const PPTL_DocumentInfoParams& g) { return g.GetReportTitle(); }, [](const PPTL_DocumentInfoParams& g) { return g.GetChangeTitle(); }},
        {{1464045}, [](const PPTL_DocumentInfoParams& g) { return g.GetReportAuthor(); }, [](const PPTL_DocumentInfoParams& g) { return g.GetChangeAuthor(); }},
        {{1464046}, [](const PPTL_DocumentInfoParams& g) { return g.GetReportSubject(); }, [](const PPTL_DocumentInfoParams& g) { return g.GetChangeSubject(); }},
        {{1464047}, [](const PPTL_DocumentInfoParams& g) { return g.GetReportKeywords(); }, [](const PPTL_DocumentInfoParams& g) { return g.GetChangeKeywords(); }},
        {{1464048}, [](const PPTL_DocumentInfoParams& g) { return g.GetReportCreator(); }, [](const PPTL_DocumentInfoParams& g) { return g.GetChangeCreator(); }},
        {{1464049}, [](const PPTL_DocumentInfoParams& g) { return g.GetReportProducer(); }, [](const PPTL_DocumentInfoParams& g) { return g.GetChangeProducer(); }},
        {{1464050, 1464051}, [](const PPTL_DocumentInfoParams& g) { return g.GetReportMissingDates(); }, [](const PPTL_DocumentInfoParams& g) { return g.GetSetMissingDates(); }},
        {{1464138}, [](const PPTL_DocumentInfoParams& g) { return g.GetReportTrapFlag(); }, [](const PPTL_DocumentInfoParams& g) { return g.GetFixSetTrapFlagTo(); }},
    };
    return iPPRP_Answer(rules, m_Group, code, settings);
}
