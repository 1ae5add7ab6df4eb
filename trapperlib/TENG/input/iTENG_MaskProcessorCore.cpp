#include "TENG/input/iTENG_MaskProcessorCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/shading/CPDF_PatternBase.h"
#include "CPDF/shading/CPDF_ShadingPattern.h"
#include "FILT/FILT_ColorMask.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_FilterPipe.h"
#include "GLIB/GLIB_BadAllocException.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_FilterChain.h"
#include "GLOB/GLOB_Impl.h"
#include "GRPH/GRPH_PathOperator.h"
#include "GRPH/GRPH_Rect.h"
#include "TENG/TENG_Exception.h"
#include "TENG/input/iTENG_FillProcessorCore.h"
#include "TENG/input/iTENG_ImageProcessorCore.h"
#include "TENG/input/iTENG_ShadingProcessorCore.h"
#include "TENG/input/iTENG_StreamPump.h"
#include "TPDF/imagemask/TPDF_CombineImageMasks.h"

namespace {

// Largest mask bitmap decoded (bytes); larger masks are refused.
constexpr uint64_t kMaxMaskBitmapBytes = uint64_t{512} << 20;
constexpr size_t kMaskPipeBuffer = 32768;

[[noreturn]] void ThrowMaskError(const std::string& text, int line)
{
    throw TENG_Exception(TENG_ErrUnsupportedInput, text, "iTENG_MaskProcessorCore", line);
}

CPDF_Path UnitSquare()
{
    CPDF_Path path;
    path.AddCurveOperator(GRPH_PathOperator::Rect, GRPH_Point(0, 0), GRPH_Point(1, 0), GRPH_Point(0, 1));
    return path;
}

bool PolarityOf(const CPDF_ImageParams& params)
{
    GLOB_Object decode;
    if (!params.IsImageMask() || !params.GetEntry("Decode", &decode))
        return false;
    const CPDF_DecodeArray d = params.GetDecode();
    return d.GetNumPairs() >= 1 && std::fabs(d.GetLow(0) - 1.0) <= TENG_kTintTolerance;
}

}  // namespace

bool TENG_IsMaskedImageElement(const CPDE_Element& element)
{
    if (element.GetKind() != CPDE_EK_ImageXObject && element.GetKind() != CPDE_EK_InlineImage)
        return false;
    const CPDE_ImageElementBase* image = element.AsImageElementBase();
    if (!image)
        return false;
    const CPDF_ImageParams params = image->GetImageParams();
    return params.IsImageMask() || params.HasColorKeyMask() || params.HasMaskStream();
}

iTENG_MaskProcessorCore::iTENG_MaskProcessorCore(const std::vector<std::string>& separationNames,
                                                 const std::vector<CPDF_ColorSpace>& separationSpaces,
                                                 const std::vector<CPDF_Color>& separationColors,
                                                 const CPDE_Element& element, double resolution)
    : iTENG_MaskProcessorCore(separationNames, separationSpaces, separationColors, element, element, resolution)
{
}

iTENG_MaskProcessorCore::iTENG_MaskProcessorCore(const std::vector<std::string>& separationNames,
                                                 const std::vector<CPDF_ColorSpace>& separationSpaces,
                                                 const std::vector<CPDF_Color>& separationColors,
                                                 const CPDE_Element& first, const CPDE_Element& paint,
                                                 double resolution)
    : iTENG_ProcessorCoreBase(separationNames, separationSpaces, separationColors,
                              paint.GetBody() ? paint.GetGraphicsState().GetUndercolorRemoval() : GLOB_Object(),
                              paint.GetBody() ? paint.GetGraphicsState().GetBlackGeneration() : GLOB_Object()),
      m_Element(paint)
{
    Init(separationNames, separationSpaces, separationColors, first, paint, resolution);
}

iTENG_MaskProcessorCore::~iTENG_MaskProcessorCore() = default;

