#include "TENG/input/TENG_RenderBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <sstream>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/stream/iGLOB_StreamData_Buffer.h"
#include "GLOB/stream/iGLOB_StreamData_Impl.h"
#include "GLOB/stream/iGLOB_StreamReadStateCore.h"
#include "GRPH/GRPH_Matrix.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/input/TENG_BlendScan.h"

namespace {

constexpr const char* kRendSource = "TENG_Rend";
// Step spacing of long blends over the 255 palette entries, and the
// rounding of palette components to bytes.
constexpr double kPaletteSpread = 254.99;
constexpr double kByteScale = 255.99;
// How far (in bytes) a step of a long blend may be from the colour of its
// palette entry: the spread of a smooth gradient over the entries puts a step
// up to two steps from the one its entry shows.
constexpr int kPaletteLeeway = 2;
// Chunk size of the in-memory grid and palette streams.
constexpr uint32_t kStreamChunk = 4096;
// Buffers up to this size stay for the next blend.
constexpr std::size_t kKeptBufferBytes = std::size_t{16} << 20;
constexpr TENG_PathSetSteps kBlendWorkSteps{16, 128, 128, 64, 64, 64, 64, 16, 64, 64, 16, 16};

void LogBlendTooLarge(double cols, double rows, int32_t steps)
{
    std::ostringstream text;
    text << "BLEND NOT RENDERED: GRID " << cols << " x " << rows << " PIXELS, " << steps << " STEPS";
    GLIB_LogMessage(GLIB_LOG_ERROR, text.str().c_str(), kRendSource, __LINE__);
}

// The grid and the bleed's distances of the last blend, kept for the next
// one while they stay small: a fresh buffer costs its first touch of every
// page, more than the rendering of a typical blend. The grid lives on in its
// image's stream and comes back here when that stream is released, so at most
// two buffers of up to kKeptBufferBytes each are kept. The streams may be
// released on any thread and after static destruction: the store is guarded
// and never destroyed.
class BlendBuffers {
public:
    enum Kind { kGrid, kDistances };

    // A buffer of n bytes, zeroed when asked.
    static void Take(Kind kind, std::vector<uint8_t>& out, std::size_t n, bool zero)
    {
        {
            BlendBuffers& store = Instance();
            const std::lock_guard<std::mutex> lock(store.m_Lock);
            out.swap(store.m_Kept[kind]);
        }
        if (zero)
            out.assign(n, 0);
        else
            out.resize(n);
    }
    // Takes a buffer back (leaving in empty): kept when within the cap and
    // larger than the one kept, else freed.
    static void Give(Kind kind, std::vector<uint8_t>& in)
    {
        if (in.capacity() <= kKeptBufferBytes) {
            BlendBuffers& store = Instance();
            const std::lock_guard<std::mutex> lock(store.m_Lock);
            if (in.capacity() > store.m_Kept[kind].capacity())
                store.m_Kept[kind].swap(in);
        }
        std::vector<uint8_t>().swap(in);
    }

private:
    static BlendBuffers& Instance()
    {
        static BlendBuffers* const store = new BlendBuffers();
        return *store;
    }

    std::mutex m_Lock;
    std::vector<uint8_t> m_Kept[2];
};

// The source of a grid's stream: the grid's own bytes, moved in rather than
// copied, read in place like any stream held in memory.
class BlendGridSource : public iGLOB_StreamData_Impl {
public:
    explicit BlendGridSource(std::vector<uint8_t>&& bytes) : m_Bytes(std::move(bytes)) {}
    ~BlendGridSource() override { BlendBuffers::Give(BlendBuffers::kGrid, m_Bytes); }

    bool IsSameSource(const iGLOB_StreamData_Impl& other) const override
    {
        const auto* grid = dynamic_cast<const BlendGridSource*>(&other);
        return grid && grid->m_Bytes.data() == m_Bytes.data();
    }
    uint32_t GetRawPosition() const override { return 0; }
    uint32_t GetRawLength() const override { return static_cast<uint32_t>(m_Bytes.size()); }
    bool IsShareable() const override { return true; }
    bool CanSeekRaw() const override { return true; }
    iGLOB_StreamReadStateCore* OpenReadState(int32_t raw, const GLOB_Object& filter,
                                             const GLOB_Object& parameters) override
    {
        return iGLOB_MemorySourceSteps::Open(*this, raw, filter, parameters);
    }
    void RewindReadState(iGLOB_StreamReadStateCore& state) override { state.Reset(); }
    void Read(iGLOB_StreamReadStateCore& state) override
    {
        iGLOB_MemorySourceSteps::Read(state, m_Bytes.data(), GetRawLength(), "Logic error in BlendGridSource::Read()");
    }
    void SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset) override
    {
        if (state.GetRawBuffer().GetStorageStart() == nullptr)
            Read(state);
        const uint32_t length = GetRawLength();
        state.GetRawBuffer().SetReadOffset(offset < length ? offset : length);
    }
    void CloseReadState(iGLOB_StreamReadStateCore& state) override { state.Reset(); }

private:
    std::vector<uint8_t> m_Bytes;
};

