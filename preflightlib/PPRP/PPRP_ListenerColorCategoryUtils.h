#pragma once
// The check category of the colour checks. Whether a colour space that is
// not a press space is to be fixed comes from the constructor, not from the
// profile.

#include "PPRP/PPRP_ListenerCategoryUtils.h"
#include "PPTL/PPTL_ColorParams.h"

class PPRP_ListenerColorCategoryUtils : public PPRP_ListenerCategoryUtils {
public:
    PPRP_ListenerColorCategoryUtils(const PPTL_ColorParams& group, bool fixNotAPressColorSpace)
        : PPRP_ListenerCategoryUtils(4), m_Groups{group, fixNotAPressColorSpace}
    {
    }

    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const override;

    struct Groups {
        PPTL_ColorParams color;
        bool fixNotAPressColorSpace;
    };

private:
    Groups m_Groups;
};
