#include "PPTL/PPTL_ColorantParams.h"

#include "GLOB/GLOB_ObjectFactory.h"
#include "PPTL/PPTL_Exception.h"
#include "PPTL/iPPTL_Fatal.h"

namespace {
const char kColorantSource[] = "PPTL_ColorantParams";
const char* const kConversionTypes[] = {"ConvertNone", "ConvertToProcess", "ConvertCustom", "ConvertSpecial",
                                        "ConvertRecipe"};
const char* const kSpecialColorants[] = {"Cyan", "Magenta", "Yellow", "Black", "All", "None"};

std::string ColorantParamsSpecification()
{
    return "<</ColorantParamsType<</Types[/Dict]/Values<</Dict<<"
           "/ReplacePDFDefinition<</Required false/Types[/Boolean]"
           "/ValueBasedRequirements<</Boolean[<</Value true/Requires[/Definition]>>]>>>>"
           "/SpecialColorantName<</Required false/Types[/Name]/Values<</Name[/Cyan/Magenta/Yellow/Black]>>>>"
           "/ConversionType<</Required true/Types[/Name]"
           "/Values<</Name[/ConvertNone/ConvertToProcess/ConvertCustom/ConvertSpecial/ConvertRecipe]>>>>"
           "/Definition<</Required false/Types[/ColorantDefinitionType]>>"
           "/MapTarget<</Required false/Types[/String]>>"
           "/ForceReplacePDFDefinition<</Required false/Types[/Boolean]"
           "/ValueBasedRequirements<</Boolean[<</Value true/Requires[/Definition]>>]>>>>"
           "/ColorantReportLevel<</Required true/Types[/Name]/Values<</Name[/Ignore/Notify/Warning/Error]>>>>"
           ">>>>>>>>";
}

const char kColorantDefaults[] =
    "<<\t/ColorantReportLevel  /Ignore\t/ConversionType\t\t  /ConvertNone\t/ReplacePDFDefinition false"
    "\t/ForceReplacePDFDefinition false\t/SpecialColorantName  /Black>> ";

[[noreturn]] void ThrowMissingEntry(const std::string& key, int line)
{
    PPTL_Exception error(PPTL_kErrMissingParams, "The '" + key + "' parameter has no value.", kColorantSource, line);
    error.SetParameter(0, "/" + key);
    throw error;
}
}  // namespace

iPPTL_GroupStatics& PPTL_ColorantParams::Statics()
{
    static iPPTL_GroupStatics statics(ColorantParamsSpecification, iPPTL_kParseAll, kColorantDefaults);
    return statics;
}

GLOB_Object PPTL_ColorantParams::GetSpecification()
{
    // The parsed text stays apart; the merged dictionary is made once.
    static const GLOB_Object merged = GLOB_GetDefaultDoc().NewDict(0, true);
    if (merged.GetImpl()->DictCountKeys(merged) == 0) {
        PPTL_MergeDictionary(Statics().ParsedSpecification(), merged);
        PPTL_MergeDictionary(PPTL_ColorantDefinition::GetSpecification(), merged);
    }
    return merged;
}

PPTL_ColorantParams::ConversionTypeEnum PPTL_ColorantParams::ConversionTypeFromName(const std::string& name)
{
    for (int32_t i = 0; i < 5; ++i)
        if (name == kConversionTypes[i])
            return static_cast<ConversionTypeEnum>(i);
    iPPTL_Fatal("Invalid conversion type '" + name + "' encountered.", kColorantSource, __LINE__);
}

std::string PPTL_ColorantParams::ConversionTypeName(ConversionTypeEnum type)
{
    const int32_t value = static_cast<int32_t>(type);
    if (value >= 0 && value < 5)
        return kConversionTypes[value];
    iPPTL_Fatal("Illegal special colorant type: " + std::to_string(value), kColorantSource, __LINE__);
}

PPTL_ColorantParams::SpecialColorantEnum PPTL_ColorantParams::SpecialColorantFromName(const std::string& name)
{
    for (int32_t i = 0; i < 6; ++i)
        if (name == kSpecialColorants[i])
            return static_cast<SpecialColorantEnum>(i);
    iPPTL_Fatal("Invalid Colorant name '" + name + "' encountered.", kColorantSource, __LINE__);
}

