// The image core's construction, colorants, colour queries, resolution and
// raster life cycle. The raster itself is built in
// iTENG_ImageProcessorCoreRaster.cpp, sample traps are written in
// iTENG_ImageProcessorCoreTraps.cpp.
#include "TENG/input/iTENG_ImageProcessorCore.h"

#include <algorithm>
#include <cmath>

#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_InlineImageElement.h"
#include "CPDE/CPDE_ShadingElement.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Impl.h"
#include "TENG/TENG_Exception.h"

namespace {

// The average reads about this many pixels, whatever the image's size.
constexpr uint64_t kAverageSamples = 512;

void FatalLog(const std::string& text, const char* file, int line)
{
    GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), file, line);
    // The log throws after a FATAL line; a handler that does not still stops here.
    throw TENG_Exception(TENG_ErrUnsupportedInput, text, file, line);
}

bool SameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() && b.IsEmpty();
    return a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
}

}  // namespace

iTENG_ImageProcessorCore::iTENG_ImageProcessorCore(const std::vector<std::string>& separationNames,
                                                   const std::vector<CPDF_ColorSpace>& separationSpaces,
                                                   const std::vector<CPDF_Color>& separationColors,
                                                   const CPDE_Element& element, double resolution)
    : iTENG_ProcessorCoreBase(separationNames, separationSpaces, separationColors,
                              element.GetBody() ? element.GetGraphicsState().GetUndercolorRemoval() : GLOB_Object(),
                              element.GetBody() ? element.GetGraphicsState().GetBlackGeneration() : GLOB_Object()),
      m_Kind(element.GetKind()),
      m_Resolution(resolution / 72.0)
{
    CPDF_ColorSpace space;
    if (element.GetBody())
        m_State = element.GetGraphicsState();
    if (m_Kind == CPDE_EK_ImageXObject && element.AsImageXObjectElement()) {
        m_Image = element.AsImageXObjectElement()->GetImage();
        if (m_Image.GetMaskType() == CPDF_IMT_ImageMask)
            TENG_Refuse(TENG_ErrUnsupportedInput, "Image masks are not supported", __FILE__, __LINE__);
        space = m_Image.GetColorSpace();
    } else if (m_Kind == CPDE_EK_InlineImage && element.AsInlineImageElement()) {
        m_InlineImage = element.AsInlineImageElement()->GetInlineImage();
        m_InlineParams = element.AsInlineImageElement()->GetImageParams();
        space = m_InlineParams.GetColorSpace();
    } else if (m_Kind == CPDE_EK_Shading && element.AsShadingElement() && element.AsShadingElement()->GetShading()) {
        m_Shading = *element.AsShadingElement()->GetShading();
        m_ShadingMatrix = m_State.GetCTM();
        m_State.SetCTM(GRPH_Matrix());
        space = m_Shading.GetColorSpace();
    } else {
        FatalLog("Input must be image XObject, inline image or shading element", __FILE__, __LINE__);
    }
    Construct(space);
}

iTENG_ImageProcessorCore::iTENG_ImageProcessorCore(const std::vector<std::string>& separationNames,
                                                   const std::vector<CPDF_ColorSpace>& separationSpaces,
                                                   const std::vector<CPDF_Color>& separationColors,
                                                   const CPDF_Shading& shading, const CPDF_GraphicsState& state,
                                                   const GRPH_Matrix& ctm, double resolution)
    : iTENG_ProcessorCoreBase(separationNames, separationSpaces, separationColors, state.GetUndercolorRemoval(),
                              state.GetBlackGeneration()),
      m_Kind(CPDE_EK_Shading),
      m_Shading(shading),
      m_State(state),
      m_ShadingMatrix(ctm),
      m_Resolution(resolution / 72.0)
{
    Construct(shading.GetColorSpace());
}

iTENG_ImageProcessorCore::~iTENG_ImageProcessorCore() = default;

void iTENG_ImageProcessorCore::Construct(const CPDF_ColorSpace& space)
{
    if (!TENG_IsSupportedColorSpace(space))
        TENG_RefuseColorSpace(space, __FILE__, __LINE__);
    SetupColorants(space);
}

