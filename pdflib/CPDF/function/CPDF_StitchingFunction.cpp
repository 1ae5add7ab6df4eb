#include "CPDF/function/CPDF_StitchingFunction.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/function/CPDF_ExpInterpFunction.h"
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

// A member object stored into an array or dictionary of another back end is
// copied in deeply first.
GLOB_Object InBackEnd(const GLOB_Object& container, const GLOB_Object& value)
{
    GLOB_Impl* impl = container.GetImpl();
    if (value.GetImpl() == impl)
        return value;
    return container.GetDoc().CopyObject(value, true);
}

}  // namespace

CPDF_StitchingFunction::Core::Core(const std::vector<CPDF_Function>& functions, const std::vector<double>& boundaries,
                                   const CPDF_DecodeArray& encode)
    : m_Functions(functions), m_Boundaries(boundaries), m_Encode(encode)
{
    const double ends[2] = {boundaries.empty() ? 0.0 : boundaries.front(), boundaries.empty() ? 1.0 : boundaries.back()};
    m_Domain = IntervalSetPtr(GLIB_NEW CPDF_IntervalSet(ends, 1));
}

CPDF_StitchingFunction::Core::~Core() = default;

GLOB_Object CPDF_StitchingFunction::Core::MakeObject(const GLOB_Doc& doc) const
{
    const GLOB_Object dict = doc.NewDict(8, true);
    const GLOB_Doc dictDoc = dict.GetDoc();
    GLOB_Impl* impl = dict.GetImpl();
    dict.PutInteger(CPDF_PdfKeyFunctionType, CPDF_FT_Stitching);
    dict.PutCopied(CPDF_PdfKeyDomain, m_Domain->MakeArrayObject(&dictDoc));
    dict.PutCopied(CPDF_PdfKeyEncode, m_Encode.MakeArrayObject(&dictDoc));
    const int32_t inner = m_Boundaries.size() > 2 ? static_cast<int32_t>(m_Boundaries.size()) - 2 : 0;
    const GLOB_Object bounds = dictDoc.NewArray(inner, false);
    for (int32_t i = 0; i < inner; ++i)
        impl->ArrayPut(bounds, i, dictDoc.NewReal(m_Boundaries[static_cast<std::size_t>(i) + 1]));
    dict.PutCopied(CPDF_PdfKeyBounds, bounds);
    const GLOB_Object functions = dictDoc.NewArray(static_cast<int32_t>(m_Functions.size()), false);
    for (std::size_t i = 0; i < m_Functions.size(); ++i)
        impl->ArrayPut(functions, static_cast<int32_t>(i), InBackEnd(functions, m_Functions[i].GetObject()));
    dict.PutCopied(CPDF_PdfKeyFunctions, functions);
    if (m_HasRange)
        dict.PutCopied(CPDF_PdfKeyRange, m_Range->MakeArrayObject(&dictDoc));
    return dict;
}

CPDF_StitchingFunction::CPDF_StitchingFunction()
    : CPDF_StitchingFunction(GLOB_GetDefaultDoc(), {CPDF_Function(CPDF_ExpInterpFunction())}, {0.0, 1.0},
                             CPDF_DecodeArray())
{
}

CPDF_StitchingFunction::CPDF_StitchingFunction(const GLOB_Doc& doc, const std::vector<CPDF_Function>& functions,
                                               const std::vector<double>& boundaries, const CPDF_DecodeArray& encode)
{
    Core* core = GLIB_NEW Core(functions, boundaries, encode);
    m_SubCore = SubCorePtr(core);
    m_Object = core->MakeObject(doc);
}

