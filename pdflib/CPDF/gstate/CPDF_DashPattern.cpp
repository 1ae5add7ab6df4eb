#include "CPDF/gstate/CPDF_DashPattern.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

// An Integer by its integer value, anything else by the back end's real value.
double NumberOf(const GLOB_Object& object)
{
    if (object.IsEmpty())
        return 0.0;
    if (object.GetType() == GLOB_TypeInteger)
        return static_cast<double>(object.GetImpl()->IntegerValue(object));
    return object.GetImpl()->RealValue(object);
}

}  // namespace

CPDF_DashPattern::CPDF_DashPattern(int reserve)
{
    if (reserve > 0)
        GetMutableCore().lengths.reserve(static_cast<size_t>(reserve));
}

CPDF_DashPattern::CPDF_DashPattern(const GLOB_Object& phase, const GLOB_Object& array)
{
    SetLengths(array);
    GetMutableCore().phase = NumberOf(phase);
}

CPDF_DashPattern::CPDF_DashPattern(const GLOB_Object& dashArrayAndPhase)
{
    SetLengths(dashArrayAndPhase.GetAt(0));
    GetMutableCore().phase = NumberOf(dashArrayAndPhase.GetAt(1));
}

CPDF_DashPattern::CPDF_DashPattern(double phase, const std::vector<double>& lengths)
{
    iCPDF_DashPatternCore& core = GetMutableCore();
    core.lengths = lengths;
    core.phase = phase;
}

bool CPDF_DashPattern::operator==(const CPDF_DashPattern& other) const
{
    const iCPDF_DashPatternCore& a = GetCore();
    const iCPDF_DashPatternCore& b = other.GetCore();
    return &a == &b || (a.phase == b.phase && a.lengths == b.lengths);
}

bool CPDF_DashPattern::IsValidDashArray(const GLOB_Object& array)
{
    const int32_t n = array.GetImpl()->ArrayLength(array);
    for (int32_t i = 0; i < n; ++i) {
        const GLOB_Object element = array.GetAt(i);
        const GLOB_ObjectType type = element.GetType();
        if (type != GLOB_TypeInteger && type != GLOB_TypeReal)
            return false;
        if (NumberOf(element) < 0.0)
            return false;
    }
    return true;
}

void CPDF_DashPattern::SetPhase(double phase)
{
    GetMutableCore().phase = phase;
}

void CPDF_DashPattern::SetLength(uint32_t index, double value)
{
    std::vector<double>& lengths = GetMutableCore().lengths;
    if (index >= lengths.size())
        lengths.resize(static_cast<size_t>(index) + 1, 0.0);
    lengths[index] = value;
}

void CPDF_DashPattern::AppendLength(double value)
{
    GetMutableCore().lengths.push_back(value);
}

void CPDF_DashPattern::SetLengths(const GLOB_Object& array)
{
    std::vector<double>& lengths = GetMutableCore().lengths;
    if (array.IsEmpty()) {
        lengths.clear();
        return;
    }
    GLOB_Impl* impl = array.GetImpl();
    lengths.resize(static_cast<size_t>(std::max<int32_t>(impl->ArrayLength(array), 0)), 0.0);
    for (int32_t i = 0; i < impl->ArrayLength(array) && static_cast<size_t>(i) < lengths.size(); ++i)
        lengths[static_cast<size_t>(i)] = NumberOf(array.GetAt(i));
}

void CPDF_DashPattern::SetLengths(const std::vector<double>& lengths)
{
    GetMutableCore().lengths = lengths;
}

void CPDF_DashPattern::Clear()
{
    iCPDF_DashPatternCore& core = GetMutableCore();
    core.lengths.clear();
    core.phase = 0.0;
}

GLOB_Object CPDF_DashPattern::MakeObject(const GLOB_Doc* doc) const
{
    const GLOB_Doc target = doc && doc->IsValid() ? *doc : GLOB_GetDefaultDoc();
    const std::vector<double>& lengths = GetCore().lengths;
    const GLOB_Object outer = target.NewArray(2, false);
    const GLOB_Object inner = target.NewArray(static_cast<int32_t>(lengths.size()), false);
    for (size_t i = 0; i < lengths.size(); ++i)
        inner.GetImpl()->ArrayPut(inner, static_cast<int32_t>(i), target.NewReal(lengths[i]));
    GLOB_Object element = inner;
    if (inner.GetImpl() != outer.GetImpl())
        element = outer.GetDoc().CopyObject(inner, true);
    outer.GetImpl()->ArrayPut(outer, 0, element);
    outer.GetImpl()->ArrayPut(outer, 1, target.NewReal(GetCore().phase));
    return outer;
}

void CPDF_DashPattern::Dump() const
{
    std::ostringstream text;
    CPDF_WriteDashPattern(text, *this);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
}

std::ostream& CPDF_WriteDashPattern(std::ostream& out, const CPDF_DashPattern& pattern)
{
    out << "[";
    for (uint32_t i = 0; i < pattern.GetCount(); ++i)
        out << (i ? " " : "") << pattern.GetLength(i);
    out << "] " << pattern.GetPhase();
    return out;
}
