#include "CPDF/shading/CPDF_TilingPattern.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/CPDF_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Matrix.h"

namespace {

std::string Unsupported(const char* what, int32_t value, int line)
{
    GLIB_OStringStream text;
    text << what << value;
    GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), "CPDF_TilingPattern", line);
    return std::string();
}

}  // namespace

CPDF_TilingPattern::CPDF_TilingPattern(int32_t paintType, int32_t tilingType, const GRPH_Rect& bbox,
                                       const GRPH_Point& steps, const CPDF_ResourcesDict& resources,
                                       const GLOB_Object& stream)
    : CPDF_PatternBase(1, stream)
{
    SetPaintType(paintType);
    SetTilingType(tilingType);
    SetBBox(bbox);
    SetSteps(steps);
    SetResources(resources);
}

bool CPDF_TilingPattern::IsColored() const
{
    return GetPaintType() == 1;
}

int32_t CPDF_TilingPattern::GetPaintType() const
{
    return GetObject().GetRequiredInteger(CPDF_PdfKeyPaintType);
}

void CPDF_TilingPattern::SetPaintType(int32_t paintType)
{
    GetObject().PutInteger(CPDF_PdfKeyPaintType, paintType);
}

int32_t CPDF_TilingPattern::GetTilingType() const
{
    return GetObject().GetRequiredInteger(CPDF_PdfKeyTilingType);
}

void CPDF_TilingPattern::SetTilingType(int32_t tilingType)
{
    GetObject().PutInteger(CPDF_PdfKeyTilingType, tilingType);
}

GRPH_Rect CPDF_TilingPattern::GetBBox() const
{
    GRPH_Rect box;
    double* values[4] = {&box.x0, &box.y0, &box.x1, &box.y1};
    for (int i = 0; i < 4; ++i) {
        const std::string path = "/" + CPDF_PdfKeyBBox + "[" + std::to_string(i) + "]";
        *values[i] = GetObject().GetRequiredNumber(path.c_str());
    }
    return box;
}

void CPDF_TilingPattern::SetBBox(const GRPH_Rect& bbox)
{
    GetObject().PutCopied(CPDF_PdfKeyBBox, CPDF_NewRectArray(GetObject().GetDoc(), bbox));
}

GRPH_Point CPDF_TilingPattern::GetSteps() const
{
    return GRPH_Point(GetObject().GetRequiredNumber(CPDF_PdfKeyXStep),
                      GetObject().GetRequiredNumber(CPDF_PdfKeyYStep));
}

void CPDF_TilingPattern::SetSteps(const GRPH_Point& steps)
{
    GetObject().PutReal(CPDF_PdfKeyXStep, steps.x);
    GetObject().PutReal(CPDF_PdfKeyYStep, steps.y);
}

CPDF_ResourcesDict CPDF_TilingPattern::GetResources() const
{
    return CPDF_ResourcesDict(GetObject().Get(CPDF_PdfKeyResources));
}

void CPDF_TilingPattern::SetResources(const CPDF_ResourcesDict& resources)
{
    GetObject().PutCopied(CPDF_PdfKeyResources, resources.GetDictionary());
}

GLOB_StreamData CPDF_TilingPattern::GetStreamData() const
{
    return GetObject().GetStreamData();
}

std::ostream& CPDF_TilingPattern::Dump(std::ostream& out) const
{
    out << "\n*******CPDF_TilingPattern*********\n";
    out << "Paint Type  : " << PaintTypeName(GetPaintType()) << "\n";
    out << "Tiling Type : " << TilingTypeName(GetTilingType()) << "\n";
    out << "Spacing     : ";
    GRPH_WritePoint(out, GetSteps()) << "\n";
    out << "Matrix      : ";
    return GRPH_WriteMatrix(out, GetMatrix()) << "\n";
}

std::string CPDF_TilingPattern::PaintTypeName(int32_t paintType)
{
    switch (paintType) {
    case 1:
        return "Colored Tiling Pattern";
    case 2:
        return "Uncolored Tiling Pattern";
    default:
        return Unsupported("Unsupported pattern paint type: ", paintType, __LINE__);
    }
}

std::string CPDF_TilingPattern::TilingTypeName(int32_t tilingType)
{
    switch (tilingType) {
    case 1:
        return "Constant Spacing";
    case 2:
        return "No Distortion";
    case 3:
        return "Constant Spacing Faster Tiling";
    default:
        return Unsupported("Unsupported pattern tiling type: ", tilingType, __LINE__);
    }
}