std::string PPTL_ColorantParams::SpecialColorantName(SpecialColorantEnum colorant)
{
    const int32_t value = static_cast<int32_t>(colorant);
    if (value >= 0 && value < 6)
        return kSpecialColorants[value];
    iPPTL_Fatal("Illegal special colorant type: " + std::to_string(value), kColorantSource, __LINE__);
}

PPTL_ReportLevel PPTL_ColorantParams::GetColorantReportLevel() const { return ReadLevel("ColorantReportLevel"); }

void PPTL_ColorantParams::SetColorantReportLevel(PPTL_ReportLevel level) const
{
    WriteName("ColorantReportLevel", PPTL_Types::ReportLevelName(level));
    ValidateGroup();
}

PPTL_ColorantParams::ConversionTypeEnum PPTL_ColorantParams::GetConversionType() const
{
    return ConversionTypeFromName(ReadName("ConversionType"));
}

void PPTL_ColorantParams::SetConversionType(ConversionTypeEnum type) const
{
    WriteName("ConversionType", ConversionTypeName(type));
    ValidateGroup();
}

PPTL_ColorantParams::SpecialColorantEnum PPTL_ColorantParams::GetSpecialColorantName() const
{
    return SpecialColorantFromName(ReadName("SpecialColorantName"));
}

void PPTL_ColorantParams::SetSpecialColorantName(SpecialColorantEnum colorant) const
{
    WriteName("SpecialColorantName", SpecialColorantName(colorant));
    ValidateGroup();
}

bool PPTL_ColorantParams::GetReplacePDFDefinition() const { return GetDict().GetRequiredBoolean("ReplacePDFDefinition"); }

bool PPTL_ColorantParams::GetForceReplacePDFDefinition() const
{
    if (!GetDict().GetImpl()->DictKnown(GetDict(), "ForceReplacePDFDefinition"))
        return false;
    return GetDict().GetRequiredBoolean("ForceReplacePDFDefinition");
}

void PPTL_ColorantParams::SetReplacementDefinition(const PPTL_ColorantDefinition& definition) const
{
    WriteObject("ReplacePDFDefinition", GetDict().GetDoc().NewBoolean(true));
    WriteObject("Definition", definition.GetDict());
    ValidateGroup();
}

void PPTL_ColorantParams::SetForcedReplacementDefinition(const PPTL_ColorantDefinition& definition) const
{
    WriteObject("ForceReplacePDFDefinition", GetDict().GetDoc().NewBoolean(true));
    WriteObject("Definition", definition.GetDict());
    ValidateGroup();
}

void PPTL_ColorantParams::ClearReplacePDFDefinition() const
{
    GetDict().PutBoolean("ReplacePDFDefinition", false);
    ValidateGroup();
}

void PPTL_ColorantParams::ClearForceReplacePDFDefinition() const
{
    GetDict().PutBoolean("ForceReplacePDFDefinition", false);
    ValidateGroup();
}

bool PPTL_ColorantParams::HasDefinition() const { return GetDict().GetImpl()->DictKnown(GetDict(), "Definition"); }

PPTL_ColorantDefinition PPTL_ColorantParams::GetDefinition() const
{
    if (!HasDefinition())
        ThrowMissingEntry("Definition", __LINE__);
    return PPTL_ColorantDefinition(GetDict().Get("Definition"), false);
}

void PPTL_ColorantParams::SetDefinition(const PPTL_ColorantDefinition& definition) const
{
    WriteObject("Definition", definition.GetDict());
    ValidateGroup();
}

bool PPTL_ColorantParams::HasMapTarget() const { return GetDict().GetImpl()->DictKnown(GetDict(), "MapTarget"); }

std::string PPTL_ColorantParams::GetMapTarget() const
{
    if (!HasMapTarget())
        ThrowMissingEntry("MapTarget", __LINE__);
    return GetDict().GetRequiredString("MapTarget");
}

void PPTL_ColorantParams::SetMapTarget(const std::string& target) const
{
    GetDict().PutText("MapTarget", target);
    ValidateGroup();
}

PPTL_ColorantDefinition PPTL_ColorantParams::NewColorantDefinition(PPTL_ColorantDefinition::ColorantTypeEnum type) const
{
    return PPTL_ColorantDefinition(GetDict().GetDoc(), type);
}
