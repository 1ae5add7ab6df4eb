#include "PPTL/PPTL_ImageParams.h"

#include "PPTL/iPPTL_Fatal.h"
#include "PPTL/iPPTL_SpecText.h"

namespace {
const char kImageSource[] = "PPTL_ImageParams";

std::string ImageSpecification()
{
    return iPPTL_SpecText(PPTL_NameImageParamsType)
        .Typed("ReportBelowColorImageResolution", "ReportAction", true)
        .Typed("BelowColorImageResolutionThreshold", "InputRange", true)
        .Typed("ReportAboveColorImageResolution", "ReportAction", true)
        .Typed("AboveColorImageResolutionThreshold", "InputRange", true)
        .Boolean("DownsampleColorImage", true)
        .Names("DownsampleColorImageChoices", {"Resampling", "Average", "Bicubic"}, true)
        .Typed("DownsampleColorImageResolution", "InputRange", true)
        .Typed("ReportBelowBlackWhiteImageResolution", "ReportAction", true)
        .Typed("BelowBlackWhiteImageResolutionThreshold", "InputRange", true)
        .Typed("ReportAboveBlackWhiteImageResolution", "ReportAction", true)
        .Typed("AboveBlackWhitImageResolutionThreshold", "InputRange", true)
        .Boolean("DownsampleBlackWhiteImage", true)
        .Names("DownsampleBlackWhiteImageChoices", {"Resampling", "Average", "Bicubic"}, true)
        .Typed("DownsampleBlackWhiteImageResolution", "InputRange", true)
        .Typed("ReportImagePositionRotateNot90Multiple", "ReportAction", true)
        .Typed("ReportImagePositionSkewed", "ReportAction", true)
        .Typed("ReportImagePositionFlippedHorizontal", "ReportAction", true)
        .Typed("ReportImagePositionNotScaledProportional", "ReportAction", true)
        .Boolean("OnlyReportScaleDiffMoreThanRatio", true)
        .Typed("ScaleDiffMoreThanRatio", "InputRange", true)
        .Typed("ReportColorImageCompression", "ReportAction", true)
        .Boolean("ColorImageJPEGCompressd", true)
        .Boolean("ColorImageZIPCompressd", true)
        .Boolean("ColorImageLZWCompressd", true)
        .Boolean("ColorImageRunLengthCompressd", true)
        .Boolean("ColorImageNotCompressd", true)
        .Boolean("ChangeColorImageCompressionTo", true)
        .Names("ChangeColorImageCompressionToChoices", {"JPEG", "ZIP"}, true)
        .Names("ColorImageJPEGQualityOptions", {"MaximumQuality", "HighQuality", "MediumQuality", "LowQuality", "MinimumQuality"}, true)
        .Typed("ReportBlackWhiteImageCompression", "ReportAction", true)
        .Boolean("BlackWhiteImageJBIGCompressed", true)
        .Boolean("BlackWhiteImageCCITTCompressed", true)
        .Boolean("BlackWhiteImageZIPCompressed", true)
        .Boolean("BlackWhiteImageLZWCompressed", true)
        .Boolean("BlackWhiteImageRunLengthCompressed", true)
        .Boolean("BlackWhiteImageNotCompressed", true)
        .Boolean("ChangeBlackWhiteImageCompressionTo", true)
        .Names("ChangeBlackWhiteImageCompressionToChoices", {"ZIP", "CCITTG4", "RLE"}, true)
        .Typed("ReportImageJPEGCompressionHigherThanRatio", "ReportAction", true)
        .Typed("ImageJPEGCompressionRatioThreshold", "InputRange", true)
        .Typed("ReportDetectCEPSData", "ReportAction", false)
        .Names("DetectionTypeForAlternateImages", {"Equal", "NotEqual"}, false)
        .Typed("ReportAlternateImages", "ReportAction", false)
        .Boolean("CreateVaxoAlternateImage", false)
        .Typed("TargetResolution", "InputRange", false)
        .Typed("ThresholdResolution", "InputRange", false)
        .Names("FilterType", {"G4", "Flate", "DCT"}, false)
        .Boolean("RemoveAllAlternateImage", false)
        .Boolean("ChangeDefaultForPrintingToFalse", false)
        .Type("ReportAction", std::string("<</Types[/Name]/Values<</Name") + iPPTL_SpecText::LevelNames() + ">>>>")
        .Type("InputRange", "<</Types[/Real/Integer]/Values<</Real<</Minimum 0.0/Maximum 65535.0>>"
                            "/Integer<</Minimum 0/Maximum 65535>>>>>>")
        .Text();
}

const char kImageDefaults[] =
    "<<"
    "/ReportBelowColorImageResolution /Ignore"
    "/BelowColorImageResolutionThreshold 150"
    "/ReportAboveColorImageResolution /Ignore"
    "/AboveColorImageResolutionThreshold 300"
    "/DownsampleColorImage false"
    "/DownsampleColorImageChoices /Bicubic"
    "/DownsampleColorImageResolution 300"
    "/ReportBelowBlackWhiteImageResolution /Ignore"
    "/BelowBlackWhiteImageResolutionThreshold 1200"
    "/ReportAboveBlackWhiteImageResolution /Ignore"
    "/AboveBlackWhitImageResolutionThreshold 2400"
    "/DownsampleBlackWhiteImage false"
    "/DownsampleBlackWhiteImageChoices /Bicubic"
    "/DownsampleBlackWhiteImageResolution 2400"
    "/ReportImagePositionRotateNot90Multiple /Ignore"
    "/ReportImagePositionSkewed /Ignore"
    "/ReportImagePositionFlippedHorizontal /Ignore"
    "/ReportImagePositionNotScaledProportional /Ignore"
    "/OnlyReportScaleDiffMoreThanRatio false"
    "/ScaleDiffMoreThanRatio 1"
    "/ReportColorImageCompression /Ignore"
    "/ColorImageJPEGCompressd false"
    "/ColorImageZIPCompressd false"
    "/ColorImageLZWCompressd false"
    "/ColorImageRunLengthCompressd false"
    "/ColorImageNotCompressd false"
    "/ChangeColorImageCompressionTo false"
    "/ChangeColorImageCompressionToChoices /ZIP"
    "/ColorImageJPEGQualityOptions /MaximumQuality"
    "/ReportBlackWhiteImageCompression /Ignore"
    "/BlackWhiteImageJBIGCompressed false"
    "/BlackWhiteImageCCITTCompressed false"
    "/BlackWhiteImageZIPCompressed false"
    "/BlackWhiteImageLZWCompressed false"
    "/BlackWhiteImageRunLengthCompressed false"
    "/BlackWhiteImageNotCompressed false"
    "/ChangeBlackWhiteImageCompressionTo false"
    "/ChangeBlackWhiteImageCompressionToChoices /CCITTG4"
    "/ReportImageJPEGCompressionHigherThanRatio /Ignore"
    "/ImageJPEGCompressionRatioThreshold 4"
    "/ReportDetectCEPSData /Ignore"
    "/DetectionTypeForAlternateImages /Equal"
    "/ReportAlternateImages /Ignore"
    "/CreateVaxoAlternateImage false"
    "/TargetResolution 72"
    "/ThresholdResolution 86"
    "/FilterType /Flate"
    "/RemoveAllAlternateImage false"
    "/ChangeDefaultForPrintingToFalse false"
    ">>";
}  // namespace