void iTENG_ImageProcessorCore::SetupColorants(const CPDF_ColorSpace& imageSpace)
{
    CPDF_ColorSpace space = imageSpace;
    CPDF_ColorSpace base;
    if (space.GetCore()->HasBaseColorSpace(&base) && !base.IsNull())
        space = base;

    const std::vector<std::string> colorants = TENG_ColorantsOfSpace(space);
    if (space.GetFamily() == CPDF_CST_DeviceGray)
        m_GrayInverted = true;

    m_ComponentOfSeparation = TENG_ComponentsOfSeparations(colorants, m_SeparationNames);
    if (colorants.size() == 1 && colorants[0] == "All")
        m_AllColorants = true;

    const CPDF_Color none = TENG_NoInkColor(space, m_GrayInverted);
    CPDF_ColorUtils::GetPaintedColorants(m_NominalColor, m_SeparationNames, space, none, m_State.GetTransfer(),
                                         m_State.GetFillOverprint(), 0, SourceTag());
}

bool iTENG_ImageProcessorCore::GetFillOverprint() const
{
    return m_State.GetFillOverprint();
}

void iTENG_ImageProcessorCore::GetNominalColor(TENG_TintVector& out) const
{
    out = m_NominalColor;
}

GRPH_Matrix iTENG_ImageProcessorCore::GetMatrix()
{
    if (!m_Loaded && m_SavedSamples.IsEmpty())
        LoadRaster();
    return m_ImageMatrix;
}

GRPH_Matrix iTENG_ImageProcessorCore::GetInverseMatrix()
{
    return GetMatrix().Invert();
}

void iTENG_ImageProcessorCore::GetAverageColor(TENG_TintVector& out)
{
    if (!m_AverageKnown) {
        if (m_Kind != CPDE_EK_ImageXObject && m_Kind != CPDE_EK_InlineImage && m_Kind != CPDE_EK_Shading)
            FatalLog("Not image XObject, inline image or shading element:" + std::to_string(m_Kind), __FILE__,
                     __LINE__);
        if (!m_Loaded)
            LoadRaster();
        const uint64_t w = m_Width, h = m_Height, n = m_Components;
        // A raster without pixels has nothing to average: the nominal colour stays.
        if (w > 0 && h > 0 && n > 0) {
            uint64_t columns = w, rows = h;
            if (w * h > kAverageSamples) {
                const double root = std::sqrt(static_cast<double>(kAverageSamples * w) / static_cast<double>(h));
                uint64_t c = static_cast<uint64_t>(std::clamp(std::floor(root + 0.5), 1.0, 512.0));
                uint64_t r = std::clamp<uint64_t>((kAverageSamples + c - 1) / c, 1, 512);
                columns = c < w ? w / (w / c) : w;
                rows = r < h ? h / (h / r) : h;
            }
            const uint64_t columnStep = w / columns, rowStep = h / rows;
            const uint64_t column0 = (w - (columns - 1) * columnStep) / 2;
            const uint64_t row0 = (h - (rows - 1) * rowStep) / 2;
            std::vector<uint64_t> sums(n, 0);
            for (uint64_t r = 0; r < rows; ++r) {
                const uint8_t* row = m_Raster.data() + ((row0 + r * rowStep) * w) * n;
                for (uint64_t c = 0; c < columns; ++c) {
                    const uint8_t* pixel = row + (column0 + c * columnStep) * n;
                    for (uint64_t k = 0; k < n; ++k)
                        sums[k] += pixel[k];
                }
            }
            CPDF_Color average(static_cast<int32_t>(n));
            for (uint64_t k = 0; k < n; ++k) {
                const uint64_t mean = sums[k] / (columns * rows);
                average.SetComponent(static_cast<int32_t>(k),
                                     m_DecodeLow[k] + (m_DecodeHigh[k] - m_DecodeLow[k]) * static_cast<double>(mean) /
                                                          255.0);
            }
            CPDF_ColorUtils::GetPaintedColorants(m_NominalColor, m_SeparationNames, m_RasterParams.GetColorSpace(),
                                                 average, m_State.GetTransfer(), m_State.GetFillOverprint(), 0,
                                                 SourceTag());
        }
        m_AverageKnown = true;
    }
    out = m_NominalColor;
}