CPDF_StitchingFunction::CPDF_StitchingFunction(const GLOB_Object& object)
{
    Core* core = GLIB_NEW Core();
    m_SubCore = SubCorePtr(core);
    std::string messages;
    if (!CheckCommonEntries(object, CPDF_FT_Stitching, GLOB_TypeDict, true, *core->m_Domain, *core->m_Range,
                            &messages))
        throw CPDF_Exception(1128008, messages, "CPDF_StitchingFunction", __LINE__);
    GLOB_Impl* impl = object.GetImpl();
    {
        CPDF_ValidationReport report(&messages);
        // Domain: one increasing interval.
        const int32_t intervals = core->m_Domain->GetNumIntervals();
        double low = 0.0, high = 0.0;
        bool decreasing = false;
        if (intervals != 1)
            report.AddMessage("Stitching function must have a Domain of dimension 1, found :") << intervals;
        if (intervals >= 1) {
            core->m_Domain->GetInterval(0, low, high);
            if (intervals == 1 && low > high) {
                report.AddMessage("The domain paramters must be increasing, found ") << low << " " << high;
                decreasing = true;
            }
        }
        // Bounds.
        bool boundsValid = false;
        const GLOB_Object bounds = object.Get(CPDF_PdfKeyBounds);
        std::size_t boundsCount = 0;
        if (bounds.GetType() == GLOB_TypeNull) {
            report.AddMessage("Stitching function is missing Bounds entry");
        } else {
            std::string check;
            if (!CPDF_CheckNumberArray(bounds, -1, &check)) {
                report.AddMessage("Stitching function has invalid Bounds entry: ") << check;
            } else if (intervals >= 1) {
                const int32_t n = impl->ArrayLength(bounds);
                boundsCount = static_cast<std::size_t>(n);
                core->m_Boundaries.clear();
                core->m_Boundaries.push_back(low);
                for (int32_t i = 0; i < n; ++i) {
                    const GLOB_Object v = bounds.GetAt(i);
                    core->m_Boundaries.push_back(v.GetType() == GLOB_TypeInteger ? impl->IntegerValue(v)
                                                                                 : impl->RealValue(v));
                }
                core->m_Boundaries.push_back(high);
                boundsValid = true;
                if (!decreasing)
                    for (std::size_t i = 1; i < core->m_Boundaries.size(); ++i)
                        if (core->m_Boundaries[i] < core->m_Boundaries[i - 1]) {
                            report.AddMessage("Stitching function has invalid Bounds array: ")
                                << "The bounds array must be an increasing set of numbers, found entries: "
                                << core->m_Boundaries[i - 1] << " " << core->m_Boundaries[i];
                            boundsValid = false;
                            break;
                        }
            }
        }
        // Encode.
        bool encodeValid = false;
        const GLOB_Object encode = object.Get(CPDF_PdfKeyEncode);
        if (encode.GetType() == GLOB_TypeNull) {
            report.AddMessage("Stitching function is missing Encode entry.");
        } else {
            try {
                core->m_Encode = CPDF_DecodeArray(encode);
                encodeValid = true;
            } catch (const GLIB_Exception& e) {
                if (e.GetCode() != 1128006)
                    throw;
                core->m_Encode = CPDF_DecodeArray(0);
                report.AddMessage("Stitching function has invalid Encode entry: ") << e.GetNarrowMessage();
            }
        }
        // Functions.
        const GLOB_Object functions = object.Get(CPDF_PdfKeyFunctions);
        int outputs = -1;
        if (functions.GetType() == GLOB_TypeNull) {
            report.AddMessage("Stitching function is missing Functions entry.");
        } else if (functions.GetType() != GLOB_TypeArray) {
            report.AddMessage("Stitching function Functions entry should be an array, found: ")
                << GLOB_GetTypeName(functions.GetType());
        } else if (impl->ArrayLength(functions) == 0) {
            report.AddMessage("Stitching function 'Functions' entry has length 0.");
        } else {
            const int32_t n = impl->ArrayLength(functions);
            core->m_Functions.assign(static_cast<std::size_t>(n), CPDF_Function());
            for (int32_t i = 0; i < n; ++i) {
                try {
                    core->m_Functions[static_cast<std::size_t>(i)] = CPDF_Function(functions.GetAt(i));
                } catch (const GLIB_Exception& e) {
                    if (e.GetCode() != 1128008)
                        throw;
                    report.AddMessage("Stitching function subfunction ") << i << " is invalid: " << e.GetNarrowMessage();
                    continue;
                }
                const CPDF_Function& sub = core->m_Functions[static_cast<std::size_t>(i)];
                // Each sub-function is evaluated in place on the one input.
                const int inputs = sub.GetCore()->GetNumInputs();
                if (inputs != 1)
                    report.AddMessage("Stitching function subfunction ") << i << " must take one input, found: " << inputs;
                const int own = sub.GetCore()->GetNumOutputs();
                if (outputs < 0)
                    outputs = own;
                else if (own != outputs)
                    report.AddMessage("Stitching function has subfuctions with disagreeing Range dimensions: ")
                        << outputs << " " << own;
            }
        }
        const int k = static_cast<int>(core->m_Functions.size());
        if (k > 0 && boundsValid && encodeValid) {
            if (core->m_Encode.GetNumPairs() != k)
                report.AddMessage("Stitching function 'Functions' and 'Encode' lengths must agree, found: ")
                    << k << ", " << core->m_Encode.GetNumPairs();
            if (core->m_Boundaries.size() != static_cast<std::size_t>(k) + 1)
                report.AddMessage("Stitching function with ")
                    << k << " sub-functions must have a 'Bounds' entry of length " << k - 1 << ", found: " << boundsCount;
        }
        if (outputs >= 0 && object.Get(CPDF_PdfKeyRange).GetType() != GLOB_TypeNull &&
            core->m_Range->GetNumIntervals() != outputs)
            report.AddMessage("Stitching function 'Range' dimension ")
                << core->m_Range->GetNumIntervals() << " doesn't agree with subfuction Range" << outputs;
    }
    if (!messages.empty())
        throw CPDF_Exception(1128008, messages, "CPDF_StitchingFunction", __LINE__);
    core->m_HasRange = object.Get(CPDF_PdfKeyRange).GetType() != GLOB_TypeNull;
    m_Object = object;
}

