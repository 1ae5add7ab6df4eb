#include "CPDF/function/CPDF_PSFunction.h"

#include <ostream>
#include <string>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"
#include "GLOB/stream/GLOB_StreamData.h"

CPDF_PSFunction::Core::~Core() = default;

void CPDF_PSFunction::Core::Compile(const GLOB_StreamData& program)
{
    if (!m_Calculator.Compile(program))
        throw CPDF_Exception(1128008, "Error parsing PS function: " + m_Calculator.GetLastError(), "CPDF_PSFunction",
                             __LINE__);
}

GLOB_Object CPDF_PSFunction::Core::Build(const GLOB_Doc& doc, const GLOB_StreamData& program,
                                         const CPDF_IntervalSet& domain, const CPDF_IntervalSet& range)
{
    const GLOB_Object stream = doc.NewStream(program, GLOB_Object());
    Compile(stream.GetStreamData());
    m_Domain = IntervalSetPtr(GLIB_NEW CPDF_IntervalSet(domain));
    m_Range = IntervalSetPtr(GLIB_NEW CPDF_IntervalSet(range));
    const GLOB_Doc streamDoc = stream.GetDoc();
    stream.PutCopied(CPDF_PdfKeyRange, range.MakeArrayObject(&streamDoc));
    stream.PutCopied(CPDF_PdfKeyDomain, domain.MakeArrayObject(&streamDoc));
    stream.PutInteger(CPDF_PdfKeyFunctionType, CPDF_FT_PostScript);
    return stream;
}

CPDF_PSFunction::CPDF_PSFunction() : CPDF_PSFunction(GLOB_GetDefaultDoc(), "{ }", CPDF_IntervalSet(), CPDF_IntervalSet())
{
}

CPDF_PSFunction::CPDF_PSFunction(const GLOB_Doc& doc, const GLOB_StreamData& program, const CPDF_IntervalSet& domain,
                                 const CPDF_IntervalSet& range)
{
    Core* core = GLIB_NEW Core();
    m_SubCore = SubCorePtr(core);
    m_Object = core->Build(doc, program, domain, range);
}

CPDF_PSFunction::CPDF_PSFunction(const GLOB_Doc& doc, const char* program, const CPDF_IntervalSet& domain,
                                 const CPDF_IntervalSet& range)
    : CPDF_PSFunction(doc, GLOB_StreamData(std::string(program ? program : "")), domain, range)
{
}

CPDF_PSFunction::CPDF_PSFunction(const GLOB_Object& object)
{
    Core* core = GLIB_NEW Core();
    m_SubCore = SubCorePtr(core);
    std::string messages;
    if (!CheckCommonEntries(object, CPDF_FT_PostScript, GLOB_TypeStream, true, *core->m_Domain, *core->m_Range,
                            &messages))
        throw CPDF_Exception(1128008, messages, "CPDF_PSFunction", __LINE__);
    m_Object = object;
    core->Compile(object.GetStreamData());
}

bool CPDF_PSFunction::operator==(const CPDF_PSFunction& other) const
{
    return GetPSCore().m_Calculator.IsEqual(other.GetPSCore().m_Calculator) &&
           *GetBodyConst()->m_Domain == *other.GetBodyConst()->m_Domain &&
           *GetBodyConst()->m_Range == *other.GetBodyConst()->m_Range;
}

std::ostream& CPDF_PSFunction::Dump(std::ostream& out) const
{
    out << GetTypeName() << " Function\n" << "Domain: ";
    GetBodyConst()->m_Domain->Dump(out) << "\n" << "Range: ";
    return GetBodyConst()->m_Range->Dump(out) << "\n";
}

void CPDF_PSFunction::EvaluateCore(double* inputs, double* outputs, std::size_t count) const
{
    Core& core = PSCore();
    CPDF_PSCalculatorStack& stack = core.m_Stack;
    const int32_t n = GetNumInputs();
    const int32_t m = GetNumOutputs();
    for (std::size_t p = 0; p < count; ++p) {
        const double* in = inputs + p * static_cast<std::size_t>(n);
        double* out = outputs + p * static_cast<std::size_t>(m);
        stack.Clear();
        for (int32_t i = 0; i < n; ++i)
            stack.Push(CPDF_PSCode::MakeFixed(in[i]));
        core.m_Calculator.Execute(stack);
        const int32_t k = stack.GetDepth();
        const int32_t e = k < m ? k : m;
        for (int32_t i = 0; i < e; ++i)
            out[i] = stack.GetNumber(e - 1 - i);
        if (e < m) {
            GLIB_OStringStream text;
            text << "Insufficient number of return values from PSCalcualator function.  Expected " << m << ", found "
                 << k;
            throw CPDF_Exception(1128018, text.str(), "CPDF_PSFunction", __LINE__);
        }
    }
}
