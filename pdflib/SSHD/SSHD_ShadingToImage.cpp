#include "SSHD/SSHD_ShadingToImage.h"

#include "SSHD/SSHD_BleedImageEdges.h"
#include "SSHD/SSHD_RenderShading.h"

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "REND/REND_BitmapClipPathGraphics.h"
#include "REND/REND_CarbonCopyBitmap.h"

#include <cstring>
#include <string>

CPDF_Image SSHD_ShadingToImage(const GLOB_Doc& document, REND_Bitmap& bitmap, const CPDF_Shading& shading,
                               const GRPH_Matrix& matrix, CPDF_Path* outline, bool fixedRange) {
    const CPDF_ColorSpace space = shading.GetColorSpace();
    std::uint8_t* data = bitmap.GetData();
    const std::size_t size = bitmap.GetDataSize();
    if (data && size) std::memset(data, 255, size);

    CPDF_DecodeArray decode;
    if (outline) {
        REND_BitmapClipPathGraphics graphics;
        graphics.SetBitmap(&bitmap);
        graphics.SetCTM(matrix);
        decode = SSHD_RenderShading(graphics, shading, fixedRange);
        *outline = graphics.GetPath();
    } else {
        REND_BitmapGraphics graphics;
        graphics.SetBitmap(&bitmap);
        graphics.SetCTM(matrix);
        decode = SSHD_RenderShading(graphics, shading, fixedRange);
    }

    const std::uint32_t width = bitmap.GetWidth(), height = bitmap.GetHeight();
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    if (auto* copy = dynamic_cast<REND_CarbonCopyBitmap*>(&bitmap); copy && data && pixels) {
        // Bled with the raster's own bytes per pixel: a function may deliver
        // other than the colour space's number of components, and the
        // raster's size is what bounds the reads and writes.
        const REND_OneBitBitmap coverage = copy->GetCoverage();
        const std::size_t bytesPerPixel = size / pixels;
        if (bytesPerPixel > 0 && coverage.GetData() && coverage.GetWidth() == width && coverage.GetHeight() == height)
            SSHD_BleedImageEdges(data, coverage.GetData(), static_cast<std::uint32_t>(bytesPerPixel), width,
                                 static_cast<std::int32_t>(height), 16);
    }

    std::string bytes;
    if (data && size) bytes.assign(reinterpret_cast<const char*>(data), size);
    CPDF_ImageParams params(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 8, space);
    if (!fixedRange) params.SetDecode(decode);
    return CPDF_Image::Create(document, GLOB_StreamData(bytes), params, false);
}