void iTENG_MaskProcessorCore::Init(const std::vector<std::string>& names, const std::vector<CPDF_ColorSpace>& spaces,
                                   const std::vector<CPDF_Color>& colors, const CPDE_Element& first,
                                   const CPDE_Element& paint, double resolution)
{
    const CPDE_ImageElementBase* paintImage = paint.AsImageElementBase();
    if (!paintImage)
        ThrowMaskError("iTENG_MaskProcessorCore needs an image element", __LINE__);
    const bool oneElement = first.GetKind() == paint.GetKind() && first.GetBody() == paint.GetBody();
    m_ImageMatrix = paint.GetGraphicsState().GetCTM();
    m_InverseImageMatrix = m_ImageMatrix.Invert();
    m_OwnMask = 0;
    m_MaskParams = paintImage->GetImageParams();

    TMPL_ReferenceCountPointer<iTENG_ProcessorCoreBase> inner;
    if (m_MaskParams.IsImageMask()) {
        // Stencil mask: the mask is the element's own samples, or both
        // elements' masks combined (painted where either paints).
        m_MaskData = paintImage->GetImageData();
        if (!oneElement) {
            const CPDE_ImageElementBase* firstImage = first.AsImageElementBase();
            if (firstImage)
                m_MaskData = TPDF_CombineImageMasks(m_MaskParams, firstImage->GetImageData(), m_MaskData);
        }
        CPDF_GraphicsState state = paint.GetGraphicsState();
        if (state.GetFillColorSpace().GetFamily() != CPDF_CST_Pattern) {
            inner = TMPL_ReferenceCountPointer<iTENG_ProcessorCoreBase>(
                new iTENG_FillProcessorCore(names, spaces, colors, state));
        } else {
            state.SetCTM(m_ImageMatrix);
            const CPDF_Pattern pattern = state.GetFillPattern();
            if (!pattern.GetBody() || pattern.Type() != 2)
                ThrowMaskError("Tiling patterns are not supported by iTENG_MaskProcessorCore", __LINE__);
            CPDF_Path square = UnitSquare();
            square.Transform(m_ImageMatrix);
            CPDF_PathList clip;
            clip.Append(square);
            state.SetClipPath(clip);
            const CPDF_ShadingPattern shadingPattern = pattern.AsShadingPattern();
            const CPDF_Shading shading = shadingPattern.GetShading();
            const GRPH_Matrix patternMatrix = pattern.GetBody()->GetMatrix();
            if (TENG_IsSimpleShading(shading))
                inner = TMPL_ReferenceCountPointer<iTENG_ProcessorCoreBase>(new iTENG_ShadingProcessorCore(
                    names, spaces, colors, shading, state, patternMatrix, resolution));
            else
                inner = TMPL_ReferenceCountPointer<iTENG_ProcessorCoreBase>(new iTENG_ImageProcessorCore(
                    names, spaces, colors, shading, state, patternMatrix, resolution));
        }
    } else {
        // A colour image with a Mask entry.
        m_OwnMask = 1;
        const CPDE_ImageXObjectElement* xobject = paint.AsImageXObjectElement();
        if (paint.GetKind() != CPDE_EK_ImageXObject || !xobject)
            ThrowMaskError("Inline images with a Mask entry are not supported by iTENG_MaskProcessorCore", __LINE__);
        const CPDF_Image image = xobject->GetImage();
        if (image.GetMaskType() != CPDF_IMT_PositionMask) {
            m_MaskData = image.GetStreamData();
            m_ColorKey = image.GetMask();
        } else {
            const CPDF_Image mask(image.GetMask());
            m_MaskParams = mask.GetImageParams();
            m_MaskData = mask.GetStreamData();
            if (!oneElement && first.AsImageXObjectElement()) {
                CPDF_Image other = first.AsImageXObjectElement()->GetImage();
                if (other.GetMaskType() == CPDF_IMT_PositionMask)
                    other = CPDF_Image(other.GetMask());
                m_MaskData = TPDF_CombineImageMasks(m_MaskParams, other.GetStreamData(), m_MaskData);
            }
        }
        inner = TMPL_ReferenceCountPointer<iTENG_ProcessorCoreBase>(
            new iTENG_ImageProcessorCore(names, spaces, colors, paint, resolution));
    }
    m_Inner = inner;
}

