// The image core's raster: image samples decoded (and sub-sampled) through
// one filter pipe straight into the raster, or a shading rendered into it
// with a margin and bled; and the raster read back from saved samples.
#include "TENG/input/iTENG_ImageProcessorCore.h"

#include <algorithm>
#include <cmath>

#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/content/CPDF_Path.h"
#include "FILT/FILT_ComponentFilter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_SubSampler.h"
#include "FILT/FILT_TableMapper.h"
#include "FILT/FILT_To8BitFilter.h"
#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/stream/GLOB_FilterChain.h"
#include "GRPH/GRPH_PathOperator.h"
#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_CarbonCopyBitmap.h"
#include "REND/REND_FullColorBitmap.h"
#include "SSHD/SSHD_BleedImageEdges.h"
#include "SSHD/SSHD_RenderShading.h"
#include "TENG/TENG_Exception.h"
#include "TENG/input/iTENG_StreamPump.h"

namespace {

constexpr uint64_t kDefaultMaxRasterBytes = uint64_t{512} << 20;
uint64_t g_MaxRasterBytes = kDefaultMaxRasterBytes;

constexpr std::size_t kImagePipeBuffer = 32768;
constexpr std::size_t kShadingPipeBuffer = 16384;
// Calls without progress after which a stalled filter chain counts as ended.
constexpr int kIdleCalls = 3;
// Margin (units) around a shading raster.
constexpr double kShadingMargin = 15.0;

// The Decode entry of image parameters when it gives a pair for each of n
// components; a short or unreadable one counts as absent.
bool UsableDecode(const CPDF_ImageParams& params, int32_t n, CPDF_DecodeArray& decode)
{
    if (!params.GetEntry("Decode", nullptr))
        return false;
    try {
        decode = params.GetDecode();
    } catch (const GLIB_Exception&) {
        return false;
    }
    return decode.GetNumPairs() >= n;
}

double Length(const GRPH_Point& p)
{
    return std::sqrt(p.x * p.x + p.y * p.y);
}

GRPH_Point Unit(const GRPH_Point& p)
{
    const double l = Length(p);
    return l > 0.0 ? GRPH_Point(p.x / l, p.y / l) : GRPH_Point(0.0, 0.0);
}

void CheckRasterSize(uint64_t width, uint64_t height, uint64_t components, const char* file, int line)
{
    const long double bytes = static_cast<long double>(width) * height * components;
    if (bytes <= static_cast<long double>(TENG_MaxRasterBytes()))
        return;
    GLIB_OStringStream text;
    text << "Image of " << width << " x " << height << " samples of " << components
         << " components is too large to trap (limit " << TENG_MaxRasterBytes() << " bytes)";
    TENG_Refuse(TENG_ErrUnsupportedInput, text.str(), file, line);
}

}  // namespace

uint64_t TENG_MaxRasterBytes()
{
    return g_MaxRasterBytes;
}

void TENG_SetMaxRasterBytes(uint64_t bytes)
{
    g_MaxRasterBytes = bytes ? bytes : kDefaultMaxRasterBytes;
}

GRPH_Point TENG_ImageResolution(double width, double height, const GRPH_Matrix& m)
{
    return GRPH_Point(width / std::sqrt(m.a * m.a + m.b * m.b), height / std::sqrt(m.c * m.c + m.d * m.d));
}

