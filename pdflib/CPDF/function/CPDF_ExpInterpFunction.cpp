#include "CPDF/function/CPDF_ExpInterpFunction.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_Utils.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

constexpr double kTolerance = 1.0 / 65535.0;

bool IsNear(double a, double b) { return std::fabs(a - b) <= kTolerance; }

bool IsSingle(const std::vector<double>& values, double v) { return values.size() == 1 && IsNear(values[0], v); }

std::vector<double> Components(const CPDF_Color& color)
{
    const double* c = color.GetComponents();
    return std::vector<double>(c, c + color.GetNumComponents());
}

// The numbers of an array already checked to hold numbers only.
std::vector<double> Numbers(const GLOB_Object& array)
{
    GLOB_Impl* impl = array.GetImpl();
    const int32_t n = impl->ArrayLength(array);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const GLOB_Object v = array.GetAt(i);
        values.push_back(v.GetType() == GLOB_TypeInteger ? impl->IntegerValue(v) : impl->RealValue(v));
    }
    return values;
}

}  // namespace

CPDF_ExpInterpFunction::Core::Core(const CPDF_Color& c0, const CPDF_Color& c1, double n,
                                   const CPDF_IntervalSet& domain)
    : m_C0(Components(c0)), m_C1(Components(c1)), m_N(n)
{
    m_Domain = IntervalSetPtr(GLIB_NEW CPDF_IntervalSet(domain));
}

CPDF_ExpInterpFunction::Core::~Core() = default;

GLOB_Object CPDF_ExpInterpFunction::Core::MakeDictionary(const GLOB_Doc& doc) const
{
    const GLOB_Object dict = doc.NewDict(4, true);
    const GLOB_Doc dictDoc = dict.GetDoc();
    dict.PutInteger(CPDF_PdfKeyFunctionType, CPDF_FT_ExpInterp);
    if (!IsSingle(m_C0, 0.0))
        dict.PutCopied(CPDF_PdfKeyC0, CPDF_Color(m_C0).MakeArrayObject(&dictDoc));
    if (!IsSingle(m_C1, 1.0))
        dict.PutCopied(CPDF_PdfKeyC1, CPDF_Color(m_C1).MakeArrayObject(&dictDoc));
    dict.PutReal(CPDF_PdfKeyN, m_N);
    dict.PutCopied(CPDF_PdfKeyDomain, m_Domain->MakeArrayObject(&dictDoc));
    if (m_HasRange)
        dict.PutCopied(CPDF_PdfKeyRange, m_Range->MakeArrayObject(&dictDoc));
    return dict;
}

CPDF_ExpInterpFunction::CPDF_ExpInterpFunction()
    : CPDF_ExpInterpFunction(GLOB_GetDefaultDoc(), CPDF_Color(std::vector<double>{0.0}),
                             CPDF_Color(std::vector<double>{1.0}), 1.0, CPDF_IntervalSet())
{
}

CPDF_ExpInterpFunction::CPDF_ExpInterpFunction(const GLOB_Doc& doc, const CPDF_Color& c0, const CPDF_Color& c1,
                                               double n, const CPDF_IntervalSet& domain)
{
    Core* core = GLIB_NEW Core(c0, c1, n, domain);
    m_SubCore = SubCorePtr(core);
    m_Object = core->MakeDictionary(doc);
}

