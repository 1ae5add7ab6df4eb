// Sample traps of the image core: per group of at most eight separations an
// image XObject cut from the raster under the trap's box, reduced to the
// group's colorants, drawn towards the trap's tints by the sample weights,
// clipped to the trap outline; flat paths for the separations the raster
// does not carry.
#include "TENG/input/iTENG_ImageProcessorCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "FILT/FILT_ComponentFilter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_MarginAdjuster.h"
#include "FILT/FILT_RegionFilter.h"
#include "FILT/FILT_TableMapper.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "TENG/TENG_Exception.h"

namespace {

constexpr std::size_t kTrapPipeBuffer = 16384;
constexpr std::size_t kTrapChunk = 65536;
constexpr std::size_t kMaxTrapGroup = 8;
// Pixel coordinates of a trap box are kept within this, far beyond any raster.
constexpr double kPixelLimit = 1073741824.0;

// The whole raster through the pipe, into bytes.
std::string PumpRaster(const std::vector<uint8_t>& raster, std::size_t size, FILT_FilterPipe& pipe)
{
    std::string bytes;
    FILT_FilterBuffer input(const_cast<uint8_t*>(raster.data()), size, false);
    input.Produce(size);
    input.SetEndOfData(true);
    FILT_FilterBuffer output(kTrapChunk);
    for (int idle = 0; idle < 3;) {
        const std::size_t available = input.DataAvailable();
        pipe.ProcessBytes(input, output);
        const std::size_t produced = output.DataAvailable();
        bytes.append(reinterpret_cast<const char*>(output.GetReadPos()), produced);
        const bool ended = output.IsEndOfData();
        output.Reset();
        if (ended)
            break;
        idle = produced == 0 && input.DataAvailable() == available ? idle + 1 : 0;
    }
    return bytes;
}

int64_t PixelFloor(double v)
{
    return static_cast<int64_t>(std::floor(std::clamp(std::isnan(v) ? 0.0 : v, -kPixelLimit, kPixelLimit)));
}

int64_t PixelCeil(double v)
{
    return static_cast<int64_t>(std::ceil(std::clamp(std::isnan(v) ? 0.0 : v, -kPixelLimit, kPixelLimit)));
}

// One pass of WidenInkBySample: along each of lines lines (lineStep bytes
// apart) of count pixels (stride bytes apart), each of n components takes
// the most ink of itself and its two neighbours on the line.
void WidenAlong(uint8_t* data, std::size_t lines, std::size_t lineStep, std::size_t count, std::size_t stride,
                std::size_t n, const std::vector<uint8_t>& inkUp, std::vector<uint8_t>& line)
{
    const auto more = [&](std::size_t q, uint8_t a, uint8_t b) { return inkUp[q] ? std::max(a, b) : std::min(a, b); };
    for (std::size_t l = 0; l < lines; ++l) {
        uint8_t* const first = data + l * lineStep;
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(line.data() + i * n, first + i * stride, n);
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t q = 0; q < n; ++q) {
                uint8_t v = line[i * n + q];
                if (i > 0)
                    v = more(q, v, line[(i - 1) * n + q]);
                if (i + 1 < count)
                    v = more(q, v, line[(i + 1) * n + q]);
                first[i * stride + q] = v;
            }
    }
}

// Each sample of a raster of width x height samples takes, per component,
// the most ink of itself and its eight neighbours: ink rises with the byte
// where inkUp[q] is set, and falls with it elsewhere. Rows, then columns.
void WidenInkBySample(std::string& bytes, int64_t width, int64_t height, uint32_t components,
                      const std::vector<uint8_t>& inkUp)
{
    const auto n = static_cast<std::size_t>(components);
    if (width <= 0 || height <= 0 || n == 0 || inkUp.size() < n ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * n != bytes.size())
        return;
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    auto* const data = reinterpret_cast<uint8_t*>(bytes.data());
    std::vector<uint8_t> line(std::max(w, h) * n);
    WidenAlong(data, h, w * n, w, n, n, inkUp, line);
    WidenAlong(data, w, n, h, w * n, n, inkUp, line);
}

