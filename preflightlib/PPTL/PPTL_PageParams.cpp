#include "PPTL/PPTL_PageParams.h"

#include "GLOB/GLOB_ObjectFactory.h"
#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string PageSpecification()
{
    return iPPTL_SpecText(PPTL_NamePageParamsType)
        .Level("ReportEmptyPages")
        .Boolean("RemoveEmptyPages")
        .Level("ReportDifferentPageSize")
        .Names("PageSizeCheck", {"IsNotEqualInAllPages", "IsNotXY"})
        .Boolean("FixPageSize")
        .Names("PageSizeFixType", {"SetToXY", "SetToEnclosingBBox"})
        .Raw("DesiredPageSize", "<</Required true/Types[/Array]/Values<</Array<<"
                                "/0<</Required true/Types[/Real/Integer]>>/1<</Required true/Types[/Real/Integer]>>"
                                ">>>>>>")
        .Names("PageAlignment", {"LowerLeft", "LowerRight", "UpperLeft", "UpperRight", "Center", "ScaleToFit"})
        .Level("ReportDifferentPageOrientation")
        .Boolean("FixPageOrientation")
        .Names("PageOrientationFixType", {"SetToPortrait", "SetToLandscape"})
        .Level("ReportSeparatedPages")
        .Level("ReportAnnotation")
        .Names("AnnotationComparisonFunction", {"AnyAnnotation", "ExceptPrintersMarkAndTrapNet"}, false)
        .Boolean("RemoveDetectedAnnotation")
        .Level("ReportSetToPrintAnnotation")
        .Names("AnnotationOpeationForSetToPrint", {"NoAnnotationOperation", "SetAnnotaionNotToPrint", "RemoveAnnotation"},
               false)
        .Text();
}

const char kPageDefaults[] =
    "<</ReportEmptyPages /Ignore/RemoveEmptyPages false"
    "/ReportDifferentPageSize /Ignore/PageSizeCheck /IsNotEqualInAllPages/FixPageSize false"
    "/PageSizeFixType /SetToXY/DesiredPageSize [612 792]/PageAlignment /Center"
    "/ReportDifferentPageOrientation /Ignore/FixPageOrientation false/PageOrientationFixType /SetToPortrait"
    "/ReportSeparatedPages /Ignore/ReportAnnotation /Ignore/AnnotationComparisonFunction /AnyAnnotation"
    "/RemoveDetectedAnnotation false/ReportSetToPrintAnnotation /Ignore"
    "/AnnotationOpeationForSetToPrint /NoAnnotationOperation>>";

// An integer element is converted; any other is read as a real.
double ElementValue(const GLOB_Object& element)
{
    if (element.GetType() == GLOB_TypeInteger)
        return static_cast<double>(element.GetImpl()->IntegerValue(element));
    if (element.GetType() != GLOB_TypeReal)
        throw GLIB_Exception(1151007, "Expected DesiredPageSize to hold numbers", "PPTL_PageParams", __LINE__);
    return element.GetImpl()->RealValue(element);
}
}  // namespace

iPPTL_GroupStatics& PPTL_PageParams::Statics()
{
    static iPPTL_GroupStatics statics(PageSpecification, iPPTL_kParseDicts, kPageDefaults);
    return statics;
}

std::pair<double, double> PPTL_PageParams::GetDesiredPageSize() const
{
    const GLOB_Object size = RequiredEntry("DesiredPageSize", GLOB_TypeArray);
    if (size.GetImpl()->ArrayLength(size) < 2)
        throw GLIB_Exception(1151008, "Unable to find DesiredPageSize[1]", "PPTL_PageParams", __LINE__);
    return {ElementValue(size.GetAt(0)), ElementValue(size.GetAt(1))};
}

void PPTL_PageParams::SetDesiredPageSize(double width, double height) const
{
    const GLOB_Doc defaultDoc = GLOB_GetDefaultDoc();
    const GLOB_Object size = defaultDoc.NewArray(2);
    size.GetImpl()->ArrayInsert(size, 0, defaultDoc.NewReal(width));
    size.GetImpl()->ArrayInsert(size, 1, defaultDoc.NewReal(height));
    WriteObject("DesiredPageSize", size);
    ValidateGroup();
}

#define C PPTL_PageParams
iPPTL_DEFINE_LEVEL(C, ReportEmptyPages, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveEmptyPages, true)
iPPTL_DEFINE_LEVEL(C, ReportDifferentPageSize, true)
iPPTL_DEFINE_ENUM(C, PageSizeCheck, PageSizeCheck, true, true)
iPPTL_DEFINE_BOOLEAN(C, FixPageSize, true)
iPPTL_DEFINE_ENUM(C, PageSizeFixType, PageSizeFix, true, true)
iPPTL_DEFINE_ENUM(C, PageAlignment, PageAlignment, true, true)
iPPTL_DEFINE_LEVEL(C, ReportDifferentPageOrientation, true)
iPPTL_DEFINE_BOOLEAN(C, FixPageOrientation, true)
iPPTL_DEFINE_ENUM(C, PageOrientationFixType, PageOrientationFix, true, true)
iPPTL_DEFINE_LEVEL(C, ReportSeparatedPages, true)
iPPTL_DEFINE_LEVEL(C, ReportAnnotation, true)
iPPTL_DEFINE_ENUM(C, AnnotationComparisonFunction, AnnotationComparison, true, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveDetectedAnnotation, true)
iPPTL_DEFINE_LEVEL(C, ReportSetToPrintAnnotation, true)
iPPTL_DEFINE_ENUM(C, AnnotationOpeationForSetToPrint, AnnotationOperation, true, true)
#undef C
