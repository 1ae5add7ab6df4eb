// Shadings of all seven types converted to outlines. The first byte may force
// the ShadingType (high bit set: 1 + byte % 7); the second picks the matrix,
// the area and the tolerance. The rest is the shading dictionary's text, and
// when it holds a zero byte, the bytes after it become the data of a shading
// stream with that dictionary (the mesh of types 4 to 7).
// Every run must end normally or in a coded exception (a shading the checks
// refuse, data the object layer cannot read); the fatal report must not be
// reached for a shading that passed the checks. Every point of the outline
// must be finite, and its size bounded: arcs and patch pieces are capped.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "CPDF/shading/CPDF_Shading.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "SSHD/SSHD_ShadingToPath.h"

#include "../FuzzShadings.h"

namespace {

const GRPH_Matrix kMatrices[8] = {
    GRPH_Matrix(),
    GRPH_Matrix(1, 0, 0, -1, 0, 100),
    GRPH_Matrix(0, 2, -2, 0, 50, 50),
    GRPH_Matrix(0.01, 0, 0, 0.01, 0, 0),
    GRPH_Matrix(100, 0, 0, 100, -5000, -5000),
    GRPH_Matrix(1, 1, 1, 1, 0, 0),  // singular
    GRPH_Matrix(1e200, 0, 0, -1e200, 0, 0),
    GRPH_Matrix(3, 1, -1, 2, 7, -3),
};
const GRPH_Rect kAreas[4] = {GRPH_Rect(0, 0, 100, 100), GRPH_Rect(-1000, -1000, 1000, 1000), GRPH_Rect(40, 40, 60, 60),
                             GRPH_Rect(0, 0, 0, 0)};
const double kTolerances[4] = {0, 0.5, 0.01, -1};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return VX_FuzzShadingRun(data, size, [](const CPDF_Shading& shading, uint8_t choice) {
        const GRPH_Matrix& matrix = kMatrices[choice & 7];
        const GRPH_Rect& area = kAreas[(choice >> 3) & 3];
        const double tolerance = kTolerances[(choice >> 5) & 3];
        const CPDF_Path path = SSHD_ShadingToPath(shading, matrix, area, tolerance);
        if (!VX_FuzzAllFinite(path)) std::abort();
        const int type = shading.Type();
        // Hull and lens (two arcs each) or circles, wedges and polygons.
        if (type <= 3 && path.GetOperatorCount() > 4 * SSHD_kMaxArcSegments + 64) std::abort();
        if (type >= 6 && path.GetOperatorCount() > 6 * (SSHD_kMaxPatchPieces + 65536)) std::abort();
    });
}
