#include "CPDF/CPDF_Color.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/iCPDF_ColorCore.h"
#include "GLIB/GLIB_New.h"

namespace {

constexpr double kTolerance = 1.0 / 65535.0;

}  // namespace

CPDF_Color::CPDF_Color(int32_t count) : m_Core(GLIB_NEW iCPDF_ColorCore())
{
    m_Core->m_Components.assign(static_cast<size_t>(count > 0 ? count : 0), 0.0);
}

CPDF_Color::CPDF_Color(const double* components, int32_t count) : CPDF_Color(count)
{
    for (int32_t i = 0; i < count; ++i)
        m_Core->m_Components[static_cast<size_t>(i)] = components[i];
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

void CPDF_Color::SetComponent(int32_t index, double value)
{
    Detach();
    m_Core->m_Components.at(static_cast<size_t>(index)) = value;
}

bool CPDF_Color::operator==(const CPDF_Color& other) const
{
    if (m_Core == other.m_Core)
        return true;
    const std::vector<double>& a = m_Core->m_Components;
    const std::vector<double>& b = other.m_Core->m_Components;
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = a[i] - b[i];
        if (!(d >= -kTolerance && d <= kTolerance))
            return false;
    }
    return true;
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
