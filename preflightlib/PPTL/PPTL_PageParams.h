#pragma once
// The page checks of a preflight profile: empty pages, page size (differing,
// or not the wanted size, with a fix and an alignment), orientation,
// separated pages and annotations. Every setter validates the group.

#include <utility>

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NamePageParamsType = "PageParamsType";

class PPTL_PageParams : public iPPTL_GroupBase<PPTL_PageParams> {
public:
    PPTL_PageParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_PageParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NamePageParamsType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_LEVEL_PAIR(ReportEmptyPages)
    iPPTL_BOOLEAN_PAIR(RemoveEmptyPages)
    iPPTL_LEVEL_PAIR(ReportDifferentPageSize)
    iPPTL_ENUM_PAIR(PageSizeCheck, PageSizeCheck)
    iPPTL_BOOLEAN_PAIR(FixPageSize)
    iPPTL_ENUM_PAIR(PageSizeFixType, PageSizeFix)
    iPPTL_ENUM_PAIR(PageAlignment, PageAlignment)
    iPPTL_LEVEL_PAIR(ReportDifferentPageOrientation)
    iPPTL_BOOLEAN_PAIR(FixPageOrientation)
    iPPTL_ENUM_PAIR(PageOrientationFixType, PageOrientationFix)
    iPPTL_LEVEL_PAIR(ReportSeparatedPages)
    iPPTL_LEVEL_PAIR(ReportAnnotation)
    iPPTL_ENUM_PAIR(AnnotationComparisonFunction, AnnotationComparison)
    iPPTL_BOOLEAN_PAIR(RemoveDetectedAnnotation)
    iPPTL_LEVEL_PAIR(ReportSetToPrintAnnotation)
    iPPTL_ENUM_PAIR(AnnotationOpeationForSetToPrint, AnnotationOperation)

    // (width, height); integer elements are converted.
    std::pair<double, double> GetDesiredPageSize() const;
    // Stores a new array of two reals, then validates.
    void SetDesiredPageSize(double width, double height) const;
};
