#include "PPRP/PPRP_ListenerImageCategoryUtils.h"

#include "PPRP/iPPRP_CodeTable.h"

bool PPRP_ListenerImageCategoryUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const
{
    static const std::vector<iPPRP_CodeRule<PPTL_ImageParams>> rules = {
        {{1464009}, iPPRP_Fixed<PPTL_ImageParams>(PPTL_ReportLevel::Error), nullptr},
        {{1464015}, iPPRP_Fixed<PPTL_ImageParams>(PPTL_ReportLevel::Error), [](const PPTL_ImageParams& ) { return true; }, true},
        {{1464058}, [](const PPTL_ImageParams& g) { return g.GetReportAboveColorImageResolution(); }, [](const PPTL_ImageParams& g) { return g.GetDownsampleColorImage(); }},
        {{1464059}, [](const PPTL_ImageParams& g) { return g.GetReportBelowColorImageResolution(); }, nullptr},
        {{1464060}, [](const PPTL_ImageParams& g) { return g.GetReportAboveBlackWhiteImageResolution(); }, [](const PPTL_ImageParams& g) { return g.GetDownsampleBlackWhiteImage(); }},
        {{1464061}, [](const PPTL_ImageParams& g) { return g.GetReportBelowBlackWhiteImageResolution(); }, nullptr},
        {{1464062}, [](const PPTL_ImageParams& g) { return g.GetReportColorImageCompression(); }, [](const PPTL_ImageParams& g) { return g.GetChangeColorImageCompressionTo(); }},
        {{1464063}, [](const PPTL_ImageParams& g) { return g.GetReportBlackWhiteImageCompression(); }, [](const PPTL_ImageParams& g) { return g.GetChangeBlackWhiteImageCompressionTo(); }},
        {{1464064}, [](const PPTL_ImageParams& g) { return g.GetReportImageJPEGCompressionHigherThanRatio(); }, nullptr},
        {{1464065}, [](const PPTL_ImageParams& g) { return g.GetReportImagePositionSkewed(); }, nullptr},
        {{1464066}, [](const PPTL_ImageParams& g) { return g.GetReportImagePositionRotateNot90Multiple(); }, nullptr},
        {{1464067}, [](const PPTL_ImageParams& g) { return g.GetReportImagePositionFlippedHorizontal(); }, nullptr},
        {{1464068, 1464085}, [](const PPTL_ImageParams& g) { return g.GetReportImagePositionNotScaledProportional(); }, nullptr},
        {{1464102}, [](const PPTL_ImageParams& g) { return g.GetReportDetectCEPSData(); }, nullptr},
        {{1464104}, [](const PPTL_ImageParams& g) { return g.GetReportAlternateImages(); }, [](const PPTL_ImageParams& g) { return g.GetCreateVaxoAlternateImage(); }},
        {{1464116}, [](const PPTL_ImageParams& g) { return g.GetReportAlternateImages(); }, [](const PPTL_ImageParams& g) { return g.GetRemoveAllAlternateImage(); }},
    };
    return iPPRP_Answer(rules, m_Group, code, settings);
}
