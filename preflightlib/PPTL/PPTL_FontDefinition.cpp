#include "PPTL/PPTL_FontDefinition.h"

#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string FontDefinitionSpecification()
{
    return iPPTL_SpecText(PPTL_NameFontDefinitionType)
        .Level("ReportNameDetected")
        .Boolean("ReplaceFont", false)
        .Raw("TargetFont", "<</Required false/Types[/Name/String]>>")
        .Text();
}

const char kFontDefinitionDefaults[] = "<</ReportNameDetected\t/Ignore/ReplaceFont \t\t\tfalse/TargetFont\t\t \t()>>";
}  // namespace

iPPTL_GroupStatics& PPTL_FontDefinition::Statics()
{
    static iPPTL_GroupStatics statics(FontDefinitionSpecification, iPPTL_kParseAll, kFontDefinitionDefaults);
    return statics;
}

#define C PPTL_FontDefinition
iPPTL_DEFINE_LEVEL(C, ReportNameDetected, true)
iPPTL_DEFINE_BOOLEAN(C, ReplaceFont, true)
iPPTL_DEFINE_STRING(C, TargetFont, true)
#undef C