// Raises the samples of a trap image to the floor: out holds width x height
// pixels of components samples, pixel (x, y) at the raster's column col0 + x
// and row row0 + y; component q paints separation separationOf[q] (-1: none)
// with the tint low[q] + (high[q] - low[q]) * sample / 255.
void RaiseToFloor(std::string& out, int64_t width, int64_t height, uint32_t components,
                  const std::vector<int32_t>& separationOf, const std::vector<double>& low,
                  const std::vector<double>& high, const TENG_TrapFloor& floor, const GRPH_Matrix& imageMatrix,
                  const GRPH_Point& offset, int64_t rasterWidth, int64_t rasterHeight, int64_t col0, int64_t row0)
{
    if (components == 0 || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * components != out.size())
        return;
    // The first entry of each distinct core of the floor, each core sampled
    // once a pixel.
    std::vector<const TENG_TrapFloor::Entry*> cores;
    std::vector<int32_t> coreOf(components, -1);
    bool any = false;
    for (uint32_t q = 0; q < components; ++q) {
        const int32_t s = separationOf[q];
        if (s < 0 || static_cast<std::size_t>(s) >= floor.separations.size() || !(high[q] > low[q]))
            continue;
        const TENG_TrapFloor::Entry& entry = floor.separations[static_cast<std::size_t>(s)];
        if (entry.core) {
            const auto found = std::find_if(cores.begin(), cores.end(),
                                            [&entry](const TENG_TrapFloor::Entry* e) { return e->core == entry.core; });
            coreOf[q] = static_cast<int32_t>(found - cores.begin());
            if (found == cores.end())
                cores.push_back(&entry);
            any = true;
        } else {
            any = any || entry.tint > 0.0f;
        }
    }
    if (!any)
        return;
    const auto byteOf = [&](uint32_t q, double tint) {
        return static_cast<uint8_t>(TENG_Quantize(tint, low[q], high[q], 255));
    };
    std::vector<TENG_TintVector> colours(cores.size());
    std::vector<uint8_t> inside(cores.size(), 0);
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            GRPH_Point page((static_cast<double>(col0 + x) + 0.5) / static_cast<double>(rasterWidth),
                            1.0 - (static_cast<double>(row0 + y) + 0.5) / static_cast<double>(rasterHeight));
            imageMatrix.TransformPoint(page);
            page.x += offset.x;
            page.y += offset.y;
            for (std::size_t k = 0; k < cores.size(); ++k) {
                GRPH_Point at = page;
                cores[k]->toCore.TransformPoint(at);
                inside[k] = at.x >= 0.0 && at.x <= 1.0 && at.y >= 0.0 && at.y <= 1.0;
                if (inside[k])
                    cores[k]->core->GetColorAt(at, colours[k]);
            }
            const std::size_t at = static_cast<std::size_t>(y * width + x) * components;
            uint8_t* pixel = reinterpret_cast<uint8_t*>(out.data()) + at;
            for (uint32_t q = 0; q < components; ++q) {
                const int32_t s = separationOf[q];
                if (s < 0 || static_cast<std::size_t>(s) >= floor.separations.size() || !(high[q] > low[q]))
                    continue;
                double tint = floor.separations[static_cast<std::size_t>(s)].tint;
                if (coreOf[q] >= 0) {
                    const TENG_TintVector& c = colours[static_cast<std::size_t>(coreOf[q])];
                    tint = inside[static_cast<std::size_t>(coreOf[q])] && static_cast<std::size_t>(s) < c.size() &&
                                   (c[static_cast<std::size_t>(s)].painted & 1)
                               ? c[static_cast<std::size_t>(s)].tint
                               : -1.0;
                }
                if (tint > 0.0 && std::isfinite(tint))
                    pixel[q] = std::max(pixel[q], byteOf(q, std::min(tint, 1.0)));
            }
        }
    }
}

}  // namespace

std::string TENG_CutSamples(const std::string& bytes, int64_t width, uint32_t components, int64_t x0, int64_t y0,
                            int64_t cutWidth, int64_t cutHeight)
{
    const auto n = static_cast<std::size_t>(components);
    const auto row = static_cast<std::size_t>(width) * n, cutRow = static_cast<std::size_t>(cutWidth) * n;
    std::string out(cutRow * static_cast<std::size_t>(cutHeight), '\0');
    for (int64_t y = 0; y < cutHeight; ++y) {
        const std::size_t from = static_cast<std::size_t>(y0 + y) * row + static_cast<std::size_t>(x0) * n;
        if (from + cutRow <= bytes.size())
            std::memcpy(out.data() + static_cast<std::size_t>(y) * cutRow, bytes.data() + from, cutRow);
    }
    return out;
}

