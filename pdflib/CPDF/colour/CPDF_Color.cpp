#include "CPDF/colour/CPDF_Color.h"

#include <ostream>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/colour/iCPDF_ColorCore.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_StringUtils.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

constexpr double kTolerance = 1.0 / 65535.0;

// A count that fits the body, or 1128002.
size_t CheckedCount(int64_t count)
{
    if (count > CPDF_Color::kMaxComponents)
        throw CPDF_Exception(1128002,
                             "Color has more than 65535 components, found " + std::to_string(count),
                             "CPDF_Color", __LINE__);
    return count > 0 ? static_cast<size_t>(count) : 0;
}

bool Near(double a, double b, double tolerance)
{
    const double d = a - b;
    return d >= -tolerance && d <= tolerance;
}

}  // namespace

CPDF_Color::CPDF_Color(int32_t count) : m_Core(nullptr)
{
    const size_t n = CheckedCount(count);
    m_Core = GLIB_NEW iCPDF_ColorCore();
    m_Core->m_Components.assign(n, 0.0);
}

CPDF_Color::CPDF_Color(const double* components, int32_t count) : CPDF_Color(count)
{
    for (int32_t i = 0; i < count; ++i)
        m_Core->m_Components[static_cast<size_t>(i)] = components[i];
}

CPDF_Color::CPDF_Color(const std::vector<double>& components)
    : CPDF_Color(static_cast<int32_t>(CheckedCount(static_cast<int64_t>(components.size()))))
{
    m_Core->m_Components = components;
}

CPDF_Color::CPDF_Color(const MATH_Vector3& xyz) : CPDF_Color(3)
{
    SetComponents(xyz);
}

CPDF_Color::CPDF_Color(const GLOB_Object& array) : CPDF_Color(0)
{
    std::string messages;
    if (!IsValid(array, &messages)) {
        Release();
        throw CPDF_Exception(1128002, messages.c_str(), "CPDF_Color", __LINE__);
    }
    GLOB_Impl* impl = array.GetImpl();
    const int32_t length = impl->ArrayLength(array);
    m_Core->m_Components.resize(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, array, i);
        m_Core->m_Components[static_cast<size_t>(i)] =
            element.GetType() == GLOB_TypeInteger ? impl->IntegerValue(element) : impl->RealValue(element);
    }
}

CPDF_Color::CPDF_Color(const CPDF_Color& other) : m_Core(other.m_Core)
{
    ++m_Core->m_RefCount;
}

CPDF_Color& CPDF_Color::operator=(const CPDF_Color& other)
{
    if (m_Core != other.m_Core) {
        ++other.m_Core->m_RefCount;
        Release();
        m_Core = other.m_Core;
    }
    return *this;
}

CPDF_Color::~CPDF_Color()
{
    Release();
}

void CPDF_Color::Release()
{
    if (m_Core && --m_Core->m_RefCount == 0)
        delete m_Core;
    m_Core = nullptr;
}

void CPDF_Color::Detach()
{
    if (m_Core->m_RefCount == 1)
        return;
    auto* copy = GLIB_NEW iCPDF_ColorCore();
    copy->m_Components = m_Core->m_Components;
    --m_Core->m_RefCount;
    m_Core = copy;
}

int32_t CPDF_Color::GetNumComponents() const
{
    return static_cast<int32_t>(m_Core->m_Components.size());
}

double CPDF_Color::GetComponent(int32_t index) const
{
    return m_Core->m_Components.at(static_cast<size_t>(index));
}

const double* CPDF_Color::GetComponents() const
{
    return m_Core->m_Components.data();
}

void CPDF_Color::SetComponent(int32_t index, double value)
{
    Detach();
    m_Core->m_Components.at(static_cast<size_t>(index)) = value;
}

void CPDF_Color::SetNumComponents(int32_t count)
{
    const size_t n = CheckedCount(count);
    if (m_Core->m_RefCount != 1) {
        // A shared body is left to its other holders; the old values are not needed.
        auto* fresh = GLIB_NEW iCPDF_ColorCore();
        --m_Core->m_RefCount;
        m_Core = fresh;
    }
    m_Core->m_Components.assign(n, 0.0);
}

void CPDF_Color::SetComponents(const double* components, int32_t count)
{
    SetNumComponents(count);
    for (int32_t i = 0; i < count; ++i)
        m_Core->m_Components[static_cast<size_t>(i)] = components[i];
}