int32_t iTENG_MaskProcessorCore::MaskPolarity() const { return PolarityOf(m_MaskParams) ? 1 : 0; }

bool iTENG_MaskProcessorCore::IsEquivalent(const iTENG_ProcessorCoreBase& other) const
{
    if (!m_OwnMask)
        return false;
    // A masked image serves another placement of the same image and mask.
    const auto* mask = dynamic_cast<const iTENG_MaskProcessorCore*>(&other);
    if (!mask || !mask->m_OwnMask || !m_MaskData.IsSameStream(mask->m_MaskData))
        return false;
    return m_Inner->IsEquivalent(*mask->m_Inner);
}

REND_OneBitBitmap iTENG_MaskProcessorCore::GetMaskBitmap() const
{
    if (m_MaskBitmap.GetWidth() == 0 || m_MaskBitmap.GetHeight() == 0)
        const_cast<iTENG_MaskProcessorCore*>(this)->BuildMaskBitmap();
    return m_MaskBitmap;
}

uint64_t iTENG_MaskProcessorCore::GetRasterSize() const
{
    const uint64_t own = m_MaskBitmap.GetWidth() && m_MaskBitmap.GetHeight() ? m_MaskBitmap.GetDataSize() : 0;
    return m_Inner->GetRasterSize() + own;
}

void iTENG_MaskProcessorCore::ReleaseRaster()
{
    m_MaskBitmap = REND_OneBitBitmap();
    m_Inner->ReleaseRaster();
}

void iTENG_MaskProcessorCore::BuildMaskBitmap()
{
    const int64_t W = std::max<int64_t>(m_MaskParams.GetWidth(), 0);
    const int64_t H = std::max<int64_t>(m_MaskParams.GetHeight(), 0);
    const uint64_t bytes = static_cast<uint64_t>((W + 7) / 8) * static_cast<uint64_t>(H);
    if (bytes > kMaxMaskBitmapBytes)
        ThrowMaskError("Image mask too large", __LINE__);

    FILT_FilterPipe pipe(kMaskPipeBuffer);
    int32_t raw = 0;
    if (m_MaskParams.HasColorKeyMask()) {
        const GLOB_Object& key = m_ColorKey;
        if (key.IsEmpty() || key.GetType() != GLOB_TypeArray)
            ThrowMaskError("Invalid color mask array type or length", __LINE__);
        const int32_t n = key.GetImpl()->ArrayLength(key);
        // An empty array names no key range at all.
        if (n <= 0 || n % 2 != 0)
            ThrowMaskError("Invalid color mask array type or length", __LINE__);
        std::vector<int32_t> ranges;
        ranges.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const GLOB_Object entry = key.GetAt(i);
            if (entry.GetType() != GLOB_TypeInteger && entry.GetType() != GLOB_TypeReal)
                ThrowMaskError("Invalid color mask array entry at index " + std::to_string(i), __LINE__);
            ranges.push_back(entry.GetImpl()->IntegerValue(entry));
        }
        pipe.Append(new FILT_ColorMask(static_cast<uint32_t>(H), static_cast<uint32_t>(W),
                                       static_cast<unsigned>(m_MaskParams.GetBitsPerComponent()), ranges));
    } else {
        GLOB_Object filter, parameters;
        m_MaskData.GetFilters(filter, parameters);
        if (!TENG_HasLZWFilter(filter)) {
            if (FILT_Filter* chain = GLOB_MakeFilterChain(filter, parameters, GLOB_FilterDecode)) {
                pipe.Append(chain);
                raw = 1;
            }
        }
    }

    const int32_t polarity = MaskPolarity();
    REND_OneBitBitmap bitmap;
    bitmap.SetSize(static_cast<uint32_t>(W), static_cast<uint32_t>(H), 1, polarity, 8);
    if (bytes != 0 && bitmap.GetWidth() == 0)
        throw GLIB_BadAllocException(static_cast<size_t>(bytes + 8), "iTENG_MaskProcessorCore", __LINE__);
    const size_t size = bitmap.GetDataSize() + 8;
    // Whatever the stream does not fill stays unpainted.
    if (bytes != 0)
        std::memset(bitmap.GetData(), polarity == 1 ? 0x00 : 0xFF, size);
    if (bytes != 0 && !m_MaskData.IsEmpty())
        iTENG_PumpStream(m_MaskData, raw, pipe, bitmap.GetData(), size);
    m_MaskBitmap = bitmap;
}