void TENG_BuildSamplePipeline(const CPDF_ImageParams& input, int64_t xStep, int64_t yStep, CPDF_ImageParams& output,
                              FILT_FilterPipe& pipe, GRPH_Matrix& imageMatrix)
{
    const bool mask = input.IsImageMask();
    const int64_t W = std::max(input.GetWidth(), 0), H = std::max(input.GetHeight(), 0);
    const int32_t bits = input.GetBitsPerComponent();
    const CPDF_ColorSpace space = mask ? CPDF_ColorSpace::MakeDeviceGray() : input.GetColorSpace();
    const int32_t n = mask ? 1 : space.GetCore()->GetNumComponents();
    const bool indexed = space.GetFamily() == CPDF_CST_Indexed;

    if (bits == 16) {
        pipe.Append(new FILT_ComponentFilter(std::vector<uint8_t>{1, 0}));
    } else if (bits == 1 || bits == 2 || bits == 4) {
        auto* widen = new FILT_To8BitFilter();
        pipe.Append(widen);
        widen->Configure(static_cast<uint32_t>(W), static_cast<uint32_t>(n), static_cast<unsigned>(bits), indexed);
    } else if (bits != 8) {
        TENG_Refuse(TENG_ErrUnsupportedInput, "Images of " + std::to_string(bits) + " bits per component are not supported",
                    __FILE__, __LINE__);
    }

    int64_t width = W, height = H;
    if (xStep > 1 || yStep > 1) {
        auto* sampler = new FILT_SubSampler(static_cast<uint32_t>(W), static_cast<uint32_t>(H), static_cast<uint32_t>(n),
                                            static_cast<uint32_t>(xStep), static_cast<uint32_t>(yStep));
        pipe.Append(sampler);
        width = sampler->GetOutputWidth();
        height = sampler->GetOutputHeight();
        if (width > 0 && height > 0) {
            const double sx = static_cast<double>(W) / static_cast<double>(width);
            const double sy = static_cast<double>(H) / static_cast<double>(height);
            imageMatrix = GRPH_Matrix::Multiply(GRPH_Matrix(std::ceil(sx) / sx, 0, 0, std::ceil(sy) / sy, 0, 0),
                                                imageMatrix);
            double dx = static_cast<double>(xStep - 1) / (2.0 * static_cast<double>(W));
            double dy = static_cast<double>(yStep - 1) / (2.0 * static_cast<double>(H));
            imageMatrix.TransformVector(dx, dy);
            imageMatrix.e -= dx;
            imageMatrix.f -= dy;
        }
    }

    CPDF_DecodeArray decode;
    if (indexed) {
        const CPDF_ColorSpace base = space.GetBaseColorSpace();
        output = CPDF_ImageParams(static_cast<int32_t>(width), static_cast<int32_t>(height), 8, base);
        const bool hasDecode = UsableDecode(input, 1, decode);
        const CPDF_IndexedColorSpace table = space.GetIndexedColorSpace();
        pipe.Append(CPDF_MakeIndexedTableMapper(table, hasDecode ? &decode : nullptr));
    } else {
        output = CPDF_ImageParams(static_cast<int32_t>(width), static_cast<int32_t>(height), 8, space);
        if (!mask && UsableDecode(input, n, decode))
            output.SetColorSpaceAndDecode(space, decode);
    }
    output.SetImageMask(false);
    const CPDF_RenderingIntent intent = input.GetIntentCode();
    if (intent != CPDF_RI_Unknown)
        output.SetIntent(intent);
}

