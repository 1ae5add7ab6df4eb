#include "PPTL/PPTL_ColorParams.h"

#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string ColorSpecification()
{
    return iPPTL_SpecText(PPTL_NameColorParamsType)
        .Typed("ReportNotAPressColorSpaceIsUsed", "ReportAction", true)
        .Boolean("RGBIsUsed", true)
        .Boolean("LABIsUsed", true)
        .Boolean("ICCBasedIsUsed", true)
        .Boolean("CalibratedGrayIsUsed", true)
        .Boolean("CalibratedRGBIsUsed", true)
        .Typed("ReportPatternOrIndexedIsUsed", "ReportAction", true)
        .Typed("ReportInkCoverageIsHigherThan", "ReportAction", true)
        .Number("InkCoverageThreshold", 0, 100000, true)
        .Number("MinimumInkCoverageThreshold", 0, 100000, true)
        .Typed("ReportInkCoverageIsLowerThan", "ReportAction", true)
        .Boolean("IgnoreColorantALL", true)
        .Boolean("CheckImageInkCoverage", true)
        .Typed("ReportRenderingIntentIsUsed", "ReportAction", true)
        .Boolean("RemoveRenderingIntents", true)
        .Typed("ReportRenderingIntentForLineartIsNot", "ReportAction", true)
        .Typed("ReportRenderingIntentForImagesIsNot", "ReportAction", true)
        .Typed("RenderingIntentForLineart", "RenderingIntentType", true)
        .Typed("RenderingIntentForImages", "RenderingIntentType", true)
        .Boolean("ChangeRenderingIntentForLineart", true)
        .Boolean("ChangeRenderingIntentForImages", true)
        .Typed("ReportCustomTransferFunction", "ReportAction", true)
        .Boolean("RemoveCustomTransferFunction", true)
        .Boolean("ApplyTransferFunction", true)
        .Typed("ReportCustomHalftoneFunction", "ReportAction", true)
        .Boolean("RemoveCustomHalftoneFunction", true)
        .Typed("ReportUCRFunction", "ReportAction", true)
        .Boolean("RemoveUCRFunction", true)
        .Typed("ReportBGFunction", "ReportAction", true)
        .Boolean("RemoveBGFunction", true)
        .Typed("ReportRgbBlack", "ReportAction", true)
        .Boolean("ReplaceWithGraySpaceBlack", true)
        .Typed("ReportRgbGray", "ReportAction", true)
        .Boolean("ReplaceWithGraySpaceGray", true)
        .Names("ICCDetectionTypeForLineart", {"Equal", "NotEqual"}, true)
        .Typed("ReportICCUsedInLineart", "ReportAction", true)
        .Typed("ICCOperationForLineart", "ICCOperationType", false)
        .Boolean("MatchWithFinalProfile", false)
        .String("GrayGraphicTargetProfile", false)
        .String("RGBGraphicTargetProfile", false)
        .String("CMYKGraphicTargetProfile", false)
        .String("GrayGraphicTargetProfilePath", false)
        .String("RGBGraphicTargetProfilePath", false)
        .String("CMYKGraphicTargetProfilePath", false)
        .Boolean("MatchGrayGraphics", false)
        .Boolean("MatchRGBGraphics", false)
        .Boolean("MatchCMYKGraphics", false)
        .Names("ICCDetectionTypeForImages", {"Equal", "NotEqual"}, true)
        .Typed("ICCOperationForImages", "ICCOperationType", false)
        .Boolean("MatchImagesWithFinalProfile", false)
        .Typed("ReportICCUsedInImages", "ReportAction", true)
        .String("GrayTargetProfile", true)
        .String("RGBTargetProfile", true)
        .String("CMYKTargetProfile", true)
        .Boolean("MatchGrayImages", false)
        .Boolean("MatchRGBImages", false)
        .Boolean("MatchCMYKImages", false)
        .String("LABTargetProfile", true)
        .String("GrayTargetProfilePath", true)
        .String("RGBTargetProfilePath", true)
        .String("CMYKTargetProfilePath", true)
        .String("LABTargetProfilePath", true)
        .String("FinalOutputProfile", false)
        .String("FinalOutputProfilePath", false)
        .Boolean("TagImagesWithTargetProfile", false)
        .Boolean("RemoveImagesTargetProfile", false)
        .Boolean("TagWithTargetProfile", false)
        .Boolean("RemoveTargetProfile", false)
        .Type("ReportAction", std::string("<</Types[/Name]/Values<</Name") + iPPTL_SpecText::LevelNames() + ">>>>")
        .Type("ICCOperationType",
              "<</Types[/Name]/Values<</Name[/NoOperation/RemoveEmbedded/TagICC/MatchEmbedded/MatchSelected]>>>>")
        .Type("RenderingIntentType",
              "<</Types[/Name]/Values<</Name[/RelativeColorimetric/AbsoluteColorimetric/Saturation/Perceptual/]>>>>")
        .Text();
}

