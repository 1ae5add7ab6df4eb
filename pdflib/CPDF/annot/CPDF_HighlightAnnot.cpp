#include "CPDF/annot/CPDF_HighlightAnnot.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"

CPDF_HighlightAnnot::CPDF_HighlightAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const double* values, int32_t count,
                                         const char* flag)
    : CPDF_AnnotBase(doc, rect, flag)
{
    PutName(CPDF_PdfKeySubtype, CPDF_PdfKeyHighlight);
    if (count < 0 || count % 8 != 0)
        throw CPDF_Exception(1128005, "Invalid number of QuadPoints", "CPDF_HighlightAnnot", __LINE__);
    GLOB_Object quads = doc.NewArray(count, false);
    for (int32_t i = 0; i < count; ++i)
        iCPDF_ArrayPut(quads, i, doc.NewReal(values[i]));
    iCPDF_DictPut(GetDict(), CPDF_PdfKeyQuadPoints, quads);
}

CPDF_HighlightAnnot::~CPDF_HighlightAnnot() = default;

int32_t CPDF_HighlightAnnot::GetQuadPointCount() const
{
    return iCPDF_ArrayLength(GetDict().Get(CPDF_PdfKeyQuadPoints));
}

void CPDF_HighlightAnnot::GetQuadPoints(double* out) const
{
    const GLOB_Object quads = GetDict().Get(CPDF_PdfKeyQuadPoints);
    const int32_t n = iCPDF_ArrayLength(quads);
    for (int32_t i = 0; i < n; ++i)
        out[i] = iCPDF_NumberValue(quads.GetAt(i));
}

void CPDF_HighlightAnnot::AppendQuadPoints(const double* values, int32_t count) const
{
    if (count < 0 || count % 8 != 0)
        throw CPDF_Exception(1128005, "Attempting to set up invalid annotation", "CPDF_HighlightAnnot", __LINE__);
    const GLOB_Object quads = GetDict().Get(CPDF_PdfKeyQuadPoints);
    const GLOB_Doc doc = GetDict().GetDoc();
    const int32_t n = iCPDF_ArrayLength(quads);
    for (int32_t i = 0; i < count; ++i)
        iCPDF_ArrayPut(quads, n + i, doc.NewReal(values[i]));
}

bool CPDF_IsHighlightAnnot(const GLOB_Object& object)
{
    if (!CPDF_IsAnnotationDict(object) || !object.HasSubtype(CPDF_PdfKeyHighlight))
        return false;
    GLOB_Object quads;
    return iCPDF_GetIfKnown(object, CPDF_PdfKeyQuadPoints, quads) && iCPDF_IsArray(quads) &&
           iCPDF_ArrayLength(quads) % 8 == 0;
}
