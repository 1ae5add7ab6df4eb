#include "PPTL/PPTL_ColorantDefinition.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "PPTL/iPPTL_Fatal.h"

namespace {
const char kDefinitionSource[] = "PPTL_ColorantDefinition";
const char* const kColorantTypes[] = {"Normal", "Transparent", "Opaque", "OpaqueIgnore", "Dieline"};

// The dictionary of a CIE-based space: white point required.
const char kCieDict[] =
    "/Values<</Dict<</WhitePoint<</Required true/Types[/ABCValueType]>>"
    "/BlackPoint<</Required false/Types[/ABCValueType]>>/Gamma<</Required false/Types[/GammaValueType]>>"
    "/Matrix<</Required false/Types[/MatrixValueType]>>/Range<</Required false/Types[/RangeValueType]>>>>"
    "/Array<</*<</Required true/Types[/Name/String]>>>>>>";

std::string NumberArray(int count)
{
    std::string out = "<</Types[/Array]/Values<</Array<<";
    for (int i = 0; i < count; ++i)
        out += "/" + std::to_string(i) + "<</Required true/Types[/Real/Integer]>>";
    return out + ">>>>>>";
}

double NumberValue(const GLOB_Object& element)
{
    if (element.GetType() == GLOB_TypeInteger)
        return static_cast<double>(element.GetImpl()->IntegerValue(element));
    if (element.GetType() != GLOB_TypeReal)
        throw GLIB_Exception(1151007, "Expected AlternateColorValue to hold numbers", kDefinitionSource, __LINE__);
    return element.GetImpl()->RealValue(element);
}
}  // namespace

std::string PPTL_ColorantDefinition::SpecificationText()
{
    const std::string requiresElement1 =
        "/ValueBasedRequirements<</Name[<</Value/CalGray/Requires[/1]>><</Value/CalRGB/Requires[/1]>>"
        "<</Value/ICCBased/Requires[/1]>><</Value/Lab/Requires[/1]>>";
    const std::string cieNames = "[/CalGray/CalRGB/DeviceCMYK/DeviceGray/DeviceRGB/ICCBased/Lab]";
    std::string alternate =
        "<</Types[/Name/Array]/Values<</Name[/DeviceCMYK/DeviceGray/DeviceRGB]/Array<<"
        "/0<</Required true/Types[/Name]/Values<</Name[/CalGray/CalRGB/DeviceCMYK/DeviceGray/DeviceN/DeviceRGB"
        "/ICCBased/Lab]>>" +
        requiresElement1 + "<</Value/DeviceN/Requires[/1/2/3]>>]>>>>" +
        "/1<</Required false/Types[/Dict/Array/Stream]" + kCieDict + ">>" +
        "/2<</Required false/Types[/Name/Array]/Values<</Name[/DeviceCMYK/DeviceGray/DeviceRGB]/Array<<"
        "/0<</Required true/Types[/Name]/Values<</Name" + cieNames + ">>" + requiresElement1 + "]>>>>"
        "/1<</Required false/Types[/Dict/Array/Stream]" + kCieDict + ">>>>>>>>" +
        "/3<</Required false>>>>>>>>";
    return "<</ABCValueType" + NumberArray(3) +
           "/GammaValueType<</Types[/Real/Integer/Array]/Values<</Array<<"
           "/0<</Required true/Types[/Real/Integer]>>/1<</Required true/Types[/Real/Integer]>>"
           "/2<</Required true/Types[/Real/Integer]>>>>>>>>"
           "/MatrixValueType" + NumberArray(9) + "/RangeValueType" + NumberArray(4) +
           "/AlternateColorSpaceType" + alternate +
           "/ColorantDefinitionType<</Types[/Dict]/Values<</Dict<<"
           "/ColorantType<</Required true/Types[/Name]/Values<</Name[/Normal/Transparent/Opaque/OpaqueIgnore/Dieline]>>>>"
           "/AlternateColorSpace<</Required false/Types[/AlternateColorSpaceType]>>"
           "/AlternateColorValue<</Required false/Types[/Array]/Values<</Array<</*<</Required true/Types[/Real/Integer]>>>>>>>>"
           "/NeutralDensity<</Required false/Types[/Real]>>>>>>>>>>";
}

iPPTL_GroupStatics& PPTL_ColorantDefinition::Statics()
{
    static iPPTL_GroupStatics statics(SpecificationText, iPPTL_kParseAll, nullptr);
    return statics;
}

