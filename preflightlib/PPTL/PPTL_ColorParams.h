#pragma once
// The colour checks of a preflight profile: colour spaces that are not press
// spaces, ink coverage, rendering intents, transfer, halftone, undercolour-
// removal and black-generation functions, RGB black and grey, and ICC
// profiles in line art and images with their target and output profiles.
//
// Most accessors of this group neither check on reading nor validate on
// writing: only the level, comparison and ICC-operation setters validate.
// The rendering intents are plain name texts.

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameColorParamsType = "ColorParamsType";

class PPTL_ColorParams : public iPPTL_GroupBase<PPTL_ColorParams> {
public:
    PPTL_ColorParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_ColorParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameColorParamsType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_LEVEL_PAIR(ReportNotAPressColorSpaceIsUsed)
    iPPTL_BOOLEAN_PAIR(RGBIsUsed)
    iPPTL_BOOLEAN_PAIR(LABIsUsed)
    iPPTL_BOOLEAN_PAIR(ICCBasedIsUsed)
    iPPTL_BOOLEAN_PAIR(CalibratedGrayIsUsed)
    iPPTL_BOOLEAN_PAIR(CalibratedRGBIsUsed)
    iPPTL_LEVEL_PAIR(ReportPatternOrIndexedIsUsed)
    iPPTL_LEVEL_PAIR(ReportInkCoverageIsHigherThan)
    iPPTL_NUMBER_PAIR(InkCoverageThreshold)
    iPPTL_NUMBER_PAIR(MinimumInkCoverageThreshold)
    iPPTL_LEVEL_PAIR(ReportInkCoverageIsLowerThan)
    iPPTL_BOOLEAN_PAIR(IgnoreColorantALL)
    iPPTL_BOOLEAN_PAIR(CheckImageInkCoverage)
    iPPTL_LEVEL_PAIR(ReportRenderingIntentIsUsed)
    iPPTL_BOOLEAN_PAIR(RemoveRenderingIntents)
    iPPTL_LEVEL_PAIR(ReportRenderingIntentForLineartIsNot)
    iPPTL_LEVEL_PAIR(ReportRenderingIntentForImagesIsNot)
    iPPTL_STRING_PAIR(RenderingIntentForLineart)
    iPPTL_STRING_PAIR(RenderingIntentForImages)
    iPPTL_BOOLEAN_PAIR(ChangeRenderingIntentForLineart)
    iPPTL_BOOLEAN_PAIR(ChangeRenderingIntentForImages)
    iPPTL_LEVEL_PAIR(ReportCustomTransferFunction)
    iPPTL_BOOLEAN_PAIR(RemoveCustomTransferFunction)
    iPPTL_BOOLEAN_PAIR(ApplyTransferFunction)
    iPPTL_LEVEL_PAIR(ReportCustomHalftoneFunction)
    iPPTL_BOOLEAN_PAIR(RemoveCustomHalftoneFunction)
    iPPTL_LEVEL_PAIR(ReportUCRFunction)
    iPPTL_BOOLEAN_PAIR(RemoveUCRFunction)
    iPPTL_LEVEL_PAIR(ReportBGFunction)
    iPPTL_BOOLEAN_PAIR(RemoveBGFunction)
    iPPTL_LEVEL_PAIR(ReportRgbBlack)
    iPPTL_BOOLEAN_PAIR(ReplaceWithGraySpaceBlack)
    iPPTL_LEVEL_PAIR(ReportRgbGray)
    iPPTL_BOOLEAN_PAIR(ReplaceWithGraySpaceGray)
    iPPTL_ENUM_PAIR(ICCDetectionTypeForLineart, ComparisonFunction)
    iPPTL_LEVEL_PAIR(ReportICCUsedInLineart)
    iPPTL_ENUM_PAIR(ICCOperationForLineart, ICCOperation)
    iPPTL_BOOLEAN_PAIR(MatchWithFinalProfile)
    iPPTL_STRING_PAIR(GrayGraphicTargetProfile)
    iPPTL_STRING_PAIR(RGBGraphicTargetProfile)
    iPPTL_STRING_PAIR(CMYKGraphicTargetProfile)
    iPPTL_STRING_PAIR(GrayGraphicTargetProfilePath)
    iPPTL_STRING_PAIR(RGBGraphicTargetProfilePath)
    iPPTL_STRING_PAIR(CMYKGraphicTargetProfilePath)
    iPPTL_BOOLEAN_PAIR(MatchGrayGraphics)
    iPPTL_BOOLEAN_PAIR(MatchRGBGraphics)
    iPPTL_BOOLEAN_PAIR(MatchCMYKGraphics)
    iPPTL_ENUM_PAIR(ICCDetectionTypeForImages, ComparisonFunction)
    iPPTL_ENUM_PAIR(ICCOperationForImages, ICCOperation)
    iPPTL_BOOLEAN_PAIR(MatchImagesWithFinalProfile)
    iPPTL_LEVEL_PAIR(ReportICCUsedInImages)
    iPPTL_STRING_PAIR(GrayTargetProfile)
    iPPTL_STRING_PAIR(RGBTargetProfile)
    iPPTL_STRING_PAIR(CMYKTargetProfile)
    iPPTL_BOOLEAN_PAIR(MatchGrayImages)
    iPPTL_BOOLEAN_PAIR(MatchRGBImages)
    iPPTL_BOOLEAN_PAIR(MatchCMYKImages)
    iPPTL_STRING_PAIR(LABTargetProfile)
    iPPTL_STRING_PAIR(GrayTargetProfilePath)
    iPPTL_STRING_PAIR(RGBTargetProfilePath)
    iPPTL_STRING_PAIR(CMYKTargetProfilePath)
    iPPTL_STRING_PAIR(LABTargetProfilePath)
    iPPTL_STRING_PAIR(FinalOutputProfile)
    iPPTL_STRING_PAIR(FinalOutputProfilePath)
    iPPTL_BOOLEAN_PAIR(TagImagesWithTargetProfile)
    iPPTL_BOOLEAN_PAIR(RemoveImagesTargetProfile)
    iPPTL_BOOLEAN_PAIR(TagWithTargetProfile)
    iPPTL_BOOLEAN_PAIR(RemoveTargetProfile)
};