const char kColorDefaults[] =
    "<<"
    "/ReportNotAPressColorSpaceIsUsed /Ignore"
    "/RGBIsUsed false"
    "/LABIsUsed false"
    "/ICCBasedIsUsed false"
    "/CalibratedGrayIsUsed false"
    "/CalibratedRGBIsUsed false"
    "/ReportPatternOrIndexedIsUsed /Ignore"
    "/ReportInkCoverageIsHigherThan /Ignore"
    "/InkCoverageThreshold 310.0"
    "/MinimumInkCoverageThreshold 4.0"
    "/ReportInkCoverageIsLowerThan /Ignore"
    "/IgnoreColorantALL false"
    "/CheckImageInkCoverage true"
    "/ReportRenderingIntentIsUsed /Ignore"
    "/RemoveRenderingIntents false"
    "/ReportRenderingIntentForLineartIsNot /Ignore"
    "/ReportRenderingIntentForImagesIsNot /Ignore"
    "/RenderingIntentForLineart /RelativeColorimetric"
    "/RenderingIntentForImages /RelativeColorimetric"
    "/ChangeRenderingIntentForLineart false"
    "/ChangeRenderingIntentForImages false"
    "/ReportCustomTransferFunction /Ignore"
    "/RemoveCustomTransferFunction false"
    "/ApplyTransferFunction false"
    "/ReportCustomHalftoneFunction /Ignore"
    "/RemoveCustomHalftoneFunction false"
    "/ReportUCRFunction /Ignore"
    "/RemoveUCRFunction false"
    "/ReportBGFunction /Ignore"
    "/RemoveBGFunction false"
    "/ReportRgbBlack /Ignore"
    "/ReplaceWithGraySpaceBlack false"
    "/ReportRgbGray /Ignore"
    "/ReplaceWithGraySpaceGray false"
    "/ICCDetectionTypeForLineart /Equal"
    "/ReportICCUsedInLineart /Ignore"
    "/ICCOperationForLineart /NoOperation"
    "/MatchWithFinalProfile false"
    "/GrayGraphicTargetProfile (GenericGray.icm)"
    "/RGBGraphicTargetProfile (StandardRGB.icm)"
    "/CMYKGraphicTargetProfile (PO_SWOP_CGATS-TR001_U300_K95)"
    "/GrayGraphicTargetProfilePath ()"
    "/RGBGraphicTargetProfilePath ()"
    "/CMYKGraphicTargetProfilePath ()"
    "/MatchGrayGraphics false"
    "/MatchRGBGraphics false"
    "/MatchCMYKGraphics false"
    "/ICCDetectionTypeForImages /Equal"
    "/ICCOperationForImages /NoOperation"
    "/MatchImagesWithFinalProfile false"
    "/ReportICCUsedInImages /Ignore"
    "/GrayTargetProfile (GenericGray.icm)"
    "/RGBTargetProfile (StandardRGB.icm)"
    "/CMYKTargetProfile (PO_SWOP_CGATS-TR001_U300_K95)"
    "/MatchGrayImages false"
    "/MatchRGBImages false"
    "/MatchCMYKImages false"
    "/LABTargetProfile ()"
    "/GrayTargetProfilePath ()"
    "/RGBTargetProfilePath ()"
    "/CMYKTargetProfilePath ()"
    "/LABTargetProfilePath ()"
    "/FinalOutputProfile (PO_SWOP_CGATS-TR001_U300_K95)"
    "/FinalOutputProfilePath ()"
    "/TagImagesWithTargetProfile false"
    "/RemoveImagesTargetProfile false"
    "/TagWithTargetProfile false"
    "/RemoveTargetProfile false"
    ">>";
}  // namespace

iPPTL_GroupStatics& PPTL_ColorParams::Statics()
{
    static iPPTL_GroupStatics statics(ColorSpecification, iPPTL_kParseAll, kColorDefaults);
    return statics;
}

// A real made as a direct object of the group's document, stored without validation.
#define iPPTL_DEFINE_REAL_NO_VALIDATION(Class, Key)                                   \
    double Class::Get##Key() const { return GetDict().GetRequiredNumber(#Key); }    \
    void Class::Set##Key(double value) const { WriteReal(#Key, value); }
// A rendering intent: its name text, stored as a name without validation.
#define iPPTL_DEFINE_INTENT(Class, Key)                                               \
    std::string Class::Get##Key() const { return ReadName(#Key); }                  \
    void Class::Set##Key(const std::string& value) const { WriteName(#Key, value); }

