#include "PPTL/PPTL_OPIParams.h"

#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string OPISpecification()
{
    return iPPTL_SpecText(PPTL_NameOPIParamsType)
        .Typed("OPIIncompatible", "ReportAction")
        .Names("OPIIncompatibleChoices", {"OPIVersion13", "OPIVersion20", "OPIVersion13And20"})
        .Typed("OPIUsed", "ReportAction")
        .Boolean("RemoveOPI")
        .Number("RemoveOPIAboveImageResolutionThreshold", 0, 65535)
        .Typed("DetectOPIMissingImage", "ReportAction", false)
        .Boolean("SearchOPIMissingImageRecursively")
        .Type("ReportAction", std::string("<</Types[/Name/Boolean]/Values<</Name") + iPPTL_SpecText::LevelNames() +
                                  ">>>>")
        .Text();
}

const char kOPIDefaults[] =
    "<</OPIIncompatible /Ignore/OPIIncompatibleChoices /OPIVersion13/OPIUsed /Ignore/RemoveOPI false"
    "/RemoveOPIAboveImageResolutionThreshold 200/DetectOPIMissingImage /Ignore"
    "/SearchOPIMissingImageRecursively false>>";
}  // namespace

iPPTL_GroupStatics& PPTL_OPIParams::Statics()
{
    static iPPTL_GroupStatics statics(OPISpecification, iPPTL_kParseAll, kOPIDefaults);
    return statics;
}

#define C PPTL_OPIParams
iPPTL_DEFINE_LEVEL(C, OPIIncompatible, true)
iPPTL_DEFINE_ENUM(C, OPIIncompatibleChoices, OPIVersion, true, true)
iPPTL_DEFINE_LEVEL(C, OPIUsed, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveOPI, false)
iPPTL_DEFINE_NUMBER(C, RemoveOPIAboveImageResolutionThreshold, true)
iPPTL_DEFINE_LEVEL(C, DetectOPIMissingImage, true)
iPPTL_DEFINE_BOOLEAN(C, SearchOPIMissingImageRecursively, false)
#undef C
