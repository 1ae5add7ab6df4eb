#pragma once
// The image checks of a preflight profile: resolution of colour and
// black-and-white images with downsampling, placement (rotation, skew, flip,
// non-proportional scaling), compression with a change of compression and
// the JPEG quality, JPEG ratio, CEPS data, and alternate images (detection,
// creation with a target and a threshold resolution and a filter, removal).
// The setters of the flags and of the alternate images' resolutions only
// store; all others validate the group.

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameImageParamsType = "ImageParamsType";

class PPTL_ImageParams : public iPPTL_GroupBase<PPTL_ImageParams> {
public:
    PPTL_ImageParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_ImageParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameImageParamsType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_LEVEL_PAIR(ReportBelowColorImageResolution)
    iPPTL_NUMBER_PAIR(BelowColorImageResolutionThreshold)
    iPPTL_LEVEL_PAIR(ReportAboveColorImageResolution)
    iPPTL_NUMBER_PAIR(AboveColorImageResolutionThreshold)
    iPPTL_BOOLEAN_PAIR(DownsampleColorImage)
    iPPTL_ENUM_PAIR(DownsampleColorImageChoices, Downsampling)
    iPPTL_NUMBER_PAIR(DownsampleColorImageResolution)
    iPPTL_LEVEL_PAIR(ReportBelowBlackWhiteImageResolution)
    iPPTL_NUMBER_PAIR(BelowBlackWhiteImageResolutionThreshold)
    iPPTL_LEVEL_PAIR(ReportAboveBlackWhiteImageResolution)
    iPPTL_NUMBER_PAIR(AboveBlackWhitImageResolutionThreshold)
    iPPTL_BOOLEAN_PAIR(DownsampleBlackWhiteImage)
    iPPTL_ENUM_PAIR(DownsampleBlackWhiteImageChoices, Downsampling)
    iPPTL_NUMBER_PAIR(DownsampleBlackWhiteImageResolution)
    iPPTL_LEVEL_PAIR(ReportImagePositionRotateNot90Multiple)
    iPPTL_LEVEL_PAIR(ReportImagePositionSkewed)
    iPPTL_LEVEL_PAIR(ReportImagePositionFlippedHorizontal)
    iPPTL_LEVEL_PAIR(ReportImagePositionNotScaledProportional)
    iPPTL_BOOLEAN_PAIR(OnlyReportScaleDiffMoreThanRatio)
    iPPTL_NUMBER_PAIR(ScaleDiffMoreThanRatio)
    iPPTL_LEVEL_PAIR(ReportColorImageCompression)
    iPPTL_BOOLEAN_PAIR(ColorImageJPEGCompressd)
    iPPTL_BOOLEAN_PAIR(ColorImageZIPCompressd)
    iPPTL_BOOLEAN_PAIR(ColorImageLZWCompressd)
    iPPTL_BOOLEAN_PAIR(ColorImageRunLengthCompressd)
    iPPTL_BOOLEAN_PAIR(ColorImageNotCompressd)
    iPPTL_BOOLEAN_PAIR(ChangeColorImageCompressionTo)
    iPPTL_ENUM_PAIR(ChangeColorImageCompressionToChoices, Compression)
    iPPTL_ENUM_PAIR(ColorImageJPEGQualityOptions, JPEGQuality)
    iPPTL_LEVEL_PAIR(ReportBlackWhiteImageCompression)
    iPPTL_BOOLEAN_PAIR(BlackWhiteImageJBIGCompressed)
    iPPTL_BOOLEAN_PAIR(BlackWhiteImageCCITTCompressed)
    iPPTL_BOOLEAN_PAIR(BlackWhiteImageZIPCompressed)
    iPPTL_BOOLEAN_PAIR(BlackWhiteImageLZWCompressed)
    iPPTL_BOOLEAN_PAIR(BlackWhiteImageRunLengthCompressed)
    iPPTL_BOOLEAN_PAIR(BlackWhiteImageNotCompressed)
    iPPTL_BOOLEAN_PAIR(ChangeBlackWhiteImageCompressionTo)
    iPPTL_ENUM_PAIR(ChangeBlackWhiteImageCompressionToChoices, Compression)
    iPPTL_LEVEL_PAIR(ReportImageJPEGCompressionHigherThanRatio)
    iPPTL_NUMBER_PAIR(ImageJPEGCompressionRatioThreshold)
    iPPTL_LEVEL_PAIR(ReportDetectCEPSData)
    iPPTL_ENUM_PAIR(DetectionTypeForAlternateImages, ComparisonFunction)
    iPPTL_LEVEL_PAIR(ReportAlternateImages)
    iPPTL_BOOLEAN_PAIR(CreateVaxoAlternateImage)
    iPPTL_NUMBER_PAIR(TargetResolution)
    iPPTL_NUMBER_PAIR(ThresholdResolution)
    iPPTL_ENUM_PAIR(FilterType, AltImageFilterType)
    iPPTL_BOOLEAN_PAIR(RemoveAllAlternateImage)
    iPPTL_BOOLEAN_PAIR(ChangeDefaultForPrintingToFalse)

    // The filter names: /Flate 1, /DCT 2. Other names (/G4 among them) and
    // values are logged as errors; the getter then answers Flate and the
    // setter writes the empty name, which validation refuses.
    static PPTL_Types::AltImageFilterType AltImageFilterTypeFromName(const std::string& name);
    static std::string AltImageFilterTypeName(PPTL_Types::AltImageFilterType value);
};
