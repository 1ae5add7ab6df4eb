#include "CPDF/function/iCPDF_FunctionArrayCore.h"

#include "CPDF/CPDF_Exception.h"
#include "GLIB/GLIB_New.h"

iCPDF_FunctionArrayCore::~iCPDF_FunctionArrayCore() = default;

void iCPDF_FunctionArrayCore::SetFunctions(const std::vector<CPDF_Function>& functions)
{
    const auto fail = [] {
        throw CPDF_Exception(1128008, "Function array must be n m-in, 1-out function objects.",
                             "iCPDF_FunctionArrayCore", __LINE__);
    };
    std::vector<CPDF_Function> members = functions;
    CPDF_FunctionCore::IntervalSetPtr domain(GLIB_NEW CPDF_IntervalSet());
    CPDF_FunctionCore::IntervalSetPtr range(GLIB_NEW CPDF_IntervalSet(static_cast<int32_t>(members.size())));
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].IsNull())
            fail();
        if (i == 0)
            domain = members[i].GetDomainSet();
        else if (members[i].GetDomainSet()->GetNumIntervals() != domain->GetNumIntervals())
            fail();
        const CPDF_FunctionCore::IntervalSetPtr own = members[i].GetRangeSet();
        if (own->GetNumIntervals() != 1 || members[i].GetCore()->GetNumOutputs() != 1)
            fail();
        double low, high;
        own->GetInterval(0, low, high);
        range->SetInterval(static_cast<int32_t>(i), low, high);
    }
    m_Functions.swap(members);
    m_Domain = domain;
    m_Range = range;
}
