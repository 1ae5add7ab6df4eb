#include "PPRP/PPRP_ListenerSpotColorCategoryUtils.h"

#include <algorithm>

#include "GLIB/GLIB_FatalException.h"
#include "PPRP/iPPRP_CodeTable.h"

using iPPRP_SpotGroups = PPRP_ListenerSpotColorCategoryUtils::Groups;

#define iPPRP_S(Getter) [](const iPPRP_SpotGroups& g) { return g.spot.Get##Getter(); }

bool PPRP_ListenerSpotColorCategoryUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const
{
    static const std::vector<iPPRP_CodeRule<iPPRP_SpotGroups>> rules = {
        {{1464018}, iPPRP_S(ReportSpotACSIsNotPressSpace),
         [](const iPPRP_SpotGroups& g) { return g.fixAlternateNotPressSpace; }},
        {{1464069}, iPPRP_S(ReportSpotSuffix), iPPRP_S(ResolveSpotSuffixConflict)},
        {{1464070}, iPPRP_S(ReportSeparationsNumber), nullptr},
        {{1464071}, iPPRP_S(ReportSpotColorIsUsed), iPPRP_S(ConvertSpotsToProcess)},
        {{1464073}, iPPRP_S(ReportDefintionIsAmiguouse), iPPRP_S(FixAmbiguousSpots)},
    };
    return iPPRP_Answer(rules, m_Groups, code, settings);
}

#undef iPPRP_S

bool PPRP_ListenerSpotColorCategoryUtils::GetSpotColorReportSettings(const std::string& name,
                                                                     PPRP_ReportSettings& settings) const
{
    settings.level = PPTL_ReportLevel::Notify;
    settings.fix = false;
    try {
        const std::vector<std::string> names = m_Groups.spot.GetColorantNames();
        if (std::find(names.begin(), names.end(), name) == names.end())
            return false;
        const PPTL_ColorantParams colorant = m_Groups.spot.GetColorantParams(name);
        settings.level = colorant.GetColorantReportLevel();
        settings.fix = colorant.GetConversionType() != PPTL_ColorantParams::ConvertNone;
        return true;
    } catch (const GLIB_Exception&) {
        return false;
    } catch (const GLIB_FatalException&) {
        return false;
    }
}