uint32_t TENG_Quantize(double value, double low, double high, uint32_t n)
{
    const double e = (value - low) / (high - low);
    if (!(e > 0.0))
        return 0;
    if (e >= 1.0)
        return n;
    return static_cast<uint32_t>(e * n + 0.5);
}

GRPH_Matrix TENG_SubImageMatrix(const GRPH_Matrix& m, double w, double h, double x0, double y0, double w2, double h2)
{
    if (x0 == 0.0 && y0 == 0.0 && w2 == w && h2 == h)
        return m;
    GRPH_Matrix result = GRPH_Matrix::Multiply(GRPH_Matrix(w2 / w, 0, 0, h2 / h, 0, 0), m);
    double dx = x0 / w, dy = (h - y0 - h2) / h;
    m.TransformVector(dx, dy);
    result.e += dx;
    result.f += dy;
    return result;
}

void iTENG_ImageProcessorCore::WriteTrap(const CPDF_Path& trapPath, const GRPH_Point& offset, double resolution,
                                         int32_t mode, const TENG_TintVector& trapTints,
                                         const CPDF_Color* sampleWeights, CPDF_ResourcesDict& resources,
                                         std::vector<CPDE_Element>& out)
{
    SetResolution(resolution);
    if (!m_Loaded)
        LoadRaster();
    out.clear();
    TENG_TintVector work = trapTints;
    const std::size_t count = std::min(work.size(), m_ComponentOfSeparation.size());

    if (!m_AllColorants) {
        TENG_TintVector flat;
        if (TENG_MoveFlatTrapTints(work, m_ComponentOfSeparation, sampleWeights, flat))
            WriteFlatTraps(trapPath, offset, flat, resources, out);
    }

    CPDF_Path local(trapPath);
    local.Transform(GRPH_Matrix(1, 0, 0, 1, -offset.x, -offset.y));
    local.Transform(GetInverseMatrix());
    const GRPH_Rect box = local.GetBoundingBox();

    TENG_TintVector group(work.size(), CPDF_PaintedColorant{0.0, 0, 0});
    std::size_t members = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if ((work[i].painted & 1) && m_ComponentOfSeparation[i] >= 0) {
            group[i] = work[i];
            ++members;
        }
        if (members == 0 || (members < kMaxTrapGroup && i + 1 < count))
            continue;
        CPDE_Element element = WriteSampleTrap(box, offset, mode, group, sampleWeights, resources);
        if (element.GetKind() != CPDE_EK_None) {
            CPDF_GraphicsState state = element.GetGraphicsState();
            state.IntersectClipPath(TENG_TrapClipPath(trapPath));
            element.SetGraphicsState(state);
            out.push_back(element);
        }
        std::fill(group.begin(), group.end(), CPDF_PaintedColorant{0.0, 0, 0});
        members = 0;
    }
}