// The grid's stream data, taking the grid's bytes (grid is left empty); held
// in memory whatever its size, like the palette's.
GLOB_StreamData BlendGridStream(std::vector<uint8_t>& grid)
{
    const auto size = static_cast<uint32_t>(grid.size());
    GLOB_StreamData data(nullptr, GLIB_NEW BlendGridSource(std::move(grid)));
    data.GetSource()->SetDecodedLength(size);
    data.SetMemoryLimit(std::max(size, kStreamChunk));
    grid.clear();
    return data;
}

// The first pixel from x on (below end) whose distance is not 0.
std::size_t SkipPaintedForward(const uint8_t* dist, std::size_t x, std::size_t end)
{
    while (x + 8 <= end) {
        uint64_t word;
        std::memcpy(&word, dist + x, 8);
        if (word != 0)
            break;
        x += 8;
    }
    while (x < end && dist[x] == 0)
        ++x;
    return x;
}

// One past the last pixel before end whose distance is not 0 (0: none).
std::size_t SkipPaintedBackward(const uint8_t* dist, std::size_t end)
{
    while (end >= 8) {
        uint64_t word;
        std::memcpy(&word, dist + end - 8, 8);
        if (word != 0)
            break;
        end -= 8;
    }
    while (end > 0 && dist[end - 1] == 0)
        --end;
    return end;
}

// dist[i] = 0 for a painted pixel (v[i] != 0), 255 for an empty one; eight
// pixels a word.
void MarkEmptyPixels(const uint8_t* v, uint8_t* dist, std::size_t n)
{
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, v + i, 8);
        // The top bit of each byte: set for a byte not 0 (no carry between bytes).
        const uint64_t nonZero = (((word & kLow7) + kLow7) | word) & kHigh;
        const uint64_t marks = ((nonZero ^ kHigh) >> 7) * 0xFF;
        std::memcpy(dist + i, &marks, 8);
    }
    for (; i < n; ++i)
        dist[i] = v[i] ? 0 : 255;
}

// In-memory stream data: one copy of the bytes, held in memory whatever its
// size (a grid never spills to a temporary file).
GLOB_StreamData BlendStream(const std::vector<uint8_t>& bytes)
{
    const auto size = static_cast<uint32_t>(bytes.size());
    return GLOB_StreamData(bytes.data(), size, GLOB_SourceModeCopy, GLOB_Object(), GLOB_Object(),
                           std::max(size, kStreamChunk));
}

// The blend's image over its grid, interpolated, taking the samples' bytes
// (left empty).
CPDE_Element BlendImageElement(const GLOB_Doc& doc, const TENG_BlendGrid& grid, const CPDF_ColorSpace& space,
                               std::vector<uint8_t>& samples)
{
    CPDF_ImageParams params(grid.cols, grid.rows, 8, space);
    params.SetInterpolate(true);
    const CPDF_Image image = CPDF_Image::Create(doc, BlendGridStream(samples), params, false);
    CPDF_GraphicsState state;
    state.SetCTM(GRPH_Matrix(grid.cols * grid.p, 0.0, 0.0, grid.rows * grid.p, grid.x0, grid.y0));
    return CPDE_Element::MakeImageXObject("", image.GetObject(), state, CPDF_MarkList(), CPDF_ResourcesDict());
}

// A colour component as a palette byte.
uint8_t ByteOf(const CPDF_Color& color, int32_t c)
{
    const double v = c < color.GetNumComponents() ? color.GetComponent(c) : 0.0;
    const double clamped = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    return static_cast<uint8_t>(std::trunc(clamped * kByteScale));
}

}  // namespace

