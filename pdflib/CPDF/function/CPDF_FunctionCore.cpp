#include "CPDF/function/CPDF_FunctionCore.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectType.h"

CPDF_FunctionCore::SubCore::SubCore()
    : m_Domain(GLIB_NEW CPDF_IntervalSet()), m_Range(GLIB_NEW CPDF_IntervalSet())
{
}

CPDF_FunctionCore::SubCore::~SubCore() = default;

CPDF_FunctionCore::~CPDF_FunctionCore() = default;

int CPDF_FunctionCore::GetNumInputs() const { return GetBodyConst()->m_Domain->GetNumIntervals(); }

int CPDF_FunctionCore::GetNumOutputs() const { return GetBodyConst()->m_Range->GetNumIntervals(); }

namespace {

MATH_IntervalArray ToIntervals(const CPDF_IntervalSet& set)
{
    MATH_IntervalArray list;
    const int32_t n = set.GetNumIntervals();
    list.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        double low, high;
        set.GetInterval(i, low, high);
        list.emplace_back(low, high);
    }
    return list;
}

}  // namespace

MATH_IntervalArray CPDF_FunctionCore::GetDomain() const { return ToIntervals(*GetBodyConst()->m_Domain); }

MATH_IntervalArray CPDF_FunctionCore::GetRange() const { return ToIntervals(*GetRangeSet()); }

void CPDF_FunctionCore::Evaluate(double* inputs, double* outputs, std::size_t count) const
{
    const SubCore* body = GetBodyConst();
    body->m_Domain->Clip(inputs, static_cast<int32_t>(count));
    EvaluateCore(inputs, outputs, count);
    if (HasRange())
        GetRangeSet()->Clip(outputs, static_cast<int32_t>(count));
}

void CPDF_FunctionCore::Evaluate(const double* inputs, double* outputs, std::size_t count) const
{
    const int n = GetNumInputs();
    const int m = GetNumOutputs();
    const std::size_t in = n > 0 ? static_cast<std::size_t>(n) : 0;
    const std::size_t out = m > 0 ? static_cast<std::size_t>(m) : 0;
    double local[256];
    std::unique_ptr<double[]> heap;
    double* scratch = local;
    std::size_t chunk = in > 0 ? 256 / in : count;
    if (chunk == 0) {
        heap.reset(GLIB_NEW double[in]);
        scratch = heap.get();
        chunk = 1;
    }
    for (std::size_t done = 0; done < count;) {
        const std::size_t points = std::min(chunk, count - done);
        std::copy(inputs + done * in, inputs + (done + points) * in, scratch);
        Evaluate(scratch, outputs + done * out, points);
        done += points;
    }
}

int CPDF_FunctionCore::GetFunctionType() const
{
    const GLOB_Object type = m_Object.Get(CPDF_PdfKeyFunctionType);
    if (type.GetType() != GLOB_TypeInteger)
        return CPDF_FT_Null;
    return type.GetImpl()->IntegerValue(type);
}

CPDF_FunctionCore::IntervalSetPtr CPDF_FunctionCore::GetRangeSet() const { return GetBodyConst()->m_Range; }

CPDF_FunctionCore::IntervalSetPtr CPDF_FunctionCore::GetDomainSet() const { return GetBodyConst()->m_Domain; }

void CPDF_FunctionCore::PutIntervalSet(const std::string& key, const CPDF_IntervalSet& set) const
{
    const GLOB_Doc doc = m_Object.GetDoc();
    m_Object.PutCopied(key, set.MakeArrayObject(&doc));
}

void CPDF_FunctionCore::SetDomain(const IntervalSetPtr& domain)
{
    GetBody()->m_Domain = domain;
    PutIntervalSet(CPDF_PdfKeyDomain, *domain);
}

void CPDF_FunctionCore::SetRange(const IntervalSetPtr& range)
{
    GetBody()->m_Range = range;
    PutIntervalSet(CPDF_PdfKeyRange, *range);
}

bool CPDF_FunctionCore::operator==(const CPDF_FunctionCore& other) const
{
    GLOB_Impl* impl = m_Object.GetImpl();
    if (impl != other.m_Object.GetImpl())
        return false;
    return impl == nullptr || impl->IsSameObject(m_Object, other.m_Object);
}

bool CPDF_FunctionCore::CheckCommonEntries(const GLOB_Object& object, int expectedType, int expectedKind,
                                           bool rangeOptional, CPDF_IntervalSet& domain, CPDF_IntervalSet& range,
                                           std::string* report)
{
    CPDF_ValidationReport messages(report);
    const int32_t kind = object.GetType();
    if (kind != expectedKind) {
        if (expectedKind == GLOB_TypeDict)
            messages.AddMessage("Expected type Dictionary, found ") << GLOB_GetTypeName(kind);
        else if (expectedKind == GLOB_TypeStream)
            messages.AddMessage("Expected type Stream, found ") << GLOB_GetTypeName(kind);
        else
            messages.AddMessage("Function has invalid object type (must be Stream or Dict): ") << GLOB_GetTypeName(kind);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    const GLOB_Object type = object.Get(CPDF_PdfKeyFunctionType);
    if (type.GetType() == GLOB_TypeNull) {
        messages.AddMessage("Function missing FunctionType entry");
    } else if (type.GetType() != GLOB_TypeInteger) {
        messages.AddMessage("FunctionType must be an Integer, found: ") << GLOB_GetTypeName(type.GetType());
    } else if (impl->IntegerValue(type) != expectedType) {
        messages.AddMessage("Expected FunctionType entry to be ") << expectedType << ", found: " << impl->IntegerValue(type);
    }
    auto readSet = [&](const std::string& key, CPDF_IntervalSet& set, const char* heading) {
        try {
            set = CPDF_IntervalSet(object.Get(key));
        } catch (const GLIB_Exception& e) {
            if (e.GetCode() != 1128006)
                throw;
            std::ostream& out = messages.AddMessage(heading);
            e.Describe(out);
        }
    };
    if (object.Get(CPDF_PdfKeyDomain).GetType() != GLOB_TypeNull)
        readSet(CPDF_PdfKeyDomain, domain, "Domain is invalid: ");
    else
        messages.AddMessage("Function missing domain entry");
    if (object.Get(CPDF_PdfKeyRange).GetType() != GLOB_TypeNull)
        readSet(CPDF_PdfKeyRange, range, "Range is invalid: ");
    else if (!rangeOptional)
        messages.AddMessage("Function is missing Range entry");
    return messages.IsEmpty();
}
