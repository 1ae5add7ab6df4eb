#include "CPDF/shading/CPDF_CoonsPatchShading.h"

#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"

CPDF_CoonsPatchShading::CPDF_CoonsPatchShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding,
          const GLOB_StreamData& data, const GLOB_Object& dict, const GLOB_Object& function)
{
    BuildNew(doc, colorSpace, encoding, data, dict, function, 6);
}

CPDF_CoonsPatchShading::CPDF_CoonsPatchShading(const CPDF_ColorSpace& colorSpace, const CPDF_MeshEncoding& encoding, const GLOB_Object& stream)
{
    BuildOver(colorSpace, encoding, stream, 6);
}

CPDF_CoonsPatchShading::CPDF_CoonsPatchShading(const GLOB_Object& object)
{
    Attach(object);
}

bool CPDF_CoonsPatchShading::Validate(const GLOB_Object& object, std::string* messages) const
{
    return IsValid(object, messages);
}

bool CPDF_CoonsPatchShading::IsValid(const GLOB_Object& object, std::string* messages)
{
    return ValidateKind(object, 6, messages);
}

GRPH_Rect CPDF_CoonsPatchShading::ComputeBounds() const
{
    CPDF_MeshReader reader(GetStreamData(), GetShadingType(), GetMeshEncoding());
    CPDF_MeshVertex patch;
    GRPH_Rect bounds;
    bool first = true;
    while (reader.ReadElement(patch)) {
        GRPH_Point interior[4];
        ComputeInteriorPoints(patch.points.data(), interior);
        if (first)
            bounds = GRPH_Rect(patch.points[0]);
        first = false;
        for (const GRPH_Point& point : patch.points)
            bounds.AddPoint(point);
        for (const GRPH_Point& point : interior)
            bounds.AddPoint(point);
    }
    return bounds;
}

void CPDF_CoonsPatchShading::ComputeInteriorPoints(const GRPH_Point* p, GRPH_Point* interior)
{
    auto combine = [&](int c, int n1, int n2, int k1, int k2, int e1, int e2, int opposite) {
        const double x = -4 * p[c].x + 6 * (p[n1].x + p[n2].x) - 2 * (p[k1].x + p[k2].x) + 3 * (p[e1].x + p[e2].x) -
                         p[opposite].x;
        const double y = -4 * p[c].y + 6 * (p[n1].y + p[n2].y) - 2 * (p[k1].y + p[k2].y) + 3 * (p[e1].y + p[e2].y) -
                         p[opposite].y;
        return GRPH_Point(x / 9, y / 9);
    };
    interior[0] = combine(0, 1, 11, 3, 9, 4, 8, 6);
    interior[1] = combine(3, 2, 4, 0, 6, 11, 7, 9);
    interior[2] = combine(6, 5, 7, 3, 9, 2, 10, 0);
    interior[3] = combine(9, 8, 10, 6, 0, 1, 5, 3);
}
