#include "PPRP/PPRP_ListenerOPICategoryUtils.h"

#include "PPRP/iPPRP_CodeTable.h"

bool PPRP_ListenerOPICategoryUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const
{
    static const std::vector<iPPRP_CodeRule<PPTL_OPIParams>> rules = {
        {{1464010}, [](const PPTL_OPIParams& g) { return g.GetOPIUsed(); }, nullptr},
        {{1464011}, iPPRP_Fixed<PPTL_OPIParams>(PPTL_ReportLevel::Error), nullptr},
        {{1464082, 1464083}, [](const PPTL_OPIParams& g) { return g.GetOPIUsed(); }, [](const PPTL_OPIParams& g) { return g.GetRemoveOPI(); }},
        {{1464084}, [](const PPTL_OPIParams& g) { return g.GetOPIIncompatible(); }, nullptr},
        {{1464103, 1464117}, iPPRP_Fixed<PPTL_OPIParams>(PPTL_ReportLevel::Error), nullptr, true},
    };
    return iPPRP_Answer(rules, m_Group, code, settings);
}
