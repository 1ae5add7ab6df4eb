// Mesh shadings as outlines: triangles and patch pieces.

#include "CPDF/CPDF_MeshReader.h"
#include "CPDF/CPDF_MeshShading.h"
#include "CPDF/CPDF_MeshVertex.h"
#include "REND/REND_Geometry.h"
#include "REND/REND_TensorPatch.h"
#include "SSHD/SSHD_FinitePath.h"
#include "SSHD/SSHD_PatchOutline.h"
#include "SSHD/SSHD_ShadingToPath.h"

CPDF_Path SSHD_TriangleMeshToPath(const CPDF_MeshShading& shading, const GRPH_Matrix& matrix) {
    CPDF_Path path;
    CPDF_MeshReader reader(shading.GetStreamData(), shading.GetShadingType(), shading.GetMeshEncoding());
    CPDF_MeshVertex triangle;
    while (reader.ReadElement(triangle)) {
        if (triangle.points.size() < 3) continue;
        GRPH_Point points[3] = {triangle.points[0], triangle.points[1], triangle.points[2]};
        for (GRPH_Point& p : points) matrix.TransformPoint(p);
        REND_AppendPolygon(path, points, 3, false);
    }
    return SSHD_KeepFiniteSubpaths(path);
}

CPDF_Path SSHD_PatchMeshToPath(const CPDF_MeshShading& shading, const GRPH_Matrix& matrix, double tolerance) {
    if (!(tolerance > 0)) tolerance = 0.5;
    CPDF_Path path;
    const std::int32_t type = shading.GetShadingType();
    CPDF_MeshReader reader(shading.GetStreamData(), type, shading.GetMeshEncoding());
    CPDF_MeshVertex record;
    REND_PatchList pieces;
    std::size_t total = 0;
    // Folded patches are cut deep; the piece budget bounds the outline of a
    // mesh of many of them.
    while (total < static_cast<std::size_t>(SSHD_kMaxPatchPieces) && reader.ReadElement(record)) {
        REND_TensorPatch patch;
        if (type == 6 && record.points.size() >= 12)
            patch.SetFromCoons(record.points.data());
        else if (type == 7 && record.points.size() >= 16)
            patch.SetFromTensor(record.points.data());
        else
            continue;
        patch.Transform(matrix);
        pieces.clear();
        REND_SubdivideForOutline(patch, pieces, tolerance);
        for (const REND_TensorPatch& piece : pieces) SSHD_AppendPatchOutline(piece, path, false);
        total += pieces.size();
    }
    return SSHD_KeepFiniteSubpaths(path);
}
