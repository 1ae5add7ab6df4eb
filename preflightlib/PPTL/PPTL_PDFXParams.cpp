#include "PPTL/PPTL_PDFXParams.h"

#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string PDFXSpecification()
{
    return iPPTL_SpecText(PPTL_NamePDFXParamsType)
        .Level("ReportDocumentConformToPDFX")
        .Level("ReportPostscriptFragments")
        .Level("ReportOutputIntentsConformWithPDFX")
        .Names("PDFXVersion", {"PDFX-1:2001", "PDFX-1a:2001", "PDFX-3:2002"})
        .Boolean("ConvertPDFToPDFX")
        .Boolean("RemovePostscriptFragments")
        .Names("OutputIntentsType", {"UseDefault", "UseStandard", "UseCustom"}, true,
               "/ValueBasedRequirements<</Name[<</Value/UseStandard/Requires[/CMYKStandardTargetProfile]>>"
               "<</Value/UseCustom/Requires[/CMYKCustomTargetProfile]>>]>>")
        .String("CMYKStandardTargetProfile", false)
        .String("CMYKCustomTargetProfile", false)
        .String("CMYKStandardTargetProfilePath", false)
        .String("CMYKCustomTargetProfilePath", false)
        .Text();
}

const char kPDFXDefaults[] =
    "<</ReportDocumentConformToPDFX /Ignore/ReportPostscriptFragments /Ignore"
    "/ReportOutputIntentsConformWithPDFX /Ignore/PDFXVersion /PDFX-1a:2001/ConvertPDFToPDFX false"
    "/RemovePostscriptFragments false/OutputIntentsType /UseDefault/CMYKStandardTargetProfile ()"
    "/CMYKCustomTargetProfile ()/CMYKStandardTargetProfilePath ()/CMYKCustomTargetProfilePath ()>>";
}  // namespace

iPPTL_GroupStatics& PPTL_PDFXParams::Statics()
{
    static iPPTL_GroupStatics statics(PDFXSpecification, iPPTL_kParseAll, kPDFXDefaults);
    return statics;
}

#define C PPTL_PDFXParams
iPPTL_DEFINE_LEVEL(C, ReportDocumentConformToPDFX, true)
iPPTL_DEFINE_LEVEL(C, ReportPostscriptFragments, true)
iPPTL_DEFINE_LEVEL(C, ReportOutputIntentsConformWithPDFX, true)
iPPTL_DEFINE_ENUM(C, PDFXVersion, PDFXVersion, false, true)
iPPTL_DEFINE_BOOLEAN(C, ConvertPDFToPDFX, true)
iPPTL_DEFINE_BOOLEAN(C, RemovePostscriptFragments, true)
iPPTL_DEFINE_ENUM(C, OutputIntentsType, OutputIntents, false, true)
iPPTL_DEFINE_STRING(C, CMYKStandardTargetProfile, true)
iPPTL_DEFINE_STRING(C, CMYKCustomTargetProfile, true)
iPPTL_DEFINE_STRING(C, CMYKStandardTargetProfilePath, true)
iPPTL_DEFINE_STRING(C, CMYKCustomTargetProfilePath, true)
#undef C
