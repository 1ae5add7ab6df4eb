// Shadings of all seven types rendered into small bitmaps, bled, outlined
// and converted to paths. The first byte may force the ShadingType (high bit
// set: 1 + byte % 7); the second picks the matrix, the bitmap kind and the
// sample range. The rest is the shading dictionary's text, and when it holds
// a zero byte, the bytes after it become the data of a shading stream with
// that dictionary (the mesh of types 4 to 7).
// Every run must end normally or in a coded exception (a shading the checks
// refuse, data the object layer cannot read); the fatal report must not be
// reached for a shading that passed the checks. Nothing may be written past
// a bitmap's pixels (guard bytes after them must keep their value), and the
// outline's points must be finite.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CPDF/shading/CPDF_Shading.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_CarbonCopyBitmap.h"
#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_OneBitBitmap.h"
#include "SSHD/SSHD_BleedImageEdges.h"
#include "SSHD/SSHD_RenderShading.h"
#include "SSHD/SSHD_ShadingOutline.h"
#include "SSHD/SSHD_ShadingToImage.h"
#include "SSHD/SSHD_ShadingToPath.h"

#include "../FuzzShadings.h"

namespace {

constexpr int kSize = 24;
constexpr std::uint8_t kGuard = 0xA5;

// Shading space to the 24 x 24 device square, and some extreme ones.
const GRPH_Matrix kMatrices[8] = {
    GRPH_Matrix(),
    GRPH_Matrix(0.24, 0, 0, -0.24, 0, 24),
    GRPH_Matrix(0, 0.5, -0.5, 0, 24, 0),
    GRPH_Matrix(0.01, 0, 0, 0.01, 0, 0),
    GRPH_Matrix(10, 0, 0, 10, -100, -100),
    GRPH_Matrix(1, 1, 1, 1, 0, 0),  // singular
    GRPH_Matrix(1e200, 0, 0, -1e200, 0, 0),
    GRPH_Matrix(0.3, 0.1, -0.1, 0.2, 7, -3),
};

void CheckGuard(const REND_Bitmap& bitmap) {
    const std::uint8_t* end = bitmap.GetData() + bitmap.GetDataSize();
    for (int k = 0; k < 8; ++k)
        if (end[k] != kGuard) std::abort();
}

void Render(const CPDF_Shading& shading, std::uint8_t choice) {
    const GRPH_Matrix& matrix = kMatrices[choice & 7];
    const bool fixedRange = choice & 8;
    const int components = 1 + (choice >> 4) % 4;
    const int kind = (choice >> 6) & 3;

    REND_FullColorBitmap raster;
    raster.SetSize(kSize, kSize, components, 1, 8);
    std::memset(raster.GetData(), kGuard, raster.GetDataSize() + 8);
    REND_OneBitBitmap mask;
    mask.SetSize(kSize, kSize, 1, 0, 8);
    std::memset(mask.GetData(), kGuard, mask.GetDataSize() + 8);

    if (kind == 0) {
        REND_BitmapGraphics graphics;
        graphics.SetBitmap(&mask);
        graphics.SetCTM(matrix);
        SSHD_RenderShading(graphics, shading, fixedRange);
        CheckGuard(mask);
    } else if (kind == 1) {
        REND_BitmapGraphics graphics;
        graphics.SetBitmap(&raster);
        graphics.SetCTM(matrix);
        SSHD_RenderShading(graphics, shading, fixedRange);
        CheckGuard(raster);
    } else {
        // Raster, outline and bleeding together, as the trap engine uses them.
        GLOB_Doc doc = GLOB_NewMemoryDoc();
        REND_CarbonCopyBitmap copy;
        copy.SetTarget(&raster, 1);
        CPDF_Path outline;
        SSHD_ShadingToImage(doc, copy, shading, matrix, kind == 2 ? &outline : nullptr, fixedRange);
        CheckGuard(raster);
        if (!VX_FuzzAllFinite(outline)) std::abort();
        SSHD_BleedImageEdges(raster.GetData(), copy.GetCoverage().GetData(), static_cast<std::uint32_t>(components),
                             kSize, kSize, 32);
        CheckGuard(raster);
    }
    if (!VX_FuzzAllFinite(SSHD_ShadingOutline(kSize, kSize, shading, matrix))) std::abort();
    if (!VX_FuzzAllFinite(SSHD_ShadingToPath(shading, matrix, GRPH_Rect(0, 0, kSize, kSize), 0))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return VX_FuzzShadingRun(data, size, Render);
}