iPPTL_GroupStatics& PPTL_ImageParams::Statics()
{
    static iPPTL_GroupStatics statics(ImageSpecification, iPPTL_kParseAll, kImageDefaults);
    return statics;
}

PPTL_Types::AltImageFilterType PPTL_ImageParams::AltImageFilterTypeFromName(const std::string& name)
{
    if (name == "Flate")
        return PPTL_Types::AltImageFilterType::Flate;
    if (name == "DCT")
        return PPTL_Types::AltImageFilterType::DCT;
    iPPTL_Error("Invalid filter type PPTL_Types::AltImageFilterType name value '" + name + "' encountered.",
                kImageSource, __LINE__);
    return PPTL_Types::AltImageFilterType::Flate;
}

std::string PPTL_ImageParams::AltImageFilterTypeName(PPTL_Types::AltImageFilterType value)
{
    switch (value) {
    case PPTL_Types::AltImageFilterType::Flate:
        return "Flate";
    case PPTL_Types::AltImageFilterType::DCT:
        return "DCT";
    }
    iPPTL_Error("Invalid filter type PPTL_Types::AltImageFilterType enum value '" +
                    std::to_string(static_cast<int32_t>(value)) + "' encountered.",
                kImageSource, __LINE__);
    return "";
}

PPTL_Types::AltImageFilterType PPTL_ImageParams::GetFilterType() const
{
    return AltImageFilterTypeFromName(ReadName("FilterType"));
}

void PPTL_ImageParams::SetFilterType(PPTL_Types::AltImageFilterType value) const
{
    WriteName("FilterType", AltImageFilterTypeName(value));
    ValidateGroup();
}