void CPDF_StitchingFunction::SetFunction(int index, const CPDF_Function& function)
{
    StitchCore().m_Functions[static_cast<std::size_t>(index)] = function;
    const GLOB_Object functions = m_Object.Get(CPDF_PdfKeyFunctions);
    if (functions.GetType() == GLOB_TypeArray)
        functions.GetImpl()->ArrayPut(functions, index, InBackEnd(functions, function.GetObject()));
}

void CPDF_StitchingFunction::SetBoundaries(const std::vector<double>& boundaries)
{
    Core& core = StitchCore();
    core.m_Boundaries = boundaries;
    if (boundaries.empty())
        return;
    core.m_Domain = IntervalSetPtr(GLIB_NEW CPDF_IntervalSet(*core.m_Domain));
    if (core.m_Domain->GetNumIntervals() < 1)
        core.m_Domain->SetNumIntervals(1);
    core.m_Domain->SetInterval(0, boundaries.front(), boundaries.back());
    const GLOB_Doc doc = m_Object.GetDoc();
    const int32_t inner = boundaries.size() > 2 ? static_cast<int32_t>(boundaries.size()) - 2 : 0;
    const GLOB_Object bounds = doc.NewArray(inner, false);
    for (int32_t i = 0; i < inner; ++i)
        bounds.GetImpl()->ArrayPut(bounds, i, doc.NewReal(boundaries[static_cast<std::size_t>(i) + 1]));
    m_Object.PutCopied(CPDF_PdfKeyBounds, bounds);
    PutIntervalSet(CPDF_PdfKeyDomain, *core.m_Domain);
}

void CPDF_StitchingFunction::SetEncode(const CPDF_DecodeArray& encode)
{
    StitchCore().m_Encode = encode;
    const GLOB_Doc doc = m_Object.GetDoc();
    m_Object.PutCopied(CPDF_PdfKeyEncode, encode.MakeArrayObject(&doc));
}

void CPDF_StitchingFunction::RemoveRange()
{
    StitchCore().m_HasRange = false;
    m_Object.GetImpl()->DictRemove(m_Object, CPDF_PdfKeyRange);
}

int CPDF_StitchingFunction::GetNumOutputs() const
{
    const Core& core = StitchCore();
    if (core.m_HasRange)
        return core.m_Range->GetNumIntervals();
    if (core.m_Functions.empty() || core.m_Functions[0].IsNull())
        return 0;
    return core.m_Functions[0].GetCore()->GetNumOutputs();
}

CPDF_FunctionCore::IntervalSetPtr CPDF_StitchingFunction::GetRangeSet() const
{
    const Core& core = StitchCore();
    if (core.m_HasRange)
        return core.m_Range;
    if (core.m_Functions.empty() || core.m_Functions[0].IsNull())
        return IntervalSetPtr(GLIB_NEW CPDF_IntervalSet(0));
    IntervalSetPtr set(GLIB_NEW CPDF_IntervalSet(*core.m_Functions[0].GetRangeSet()));
    for (std::size_t i = 1; i < core.m_Functions.size(); ++i) {
        if (core.m_Functions[i].IsNull())
            continue;
        const IntervalSetPtr other = core.m_Functions[i].GetRangeSet();
        if (other->GetNumIntervals() >= set->GetNumIntervals())
            set->Enclose(*other);
    }
    return set;
}

void CPDF_StitchingFunction::SetDomain(const IntervalSetPtr& domain)
{
    double low = 0.0, high = 1.0;
    if (domain->GetNumIntervals() > 0)
        domain->GetInterval(0, low, high);
    CPDF_FunctionCore::SetDomain(domain);
    std::vector<double>& boundaries = StitchCore().m_Boundaries;
    if (!boundaries.empty()) {
        boundaries.front() = low;
        boundaries.back() = high;
    }
}

void CPDF_StitchingFunction::SetRange(const IntervalSetPtr& range)
{
    CPDF_FunctionCore::SetRange(range);
    StitchCore().m_HasRange = true;
}