CPDF_Image iTENG_MaskProcessorCore::NewMaskImage(const GLOB_Doc& doc, const uint8_t* bytes, size_t size,
                                                 int32_t width, int32_t height, bool setIsPainted) const
{
    CPDF_ImageParams params(width, height);
    if (setIsPainted) {
        const double d10[2] = {1, 0};
        params.SetDecode(CPDF_DecodeArray(d10, 1));
    }
    const GLOB_StreamData samples(std::string(reinterpret_cast<const char*>(bytes), size));
    return CPDF_Image::Create(doc, samples, params, false);
}

void iTENG_MaskProcessorCore::CropMask(double x0, double y0, double x1, double y1, const GLOB_Doc& doc,
                                       CPDF_Image& image, GRPH_Matrix& matrix)
{
    if (m_MaskBitmap.GetWidth() == 0 || m_MaskBitmap.GetHeight() == 0)
        BuildMaskBitmap();
    const int64_t W = m_MaskBitmap.GetWidth(), H = m_MaskBitmap.GetHeight();
    const int32_t polarity = m_MaskBitmap.GetPolarity();
    const uint8_t unpainted = polarity == 1 ? 0x00 : 0xFF;
    // Corners in pixel coordinates, kept within a range where the integer
    // arithmetic below cannot overflow.
    const auto clampPx = [](double v) {
        if (!(v == v))
            return 0.0;
        return std::clamp(v, -1e9, 1e9);
    };
    const double px0 = clampPx(static_cast<double>(W) * x0), px1 = clampPx(static_cast<double>(W) * x1);
    const double py0 = clampPx(static_cast<double>(H) - static_cast<double>(H) * y0);
    const double py1 = clampPx(static_cast<double>(H) - static_cast<double>(H) * y1);
    const int64_t a0 = static_cast<int64_t>(std::floor(px0)), a1 = static_cast<int64_t>(std::ceil(px1)) - 1;
    const int64_t b0 = static_cast<int64_t>(std::floor(py1)), b1 = static_cast<int64_t>(std::ceil(py0)) - 1;
    const int64_t c0 = std::clamp<int64_t>(a0, 0, W - 1), c1 = std::min(std::max(a1, c0), W - 1);
    const int64_t r0 = std::clamp<int64_t>(b0, 0, H - 1), r1 = std::min(std::max(b1, r0), H - 1);
    const int64_t pl = c0 - std::min(c0, a0), pr = std::max<int64_t>(a1 - c1, 0);
    const int64_t pt = r0 - std::min(r0, b0), pb = std::max<int64_t>(b1 - r1, 0);
    const int64_t cw = pl + (c1 - c0 + 1) + pr, ch = pt + (r1 - r0 + 1) + pb;
    const uint64_t cropBytes = static_cast<uint64_t>((cw + 7) / 8) * static_cast<uint64_t>(ch);
    if (cw > INT32_MAX || ch > INT32_MAX || cropBytes > kMaxMaskBitmapBytes)
        ThrowMaskError("Image mask crop too large", __LINE__);

    const size_t rowBytes = static_cast<size_t>((cw + 7) / 8);
    std::vector<uint8_t> crop(rowBytes * static_cast<size_t>(ch), unpainted);
    const uint8_t* src = m_MaskBitmap.GetData();
    const size_t srcRowBytes = m_MaskBitmap.GetRowBytes();
    for (int64_t k = 0; k <= r1 - r0; ++k) {
        const uint8_t* in = src + static_cast<size_t>(r0 + k) * srcRowBytes;
        uint8_t* out = crop.data() + static_cast<size_t>(pt + k) * rowBytes;
        for (int64_t i = 0; i <= c1 - c0; ++i) {
            const int64_t sx = c0 + i, dx = pl + i;
            const bool bit = (in[sx >> 3] >> (7 - (sx & 7))) & 1;
            const uint8_t m = static_cast<uint8_t>(0x80u >> (dx & 7));
            if (bit)
                out[dx >> 3] |= m;
            else
                out[dx >> 3] &= static_cast<uint8_t>(~m);
        }
    }
    image = NewMaskImage(doc, crop.data(), crop.size(), static_cast<int32_t>(cw), static_cast<int32_t>(ch),
                         polarity == 1);

    // The crop's pixel rectangle back in the unit square.
    GRPH_Rect box(static_cast<double>(c0 - pl) / static_cast<double>(W),
                  1.0 - static_cast<double>(r0 - pt) / static_cast<double>(H),
                  static_cast<double>(c1 + pr + 1) / static_cast<double>(W),
                  1.0 - static_cast<double>(r1 + pb + 1) / static_cast<double>(H));
    box.Normalize();
    matrix = GRPH_Matrix::Multiply(GRPH_Matrix(box.x1 - box.x0, 0, 0, box.y1 - box.y0, box.x0, box.y0), m_ImageMatrix);
}