#define C PPTL_ImageParams
iPPTL_DEFINE_LEVEL(C, ReportBelowColorImageResolution, true)
iPPTL_DEFINE_NUMBER(C, BelowColorImageResolutionThreshold, true)
iPPTL_DEFINE_LEVEL(C, ReportAboveColorImageResolution, true)
iPPTL_DEFINE_NUMBER(C, AboveColorImageResolutionThreshold, true)
iPPTL_DEFINE_BOOLEAN(C, DownsampleColorImage, false)
iPPTL_DEFINE_ENUM(C, DownsampleColorImageChoices, Downsampling, true, true)
iPPTL_DEFINE_NUMBER(C, DownsampleColorImageResolution, true)
iPPTL_DEFINE_LEVEL(C, ReportBelowBlackWhiteImageResolution, true)
iPPTL_DEFINE_NUMBER(C, BelowBlackWhiteImageResolutionThreshold, true)
iPPTL_DEFINE_LEVEL(C, ReportAboveBlackWhiteImageResolution, true)
iPPTL_DEFINE_NUMBER(C, AboveBlackWhitImageResolutionThreshold, true)
iPPTL_DEFINE_BOOLEAN(C, DownsampleBlackWhiteImage, false)
iPPTL_DEFINE_ENUM(C, DownsampleBlackWhiteImageChoices, Downsampling, true, true)
iPPTL_DEFINE_NUMBER(C, DownsampleBlackWhiteImageResolution, true)
iPPTL_DEFINE_LEVEL(C, ReportImagePositionRotateNot90Multiple, true)
iPPTL_DEFINE_LEVEL(C, ReportImagePositionSkewed, true)
iPPTL_DEFINE_LEVEL(C, ReportImagePositionFlippedHorizontal, true)
iPPTL_DEFINE_LEVEL(C, ReportImagePositionNotScaledProportional, true)
iPPTL_DEFINE_BOOLEAN(C, OnlyReportScaleDiffMoreThanRatio, false)
iPPTL_DEFINE_NUMBER(C, ScaleDiffMoreThanRatio, true)
iPPTL_DEFINE_LEVEL(C, ReportColorImageCompression, true)
iPPTL_DEFINE_BOOLEAN(C, ColorImageJPEGCompressd, false)
iPPTL_DEFINE_BOOLEAN(C, ColorImageZIPCompressd, false)
iPPTL_DEFINE_BOOLEAN(C, ColorImageLZWCompressd, false)
iPPTL_DEFINE_BOOLEAN(C, ColorImageRunLengthCompressd, false)
iPPTL_DEFINE_BOOLEAN(C, ColorImageNotCompressd, false)
iPPTL_DEFINE_BOOLEAN(C, ChangeColorImageCompressionTo, false)
iPPTL_DEFINE_ENUM(C, ChangeColorImageCompressionToChoices, Compression, true, true)
iPPTL_DEFINE_ENUM(C, ColorImageJPEGQualityOptions, JPEGQuality, true, true)
iPPTL_DEFINE_LEVEL(C, ReportBlackWhiteImageCompression, true)
iPPTL_DEFINE_BOOLEAN(C, BlackWhiteImageJBIGCompressed, false)
iPPTL_DEFINE_BOOLEAN(C, BlackWhiteImageCCITTCompressed, false)
iPPTL_DEFINE_BOOLEAN(C, BlackWhiteImageZIPCompressed, false)
iPPTL_DEFINE_BOOLEAN(C, BlackWhiteImageLZWCompressed, false)
iPPTL_DEFINE_BOOLEAN(C, BlackWhiteImageRunLengthCompressed, false)
iPPTL_DEFINE_BOOLEAN(C, BlackWhiteImageNotCompressed, false)
iPPTL_DEFINE_BOOLEAN(C, ChangeBlackWhiteImageCompressionTo, false)
iPPTL_DEFINE_ENUM(C, ChangeBlackWhiteImageCompressionToChoices, Compression, true, true)
iPPTL_DEFINE_LEVEL(C, ReportImageJPEGCompressionHigherThanRatio, true)
iPPTL_DEFINE_NUMBER(C, ImageJPEGCompressionRatioThreshold, true)
iPPTL_DEFINE_LEVEL(C, ReportDetectCEPSData, true)
iPPTL_DEFINE_ENUM(C, DetectionTypeForAlternateImages, ComparisonFunction, true, true)
iPPTL_DEFINE_LEVEL(C, ReportAlternateImages, true)
iPPTL_DEFINE_BOOLEAN(C, CreateVaxoAlternateImage, false)
iPPTL_DEFINE_NUMBER(C, TargetResolution, false)
iPPTL_DEFINE_NUMBER(C, ThresholdResolution, false)
iPPTL_DEFINE_BOOLEAN(C, RemoveAllAlternateImage, false)
iPPTL_DEFINE_BOOLEAN(C, ChangeDefaultForPrintingToFalse, false)
#undef C