CPDF_ExpInterpFunction::CPDF_ExpInterpFunction(const GLOB_Object& object)
{
    Core* core = GLIB_NEW Core();
    m_SubCore = SubCorePtr(core);
    std::string messages;
    if (!CheckCommonEntries(object, CPDF_FT_ExpInterp, GLOB_TypeDict, true, *core->m_Domain, *core->m_Range, &messages))
        throw CPDF_Exception(1128008, messages, "CPDF_ExpInterpFunction", __LINE__);
    {
        CPDF_ValidationReport report(&messages);
        GLOB_Impl* impl = object.GetImpl();
        const GLOB_Object n = object.Get(CPDF_PdfKeyN);
        if (n.GetType() == GLOB_TypeNull)
            report.AddMessage("ExpInterp Function is missing 'N' (gamma) entry");
        else if (n.GetType() == GLOB_TypeInteger)
            core->m_N = impl->IntegerValue(n);
        else if (n.GetType() == GLOB_TypeReal)
            core->m_N = impl->RealValue(n);
        else
            report.AddMessage("ExpInterp Function 'N' entry must be numeric, found ") << GLOB_GetTypeName(n.GetType());

        auto readColor = [&](const std::string& key, std::vector<double>& values, double fallback,
                             const char* heading) {
            const GLOB_Object array = object.Get(key);
            if (array.GetType() == GLOB_TypeNull) {
                values.assign(1, fallback);
                return true;
            }
            std::string check;
            if (!CPDF_CheckNumberArray(array, -1, &check)) {
                report.AddMessage(heading) << check;
                return false;
            }
            values = Numbers(array);
            return true;
        };
        const bool goodC0 = readColor(CPDF_PdfKeyC0, core->m_C0, 0.0, "ExpInterp Function 'C0' entry must be a numeric array: ");
        const bool goodC1 = readColor(CPDF_PdfKeyC1, core->m_C1, 1.0, "ExpInterp Function 'C1' entry must be a numeric array: ");
        if (goodC0 && goodC1 && core->m_C0.size() != core->m_C1.size())
            report.AddMessage("ExpInterp Function 'C0' and 'C1' dimensions must agree.  Found: ")
                << core->m_C0.size() << " and " << core->m_C1.size();
        if (object.Get(CPDF_PdfKeyRange).GetType() != GLOB_TypeNull) {
            const std::size_t r = static_cast<std::size_t>(core->m_Range->GetNumIntervals());
            if (goodC0 && core->m_C0.size() != r)
                report.AddMessage("ExpInterp Function 'C0' size must agree with range dimension (")
                    << r << "), found: " << core->m_C0.size();
            else if (goodC1 && core->m_C1.size() != r)
                report.AddMessage("ExpInterp Function 'C1' size must agree with range dimension (")
                    << r << "), found: " << core->m_C1.size();
        }
    }
    core->m_HasRange = object.Get(CPDF_PdfKeyRange).GetType() != GLOB_TypeNull;
    if (messages.empty())
        CheckDomainAndRange(*core, &messages);
    if (!messages.empty())
        throw CPDF_Exception(1128008, messages, "CPDF_ExpInterpFunction", __LINE__);
    m_Object = object;
}

void CPDF_ExpInterpFunction::CheckDomainAndRange(Core& core, std::string* messages) const
{
    // x^N is defined over the whole domain only when a non-integer N meets
    // no negative x and a negative N meets no 0; beyond that, an output can
    // still overflow (a large N, large C0 or C1). A function read is never
    // left with outputs that are not finite numbers.
    CPDF_ValidationReport report(messages);
    if (core.m_Domain->GetNumIntervals() < 1) {
        report.AddMessage("ExpInterp Function 'Domain' entry must hold an interval, found none");
        return;
    }
    double lo = 0.0, hi = 0.0;
    core.m_Domain->GetInterval(0, lo, hi);
    const double n = core.m_N;
    if (!std::isfinite(n)) {
        report.AddMessage("ExpInterp Function 'N' entry must be finite, found ") << n;
        return;
    }
    if (n != std::floor(n) && lo < 0.0) {
        report.AddMessage("ExpInterp Function with a non-integer 'N' (") << n
            << ") must have a Domain without negative values, found: " << lo;
        return;
    }
    if (n < 0.0 && lo <= 0.0 && hi >= 0.0) {
        report.AddMessage("ExpInterp Function with a negative 'N' (") << n << ") must have a Domain without 0, found: ["
                                                                       << lo << " " << hi << "]";
        return;
    }
    const IntervalSetPtr range = GetRangeSet();
    for (int32_t i = 0; i < range->GetNumIntervals(); ++i) {
        double low = 0.0, high = 0.0;
        range->GetInterval(i, low, high);
        if (!std::isfinite(low) || !std::isfinite(high)) {
            report.AddMessage("ExpInterp Function output ") << i << " is not finite over its Domain";
            return;
        }
    }
}

CPDF_Color CPDF_ExpInterpFunction::GetC0() const { return CPDF_Color(ExpCore().m_C0); }

CPDF_Color CPDF_ExpInterpFunction::GetC1() const { return CPDF_Color(ExpCore().m_C1); }

void CPDF_ExpInterpFunction::PutColor(const std::string& key, const std::vector<double>& values) const
{
    const GLOB_Doc doc = m_Object.GetDoc();
    m_Object.PutCopied(key, CPDF_Color(values).MakeArrayObject(&doc));
}

void CPDF_ExpInterpFunction::SetC0(const CPDF_Color& c0)
{
    ExpCore().m_C0 = Components(c0);
    if (IsSingle(ExpCore().m_C0, 0.0))
        m_Object.GetImpl()->DictRemove(m_Object, CPDF_PdfKeyC0);
    else
        PutColor(CPDF_PdfKeyC0, ExpCore().m_C0);
}

void CPDF_ExpInterpFunction::SetC1(const CPDF_Color& c1)
{
    ExpCore().m_C1 = Components(c1);
    if (IsSingle(ExpCore().m_C1, 1.0))
        m_Object.GetImpl()->DictRemove(m_Object, CPDF_PdfKeyC1);
    else
        PutColor(CPDF_PdfKeyC1, ExpCore().m_C1);
}

void CPDF_ExpInterpFunction::SetC0C1(const CPDF_Color& c0, const CPDF_Color& c1)
{
    ExpCore().m_C0 = Components(c0);
    ExpCore().m_C1 = Components(c1);
    PutColor(CPDF_PdfKeyC0, ExpCore().m_C0);
    PutColor(CPDF_PdfKeyC1, ExpCore().m_C1);
}

