#include "CPDF/CPDF_IntervalSet.h"

#include <algorithm>
#include <ostream>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_Utils.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

constexpr double kTolerance = 1.0 / 65535.0;

size_t Size(int32_t count)
{
    return count > 0 ? static_cast<size_t>(count) : 0;
}

}  // namespace

CPDF_IntervalSet::CPDF_IntervalSet() : CPDF_IntervalSet(1) {}

CPDF_IntervalSet::CPDF_IntervalSet(int32_t count) : m_Body(GLIB_NEW Body())
{
    SetNumIntervals(count);
}

CPDF_IntervalSet::CPDF_IntervalSet(const double* values, int32_t count) : m_Body(GLIB_NEW Body())
{
    SetIntervals(values, count);
}

CPDF_IntervalSet::CPDF_IntervalSet(const GLOB_Object& array) : m_Body(GLIB_NEW Body())
{
    std::string messages;
    if (!IsValid(array, &messages))
        throw CPDF_Exception(1128006, messages, "CPDF_IntervalSet", __LINE__);
    GLOB_Impl* impl = array.GetImpl();
    const int32_t length = impl->ArrayLength(array);
    Body& body = MakeUnique();
    body.resize(Size(length));
    for (int32_t i = 0; i < length; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, array, i);
        body[static_cast<size_t>(i)] =
            element.GetType() == GLOB_TypeInteger ? impl->IntegerValue(element) : impl->RealValue(element);
    }
}

bool CPDF_IntervalSet::IsValid(const GLOB_Object& object, std::string* report)
{
    std::string numbers;
    if (!CPDF_CheckNumberArray(object, -1, &numbers)) {
        CPDF_ValidationReport messages(report);
        messages.AddMessage(numbers);
        return false;
    }
    CPDF_ValidationReport messages(report);
    const int32_t length = object.GetImpl()->ArrayLength(object);
    if (length % 2 != 0)
        messages.AddMessage("Must be of even length, found ") << length;
    return messages.IsEmpty();
}

const CPDF_IntervalSet::Body& CPDF_IntervalSet::Values() const
{
    return *m_Body;
}

CPDF_IntervalSet::Body& CPDF_IntervalSet::MakeUnique()
{
    if (m_Body.GetCount() > 1)
        m_Body = TMPL_ReferenceCountPointer<Body>(GLIB_NEW Body(*m_Body));
    return *m_Body;
}

int32_t CPDF_IntervalSet::GetNumIntervals() const
{
    return static_cast<int32_t>(Values().size() / 2);
}

void CPDF_IntervalSet::GetInterval(int32_t index, double& low, double& high) const
{
    const Body& body = Values();
    low = body[2 * static_cast<size_t>(index)];
    high = body[2 * static_cast<size_t>(index) + 1];
}

void CPDF_IntervalSet::SetInterval(int32_t index, double low, double high)
{
    Body& body = MakeUnique();
    body[2 * static_cast<size_t>(index)] = low;
    body[2 * static_cast<size_t>(index) + 1] = high;
}

void CPDF_IntervalSet::SetNumIntervals(int32_t count)
{
    Body& body = MakeUnique();
    body.resize(2 * Size(count));
    for (size_t i = 0; i < body.size(); i += 2) {
        body[i] = 0.0;
        body[i + 1] = 1.0;
    }
}

void CPDF_IntervalSet::SetIntervals(const double* values, int32_t count)
{
    Body& body = MakeUnique();
    body.assign(values, values + 2 * Size(count));
}

int32_t CPDF_IntervalSet::GetValues(double* out) const
{
    const Body& body = Values();
    std::copy(body.begin(), body.end(), out);
    return static_cast<int32_t>(body.size());
}

void CPDF_IntervalSet::Clip(double* values, int32_t count) const
{
    const Body& body = Values();
    const size_t intervals = body.size() / 2;
    if (intervals == 0 || count <= 0)
        return;
    const size_t total = Size(count) * intervals;
    for (size_t i = 0; i < intervals; ++i) {
        const double low = body[2 * i];
        const double high = body[2 * i + 1];
        for (size_t k = i; k < total; k += intervals) {
            double& v = values[k];
            if (!(v >= low))
                v = low;
            else if (v > high)
                v = high;
        }
    }
}

void CPDF_IntervalSet::Enclose(const CPDF_IntervalSet& other)
{
    // Copy the other's numbers first: it may share this body.
    const Body theirs = other.Values();
    Body& body = MakeUnique();
    const size_t count = std::min(body.size(), theirs.size()) / 2;
    for (size_t i = 0; i < count; ++i) {
        body[2 * i] = std::min(body[2 * i], theirs[2 * i]);
        body[2 * i + 1] = std::max(body[2 * i + 1], theirs[2 * i + 1]);
    }
}

bool CPDF_IntervalSet::operator==(const CPDF_IntervalSet& other) const
{
    const Body& a = Values();
    const Body& b = other.Values();
    if (a.size() / 2 != b.size() / 2)
        return false;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Equal ends are equal, infinite ones too (inf - inf is no number).
        if (a[i] == b[i])
            continue;
        const double d = a[i] - b[i];
        if (!(d >= -kTolerance && d <= kTolerance))
            return false;
    }
    return true;
}

GLOB_Object CPDF_IntervalSet::MakeArrayObject(const GLOB_Doc* doc) const
{
    const GLOB_Doc target = doc ? *doc : GLOB_GetDefaultDoc();
    const Body& body = Values();
    GLOB_Object array = target.NewArray(static_cast<int32_t>(body.size()));
    GLOB_Impl* impl = array.GetImpl();
    for (size_t i = 0; i < body.size(); ++i)
        impl->ArrayPut(array, static_cast<int32_t>(i), target.NewReal(body[i]));
    return array;
}

std::ostream& CPDF_IntervalSet::Dump(std::ostream& out) const
{
    const Body& body = Values();
    out << "Interval Set: [ ";
    for (size_t i = 0; i + 1 < body.size(); i += 2)
        out << "( " << body[i] << " " << body[i + 1] << " )";
    out << " ]";
    return out;
}