bool iTENG_ImageProcessorCore::SelectSampleColorSpace(const TENG_TintVector& group, CPDF_ResourcesDict& resources,
                                                      CPDF_ColorSpace& space, std::vector<uint8_t>& selected)
{
    selected.assign(m_Components, 0);
    std::vector<std::string> names(m_Components), listNames;
    std::vector<CPDF_Color> colors(m_Components), listColors;
    for (std::size_t s = 0; s < group.size() && s < m_ComponentOfSeparation.size(); ++s) {
        const int32_t j = m_ComponentOfSeparation[s];
        if (!(group[s].painted & 1) || j < 0 || static_cast<uint32_t>(j) >= m_Components)
            continue;
        selected[j] = 1;
        if (m_AllColorants) {
            listNames.push_back(m_SeparationNames[s]);
            listColors.push_back(m_SeparationColors[s]);
        } else {
            names[j] = m_SeparationNames[s];
            colors[j] = m_SeparationColors[s];
        }
    }

    if (!m_AllColorants) {
        for (uint32_t j = 0; j < m_Components; ++j) {
            if (selected[j]) {
                listNames.push_back(names[j]);
                listColors.push_back(colors[j]);
            }
        }
        if (listNames.empty())
            return false;
        // A grey raster is written as its Black plate: DeviceGray paints every
        // process plate, so under overprint it would take the cyan, magenta
        // and yellow away along the whole band.
        const bool own = listNames.size() == m_Components &&
                         m_RasterParams.GetColorSpace().GetFamily() != CPDF_CST_DeviceGray;
        space = own ? m_RasterParams.GetColorSpace() : TENG_MakeColorantColorSpace(listNames, listColors, resources);
        return true;
    }

    if (listNames.empty())
        return false;
    if (listNames.size() == m_SeparationNames.size()) {
        space = m_RasterParams.GetColorSpace();
        return true;
    }
    space = TENG_MakeColorantColorSpace(listNames, listColors, resources);
    if (listNames.size() >= 2) {
        // One index drives every colorant of the group equally.
        std::string lookup;
        lookup.reserve(256 * listNames.size());
        for (int v = 0; v < 256; ++v)
            lookup.append(listNames.size(), static_cast<char>(v));
        resources.EnsureDictionary();
        const GLOB_Doc doc = resources.GetDictionary().GetDoc();
        space = CPDF_ColorSpace(CPDF_IndexedColorSpace(doc, space, 256, GLOB_StreamData(lookup)));
    }
    return true;
}