void iTENG_MaskProcessorCore::MaskElements(const CPDF_Image& mask, const GRPH_Matrix& matrix,
                                           CPDF_ResourcesDict& resources, std::vector<CPDE_Element>& out) const
{
    std::string name;
    for (CPDE_Element& element : out) {
        CPDF_GraphicsState state = element.GetGraphicsState();
        state.SetCTM(matrix);
        if (element.GetKind() == CPDE_EK_Path) {
            if (name.empty())
                name = resources.AddXObject(mask.GetObject(), "Im");
            element = CPDE_Element::MakeImageXObject(name, mask.GetObject(), state, element.GetMarks(),
                                                     element.GetResources());
        } else if (const CPDE_ImageXObjectElement* xobject = element.AsImageXObjectElement()) {
            xobject->GetImage().SetMask(mask);
            element.SetGraphicsState(state);
        }
    }
}

void iTENG_MaskProcessorCore::WriteTrap(const CPDF_Path& trapPath, const GRPH_Point& offset, double resolution,
                                        int32_t mode, const TENG_TintVector& trapTints,
                                        const CPDF_Color* sampleWeights, CPDF_ResourcesDict& resources,
                                        std::vector<CPDE_Element>& out)
{
    const bool unmasked = (mode & 2) != 0;
    m_Inner->WriteTrap(trapPath, offset, resolution, unmasked ? mode : (mode | 1 | 4), trapTints, sampleWeights,
                       resources, out);
    if (unmasked || out.empty())
        return;
    // The trap's box in the image's unit square, from the last element.
    const CPDE_Element& last = out.back();
    GRPH_Matrix ctm = last.GetGraphicsState().GetCTM();
    ctm.e -= offset.x;
    ctm.f -= offset.y;
    CPDF_Path geometry = last.GetKind() == CPDE_EK_Path && last.AsPathElement() ? last.AsPathElement()->GetPath()
                                                                                 : UnitSquare();
    geometry.Transform(ctm);
    geometry.Transform(m_InverseImageMatrix);
    const GRPH_Rect box = geometry.GetBoundingBox();
    CPDF_Image crop;
    GRPH_Matrix matrix;
    CropMask(box.x0, box.y0, box.x1, box.y1, resources.GetDictionary().GetDoc(), crop, matrix);
    matrix.e += offset.x;
    matrix.f += offset.y;
    MaskElements(crop, matrix, resources, out);
}

