#include "SSHD/SSHD_ShadingOutline.h"

#include "SSHD/SSHD_RenderShading.h"

#include "REND/REND_BitmapClipPathGraphics.h"

CPDF_Path SSHD_ShadingOutline(std::uint32_t width, std::uint32_t height, const CPDF_Shading& shading,
                              const GRPH_Matrix& matrix) {
    REND_BitmapClipPathGraphics graphics;
    graphics.SetNullTarget(width, height);
    graphics.SetCTM(matrix);
    SSHD_RenderShading(graphics, shading, true);
    return graphics.GetPath();
}