#define C PPTL_ColorParams
iPPTL_DEFINE_LEVEL(C, ReportNotAPressColorSpaceIsUsed, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, RGBIsUsed)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, LABIsUsed)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, ICCBasedIsUsed)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, CalibratedGrayIsUsed)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, CalibratedRGBIsUsed)
iPPTL_DEFINE_LEVEL(C, ReportPatternOrIndexedIsUsed, true)
iPPTL_DEFINE_LEVEL(C, ReportInkCoverageIsHigherThan, true)
iPPTL_DEFINE_REAL_NO_VALIDATION(C, InkCoverageThreshold)
iPPTL_DEFINE_REAL_NO_VALIDATION(C, MinimumInkCoverageThreshold)
iPPTL_DEFINE_LEVEL(C, ReportInkCoverageIsLowerThan, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, IgnoreColorantALL)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, CheckImageInkCoverage)
iPPTL_DEFINE_LEVEL(C, ReportRenderingIntentIsUsed, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, RemoveRenderingIntents)
iPPTL_DEFINE_LEVEL(C, ReportRenderingIntentForLineartIsNot, true)
iPPTL_DEFINE_LEVEL(C, ReportRenderingIntentForImagesIsNot, true)
iPPTL_DEFINE_INTENT(C, RenderingIntentForLineart)
iPPTL_DEFINE_INTENT(C, RenderingIntentForImages)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, ChangeRenderingIntentForLineart)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, ChangeRenderingIntentForImages)
iPPTL_DEFINE_LEVEL(C, ReportCustomTransferFunction, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, RemoveCustomTransferFunction)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, ApplyTransferFunction)
iPPTL_DEFINE_LEVEL(C, ReportCustomHalftoneFunction, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, RemoveCustomHalftoneFunction)
iPPTL_DEFINE_LEVEL(C, ReportUCRFunction, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, RemoveUCRFunction)
iPPTL_DEFINE_LEVEL(C, ReportBGFunction, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, RemoveBGFunction)
iPPTL_DEFINE_LEVEL(C, ReportRgbBlack, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, ReplaceWithGraySpaceBlack)
iPPTL_DEFINE_LEVEL(C, ReportRgbGray, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, ReplaceWithGraySpaceGray)
iPPTL_DEFINE_ENUM(C, ICCDetectionTypeForLineart, ComparisonFunction, true, true)
iPPTL_DEFINE_LEVEL(C, ReportICCUsedInLineart, true)
iPPTL_DEFINE_ENUM(C, ICCOperationForLineart, ICCOperation, true, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, MatchWithFinalProfile)
iPPTL_DEFINE_UNCHECKED_STRING(C, GrayGraphicTargetProfile)
iPPTL_DEFINE_UNCHECKED_STRING(C, RGBGraphicTargetProfile)
iPPTL_DEFINE_UNCHECKED_STRING(C, CMYKGraphicTargetProfile)
iPPTL_DEFINE_UNCHECKED_STRING(C, GrayGraphicTargetProfilePath)
iPPTL_DEFINE_UNCHECKED_STRING(C, RGBGraphicTargetProfilePath)
iPPTL_DEFINE_UNCHECKED_STRING(C, CMYKGraphicTargetProfilePath)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, MatchGrayGraphics)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, MatchRGBGraphics)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, MatchCMYKGraphics)
iPPTL_DEFINE_ENUM(C, ICCDetectionTypeForImages, ComparisonFunction, true, true)
iPPTL_DEFINE_ENUM(C, ICCOperationForImages, ICCOperation, true, true)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, MatchImagesWithFinalProfile)
iPPTL_DEFINE_LEVEL(C, ReportICCUsedInImages, true)
iPPTL_DEFINE_UNCHECKED_STRING(C, GrayTargetProfile)
iPPTL_DEFINE_UNCHECKED_STRING(C, RGBTargetProfile)
iPPTL_DEFINE_UNCHECKED_STRING(C, CMYKTargetProfile)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, MatchGrayImages)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, MatchRGBImages)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, MatchCMYKImages)
iPPTL_DEFINE_UNCHECKED_STRING(C, LABTargetProfile)
iPPTL_DEFINE_UNCHECKED_STRING(C, GrayTargetProfilePath)
iPPTL_DEFINE_UNCHECKED_STRING(C, RGBTargetProfilePath)
iPPTL_DEFINE_UNCHECKED_STRING(C, CMYKTargetProfilePath)
iPPTL_DEFINE_UNCHECKED_STRING(C, LABTargetProfilePath)
iPPTL_DEFINE_UNCHECKED_STRING(C, FinalOutputProfile)
iPPTL_DEFINE_UNCHECKED_STRING(C, FinalOutputProfilePath)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, TagImagesWithTargetProfile)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, RemoveImagesTargetProfile)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, TagWithTargetProfile)
iPPTL_DEFINE_UNCHECKED_BOOLEAN(C, RemoveTargetProfile)
#undef C
#undef iPPTL_DEFINE_REAL_NO_VALIDATION
#undef iPPTL_DEFINE_INTENT