bool CPDF_StitchingFunction::IsIdentity() const
{
    const Core& core = StitchCore();
    for (const CPDF_Function& f : core.m_Functions)
        if (f.IsNull() || !f.GetCore()->IsIdentity())
            return false;
    for (int32_t i = 0; i < core.m_Encode.GetNumPairs(); ++i) {
        const std::size_t b = static_cast<std::size_t>(i);
        if (b + 1 >= core.m_Boundaries.size())
            return false;
        if (std::fabs(core.m_Encode.GetLow(i) - core.m_Boundaries[b]) > kTolerance ||
            std::fabs(core.m_Encode.GetHigh(i) - core.m_Boundaries[b + 1]) > kTolerance)
            return false;
    }
    return true;
}

bool CPDF_StitchingFunction::operator==(const CPDF_StitchingFunction& other) const
{
    const Core& a = StitchCore();
    const Core& b = other.StitchCore();
    if (GetNumSubfunctions() != other.GetNumSubfunctions() || a.m_Functions.size() != b.m_Functions.size())
        return false;
    for (std::size_t i = 0; i < a.m_Functions.size(); ++i)
        if (!(a.m_Functions[i] == b.m_Functions[i]))
            return false;
    if (a.m_Boundaries.size() != b.m_Boundaries.size())
        return false;
    for (std::size_t i = 0; i < a.m_Boundaries.size(); ++i)
        if (!(std::fabs(a.m_Boundaries[i] - b.m_Boundaries[i]) <= kTolerance))
            return false;
    return a.m_Encode == b.m_Encode && *a.m_Domain == *b.m_Domain && *GetRangeSet() == *other.GetRangeSet();
}

std::ostream& CPDF_StitchingFunction::Dump(std::ostream& out) const
{
    const Core& core = StitchCore();
    out << GetTypeName() << " Function\n";
    out << "Domain:       ";
    core.m_Domain->Dump(out) << "\n";
    if (core.m_HasRange) {
        out << "Range:        ";
        core.m_Range->Dump(out) << "\n";
    }
    const int k = GetNumSubfunctions();
    out << "Subintervals: " << k << "\n";
    for (int i = 0; i < k; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        out << "Subfunction " << i << " on subinterval [ " << core.m_Boundaries[s] << " " << core.m_Boundaries[s + 1]
            << " ] with encoding [ ";
        if (i < core.m_Encode.GetNumPairs())
            out << core.m_Encode.GetLow(i) << " " << core.m_Encode.GetHigh(i);
        out << "]\n";
        if (s < core.m_Functions.size())
            core.m_Functions[s].Dump(out);
    }
    return out;
}

void CPDF_StitchingFunction::EvaluateCore(double* inputs, double* outputs, std::size_t count) const
{
    const Core& core = StitchCore();
    const int outputsPerPoint = GetNumOutputs();
    const std::size_t m = outputsPerPoint > 0 ? static_cast<std::size_t>(outputsPerPoint) : 0;
    // A body built in code may hold fewer boundaries, Encode pairs or
    // sub-functions than it should: only complete subintervals are used.
    const int k = std::min({GetNumSubfunctions(), core.m_Encode.GetNumPairs(), static_cast<int>(core.m_Functions.size())});
    // One input per point; a Domain set to another dimension in code steps
    // the points by its count of intervals.
    const int domainIntervals = core.m_Domain->GetNumIntervals();
    const std::size_t n = domainIntervals > 0 ? static_cast<std::size_t>(domainIntervals) : 0;
    for (std::size_t p = 0; p < count; ++p) {
        double* out = outputs + p * m;
        if (k <= 0 || n == 0) {
            std::fill(out, out + m, 0.0);
            continue;
        }
        double& x = inputs[p * n];
        int i = 0;
        while (i < k - 1 && !(core.m_Boundaries[static_cast<std::size_t>(i) + 1] > x))
            ++i;
        const std::size_t s = static_cast<std::size_t>(i);
        CPDF_RemapRange(&x, core.m_Boundaries[s], core.m_Boundaries[s + 1], core.m_Encode.GetLow(i),
                        core.m_Encode.GetHigh(i), 1, 1);
        const CPDF_FunctionCore* sub = core.m_Functions[s].GetCore();
        if (sub && sub->GetNumInputs() == 1 && static_cast<std::size_t>(sub->GetNumOutputs()) == m) {
            sub->Evaluate(&x, out, 1);
        } else {
            // A sub-function built in code with other counts: evaluated on
            // its own arrays, so that it never reaches past this point.
            std::fill(out, out + m, 0.0);
            if (sub) {
                std::vector<double> in(static_cast<std::size_t>(std::max(sub->GetNumInputs(), 1)), x);
                std::vector<double> result(static_cast<std::size_t>(std::max(sub->GetNumOutputs(), 0)));
                sub->Evaluate(in.data(), result.data(), 1);
                std::copy(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(std::min(result.size(), m)), out);
                x = in[0];
            }
        }
    }
}
