#include "PPRP/PPRP_ReportLevel.h"

void PPRP_ReportLevelText(PPTL_ReportLevel level, std::string& text)
{
    switch (level) {
    case PPTL_ReportLevel::Warning:
        text = "Warning";
        return;
    case PPTL_ReportLevel::Error:
        text = "Error";
        return;
    default:
        text = "Information";
    }
}

void PPRP_ReportLevelFromText(const std::string& text, int32_t& level)
{
    if (text == "Information")
        level = 1;
    else if (text == "Warning")
        level = 2;
    else if (text == "Error")
        level = 3;
    else
        level = 0;
}
