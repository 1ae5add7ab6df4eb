#include "SSHD/SSHD_ShadingToPath.h"

#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/shading/CPDF_FunctionBasedShading.h"
#include "CPDF/shading/CPDF_MeshShading.h"
#include "CPDF/shading/CPDF_RadialShading.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GLIB/GLIB_Log.h"
#include "REND/REND_Geometry.h"
#include "SSHD/SSHD_FinitePath.h"

#include <cmath>
#include <string>
#include <utility>

CPDF_Path SSHD_ShadingToPath(const CPDF_Shading& shading, const GRPH_Matrix& matrix, const GRPH_Rect& area,
                             double tolerance) {
    const std::int32_t type = shading.Type();
    switch (type) {
    case 1:
        return SSHD_FunctionBasedToPath(shading.AsFunctionBasedShading(), matrix);
    case 2:
        return SSHD_AxialToPath(shading.AsAxialShading(), matrix, area);
    case 3:
        return SSHD_RadialToPath(shading.AsRadialShading(), matrix, area, tolerance);
    case 4:
    case 5:
        return SSHD_TriangleMeshToPath(shading.AsMeshShading(), matrix);
    case 6:
    case 7:
        return SSHD_PatchMeshToPath(shading.AsMeshShading(), matrix, tolerance);
    default:
        break;
    }
    const std::string message = "Invalid type returned from CPDF_Shading::Type(): " + std::to_string(type);
    GLIB_LogMessage(GLIB_LOG_FATAL, message.c_str(), __FILE__, __LINE__);  // throws
    return CPDF_Path();
}

CPDF_Path SSHD_FunctionBasedToPath(const CPDF_FunctionBasedShading& shading, const GRPH_Matrix& matrix) {
    CPDF_Path path;
    const GRPH_Rect domain = shading.GetDomain();
    if (domain.x1 - domain.x0 == 0 || domain.y1 - domain.y0 == 0) return path;
    const GRPH_Matrix toOutput = GRPH_Matrix::Multiply(shading.GetMatrix(), matrix);
    GRPH_Point corners[4] = {
        {domain.x0, domain.y0}, {domain.x0, domain.y1}, {domain.x1, domain.y1}, {domain.x1, domain.y0}};
    for (GRPH_Point& p : corners) toOutput.TransformPoint(p);
    REND_AppendPolygon(path, corners, 4, false);
    return SSHD_KeepFiniteSubpaths(path);
}

CPDF_Path SSHD_AxialToPath(const CPDF_AxialShading& shading, const GRPH_Matrix& matrix, const GRPH_Rect& area) {
    CPDF_Path path;
    GRPH_Point p0 = shading.GetStartPoint(), p1 = shading.GetEndPoint();
    const CPDF_ShadingExtend extend = shading.GetExtend();
    bool e0 = extend[0], e1 = extend[1];

    // The direction of the lines of constant colour, in output space.
    GRPH_Point g(-(p1.y - p0.y), p1.x - p0.x);
    matrix.TransformVector(g);
    const double length = std::hypot(g.x, g.y);
    if (!(length > 0)) return path;
    g = GRPH_Point(g.x / length, g.y / length);

    matrix.TransformPoint(p0);
    matrix.TransformPoint(p1);
    // P1 along g onto the perpendicular of g through P0.
    const double along = (p1.x - p0.x) * g.x + (p1.y - p0.y) * g.y;
    p1 = GRPH_Point(p1.x - g.x * along, p1.y - g.y * along);
    if (p0.x > p1.x) {
        std::swap(p0, p1);
        std::swap(e0, e1);
    }
    const double dy = p1.y - p0.y;

    auto strip = [&](const GRPH_Point& a, const GRPH_Point& b) {
        GRPH_Point quad[4];
        REND_StripToQuad(g, a, b, quad, area.x0, area.x1, area.y0, area.y1);
        REND_AppendPolygon(path, quad, 4, false);
    };
    strip(p0, p1);
    // The extensions reach the area's corner farthest back along the axis
    // before P0 and the one farthest ahead beyond P1.
    if (e0) strip(GRPH_Point(area.x0, dy >= 0 ? area.y0 : area.y1), p0);
    if (e1) strip(p1, GRPH_Point(area.x1, dy >= 0 ? area.y1 : area.y0));
    return SSHD_KeepFiniteSubpaths(path);
}