bool TENG_BlendPaletteHoldsSteps(int32_t steps, const std::vector<CPDF_Color>& colors, int32_t components)
{
    if (steps < 256)
        return true;
    for (int32_t n = 0; n < steps && static_cast<std::size_t>(n) < colors.size(); ++n) {
        const int32_t entry = TENG_BlendPaletteStep(TENG_BlendStepValue(n, steps), steps);
        if (entry == n)
            continue;
        for (int32_t c = 0; c < components; ++c)
            if (std::abs(ByteOf(colors[static_cast<std::size_t>(n)], c) -
                         ByteOf(colors[static_cast<std::size_t>(entry)], c)) > kPaletteLeeway)
                return false;
    }
    return true;
}

uint8_t TENG_BlendStepValue(int32_t n, int32_t steps)
{
    if (steps < 256)
        return static_cast<uint8_t>(n + 1);
    return static_cast<uint8_t>(std::trunc(n * kPaletteSpread / (steps - 1) + 1.0));
}

int32_t TENG_BlendPaletteSize(int32_t steps) { return steps < 256 ? steps + 1 : 256; }

int32_t TENG_BlendPaletteStep(int32_t k, int32_t steps)
{
    if (steps < 256)
        return k - 1;
    const auto step = static_cast<int32_t>(std::trunc((k - 1) / (kPaletteSpread / (steps - 1))));
    return std::min(step, steps - 1);
}

std::size_t TENG_BleedIndices(TENG_BlendGrid& grid, int32_t limit)
{
    const int32_t cols = grid.cols, rows = grid.rows;
    if (cols <= 0 || rows <= 0)
        return 0;
    const std::size_t w = static_cast<std::size_t>(cols);
    uint8_t* v = grid.bytes.data();
    // A grid without empty pixels has nothing to bleed.
    if (!std::memchr(v, 0, grid.bytes.size()))
        return 0;
    std::vector<uint8_t> dist;
    BlendBuffers::Take(BlendBuffers::kDistances, dist, grid.bytes.size(), false);
    MarkEmptyPixels(v, dist.data(), dist.size());
    const auto step = [](uint8_t d) { return d == 255 ? uint8_t{255} : static_cast<uint8_t>(std::min(d + 1, 254)); };

    // Forward: top row first, left to right, from the left and upper neighbours.
    // Painted pixels (distance 0) are skipped eight at a time.
    for (int32_t y = 0; y < rows; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            x = SkipPaintedForward(dist.data() + row, x, w);
            if (x >= w)
                break;
            const std::size_t i = row + x;
            std::size_t from = i;
            if (x > 0)
                from = i - 1;
            if (y > 0 && (from == i || dist[i - w] < dist[from]))
                from = i - w;
            if (from == i)
                continue;
            dist[i] = step(dist[from]);
            v[i] = v[from];
        }
    }
    // Backward: bottom row first, right to left, from the right and lower
    // neighbours. A pixel's distance is final once passed here, so the limit
    // empties it at once (its distance stays for its neighbours; a neighbour
    // taking its value comes out farther and is emptied as well).
    // Every pixel empty at the start passes here, painted ones never: the
    // pixels left empty are counted on the way.
    const bool limited = limit > 0 && limit < 254;
    std::size_t empty = 0;
    for (int32_t y = rows - 1; y >= 0; --y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        for (std::size_t x = w; x > 0;) {
            x = SkipPaintedBackward(dist.data() + row, x);
            if (x == 0)
                break;
            --x;
            const std::size_t i = row + x;
            std::size_t from = i;
            if (x + 1 < w)
                from = i + 1;
            if (y + 1 < rows && (from == i || dist[i + w] < dist[from]))
                from = i + w;
            if (from != i) {
                const uint8_t d = step(dist[from]);
                if (dist[i] == 255 || d <= dist[i]) {
                    dist[i] = d;
                    v[i] = v[from];
                }
            }
            if (limited && dist[i] > limit)
                v[i] = 0;
            empty += v[i] == 0;
        }
    }
    BlendBuffers::Give(BlendBuffers::kDistances, dist);
    return empty;
}

