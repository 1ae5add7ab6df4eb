#include "PPTL/PPTL_SpotColorParams.h"

#include "PPTL/PPTL_Exception.h"
#include "PPTL/iPPTL_Fatal.h"
#include "PPTL/iPPTL_SpecText.h"

namespace {
const char kSpotSource[] = "PPTL_SpotColorParams";
const char* const kSuffixes[] = {"C", "CV", "CVC", "CVS", "CVU", "CVP"};

std::string SpotColorSpecification()
{
    return iPPTL_SpecText(PPTL_NameSpotColorParamsType)
        .Level("ReportSpotColorIsUsed")
        .Boolean("ConvertSpotsToProcess", false)
        .Level("ReportDefintionIsAmiguouse")
        .Boolean("FixAmbiguousSpots", false)
        .Level("ReportSpotACSIsNotPressSpace")
        .Level("ReportSpotSuffix")
        .Names("SpotSuffixName", {"C", "CV", "CVC", "CVU", "CVS", "CVP"})
        .Boolean("ResolveSpotSuffixConflict", false)
        .Level("ReportSeparationsNumber")
        .Names("SeparationsNumberComparisonFunction",
               {"Equal", "NotEqual", "MoreThan", "LessThan", "MoreThanOrEqual", "LessThanOrEqual"})
        .Number("SeparationsNumberThreshold", 0, 100, false)
        .Boolean("DontCountCMYK", false)
        .Boolean("DontCountALL", false)
        .Boolean("DontCountCustomSpot", false)
        .String("CustomSpotName", false)
        .Raw("Colorants", "<</Required true/Types[/Dict]/Values<</Dict<</*<</Required false"
                          "/Types[/ColorantParamsType]>>>>>>>>")
        .Text();
}

const char kSpotColorDefaults[] =
    "<</ReportSpotColorIsUsed /Ignore/ReportDefintionIsAmiguouse /Ignore/ReportSpotACSIsNotPressSpace /Ignore"
    "/ReportSpotSuffix /Ignore/ReportSeparationsNumber /Ignore/SpotSuffixName /C"
    "/SeparationsNumberComparisonFunction /Equal/Colorants <<>>/FixAmbiguousSpots false"
    "/ResolveSpotSuffixConflict false/ConvertSpotsToProcess false>>";

int32_t SuffixIndex(const std::string& name)
{
    for (int32_t i = 0; i < 6; ++i)
        if (name == kSuffixes[i])
            return i;
    iPPTL_Fatal("Spot suffix not recognized: '" + name + "'is illegal", kSpotSource, __LINE__);
}
}  // namespace

iPPTL_GroupStatics& PPTL_SpotColorParams::Statics()
{
    static iPPTL_GroupStatics statics(SpotColorSpecification, iPPTL_kParseAll, kSpotColorDefaults);
    return statics;
}

GLOB_Object PPTL_SpotColorParams::GetSpecification()
{
    const GLOB_Object specification = Statics().ParsedSpecification();
    PPTL_MergeDictionary(PPTL_ColorantParams::GetSpecification(), specification);
    return specification;
}

#define C PPTL_SpotColorParams
iPPTL_DEFINE_LEVEL(C, ReportSpotColorIsUsed, true)
iPPTL_DEFINE_OPTIONAL_BOOLEAN(C, ConvertSpotsToProcess)
iPPTL_DEFINE_LEVEL(C, ReportDefintionIsAmiguouse, true)
iPPTL_DEFINE_OPTIONAL_BOOLEAN(C, FixAmbiguousSpots)
iPPTL_DEFINE_LEVEL(C, ReportSpotACSIsNotPressSpace, true)
iPPTL_DEFINE_LEVEL(C, ReportSpotSuffix, true)
iPPTL_DEFINE_OPTIONAL_BOOLEAN(C, ResolveSpotSuffixConflict)
iPPTL_DEFINE_LEVEL(C, ReportSeparationsNumber, true)
iPPTL_DEFINE_ENUM(C, SeparationsNumberComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_OPTIONAL_BOOLEAN(C, DontCountCMYK)
iPPTL_DEFINE_OPTIONAL_BOOLEAN(C, DontCountALL)
iPPTL_DEFINE_OPTIONAL_BOOLEAN(C, DontCountCustomSpot)
#undef C

int32_t PPTL_SpotColorParams::GetSeparationsNumberThreshold() const
{
    return ReadOptionalInteger("SeparationsNumberThreshold");
}

void PPTL_SpotColorParams::SetSeparationsNumberThreshold(int32_t value) const
{
    GetDict().PutInteger("SeparationsNumberThreshold", value);
    ValidateGroup();
}

std::string PPTL_SpotColorParams::GetCustomSpotName() const { return ReadOptionalString("CustomSpotName"); }

void PPTL_SpotColorParams::SetCustomSpotName(const std::string& value) const
{
    GetDict().PutText("CustomSpotName", value);
    ValidateGroup();
}

PPTL_SpotColorParams::SpotSuffixEnum PPTL_SpotColorParams::GetSpotSuffixName() const
{
    return static_cast<SpotSuffixEnum>(SuffixIndex(ReadName("SpotSuffixName")));
}

std::string PPTL_SpotColorParams::GetSpotSuffixNameText() const
{
    return kSuffixes[SuffixIndex(ReadName("SpotSuffixName"))];
}

void PPTL_SpotColorParams::SetSpotSuffixName(SpotSuffixEnum suffix) const
{
    const int32_t value = static_cast<int32_t>(suffix);
    if (value < 0 || value > 5)
        iPPTL_Fatal("Spot suffix type not recognized: '" + std::to_string(value) + "'is illegal", kSpotSource,
                    __LINE__);
    WriteName("SpotSuffixName", kSuffixes[value]);
    ValidateGroup();
}

bool PPTL_SpotColorParams::HasColorant(const std::string& name) const
{
    const GLOB_Object colorants = Colorants();
    GLOB_Object entry;
    return colorants.GetType() == GLOB_TypeDict && colorants.GetImpl()->DictGetIfKnown(colorants, name, entry) &&
           entry.GetType() != GLOB_TypeNull;
}

PPTL_ColorantParams PPTL_SpotColorParams::GetColorantParams(const std::string& name) const
{
    if (!HasColorant(name)) {
        PPTL_Exception error(PPTL_kErrMissingParams, "There are no colorant params for colorant '" + name + "'", "",
                             __LINE__);
        error.SetParameter(0, "/Colorants/" + name);
        throw error;
    }
    return PPTL_ColorantParams(Colorants().Get(name), true);
}

void PPTL_SpotColorParams::SetColorantParams(const std::string& name, const PPTL_ColorantParams& params) const
{
    RequiredEntry("Colorants", GLOB_TypeDict).PutCopied(name, params.GetDict());
    ValidateGroup();
}

PPTL_ColorantParams PPTL_SpotColorParams::NewColorantParams() const { return PPTL_ColorantParams(GetDict().GetDoc()); }

std::vector<std::string> PPTL_SpotColorParams::GetColorantNames() const
{
    const GLOB_Object colorants = Colorants();
    std::vector<std::string> names;
    if (colorants.GetType() == GLOB_TypeDict)
        colorants.GetImpl()->DictGetKeys(colorants, names, true);
    return names;
}

void PPTL_SpotColorParams::ClearColorants() const
{
    const GLOB_Object colorants = Colorants();
    for (const std::string& name : GetColorantNames())
        colorants.GetImpl()->DictRemove(colorants, name);
}