void CPDF_Color::SetComponents(const double* components)
{
    Detach();
    std::vector<double>& values = m_Core->m_Components;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = components[i];
}

void CPDF_Color::SetComponents(const std::vector<double>& components)
{
    SetNumComponents(static_cast<int32_t>(CheckedCount(static_cast<int64_t>(components.size()))));
    for (size_t i = 0; i < components.size(); ++i)
        m_Core->m_Components[i] = components[i];
}

void CPDF_Color::SetComponents(const MATH_Vector3& xyz)
{
    SetNumComponents(3);
    m_Core->m_Components[0] = xyz.x;
    m_Core->m_Components[1] = xyz.y;
    m_Core->m_Components[2] = xyz.z;
}

void CPDF_Color::Clear()
{
    Detach();
    std::vector<double>& values = m_Core->m_Components;
    values.assign(values.size(), 0.0);
}

bool CPDF_Color::operator==(const CPDF_Color& other) const
{
    return IsEqual(other, kTolerance);
}

bool CPDF_Color::IsEqual(const CPDF_Color& other, double tolerance) const
{
    if (m_Core == other.m_Core)
        return true;
    const std::vector<double>& a = m_Core->m_Components;
    const std::vector<double>& b = other.m_Core->m_Components;
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Near(a[i], b[i], tolerance))
            return false;
    return true;
}

CPDF_Color operator+(const CPDF_Color& a, const CPDF_Color& b)
{
    const int32_t count = a.GetNumComponents();
    CPDF_Color sum(count);
    for (int32_t i = 0; i < count; ++i)
        sum.m_Core->m_Components[static_cast<size_t>(i)] = a.GetComponent(i) + b.GetComponent(i);
    return sum;
}

CPDF_Color operator-(const CPDF_Color& a, const CPDF_Color& b)
{
    const int32_t count = a.GetNumComponents();
    CPDF_Color difference(count);
    for (int32_t i = 0; i < count; ++i)
        difference.m_Core->m_Components[static_cast<size_t>(i)] = a.GetComponent(i) - b.GetComponent(i);
    return difference;
}

CPDF_Color operator*(double scale, const CPDF_Color& c)
{
    const int32_t count = c.GetNumComponents();
    CPDF_Color product(count);
    for (int32_t i = 0; i < count; ++i)
        product.m_Core->m_Components[static_cast<size_t>(i)] = scale * c.GetComponent(i);
    return product;
}

bool CPDF_Color::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("Color should be an array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    const int32_t length = impl->ArrayLength(object);
    if (length == 0)
        messages.AddMessage("Color array has zero length.");
    if (length > kMaxComponents) {
        // More components than a colour holds: refused rather than cut.
        messages.AddMessage("Color array has more than 65535 components, found ") << length;
        return false;
    }
    for (int32_t i = 0; i < length; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, object, i);
        const GLOB_ObjectType elementKind = element.GetType();
        if (elementKind != GLOB_TypeInteger && elementKind != GLOB_TypeReal)
            messages.AddMessage("Color array entries should be numeric. At index ")
                << i << " found " << GLOB_GetTypeName(elementKind);
    }
    return messages.IsEmpty();
}

GLOB_Object CPDF_Color::MakeArrayObject(const GLOB_Doc* doc) const
{
    const GLOB_Doc target = doc ? *doc : GLOB_GetDefaultDoc();
    const std::vector<double>& values = m_Core->m_Components;
    GLOB_Object array = target.NewArray(static_cast<int32_t>(values.size()));
    GLOB_Impl* impl = array.GetImpl();
    for (size_t i = 0; i < values.size(); ++i)
        impl->ArrayPut(array, static_cast<int32_t>(i), target.NewReal(values[i]));
    return array;
}

std::ostream& CPDF_Color::Dump(std::ostream& out) const
{
    out << "Color: ";
    for (const double value : m_Core->m_Components)
        out << value << " ";
    return out;
}

std::wstring CPDF_Color::ToWideString() const
{
    std::wstring text;
    const std::vector<double>& values = m_Core->m_Components;
    for (size_t i = 0; i < values.size(); ++i) {
        char buffer[22];
        GLIB_FormatDouble(values[i], 3, buffer, sizeof buffer);
        for (const char* p = buffer; *p; ++p)
            text += static_cast<wchar_t>(static_cast<unsigned char>(*p));
        if (i + 1 < values.size())
            text += L", ";
    }
    return text;
}
