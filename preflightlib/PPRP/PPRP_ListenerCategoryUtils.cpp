#include "PPRP/PPRP_ListenerCategoryUtils.h"

bool PPRP_ListenerCategoryUtils::GetSpotColorReportSettings(const std::string&, PPRP_ReportSettings&) const
{
    return false;
}

bool PPRP_ListenerCategoryUtils::GetFontTypeReportSettings(const std::string&, PPRP_ReportSettings&) const
{
    return false;
}

bool PPRP_ListenerCategoryUtils::GetFontNameReportSettings(const std::string&, PPRP_ReportSettings&) const
{
    return false;
}