void TENG_RasterizeShading(const CPDF_Shading& shading, const GRPH_Matrix& M, const GRPH_Matrix& S, double r,
                           double flatness, const CPDF_PathList& clip, std::vector<uint8_t>& raster,
                           uint32_t& width, uint32_t& height, CPDF_ImageParams& params, GRPH_Matrix& imageMatrix)
{
    const GRPH_Matrix inverse = M.Invert();
    // 1. The extent: the shading's bounds and the clip, in the CTM's space.
    const GRPH_Rect bounds = shading.GetBounds();
    CPDF_Path outline;
    outline.AddCurveOperator(GRPH_PathOperator::Rect, GRPH_Point(bounds.x0, bounds.y0),
                             GRPH_Point(bounds.x1, bounds.y0), GRPH_Point(bounds.x0, bounds.y1));
    outline.Transform(S);
    CPDF_PathList paths = clip;
    paths.Append(outline);
    paths.Transform(inverse);
    GRPH_Rect B = paths.GetBoundingBox();
    B.Normalize();

    // 2. Widened by 15 units along the CTM's axes.
    GRPH_Point ux(M.a, M.b), uy(M.c, M.d);
    ux = Unit(ux);
    uy = Unit(uy);
    GRPH_Point mx(kShadingMargin * ux.x, kShadingMargin * ux.y), my(kShadingMargin * uy.x, kShadingMargin * uy.y);
    inverse.TransformVector(mx);
    inverse.TransformVector(my);
    B.x0 -= Length(mx);
    B.x1 += Length(mx);
    B.y0 -= Length(my);
    B.y1 += Length(my);

    // 3. Pixel steps and raster size.
    GRPH_Point A(ux.x / r, ux.y / r), C(uy.x / r, uy.y / r);
    inverse.TransformVector(A);
    inverse.TransformVector(C);
    const double columns = std::ceil((B.x1 - B.x0) / Length(A));
    const double rows = std::ceil((B.y1 - B.y0) / Length(C));
    const CPDF_ColorSpace space = shading.GetColorSpace();
    const int32_t n = space.GetCore()->GetNumComponents();
    if (!(columns >= 1.0 && rows >= 1.0 && columns < 4294967295.0 && rows < 4294967295.0)) {
        GLIB_OStringStream text;
        text << "Shading raster of " << columns << " x " << rows << " pixels cannot be made";
        TENG_Refuse(TENG_ErrUnsupportedInput, text.str(), __FILE__, __LINE__);
    }
    width = static_cast<uint32_t>(columns);
    height = static_cast<uint32_t>(rows);
    CheckRasterSize(width, height, static_cast<uint64_t>(n), __FILE__, __LINE__);

    // 4. Shading space to pixels.
    const double scale = std::sqrt(M.a * M.a + M.b * M.b);
    const GRPH_Rect B2(B.x0 * scale, B.y0 * scale, B.x1 * scale, B.y1 * scale);
    const double R = width / (B2.x1 - B2.x0), V = height / (B2.y1 - B2.y0);
    GRPH_Matrix toPixels = GRPH_Matrix::Multiply(S, inverse);
    toPixels = GRPH_Matrix::Multiply(toPixels, GRPH_Matrix(scale, 0, 0, scale, 0, 0));
    toPixels = GRPH_Matrix::Multiply(toPixels, GRPH_Matrix(R, 0, 0, -V, -B2.x0 * R, V * B2.y1));

    // 5. Render with coverage.
    REND_FullColorBitmap bitmap;
    bitmap.SetSize(width, height, n, 1, 0);
    if (bitmap.GetWidth() != width || bitmap.GetHeight() != height || !bitmap.GetData())
        throw GLIB_BadAllocException(static_cast<std::size_t>(width) * height * n, __FILE__, __LINE__);
    bitmap.Clear();
    REND_CarbonCopyBitmap copy;
    copy.SetTarget(&bitmap, 1);
    REND_BitmapGraphics graphics;
    graphics.SetBitmap(&copy);
    graphics.SetCTM(toPixels);
    graphics.SetFlatness(flatness);
    SSHD_RenderShading(graphics, shading, true);

    // 6. Colour carried into the uncovered pixels.
    const REND_OneBitBitmap coverage = copy.GetCoverage();
    const int32_t window = static_cast<int32_t>(kShadingMargin * r) <= 8 ? 16 : 32;
    if (coverage.GetData() && coverage.GetWidth() == width && coverage.GetHeight() == height)
        SSHD_BleedImageEdges(bitmap.GetData(), coverage.GetData(), static_cast<uint32_t>(n), width,
                             static_cast<int32_t>(height), window);

    raster.assign(bitmap.GetData(), bitmap.GetData() + static_cast<std::size_t>(width) * height * n);
    // 7. Unit square to user space, and the raster's parameters.
    imageMatrix = GRPH_Matrix::Multiply(GRPH_Matrix(B.x1 - B.x0, 0, 0, B.y1 - B.y0, B.x0, B.y0), M);
    params = CPDF_ImageParams(static_cast<int32_t>(width), static_cast<int32_t>(height), 8, space);
}

void iTENG_ImageProcessorCore::SizeRaster(uint32_t width, uint32_t height, uint32_t components)
{
    CheckRasterSize(width, height, components, __FILE__, __LINE__);
    m_Width = width;
    m_Height = height;
    m_Components = components;
    // Cleared first: a stream that ends early leaves zeros, never stale heap
    // bytes that a trap image would carry into the user's file.
    m_Raster.assign(static_cast<std::size_t>(width) * height * components + 8, 0);
}

void iTENG_ImageProcessorCore::ReadDecodeRanges()
{
    m_DecodeLow.assign(m_Components, 0.0);
    m_DecodeHigh.assign(m_Components, 1.0);
    CPDF_DecodeArray decode;
    if (UsableDecode(m_RasterParams, static_cast<int32_t>(m_Components), decode)) {
        for (uint32_t k = 0; k < m_Components; ++k) {
            m_DecodeLow[k] = decode.GetLow(static_cast<int32_t>(k));
            m_DecodeHigh[k] = decode.GetHigh(static_cast<int32_t>(k));
        }
    }
}

void iTENG_ImageProcessorCore::LoadRaster()
{
    if (m_SavedSamples.IsEmpty()) {
        if (m_Kind == CPDE_EK_Shading)
            RenderShadingRaster();
        else
            DecodeImage();
        ReadDecodeRanges();
        const GRPH_Point held = TENG_ImageResolution(m_Width, m_Height, m_ImageMatrix);
        const double larger = std::max(held.x, held.y);
        if (std::isfinite(larger) && larger > 0.0)
            m_Resolution = larger;
    } else {
        const CPDF_ImageParams& p = m_RasterParams;
        const uint32_t components =
            p.IsImageMask() ? 1 : static_cast<uint32_t>(p.GetColorSpace().GetCore()->GetNumComponents());
        SizeRaster(static_cast<uint32_t>(std::max(p.GetWidth(), 0)), static_cast<uint32_t>(std::max(p.GetHeight(), 0)),
                   components);
        FILT_FilterPipe copy(kImagePipeBuffer);
        iTENG_PumpStream(m_SavedSamples, 0, copy, m_Raster.data(), m_Raster.size() - 8);
    }
    m_Loaded = true;
}