PPTL_ColorantDefinition::PPTL_ColorantDefinition(const GLOB_Doc& doc, ColorantTypeEnum type)
    : iPPTL_GroupBase(doc.NewDict(0, true), false)
{
    WriteName("ColorantType", ColorantTypeName(type));
    ValidateGroup();
}

PPTL_ColorantDefinition::ColorantTypeEnum PPTL_ColorantDefinition::ColorantTypeFromName(const std::string& name)
{
    for (int32_t i = 0; i < 5; ++i)
        if (name == kColorantTypes[i])
            return static_cast<ColorantTypeEnum>(i);
    iPPTL_Fatal("Invalid colorant type value '" + name + "' encountered.", kDefinitionSource, __LINE__);
}

std::string PPTL_ColorantDefinition::ColorantTypeName(ColorantTypeEnum type)
{
    const int32_t value = static_cast<int32_t>(type);
    if (value >= 0 && value < 5)
        return kColorantTypes[value];
    iPPTL_Fatal("Invalid PPTL_ColorantDefinition::ColorantTypeEnum enum value '" + std::to_string(value) +
                    "' encountered.",
                kDefinitionSource, __LINE__);
}

PPTL_ColorantDefinition::ColorantTypeEnum PPTL_ColorantDefinition::GetColorantType() const
{
    return ColorantTypeFromName(GetDict().GetRequiredName("ColorantType"));
}

void PPTL_ColorantDefinition::SetColorantType(ColorantTypeEnum type) const
{
    WriteName("ColorantType", ColorantTypeName(type));
    ValidateGroup();
}

bool PPTL_ColorantDefinition::HasAlternate() const
{
    const GLOB_Object& dict = GetDict();
    return dict.GetImpl()->DictKnown(dict, "AlternateColorSpace") &&
           dict.GetImpl()->DictKnown(dict, "AlternateColorValue");
}

PPTL_Types::ColorSpaceFamily PPTL_ColorantDefinition::GetAlternateColorSpaceFamily() const
{
    const GLOB_Object space = GetDict().Get("AlternateColorSpace");
    GLOB_Object name = space;
    if (space.GetType() == GLOB_TypeArray && space.GetImpl()->ArrayLength(space) >= 1)
        name = space.GetAt(0);
    // Anything but a name converts as the empty name, which no family has.
    return PPTL_Types::ColorSpaceFamilyFromName(name.GetType() == GLOB_TypeName ? name.GetNameValue() : "");
}

void PPTL_ColorantDefinition::SetAlternateColorSpaceFamily(PPTL_Types::ColorSpaceFamily family) const
{
    WriteName("AlternateColorSpace", PPTL_Types::ColorSpaceFamilyName(family));
    ValidateGroup();
}

void PPTL_ColorantDefinition::SetAlternateColorSpace(const CPDF_ColorSpace& space) const
{
    const GLOB_Doc doc = GetDict().GetDoc();
    WriteObject("AlternateColorSpace", space.MakeObject(&doc));
    ValidateGroup();
}

std::vector<double> PPTL_ColorantDefinition::GetAlternateColorValue() const
{
    const GLOB_Object values = RequiredEntry("AlternateColorValue", GLOB_TypeArray);
    std::vector<double> out;
    const int32_t count = values.GetImpl()->ArrayLength(values);
    for (int32_t i = 0; i < count; ++i)
        out.push_back(NumberValue(values.GetAt(i)));
    return out;
}

void PPTL_ColorantDefinition::SetAlternateColorValue(const std::vector<double>& values) const
{
    CPDF_Color color(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        color.SetComponent(static_cast<int32_t>(i), values[i]);
    const GLOB_Doc doc = GetDict().GetDoc();
    WriteObject("AlternateColorValue", color.MakeArrayObject(&doc));
    ValidateGroup();
}

void PPTL_ColorantDefinition::SetAlternate(PPTL_Types::ColorSpaceFamily family, const std::vector<double>& values) const
{
    SetAlternateColorSpaceFamily(family);
    SetAlternateColorValue(values);
}

void PPTL_ColorantDefinition::SetAlternate(const CPDF_ColorSpace& space, const std::vector<double>& values) const
{
    SetAlternateColorSpace(space);
    SetAlternateColorValue(values);
}

bool PPTL_ColorantDefinition::HasNeutralDensity() const
{
    return GetDict().GetImpl()->DictKnown(GetDict(), "NeutralDensity");
}

GLOB_Object PPTL_ColorantDefinition::GetNeutralDensity() const { return GetDict().Get("NeutralDensity"); }

void PPTL_ColorantDefinition::SetNeutralDensity(double density) const
{
    WriteReal("NeutralDensity", density);
    ValidateGroup();
}