bool TENG_ClipToBox(TENG_PathSet& paths, TENG_PathSet& clip, const TENG_Box* box)
{
    if (box) {
        TENG_Box bounds;
        TENG_PathSet::GetBounds(paths, 0, -1, bounds, 0);
        if (TENG_BoxInside(bounds, *box, 0.0))
            return true;
    }
    const int32_t clipSubPaths = clip.subPathCount, clipSegments = clip.segments.count, clipLines = clip.lines.count,
                  clipCurves = clip.curves.count;
    paths.groupSplit = paths.subPathCount;
    TENG_PathSet::AppendSubPaths(paths, clip, 0, clipSubPaths);
    const int ok = simplify_path(paths, clip, 0, 0, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr);
    if (ok) {
        TENG_BailOutState* budget = paths.budget;
        paths.Clear();
        paths.budget = budget;
        TENG_PathSet::AppendSubPaths(paths, clip, clipSubPaths, -1);
        paths.groupSplit = 0;
    }
    clip.ResetAnalysis();
    clip.subPathCount = clipSubPaths;
    clip.subPaths.count = clipSubPaths;
    clip.segments.count = clipSegments;
    clip.lines.count = clipLines;
    clip.curves.count = clipCurves;
    return ok != 0;
}

bool TENG_RenderBlend(const TENG_BlendRenderInput& input, const GLOB_Doc& doc, int32_t steps, TENG_PathSet& paths,
                      const TENG_BlendStepRange* ranges, const CPDF_ColorSpace& space,
                      const std::vector<CPDF_Color>& colors, TENG_PathSet& scratch, TENG_Box& clipBox,
                      CPDE_Element& out, double& coverage)
{
    coverage = 0.0;
    const double s = input.resolution / 72.0;
    const double p = 1.0 / s;
    const TENG_Box& box = input.objectBox;

    // 1. The grid, centred on the object box; sizes in 64 bits until checked.
    double colsD = std::trunc(s * (box.xmax - box.xmin) + 2.0);
    double rowsD = std::trunc(s * (box.ymax - box.ymin) + 2.0);
    if (!(s > 0.0) || !std::isfinite(s) || !std::isfinite(colsD) || !std::isfinite(rowsD) || colsD < 1.0 ||
        rowsD < 1.0 || colsD > TENG_BlendScan::kMaxSide || rowsD > TENG_BlendScan::kMaxSide) {
        LogBlendTooLarge(colsD, rowsD, steps);
        return false;
    }
    double x0 = box.xmin - (colsD * p - (box.xmax - box.xmin)) / 2.0;
    double y0 = box.ymin - (rowsD * p - (box.ymax - box.ymin)) / 2.0;

    // 2. The clip box: widen the grid to it, or clip the steps to the grid.
    bool clipSteps = false;
    if (paths.groupSplit > 0) {
        const double right = x0 + colsD * p, top = y0 + rowsD * p;
        const double overhang = std::max({x0 - clipBox.xmin, clipBox.xmax - right, y0 - clipBox.ymin,
                                          clipBox.ymax - top});
        if (overhang > 3.0 * p) {
            clipSteps = true;
            clipBox = TENG_Box{x0 + p / 2, right - p / 2, y0 + p / 2, top - p / 2};
            scratch.Clear();
            TENG_AddBoxSubPath(clipBox, scratch);
        } else if (overhang > 0.0) {
            const double nx0 = std::min(x0, clipBox.xmin - p), ny0 = std::min(y0, clipBox.ymin - p);
            const double nright = std::max(right, clipBox.xmax + p), ntop = std::max(top, clipBox.ymax + p);
            x0 = nx0;
            y0 = ny0;
            colsD = std::trunc((nright - x0) * s + 1.0);
            rowsD = std::trunc((ntop - y0) * s + 1.0);
        }
    }
    if (!std::isfinite(colsD) || !std::isfinite(rowsD) ||
        !TENG_BlendScan::Fits(static_cast<int64_t>(std::min(colsD, 1e9)), static_cast<int64_t>(std::min(rowsD, 1e9)),
                              steps) ||
        colsD * rowsD > static_cast<double>(TENG_kMaxBlendPixels)) {
        LogBlendTooLarge(colsD, rowsD, steps);
        return false;
    }
    const int32_t components = space.IsNull() ? 0 : space.GetCore()->GetNumComponents();
    if (steps < 1 || components < 1 || colors.size() < static_cast<std::size_t>(steps) || !ranges) {
        GLIB_LogMessage(GLIB_LOG_ERROR, "BLEND NOT RENDERED: NO STEPS OR NO COLOR SPACE", kRendSource, __LINE__);
        return false;
    }

    // 3. The zeroed grid; row heads and crossings live in the scan.
    TENG_BlendGrid grid;
    grid.cols = static_cast<int32_t>(colsD);
    grid.rows = static_cast<int32_t>(rowsD);
    grid.x0 = x0;
    grid.y0 = y0;
    grid.p = p;
    BlendBuffers::Take(BlendBuffers::kGrid, grid.bytes,
                       static_cast<std::size_t>(grid.cols) * static_cast<std::size_t>(grid.rows), true);
    TENG_BlendScan scan(grid);
    // A blend of more steps than a palette holds, whose steps' colours do
    // not follow their order (rows of dots, each a little darker than the
    // one before, the next row starting light again): steps sharing a
    // palette entry would take one of their colours. Each pixel keeps its
    // own step instead, the step number split over two grids painted
    // together (low part here, high part in the second), and the image takes
    // the steps' colours directly.
    const bool direct = !TENG_BlendPaletteHoldsSteps(steps, colors, components) &&
                        static_cast<double>(grid.cols) * static_cast<double>(grid.rows) *
                                static_cast<double>(components + 1) <=
                            static_cast<double>(TENG_kMaxBlendPixels);
    TENG_BlendGrid high;
    if (direct) {
        high.cols = grid.cols;
        high.rows = grid.rows;
        high.x0 = grid.x0;
        high.y0 = grid.y0;
        high.p = grid.p;
        high.bytes.assign(grid.bytes.size(), 0);
        scan.SetHighGrid(&high);
    }
    // Where a step covers a pixel in part, the pixel keeps its colour when
    // the step shown for it would lose more ink on one plate than it shown
    // for the step: a gradient's image then holds, along each step's edge,
    // the darker step, no less ink than the steps drawn as paths, wherever a
    // renderer puts the edge within the pixel. (A pixel the step covers whole
    // takes the step, as the painting order says.) Inks are the components'
    // bytes, counted down in an additive space; in a space of no plain ink
    // order, later steps win.
    std::vector<uint8_t> inks;
    const CPDF_ColorSpaceType family = space.GetFamily();
    const bool additive = family == CPDF_CST_DeviceGray || family == CPDF_CST_DeviceRGB;
    if (additive || family == CPDF_CST_DeviceCMYK || family == CPDF_CST_Separation || family == CPDF_CST_DeviceN) {
        const auto width = static_cast<std::size_t>(components);
        const auto addInks = [&](std::size_t at, const CPDF_Color& color) {
            for (int32_t c = 0; c < components; ++c) {
                const uint8_t byte = ByteOf(color, c);
                inks[at * width + static_cast<std::size_t>(c)] = additive ? static_cast<uint8_t>(255 - byte) : byte;
            }
        };
        if (direct) {
            inks.assign(static_cast<std::size_t>(steps) * width, 0);
            for (int32_t n = 0; n < steps; ++n)
                addInks(static_cast<std::size_t>(n), colors[static_cast<std::size_t>(n)]);
        } else {
            const auto entries = static_cast<std::size_t>(TENG_BlendPaletteSize(steps));
            inks.assign(entries * width, 0);
            for (std::size_t k = 1; k < entries; ++k)
                addInks(k, colors[static_cast<std::size_t>(TENG_BlendPaletteStep(static_cast<int32_t>(k), steps))]);
        }
        scan.SetInks(&inks, components);
    }
    const auto scanStep = [&](const TENG_PathGeometry& g, int32_t first, int32_t count, int32_t n) {
        if (!direct) {
            scan.ScanStep(g, first, count, n, TENG_BlendStepValue(n, steps), input.pardlim);
            return;
        }
        scan.SetHighValue(static_cast<uint8_t>(n / 255 + 1));
        scan.ScanStep(g, first, count, n, static_cast<uint8_t>(n % 255 + 1), input.pardlim);
    };

    TENG_PathSet work;
    if (clipSteps) {
        work.Init(kBlendWorkSteps);
        work.pardlim = input.pardlim;
        work.zeroTolerance = input.zeroTolerance;
        work.sameDirOverlapFactor = input.sameDirOverlapFactor;
        work.oppositeDirOverlapFactor = input.oppositeDirOverlapFactor;
        work.budget = paths.budget;
    }

    // 4, 5. Every step in painting order; later steps paint over earlier ones.
    for (int32_t n = 0; n < steps; ++n) {
        const TENG_BlendStepRange range = ranges[n];
        if (!clipSteps) {
            scanStep(paths, range.first, range.count, n);
            continue;
        }
        work.Clear();
        work.budget = paths.budget;
        if (range.first >= 0 && range.first < paths.subPathCount && range.count > 0)
            TENG_PathSet::AppendSubPaths(work, paths, range.first, range.count);
        if (!TENG_ClipToBox(work, scratch, &clipBox)) {
            GLIB_LogMessage(GLIB_LOG_ERROR, " BLEND ELEMENT CLIPPING FAILED", kRendSource, __LINE__);
            continue;
        }
        scanStep(work, 0, work.subPathCount, n);
    }

    // 6. Bleed, 7. coverage. The bleed of a pixel follows the painted and
    // empty pixels alone, so both grids of a long blend take their values
    // from the same neighbours.
    const int32_t bleedLimit = static_cast<int32_t>(std::trunc(s * input.bleed + 1.0)) + 1;
    const std::size_t empty = TENG_BleedIndices(grid, bleedLimit);
    if (direct)
        TENG_BleedIndices(high, bleedLimit);
    const std::size_t painted = grid.bytes.size() - empty;
    coverage = static_cast<double>(painted) / static_cast<double>(grid.bytes.size());

    if (direct) {
        // 8, 9. The image of the steps' own colours; an empty pixel paints nothing.
        const std::size_t width = static_cast<std::size_t>(components);
        std::vector<uint8_t> stepBytes(static_cast<std::size_t>(steps) * width);
        for (int32_t n = 0; n < steps; ++n)
            for (int32_t c = 0; c < components; ++c)
                stepBytes[static_cast<std::size_t>(n) * width + static_cast<std::size_t>(c)] =
                    ByteOf(colors[static_cast<std::size_t>(n)], c);
        std::vector<uint8_t> samples(grid.bytes.size() * width, 0);
        for (std::size_t i = 0; i < grid.bytes.size(); ++i) {
            if (grid.bytes[i] == 0 || high.bytes[i] == 0)
                continue;
            const int32_t n = std::min((high.bytes[i] - 1) * 255 + (grid.bytes[i] - 1), steps - 1);
            std::memcpy(samples.data() + i * width, stepBytes.data() + static_cast<std::size_t>(n) * width, width);
        }
        BlendBuffers::Give(BlendBuffers::kGrid, grid.bytes);
        out = BlendImageElement(doc, grid, space, samples);
        return true;
    }

    // 8. The palette: entry 0 empty, then the step colours.
    const int32_t entries = TENG_BlendPaletteSize(steps);
    std::vector<uint8_t> palette(static_cast<std::size_t>(entries) * static_cast<std::size_t>(components), 0);
    for (int32_t k = 1; k < entries; ++k) {
        const CPDF_Color& color = colors[static_cast<std::size_t>(TENG_BlendPaletteStep(k, steps))];
        for (int32_t c = 0; c < components; ++c)
            palette[static_cast<std::size_t>(k) * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] =
                ByteOf(color, c);
    }

    // 9. The image, 10. its element.
    const CPDF_ColorSpace indexed(CPDF_IndexedColorSpace(doc, space, entries, BlendStream(palette)));
    out = BlendImageElement(doc, grid, indexed, grid.bytes);
    return true;
}

bool TENG_RenderBlend(TENG_EngineContext& context, const GLOB_Doc& doc, int32_t object, int32_t steps,
                      TENG_PathSet& paths, const TENG_BlendStepRange* ranges, const CPDF_ColorSpace& space,
                      const std::vector<CPDF_Color>& colors, double resolution, double bleed, TENG_PathSet& scratch,
                      TENG_Box& clipBox, CPDE_Element& out, double& coverage)
{
    TENG_BlendRenderInput input;
    const TENG_ObjectRecord& record = context.Object(object);
    input.objectBox = TENG_Box{record.box[0], record.box[1], record.box[2], record.box[3]};
    input.pardlim = context.pardlim;
    input.zeroTolerance = context.zeroTolerance;
    input.sameDirOverlapFactor = context.sameDirOverlapFactor;
    input.oppositeDirOverlapFactor = context.oppositeDirOverlapFactor;
    input.resolution = resolution;
    input.bleed = bleed;
    return TENG_RenderBlend(input, doc, steps, paths, ranges, space, colors, scratch, clipBox, out, coverage);
}