void iTENG_ImageProcessorCore::GetColorAt(const GRPH_Point& point, TENG_TintVector& out)
{
    if (!m_Loaded)
        LoadRaster();
    out = m_NominalColor;
    if (m_Width == 0 || m_Height == 0 || m_Components == 0)
        return;
    const double x = std::clamp(point.x * m_Width, -1.0, static_cast<double>(m_Width));
    const double y = std::clamp((1.0 - point.y) * m_Height, -1.0, static_cast<double>(m_Height));
    const int64_t column = std::clamp<int64_t>(static_cast<int64_t>(std::isnan(x) ? 0 : x), 0, m_Width - 1);
    const int64_t row = std::clamp<int64_t>(static_cast<int64_t>(std::isnan(y) ? 0 : y), 0, m_Height - 1);
    const uint8_t* pixel = m_Raster.data() + (static_cast<uint64_t>(row) * m_Width + column) * m_Components;
    for (std::size_t i = 0; i < out.size() && i < m_ComponentOfSeparation.size(); ++i) {
        const int32_t k = m_ComponentOfSeparation[i];
        if (k < 0 || static_cast<uint32_t>(k) >= m_Components)
            continue;
        double value = m_DecodeLow[k] + (m_DecodeHigh[k] - m_DecodeLow[k]) * pixel[k] / 255.0;
        if (m_GrayInverted && k == 0)
            value = 1.0 - value;
        out[i].tint = value;
    }
}

void iTENG_ImageProcessorCore::SetResolution(double dpi)
{
    if (!(dpi > 0.0))
        return;
    const double wanted = std::max(m_Resolution, dpi / 72.0);
    const double held = std::min(wanted, m_NativeResolution);
    if (held * 0.97 > m_Resolution) {
        m_Resolution = held;
        DropRaster();
        m_SavedSamples = GLOB_StreamData();
    }
}

bool iTENG_ImageProcessorCore::IsEquivalent(const iTENG_ProcessorCoreBase& other) const
{
    const auto* core = dynamic_cast<const iTENG_ImageProcessorCore*>(&other);
    if (!core || core->GetElementKind() != m_Kind || core->GetFillOverprint() != GetFillOverprint())
        return false;
    switch (m_Kind) {
    case CPDE_EK_ImageXObject:
        return SameObject(m_Image.GetObject(), core->m_Image.GetObject()) &&
               GRPH_Rect(m_State.GetCTM().a, m_State.GetCTM().b, m_State.GetCTM().c, m_State.GetCTM().d)
                   .IsEqual(GRPH_Rect(core->m_State.GetCTM().a, core->m_State.GetCTM().b, core->m_State.GetCTM().c,
                                      core->m_State.GetCTM().d));
    case CPDE_EK_InlineImage:
        return false;
    case CPDE_EK_Shading:
        return SameObject(m_Shading.GetCore() ? m_Shading.GetObject() : GLOB_Object(),
                          core->m_Shading.GetCore() ? core->m_Shading.GetObject() : GLOB_Object()) &&
               m_State.GetCTM().HasSameLinearPart(core->m_State.GetCTM()) &&
               m_ShadingMatrix.HasSameLinearPart(core->m_ShadingMatrix);
    default:
        break;
    }
    FatalLog("Corrupted iTENG_ImageProcessorCore object.", __FILE__, __LINE__);
    return false;
}

uint64_t iTENG_ImageProcessorCore::GetRasterSize() const
{
    if (!m_Loaded)
        return 0;
    return ((static_cast<uint64_t>(m_Width) * 8 * m_Components + 7) / 8) * m_Height;
}

void iTENG_ImageProcessorCore::ReleaseRaster()
{
    if (!m_Loaded)
        return;
    if (m_SavedSamples.IsEmpty()) {
        const std::size_t size = static_cast<std::size_t>(m_Width) * m_Height * m_Components;
        m_SavedSamples = GLOB_StreamData(std::string(reinterpret_cast<const char*>(m_Raster.data()), size), 1024);
    }
    DropRaster();
}

void iTENG_ImageProcessorCore::DropRaster()
{
    std::vector<uint8_t>().swap(m_Raster);
    m_Loaded = false;
}

bool TENG_SkipEmptyImage(const CPDE_Element& element)
{
    const CPDE_ImageElementBase* image = element.AsImageElementBase();
    if (!image)
        return false;
    const CPDF_ImageParams params = image->GetImageParams();
    const int32_t width = params.GetWidth(), height = params.GetHeight();
    if (width > 0 && height > 0)
        return false;
    GLIB_OStringStream text;
    text << "Image of " << width << " x " << height << " samples paints nothing: skipped";
    GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), __FILE__, __LINE__);
    return true;
}
