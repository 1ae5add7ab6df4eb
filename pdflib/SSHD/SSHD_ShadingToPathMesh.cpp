// Mesh shadings as outlines: triangles and patch pieces.

#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/shading/CPDF_MeshShading.h"
#include "CPDF/shading/CPDF_MeshVertex.h"
#include "REND/REND_Geometry.h"
#include "REND/REND_TensorPatch.h"
#include "SSHD/SSHD_FinitePath.h"
#include "SSHD/SSHD_PatchOutline.h"
#include "SSHD/SSHD_ShadingToPath.h"

#include <algorithm>
#include <climits>

namespace {

// Room for more points ahead of appending them. The path's own growth is
// linear past a few thousand entries, which makes large meshes quadratic;
// this doubles the reservation instead.
class PathRoom {
public:
    explicit PathRoom(GRPH_Path& path) : m_Path(path) {}
    void MakeFor(std::size_t points) {
        const std::size_t need = static_cast<std::size_t>(m_Path.GetPointCount()) + points;
        if (need <= m_Reserved) return;
        m_Reserved = std::min<std::size_t>(std::max(2 * m_Reserved, need), INT_MAX);
        m_Path.Reserve(static_cast<int>(m_Reserved));
    }

private:
    GRPH_Path& m_Path;
    std::size_t m_Reserved = 0;
};

}  // namespace

CPDF_Path SSHD_TriangleMeshToPath(const CPDF_MeshShading& shading, const GRPH_Matrix& matrix) {
    CPDF_Path path;
    CPDF_MeshReader reader(shading.GetStreamData(), shading.GetShadingType(), shading.GetMeshEncoding());
    CPDF_MeshVertex triangle;
    PathRoom room(path);
    while (reader.ReadElement(triangle)) {
        room.MakeFor(3);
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
    PathRoom room(path);
    // Folded patches are cut deep: a budget of cuts, topped up by each patch
    // read, keeps the work in proportion to the mesh data, and the piece
    // budget bounds the outline of a mesh of many patches.
    std::size_t cuts = SSHD_kPatchCutBudget;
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
        cuts += SSHD_kPatchCutsPerPatch;
        REND_SubdivideForOutline(patch, pieces, tolerance, cuts);
        // A move-to and four curves of three points per piece.
        room.MakeFor(13 * pieces.size());
        for (const REND_TensorPatch& piece : pieces) SSHD_AppendPatchOutline(piece, path, false);
        total += pieces.size();
    }
    return SSHD_KeepFiniteSubpaths(path);
}
