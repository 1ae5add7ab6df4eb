#include "CPDF/colour/CPDF_ColorSpaceCore.h"

#include <ostream>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/colour/iCPDF_ColorSpaceNesting.h"
#include "GLOB/GLOB_Doc.h"

CPDF_ColorSpaceCore::~CPDF_ColorSpaceCore() = default;

bool CPDF_ColorSpaceCore::HasBaseColorSpace(CPDF_ColorSpace*) const
{
    return false;
}

bool CPDF_ColorSpaceCore::AppendColorantNames(std::vector<std::string>* names) const
{
    CPDF_ColorSpace base;
    if (!HasBaseColorSpace(&base))
        return false;
    iCPDF_ColorSpaceNesting nesting;
    return base.GetCore()->AppendColorantNames(names);
}

bool CPDF_ColorSpaceCore::CanConvertToColorants() const
{
    return false;
}

void CPDF_ColorSpaceCore::ThrowNoConversion()
{
    throw CPDF_Exception(1128004, "No color conversion available", "CPDF_ColorSpaceCore", __LINE__);
}

std::vector<std::string> CPDF_ColorSpaceCore::GetConversionColorants() const
{
    ThrowNoConversion();
}

CPDF_Color CPDF_ColorSpaceCore::ConvertToColorants(const CPDF_Color&) const
{
    ThrowNoConversion();
}

std::vector<std::string> CPDF_ColorSpaceCore::GetColorantNames() const
{
    std::vector<std::string> names;
    AppendColorantNames(&names);
    return names;
}

CPDF_ColorSpace CPDF_ColorSpaceCore::GetBaseColorSpace() const
{
    CPDF_ColorSpace base;
    HasBaseColorSpace(&base);
    return base;
}

GLOB_Object CPDF_ColorSpaceCore::MakeObject(const GLOB_Doc* doc) const
{
    if (!doc || m_Object.IsEmpty())
        return m_Object;
    if (m_Object.GetImpl() == doc->GetImpl() && m_Object.GetImpl()->IsIndirect(m_Object))
        return m_Object;
    return doc->CopyObject(m_Object, false);
}

bool CPDF_ColorSpaceCore::IsValidXYZ(const CPDF_Color& color, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const int32_t count = color.GetNumComponents();
    if (count != 3)
        messages.AddMessage("Color in XYZ space should have 3 components, found ") << count;
    for (int32_t i = 0; i < count; ++i) {
        const double value = color.GetComponent(i);
        if (!(value >= 0.0))
            messages.AddMessage("Color in XYZ space should have nonnegative values, ")
                << "in component " << i << " found " << value;
    }
    return messages.IsEmpty();
}

bool CPDF_ColorSpaceCore::IsValidWhitePoint(const CPDF_Color& color, std::string* report)
{
    if (!IsValidXYZ(color, report))
        return false;
    CPDF_ValidationReport messages(report);
    const double y = color.GetComponent(1);
    if (y != 1.0)
        messages.AddMessage("White point color in XYZ space should have Y = 1, found ") << y;
    return messages.IsEmpty();
}