void iTENG_ImageProcessorCore::DecodeImage()
{
    const bool inlineImage = m_Kind == CPDE_EK_InlineImage;
    const CPDF_ImageParams params = inlineImage ? m_InlineParams : m_Image.GetImageParams();
    const GLOB_StreamData data = inlineImage ? m_InlineImage.GetStreamData() : m_Image.GetStreamData();
    const int64_t W = params.GetWidth(), H = params.GetHeight();

    m_ImageMatrix = m_State.GetCTM();
    if (W <= 0 || H <= 0) {
        // Nothing to decode: an empty raster.
        m_RasterParams = CPDF_ImageParams(0, 0, 8, params.GetColorSpace());
        SizeRaster(0, 0, 0);
        return;
    }
    const GRPH_Point own = TENG_ImageResolution(static_cast<double>(W), static_cast<double>(H), m_State.GetCTM());
    const double native = std::max(own.x, own.y);
    if (std::isfinite(native) && native > 0.0)
        m_NativeResolution = native;

    // One step for both axes, from the x axis; 1 or less means none.
    const double wanted = own.x / (m_Resolution * 0.97);
    int64_t step = 1;
    if (wanted > 1.0)
        step = wanted >= static_cast<double>(std::max(W, H)) ? std::max(W, H) : static_cast<int64_t>(wanted);
    m_SampleStep = std::max<int64_t>(step, 1);

    FILT_FilterPipe pipe(kImagePipeBuffer);
    GLOB_Object filter, parameters;
    data.GetFilters(filter, parameters);
    // The object layer decodes LZW itself; every other chain is built here
    // over the raw bytes.
    const bool streamDecodes = TENG_HasLZWFilter(filter);
    if (!streamDecodes) {
        if (FILT_Filter* chain = GLOB_MakeFilterChain(filter, parameters, GLOB_FilterDecode))
            pipe.Append(chain);
    }
    TENG_BuildSamplePipeline(params, m_SampleStep, m_SampleStep, m_RasterParams, pipe, m_ImageMatrix);

    const uint32_t components =
        params.IsImageMask() ? 1 : static_cast<uint32_t>(m_RasterParams.GetColorSpace().GetCore()->GetNumComponents());
    SizeRaster(static_cast<uint32_t>(std::max(m_RasterParams.GetWidth(), 0)),
               static_cast<uint32_t>(std::max(m_RasterParams.GetHeight(), 0)), components);
    iTENG_PumpStream(data, streamDecodes ? 0 : 1, pipe, m_Raster.data(), m_Raster.size() - 8);
}

void iTENG_ImageProcessorCore::RenderShadingRaster()
{
    const GRPH_Matrix M = m_State.GetCTM();
    std::vector<uint8_t> rendered;
    uint32_t width = 0, height = 0;
    CPDF_ImageParams rendering;
    TENG_RasterizeShading(m_Shading, M, m_ShadingMatrix, m_Resolution, std::max(m_State.GetFlatness(), 1.0),
                          m_State.GetClipPath(), rendered, width, height, rendering, m_ImageMatrix);
    FILT_FilterPipe pipe(kShadingPipeBuffer);
    GRPH_Matrix unchanged = m_ImageMatrix;
    TENG_BuildSamplePipeline(rendering, 1, 1, m_RasterParams, pipe, unchanged);
    const uint32_t components = static_cast<uint32_t>(m_RasterParams.GetColorSpace().GetCore()->GetNumComponents());
    if (pipe.GetFilterCount() == 0) {
        m_Width = width;
        m_Height = height;
        m_Components = components;
        rendered.resize(rendered.size() + 8, 0);
        m_Raster.swap(rendered);
        return;
    }
    SizeRaster(width, height, components);
    FILT_FilterBuffer input(rendered.data(), rendered.size(), false);
    input.Produce(rendered.size());
    input.SetEndOfData(true);
    FILT_FilterBuffer sink(m_Raster.data(), m_Raster.size() - 8, false);
    for (int idle = 0; !sink.IsFull() && !sink.IsEndOfData() && idle < kIdleCalls;) {
        const std::size_t written = sink.DataAvailable();
        pipe.ProcessBytes(input, sink);
        idle = sink.DataAvailable() == written ? idle + 1 : 0;
    }
}