void CPDF_ExpInterpFunction::SetN(double n)
{
    ExpCore().m_N = n;
    m_Object.PutReal(CPDF_PdfKeyN, n);
}

void CPDF_ExpInterpFunction::RemoveRange()
{
    ExpCore().m_HasRange = false;
    m_Object.GetImpl()->DictRemove(m_Object, CPDF_PdfKeyRange);
}

void CPDF_ExpInterpFunction::SetRange(const IntervalSetPtr& range)
{
    CPDF_FunctionCore::SetRange(range);
    ExpCore().m_HasRange = true;
}

int CPDF_ExpInterpFunction::GetNumOutputs() const
{
    if (!ExpCore().m_HasRange)
        return static_cast<int>(ExpCore().m_C0.size());
    return GetRangeSet()->GetNumIntervals();
}

CPDF_FunctionCore::IntervalSetPtr CPDF_ExpInterpFunction::GetRangeSet() const
{
    const Core& core = ExpCore();
    if (core.m_HasRange)
        return core.m_Range;
    double lo = 0.0, hi = 1.0;
    if (core.m_Domain->GetNumIntervals() > 0)
        core.m_Domain->GetInterval(0, lo, hi);
    const std::size_t m = core.m_C0.size();
    double x[2] = {lo, hi};
    std::vector<double> low(m), high(m);
    EvaluateCore(&x[0], low.data(), 1);
    EvaluateCore(&x[1], high.data(), 1);
    IntervalSetPtr set(GLIB_NEW CPDF_IntervalSet(static_cast<int32_t>(m)));
    for (std::size_t j = 0; j < m; ++j)
        set->SetInterval(static_cast<int32_t>(j), std::min(low[j], high[j]), std::max(low[j], high[j]));
    return set;
}

bool CPDF_ExpInterpFunction::IsIdentity() const
{
    const Core& core = ExpCore();
    if (!IsNear(core.m_N, 1.0) || GetNumOutputs() != GetNumInputs() || core.m_HasRange)
        return false;
    for (double c : core.m_C0)
        if (!IsNear(c, 0.0))
            return false;
    for (double c : core.m_C1)
        if (!IsNear(c, 1.0))
            return false;
    return true;
}

bool CPDF_ExpInterpFunction::operator==(const CPDF_ExpInterpFunction& other) const
{
    const Core& a = ExpCore();
    const Core& b = other.ExpCore();
    return CPDF_Color(a.m_C0) == CPDF_Color(b.m_C0) && CPDF_Color(a.m_C1) == CPDF_Color(b.m_C1) &&
           IsNear(a.m_N, b.m_N) && *a.m_Domain == *b.m_Domain && *GetRangeSet() == *other.GetRangeSet();
}

std::ostream& CPDF_ExpInterpFunction::Dump(std::ostream& out) const
{
    const Core& core = ExpCore();
    out << GetTypeName() << " Function\n";
    out << "C0:     ";
    CPDF_Color(core.m_C0).Dump(out) << "\n";
    out << "C1:     ";
    CPDF_Color(core.m_C1).Dump(out) << "\n";
    out << "N:      " << core.m_N << "\n";
    out << "Domain: ";
    core.m_Domain->Dump(out) << "\n";
    if (core.m_HasRange) {
        out << "Range:  ";
        core.m_Range->Dump(out) << "\n";
    }
    return out;
}

void CPDF_ExpInterpFunction::EvaluateCore(double* inputs, double* outputs, std::size_t count) const
{
    const Core& core = ExpCore();
    const int outputsPerPoint = GetNumOutputs();
    const std::size_t m = outputsPerPoint > 0 ? static_cast<std::size_t>(outputsPerPoint) : 0;
    // Built in code, C0 and C1 may be shorter than the outputs: missing
    // values count as 0.
    const std::size_t c0 = core.m_C0.size(), c1 = core.m_C1.size();
    const bool linear = core.m_N == 1.0 || std::isnan(core.m_N);
    // The function has one input; a Domain of another dimension is read all
    // the same, so points are stepped over by its count of intervals and a
    // function without any input is taken at 0.
    const int domainIntervals = core.m_Domain->GetNumIntervals();
    const std::size_t n = domainIntervals > 0 ? static_cast<std::size_t>(domainIntervals) : 0;
    for (std::size_t p = 0; p < count; ++p) {
        const double x = n > 0 ? inputs[p * n] : 0.0;
        const double y = linear ? x : std::pow(x, core.m_N);
        double* out = outputs + p * m;
        for (std::size_t j = 0; j < m; ++j) {
            const double a = j < c0 ? core.m_C0[j] : 0.0;
            const double b = j < c1 ? core.m_C1[j] : 0.0;
            out[j] = a + y * (b - a);
        }
    }
}