void iTENG_MaskProcessorCore::WriteBitmapTrap(const REND_OneBitBitmap& trap, const GRPH_Point& offset,
                                              double resolution, const GRPH_Point& placement,
                                              const TENG_TintVector& trapTints, const CPDF_Color* sampleWeights,
                                              CPDF_ResourcesDict& resources, std::vector<CPDE_Element>& out)
{
    const double w = trap.GetWidth(), h = trap.GetHeight();
    const double W = m_MaskParams.GetWidth(), H = m_MaskParams.GetHeight();
    // The trap bitmap's area in the mask's pixel coordinates, then in the
    // unit square (x / W, 1 - y / H), then on the page.
    GRPH_Rect box((-placement.x) / W, 1.0 - (-placement.y) / H, (w - placement.x) / W, 1.0 - (h - placement.y) / H);
    box.Normalize();
    CPDF_Path path;
    path.AddCurveOperator(GRPH_PathOperator::Rect, GRPH_Point(box.x0, box.y0), GRPH_Point(box.x1, box.y0),
                          GRPH_Point(box.x0, box.y1));
    path.Transform(m_ImageMatrix);
    m_Inner->WriteTrap(path, offset, resolution, 5, trapTints, sampleWeights, resources, out);
    if (out.empty())
        return;
    const CPDF_Image mask = NewMaskImage(resources.GetDictionary().GetDoc(), trap.GetData(), trap.GetDataSize(),
                                         static_cast<int32_t>(trap.GetWidth()), static_cast<int32_t>(trap.GetHeight()),
                                         trap.GetPolarity() == 1);
    GRPH_Matrix matrix =
        GRPH_Matrix::Multiply(GRPH_Matrix(box.x1 - box.x0, 0, 0, box.y1 - box.y0, box.x0, box.y0), m_ImageMatrix);
    matrix.e += offset.x;
    matrix.f += offset.y;
    MaskElements(mask, matrix, resources, out);
}

void iTENG_MaskProcessorCore::MakeMaskElement(const REND_OneBitBitmap& bitmap, const GRPH_Point& offset,
                                              CPDF_ResourcesDict& resources, CPDE_Element& out)
{
    if (m_MaskBitmap.GetWidth() == 0 || m_MaskBitmap.GetHeight() == 0)
        BuildMaskBitmap();
    const GLOB_Doc doc = resources.GetDictionary().GetDoc();
    const CPDF_Image mask =
        NewMaskImage(doc, bitmap.GetData(), bitmap.GetDataSize(), static_cast<int32_t>(bitmap.GetWidth()),
                     static_cast<int32_t>(bitmap.GetHeight()), m_MaskBitmap.GetPolarity() == 1);
    CPDF_GraphicsState state = m_Element.GetGraphicsState();
    GRPH_Matrix ctm = state.GetCTM();
    ctm.e += offset.x;
    ctm.f += offset.y;
    state.SetCTM(ctm);
    const CPDE_ImageElementBase* image = m_Element.AsImageElementBase();
    const CPDF_ImageParams params = image->GetImageParams();
    if (params.IsImageMask()) {
        const std::string name = resources.AddXObject(mask.GetObject(), "Im");
        out = CPDE_Element::MakeImageXObject(name, mask.GetObject(), state, m_Element.GetMarks(), resources);
        return;
    }
    const GLOB_Object stream = doc.NewStream(image->GetImageData(), doc.NewDict());
    const CPDF_Image copy(params, stream, false);
    copy.SetMask(mask);
    const std::string name = resources.AddXObject(stream, "Im");
    out = CPDE_Element::MakeImageXObject(name, stream, state, m_Element.GetMarks(), resources);
}