CPDE_Element iTENG_ImageProcessorCore::WriteSampleTrap(const GRPH_Rect& box, const GRPH_Point& offset, int32_t mode,
                                                       const TENG_TintVector& group, const CPDF_Color* sampleWeights,
                                                       CPDF_ResourcesDict& resources)
{
    CPDF_ColorSpace space;
    std::vector<uint8_t> selected;
    if (!SelectSampleColorSpace(group, resources, space, selected))
        return CPDE_Element();
    FILT_FilterPipe pipe(kTrapPipeBuffer);
    const int64_t w = m_Width, h = m_Height, n = m_Components;
    if (w == 0 || h == 0)
        return CPDE_Element();

    // Region of the raster under the box (pixels, rows downwards).
    GRPH_Rect pixels = box;
    pixels.Transform(GRPH_Matrix(static_cast<double>(w), 0, 0, -static_cast<double>(h), 0, static_cast<double>(h)));
    const int64_t col0 = PixelFloor(pixels.x0), col1 = PixelCeil(pixels.x1) - 1;
    const int64_t row0 = PixelFloor(pixels.y0), row1 = PixelCeil(pixels.y1) - 1;
    const int64_t c0 = std::max<int64_t>(0, std::min(col0, w - 1)), c1 = std::min(std::max(col1, c0), w - 1);
    const int64_t r0 = std::max<int64_t>(0, std::min(row0, h - 1)), r1 = std::min(std::max(row1, r0), h - 1);
    const int64_t left = c0 - std::min(col0, c0), right = std::max(col1, c1) - c1;
    const int64_t top = r0 - std::min(row0, r0), bottom = std::max(row1, r1) - r1;
    const bool indexedTrap = space.GetFamily() == CPDF_CST_Indexed;
    // A blend's samples are widened by their neighbours in the whole raster:
    // one more sample is read on each side that has one (margins repeat the
    // raster's edge, which has no neighbour beyond it), and cut off after.
    const bool widen = m_BlendImage && !indexedTrap;
    const int64_t extraLeft = widen && left == 0 && c0 > 0 ? 1 : 0;
    const int64_t extraRight = widen && right == 0 && c1 < w - 1 ? 1 : 0;
    const int64_t extraTop = widen && top == 0 && r0 > 0 ? 1 : 0;
    const int64_t extraBottom = widen && bottom == 0 && r1 < h - 1 ? 1 : 0;
    const int64_t regionWidth = c1 - c0 + 1 + extraLeft + extraRight;
    const int64_t regionHeight = r1 - r0 + 1 + extraTop + extraBottom;
    const int64_t newWidth = c1 - c0 + 1 + left + right, newHeight = r1 - r0 + 1 + top + bottom;
    const int64_t readWidth = regionWidth + left + right, readHeight = regionHeight + top + bottom;
    const int64_t kept = indexedTrap ? 1 : space.GetCore()->GetNumComponents();
    if (static_cast<long double>(newWidth) * newHeight * kept > static_cast<long double>(TENG_MaxRasterBytes())) {
        GLIB_OStringStream text;
        text << "Trap image of " << newWidth << " x " << newHeight << " samples is too large";
        TENG_Refuse(TENG_ErrUnsupportedInput, text.str(), __FILE__, __LINE__);
    }

    if (regionWidth != w || regionHeight != h)
        pipe.Append(new FILT_RegionFilter(static_cast<uint32_t>(w), static_cast<uint32_t>(h), static_cast<uint32_t>(n),
                                          static_cast<uint32_t>(c0 - extraLeft), static_cast<uint32_t>(r0 - extraTop),
                                          static_cast<uint32_t>(regionWidth), static_cast<uint32_t>(regionHeight)));

    std::vector<double> low, high;
    std::vector<uint32_t> keptComponents;
    for (uint32_t j = 0; j < m_Components; ++j) {
        if (kept < n && !selected[j])
            continue;
        keptComponents.push_back(j);
        low.push_back(m_DecodeLow[j]);
        high.push_back(m_DecodeHigh[j]);
    }
    if (kept < n)
        pipe.Append(new FILT_ComponentFilter(selected));
    const uint32_t outComponents = static_cast<uint32_t>(keptComponents.size());

    if (left || right || top || bottom)
        pipe.Append(new FILT_MarginAdjuster(static_cast<uint32_t>(regionWidth), static_cast<uint32_t>(regionHeight),
                                            outComponents, static_cast<uint32_t>(left), static_cast<uint32_t>(right),
                                            static_cast<uint32_t>(top), static_cast<uint32_t>(bottom)));

    CPDF_ImageParams params(static_cast<int32_t>(newWidth), static_cast<int32_t>(newHeight), 8, space);
    const CPDF_RenderingIntent intent = m_RasterParams.GetIntentCode();
    if (intent != CPDF_RI_Unknown)
        params.SetIntent(intent);
    if (!(mode & 4))
        params.SetInterpolate(true);

    resources.EnsureDictionary();
    const GLOB_Doc doc = resources.GetDictionary().GetDoc();
    std::string lookup;
    std::size_t lookupColorants = 0;
    if (indexedTrap) {
        lookupColorants = static_cast<std::size_t>(space.GetBaseColorSpace().GetCore()->GetNumComponents());
        lookup.resize(256 * lookupColorants);
        const bool hasDecode = m_RasterParams.GetEntry("Decode", nullptr);
        for (int k = 0; k < 256; ++k) {
            const uint32_t value =
                hasDecode ? TENG_Quantize(m_DecodeLow[0] + (m_DecodeHigh[0] - m_DecodeLow[0]) * k / 255.0, 0, 1, 255)
                          : static_cast<uint32_t>(k);
            std::fill_n(lookup.begin() + static_cast<std::ptrdiff_t>(k * lookupColorants), lookupColorants,
                        static_cast<char>(value));
        }
    } else if (m_GrayInverted) {
        // Grey samples as Black tints: the decode turned round.
        const double pair[2] = {1.0 - low[0], 1.0 - high[0]};
        params.SetDecode(CPDF_DecodeArray(pair, 1));
    } else if (m_RasterParams.GetEntry("Decode", nullptr)) {
        std::vector<double> pairs;
        for (std::size_t k = 0; k < low.size(); ++k) {
            pairs.push_back(low[k]);
            pairs.push_back(high[k]);
        }
        params.SetDecode(CPDF_DecodeArray(pairs.data(), static_cast<int32_t>(low.size())));
    }

    if (sampleWeights) {
        std::vector<double> target(outComponents, 0.0), weight(outComponents, 1.0);
        bool remap = false;
        for (uint32_t q = 0; q < outComponents; ++q) {
            const uint32_t j = keptComponents[q];
            if (!selected[j])
                continue;
            for (std::size_t s = 0; s < group.size() && s < m_ComponentOfSeparation.size(); ++s) {
                if (!(group[s].painted & 1) || m_ComponentOfSeparation[s] != static_cast<int32_t>(j))
                    continue;
                target[q] = m_GrayInverted ? 1.0 - group[s].tint : group[s].tint;
                weight[q] = TENG_SampleWeight(sampleWeights, s);
                break;
            }
            if (std::fabs(target[q]) > TENG_kTintTolerance || std::fabs(weight[q] - 1.0) > TENG_kTintTolerance)
                remap = true;
        }
        if (remap) {
            const bool decodes = !indexedTrap && m_RasterParams.GetEntry("Decode", nullptr);
            std::vector<uint8_t> table(256 * outComponents);
            for (uint32_t q = 0; q < outComponents; ++q) {
                const double dmin = decodes ? low[q] : 0.0, dmax = decodes ? high[q] : 1.0;
                for (int b = 0; b < 256; ++b) {
                    const double d = dmin + (dmax - dmin) * b / 255.0;
                    const double m = target[q] + (d - target[q]) * weight[q];
                    const double u = m_GrayInverted ? std::min(m, target[q]) : std::max(m, target[q]);
                    table[static_cast<std::size_t>(b) * outComponents + q] =
                        static_cast<uint8_t>(TENG_Quantize(u, dmin, dmax, 255));
                }
            }
            if (indexedTrap) {
                for (char& byte : lookup)
                    byte = static_cast<char>(table[static_cast<uint8_t>(byte)]);
            } else {
                pipe.Append(new FILT_TableMapper(table.data(), 256, outComponents, 1, false));
            }
        }
    }
    if (indexedTrap) {
        space = CPDF_ColorSpace(CPDF_IndexedColorSpace(doc, space.GetBaseColorSpace(), 256, GLOB_StreamData(lookup)));
        params.SetColorSpace(space);
    }

    std::string bytes =
        PumpRaster(m_Raster, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(n),
                   pipe);
    if (m_TrapFloor && !indexedTrap && !m_GrayInverted) {
        std::vector<int32_t> separationOf(outComponents, -1);
        for (uint32_t q = 0; q < outComponents; ++q)
            for (std::size_t s = 0; s < group.size() && s < m_ComponentOfSeparation.size() && separationOf[q] < 0; ++s)
                if ((group[s].painted & 1) && m_ComponentOfSeparation[s] == static_cast<int32_t>(keptComponents[q]))
                    separationOf[q] = static_cast<int32_t>(s);
        RaiseToFloor(bytes, readWidth, readHeight, outComponents, separationOf, low, high, *m_TrapFloor, m_ImageMatrix,
                     offset, w, h, col0 - extraLeft, row0 - extraTop);
    }
    if (widen) {
        // Ink rises with the byte unless the decode runs downwards, or a grey
        // raster is written as Black (its decode turned round).
        std::vector<uint8_t> inkUp(outComponents, 1);
        for (uint32_t q = 0; q < outComponents && q < low.size(); ++q)
            inkUp[q] = (high[q] < low[q]) == m_GrayInverted ? 1 : 0;
        WidenInkBySample(bytes, readWidth, readHeight, outComponents, inkUp);
        if (readWidth != newWidth || readHeight != newHeight)
            bytes = TENG_CutSamples(bytes, readWidth, outComponents, extraLeft, extraTop, newWidth, newHeight);
    }
    const CPDF_Image image = CPDF_Image::Create(doc, GLOB_StreamData(bytes), params, false);
    const std::string name = resources.AddXObject(image.GetObject(), "Im");

    CPDF_GraphicsState state = m_State;
    state.ResetClipPath();
    GRPH_Matrix ctm = TENG_SubImageMatrix(m_ImageMatrix, static_cast<double>(w), static_cast<double>(h),
                                          static_cast<double>(col0), static_cast<double>(row0),
                                          static_cast<double>(newWidth), static_cast<double>(newHeight));
    ctm.e += offset.x;
    ctm.f += offset.y;
    state.SetCTM(ctm);
    state.SetFillOverprint(true);
    return CPDE_Element::MakeImageXObject(name, image.GetObject(), state, CPDF_MarkList(), resources);
}
