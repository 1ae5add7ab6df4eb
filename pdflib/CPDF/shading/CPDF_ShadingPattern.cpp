#include "CPDF/shading/CPDF_ShadingPattern.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"
#include "GRPH/GRPH_Matrix.h"

namespace {

GLOB_Object NewPatternDict(const GLOB_Doc* doc)
{
    return doc ? doc->NewDict(3, true) : GLOB_MakeDict(3, true);
}

}  // namespace

CPDF_ShadingPattern::CPDF_ShadingPattern(const CPDF_Shading& shading, const GLOB_Doc* doc)
    : CPDF_PatternBase(2, NewPatternDict(doc))
{
    SetShading(shading);
}

CPDF_Shading CPDF_ShadingPattern::GetShading() const
{
    GLOB_Object entry;
    GetObject().GetImpl()->DictGetIfKnown(GetObject(), CPDF_PdfKeyShading, entry);
    return CPDF_Shading(entry);
}

void CPDF_ShadingPattern::SetShading(const CPDF_Shading& shading)
{
    GetObject().PutCopied(CPDF_PdfKeyShading, shading.GetObject());
}

bool CPDF_ShadingPattern::HasExtGState() const
{
    return GetObject().GetImpl()->DictKnown(GetObject(), CPDF_PdfKeyExtGState);
}

GLOB_Object CPDF_ShadingPattern::GetExtGState() const
{
    GLOB_Object entry;
    if (!GetObject().GetImpl()->DictGetIfKnown(GetObject(), CPDF_PdfKeyExtGState, entry))
        return GetObject().GetDoc().NewNull();
    return entry;
}

void CPDF_ShadingPattern::SetExtGState(const GLOB_Object& extGState)
{
    if (extGState.GetType() == GLOB_TypeDict)
        GetObject().PutCopied(CPDF_PdfKeyExtGState, extGState);
    else
        GetObject().GetImpl()->DictRemove(GetObject(), CPDF_PdfKeyExtGState);
}

std::ostream& CPDF_ShadingPattern::Dump(std::ostream& out) const
{
    // Read everything first: a shading that cannot be read writes nothing.
    const bool hasExtGState = HasExtGState();
    const CPDF_Shading shading = GetShading();
    const GRPH_Matrix matrix = GetMatrix();
    out << "\n*******CPDF_ShadingPattern*********\n";
    out << "Matrix:        ";
    GRPH_WriteMatrix(out, matrix) << "\n";
    out << "Has ExtGState: " << (hasExtGState ? "Yes\n" : "No\n");
    out << "Shading:       \n";
    return shading.Dump(out);
}
