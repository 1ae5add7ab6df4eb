#include "PPTL/PPTL_FontsParams.h"

#include "PPTL/PPTL_Exception.h"
#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string FontsSpecification()
{
    return iPPTL_SpecText(PPTL_NameFontsParamsType)
        .Level("ReportType1IsUsed")
        .Level("ReportType3IsUsed")
        .Level("ReportTrueTypeIsUsed")
        .Level("ReportMultiMasterIsUsed")
        .Level("ReportCompositeIsUsed")
        .Level("ReportFontNotEmbedded")
        .Boolean("IgnoreBase14Fonts")
        .Boolean("OutlineFonts", false)
        .Boolean("EmbedFonts", false)
        .Boolean("SubsetFonts", false)
        .Raw("FontDefinition", "<</Required true/Types[/Dict]/Values<</Dict<</*<</Required false"
                               "/Types[/FontDefinitionType]>>>>>>>>")
        .Level("ReportArtificialBoldStyle")
        .Level("ReportArtificialItalicStyle")
        .Level("ReportArtificialOutlineStyle")
        .Level("ReportArtificialShadowStyle")
        .Level("ReportArtificialOutlineAndShadowStyle")
        .Text();
}

const char kFontsDefaults[] =
    "<</ReportType1IsUsed /Ignore/ReportType3IsUsed /Ignore/ReportTrueTypeIsUsed /Ignore"
    "/ReportMultiMasterIsUsed /Ignore/ReportCompositeIsUsed /Ignore/ReportFontNotEmbedded /Ignore"
    "/IgnoreBase14Fonts false/OutlineFonts false/EmbedFonts false/SubsetFonts false/FontDefinition <<>>"
    "/ReportArtificialBoldStyle /Ignore/ReportArtificialItalicStyle /Ignore/ReportArtificialOutlineStyle /Ignore"
    "/ReportArtificialShadowStyle /Ignore/ReportArtificialOutlineAndShadowStyle /Ignore>>";
}  // namespace

iPPTL_GroupStatics& PPTL_FontsParams::Statics()
{
    static iPPTL_GroupStatics statics(FontsSpecification, iPPTL_kParseAll, kFontsDefaults);
    return statics;
}

GLOB_Object PPTL_FontsParams::GetSpecification()
{
    const GLOB_Object specification = Statics().ParsedSpecification();
    PPTL_MergeDictionary(PPTL_FontDefinition::GetSpecification(), specification);
    return specification;
}

#define C PPTL_FontsParams
iPPTL_DEFINE_LEVEL(C, ReportType1IsUsed, true)
iPPTL_DEFINE_LEVEL(C, ReportType3IsUsed, true)
iPPTL_DEFINE_LEVEL(C, ReportTrueTypeIsUsed, true)
iPPTL_DEFINE_LEVEL(C, ReportMultiMasterIsUsed, true)
iPPTL_DEFINE_LEVEL(C, ReportCompositeIsUsed, true)
iPPTL_DEFINE_LEVEL(C, ReportFontNotEmbedded, true)
iPPTL_DEFINE_OPTIONAL_BOOLEAN(C, IgnoreBase14Fonts)
iPPTL_DEFINE_OPTIONAL_BOOLEAN(C, OutlineFonts)
iPPTL_DEFINE_OPTIONAL_BOOLEAN(C, EmbedFonts)
iPPTL_DEFINE_OPTIONAL_BOOLEAN(C, SubsetFonts)
iPPTL_DEFINE_LEVEL(C, ReportArtificialBoldStyle, true)
iPPTL_DEFINE_LEVEL(C, ReportArtificialItalicStyle, true)
iPPTL_DEFINE_LEVEL(C, ReportArtificialOutlineStyle, true)
iPPTL_DEFINE_LEVEL(C, ReportArtificialShadowStyle, true)
iPPTL_DEFINE_LEVEL(C, ReportArtificialOutlineAndShadowStyle, true)
#undef C

bool PPTL_FontsParams::HasFontDefinition(const std::string& fontName) const
{
    const GLOB_Object definitions = Definitions();
    GLOB_Object entry;
    return definitions.GetType() == GLOB_TypeDict &&
           definitions.GetImpl()->DictGetIfKnown(definitions, fontName, entry) && entry.GetType() != GLOB_TypeNull;
}

PPTL_FontDefinition PPTL_FontsParams::GetFontDefinition(const std::string& fontName) const
{
    if (!HasFontDefinition(fontName)) {
        PPTL_Exception error(PPTL_kErrMissingParams, "There are no definition for font name '" + fontName + "'", "",
                             __LINE__);
        error.SetParameter(0, "/FontDefinition/" + fontName);
        throw error;
    }
    return PPTL_FontDefinition(Definitions().Get(fontName), true);
}

void PPTL_FontsParams::SetFontDefinition(const std::string& fontName, const PPTL_FontDefinition& definition) const
{
    RequiredEntry("FontDefinition", GLOB_TypeDict).PutCopied(fontName, definition.GetDict());
    ValidateGroup();
}

PPTL_FontDefinition PPTL_FontsParams::NewFontDefinition() const { return PPTL_FontDefinition(GetDict().GetDoc()); }

std::vector<std::string> PPTL_FontsParams::GetFontDefinitionNames() const
{
    const GLOB_Object definitions = Definitions();
    std::vector<std::string> names;
    if (definitions.GetType() == GLOB_TypeDict)
        definitions.GetImpl()->DictGetKeys(definitions, names, true);
    return names;
}

void PPTL_FontsParams::ClearFontDefinitions() const
{
    const GLOB_Object definitions = Definitions();
    for (const std::string& name : GetFontDefinitionNames())
        definitions.GetImpl()->DictRemove(definitions, name);
}
