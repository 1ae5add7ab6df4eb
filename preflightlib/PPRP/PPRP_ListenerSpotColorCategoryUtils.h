#pragma once
// The check category of the spot-colour checks, and the settings of one named
// colorant. Whether an alternate space that is not a press space is to be
// fixed comes from the constructor.

#include "PPRP/PPRP_ListenerCategoryUtils.h"
#include "PPTL/PPTL_SpotColorParams.h"

class PPRP_ListenerSpotColorCategoryUtils : public PPRP_ListenerCategoryUtils {
public:
    PPRP_ListenerSpotColorCategoryUtils(const PPTL_SpotColorParams& group, bool fixAlternateNotPressSpace)
        : PPRP_ListenerCategoryUtils(5), m_Groups{group, fixAlternateNotPressSpace}
    {
    }

    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const override;
    // The colorant's own level, and a fix when it is converted at all; false
    // for an unknown name or unreadable settings.
    bool GetSpotColorReportSettings(const std::string& name, PPRP_ReportSettings& settings) const override;

    struct Groups {
        PPTL_SpotColorParams spot;
        bool fixAlternateNotPressSpace;
    };

private:
    Groups m_Groups;
};
