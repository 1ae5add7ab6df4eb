#include "PPRP/PPRP_ListenerTextLineArtCategoryUtils.h"

#include "PPRP/iPPRP_CodeTable.h"

bool PPRP_ListenerTextLineArtCategoryUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const
{
    static const std::vector<iPPRP_CodeRule<PPTL_TextLineArtParams>> rules = {
        {{1464031}, [](const PPTL_TextLineArtParams& g) { return g.GetReportSmallText(); }, nullptr},
        {{1464032}, [](const PPTL_TextLineArtParams& g) { return g.GetReportSmallTextSizeInNSeps(); }, nullptr},
        {{1464033}, [](const PPTL_TextLineArtParams& g) { return g.GetReportNonKnockoutWhiteText(); }, [](const PPTL_TextLineArtParams& g) { return g.GetKnockoutWhiteText(); }},
        {{1464034}, [](const PPTL_TextLineArtParams& g) { return g.GetReportNonOverprintBlackText(); }, [](const PPTL_TextLineArtParams& g) { return g.GetOverprintBlackText(); }},
        {{1464035}, [](const PPTL_TextLineArtParams& g) { return g.GetReportThinLines(); }, [](const PPTL_TextLineArtParams& g) { return g.GetIncreaseThinLines(); }},
        {{1464036}, [](const PPTL_TextLineArtParams& g) { return g.GetReportThinLinesInNSeps(); }, [](const PPTL_TextLineArtParams& g) { return g.GetIncreaseThinLinesInNSeps(); }},
        {{1464037}, [](const PPTL_TextLineArtParams& g) { return g.GetReportInadequateFlatness(); }, [](const PPTL_TextLineArtParams& g) { return g.GetChangeFlatness(); }},
        {{1464038}, [](const PPTL_TextLineArtParams& g) { return g.GetReportNonKnockoutWhiteObjects(); }, [](const PPTL_TextLineArtParams& g) { return g.GetKnockoutWhiteObjects(); }},
    };
    return iPPRP_Answer(rules, m_Group, code, settings);
}
