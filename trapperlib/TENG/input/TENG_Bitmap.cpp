#include "TENG/input/TENG_Bitmap.h"

#include <cmath>
#include <cstring>

#include "CPDF/CPDF_DecodeArray.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_Smoothing.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace {

constexpr const char* kBitmapSource = "TENG_Bitmap";

// ---------------------------------------------------------------------------
// Row source over stream data.

}  // namespace

struct TENG_StreamRowSource::State {
    const GLOB_StreamData& data;
    GLOB_StreamReadState read;
    FILT_FilterBuffer* buffer = nullptr;
    explicit State(const GLOB_StreamData& d) : data(d), read(d.OpenRead(0)) {}
    ~State() { data.CloseRead(read); }
};

TENG_StreamRowSource::TENG_StreamRowSource(const GLOB_StreamData& data) : state_(new State(data)) {}

TENG_StreamRowSource::~TENG_StreamRowSource() { delete state_; }

bool TENG_StreamRowSource::ReadRow(uint8_t* out, size_t bytes)
{
    // A source that keeps handing back empty chunks without ending is
    // treated as ended.
    constexpr int kIdleReads = 64;
    int idle = 0;
    while (bytes > 0) {
        FILT_FilterBuffer* buf = state_->buffer;
        if (buf && !buf->IsExhausted()) {
            const size_t n = buf->DataAvailable() < bytes ? buf->DataAvailable() : bytes;
            std::memcpy(out, buf->GetReadPos(), n);
            buf->Consume(n);
            out += n;
            bytes -= n;
            idle = 0;
            continue;
        }
        if (buf && buf->IsEndOfData())
            return false;
        if (++idle > kIdleReads)
            return false;
        state_->buffer = &state_->data.Read(state_->read);
    }
    return true;
}

namespace {

// ---------------------------------------------------------------------------
// Tracing.

// A pending crack, or (stand >= 0) a stand-in for an open stretch folded
// away by band mode.
struct MaskNode {
    int32_t next;   // successor index, -1 while it does not exist
    int32_t stand;  // stand-in record, -1 for a crack
    uint16_t x, y;  // starting corner
    uint8_t code;
    uint8_t mark;
};

// A run of codes in the piece store, chained into a stretch.
struct MaskPiece {
    size_t offset;
    int64_t count;
    int32_t next;
};

struct MaskStandIn {
    int32_t head, tail;  // pieces
};

struct Tracer {
    int64_t w = 0, h = 0;
    bool flip = false;
    std::vector<MaskNode> nodes;
    std::vector<MaskPiece> pieces;
    std::vector<MaskStandIn> stands;
    std::vector<uint8_t> store;  // codes of folded stretches
    // Per column: the left-edge crack of the previous row (up) and of this
    // row (down), as node index and direction at the row line it meets.
    std::vector<int32_t> upNode, downNode;
    std::vector<uint8_t> upCode, downCode;
    TENG_MaskChainTable* out = nullptr;

    int32_t Add(uint8_t code, int64_t x, int64_t y)
    {
        MaskNode n;
        n.next = -1;
        n.stand = -1;
        n.x = static_cast<uint16_t>(x);
        n.y = static_cast<uint16_t>(y);
        n.code = code;
        n.mark = 0;
        nodes.push_back(n);
        ++out->nodesCreated;
        return static_cast<int32_t>(nodes.size() - 1);
    }

    // Links the cracks that meet at corner (X, line): in- and outgoing by
    // their direction there. Where two pass (only a diagonal pair of the
    // pixels on the tracer's side), each incoming crack turns left as seen
    // with rows growing downward. False for a broken corner.
    bool LinkCorner(int32_t up, uint8_t upDir, int32_t left, int32_t right, int32_t down)
    {
        int32_t in[2], out2[2];
        uint8_t inDir[2], outDir[2];
        int ni = 0, no = 0;
        const auto add = [&](int32_t node, uint8_t dir, bool incoming) {
            if (incoming) {
                if (ni == 2)
                    return false;
                in[ni] = node;
                inDir[ni++] = dir;
            } else {
                if (no == 2)
                    return false;
                out2[no] = node;
                outDir[no++] = dir;
            }
            return true;
        };
        if (up >= 0 && !add(up, upDir, upDir == 6))
            return false;
        if (left >= 0 && !add(left, nodes[static_cast<size_t>(left)].code, nodes[static_cast<size_t>(left)].code == 0))
            return false;
        if (right >= 0 && !add(right, nodes[static_cast<size_t>(right)].code, nodes[static_cast<size_t>(right)].code == 4))
            return false;
        if (down >= 0 && !add(down, nodes[static_cast<size_t>(down)].code, nodes[static_cast<size_t>(down)].code == 2))
            return false;
        if (ni != no)
            return false;
        if (ni == 1) {
            nodes[static_cast<size_t>(in[0])].next = out2[0];
            return true;
        }
        for (int i = 0; i < ni; ++i) {
            const uint8_t want = static_cast<uint8_t>((inDir[i] + 2) & 7);
            int j = 0;
            while (j < no && outDir[j] != want)
                ++j;
            if (j == no)
                return false;
            nodes[static_cast<size_t>(in[i])].next = out2[j];
        }
        return true;
    }

    void AppendCodes(int32_t entry, std::vector<uint8_t>& dst) const
    {
        const MaskNode& n = nodes[static_cast<size_t>(entry)];
        if (n.stand < 0) {
            dst.push_back(n.code);
            return;
        }
        for (int32_t p = stands[static_cast<size_t>(n.stand)].head; p >= 0; p = pieces[static_cast<size_t>(p)].next) {
            const MaskPiece& pc = pieces[static_cast<size_t>(p)];
            dst.insert(dst.end(), store.begin() + static_cast<std::ptrdiff_t>(pc.offset),
                       store.begin() + static_cast<std::ptrdiff_t>(pc.offset + static_cast<size_t>(pc.count)));
        }
    }

    // Writes every closed loop out as a chain, in table order, and folds each
    // open stretch into a stand-in at the front of a new table. Returns false
    // when a stretch is broken.
    bool Flush(bool final)
    {
        const size_t n = nodes.size();
        std::vector<uint8_t> hasPred(n, 0);
        for (const MaskNode& nd : nodes)
            if (nd.next >= 0)
                hasPred[static_cast<size_t>(nd.next)] = 1;
        std::vector<MaskNode> fresh;
        std::vector<MaskStandIn> freshStands;
        std::vector<int32_t> remap(n, -1);
        // Open stretches: from each node without a predecessor to the open end.
        for (size_t s = 0; s < n; ++s) {
            if (hasPred[s])
                continue;
            if (final)
                return false;
            MaskStandIn si{-1, -1};
            const auto addPiece = [&](size_t offset, int64_t count) {
                const int32_t id = static_cast<int32_t>(pieces.size());
                pieces.push_back(MaskPiece{offset, count, -1});
                if (si.tail >= 0)
                    pieces[static_cast<size_t>(si.tail)].next = id;
                else
                    si.head = id;
                si.tail = id;
            };
            size_t runStart = store.size();
            int32_t e = static_cast<int32_t>(s), last = -1;
            while (e >= 0) {
                MaskNode& nd = nodes[static_cast<size_t>(e)];
                if (nd.mark)
                    return false;
                nd.mark = 1;
                if (nd.stand < 0) {
                    store.push_back(nd.code);
                } else {
                    if (store.size() > runStart)
                        addPiece(runStart, static_cast<int64_t>(store.size() - runStart));
                    const MaskStandIn& old = stands[static_cast<size_t>(nd.stand)];
                    if (si.tail >= 0)
                        pieces[static_cast<size_t>(si.tail)].next = old.head;
                    else
                        si.head = old.head;
                    si.tail = old.tail;
                    runStart = store.size();
                }
                last = e;
                e = nd.next;
            }
            if (store.size() > runStart)
                addPiece(runStart, static_cast<int64_t>(store.size() - runStart));
            const MaskNode& head = nodes[s];
            const MaskNode& tail = nodes[static_cast<size_t>(last)];
            MaskNode stand;
            stand.next = -1;
            stand.stand = static_cast<int32_t>(freshStands.size());
            stand.x = head.x;
            stand.y = head.y;
            stand.code = 0;
            stand.mark = 0;
            freshStands.push_back(si);
            const int32_t id = static_cast<int32_t>(fresh.size());
            fresh.push_back(stand);
            // Both ends are left-edge cracks of the last row traced.
            if (head.stand >= 0 || tail.stand >= 0)
                return false;
            remap[s] = id;
            remap[static_cast<size_t>(last)] = id;
        }
        // Closed loops, each from its first node in table order.
        for (size_t s = 0; s < n; ++s) {
            if (nodes[s].mark)
                continue;
            TENG_MaskChain chain;
            chain.offset = out->codes.size();
            chain.startX = nodes[s].x;
            chain.startY = nodes[s].y;
            chain.closed = 1;
            int32_t e = static_cast<int32_t>(s);
            do {
                MaskNode& nd = nodes[static_cast<size_t>(e)];
                if (nd.mark || nd.next < 0)
                    return false;
                nd.mark = 1;
                AppendCodes(e, out->codes);
                e = nd.next;
            } while (e != static_cast<int32_t>(s));
            chain.count = static_cast<int64_t>(out->codes.size() - chain.offset);
            out->chains.push_back(chain);
        }
        if (final)
            return true;
        // The column records now name the stand-ins.
        for (size_t x = 0; x < downNode.size(); ++x) {
            if (downNode[x] >= 0) {
                const int32_t r = remap[static_cast<size_t>(downNode[x])];
                if (r < 0)
                    return false;
                downNode[x] = r;
            }
        }
        nodes.swap(fresh);
        stands.swap(freshStands);
        return true;
    }
};

inline bool Bit(const uint8_t* row, int64_t x)
{
    // row[0] is the guard byte; pixel x is in row[1 + x / 8].
    return (row[1 + (x >> 3)] >> (7 - (x & 7))) & 1u;
}

}  // namespace

bool TENG_TraceMaskRows(TENG_MaskRowSource& rows, int64_t width, int64_t height, bool setIsPainted, bool positiveDet,
                        int64_t nodeLimit, TENG_MaskChainTable& out, int64_t bandNodes)
{
    out.chains.clear();
    out.codes.clear();
    out.nodesCreated = 0;
    out.peakPending = 0;
    if (width <= 0 || height <= 0)
        return true;
    if (width > TENG_kMaxMaskSide || height > TENG_kMaxMaskSide)
        return false;
    const size_t n = static_cast<size_t>((width + 7) / 8);
    const unsigned rem = static_cast<unsigned>(width % 8);
    const uint8_t lastMask = rem ? static_cast<uint8_t>(0xFFu << (8 - rem)) : 0xFF;
    std::vector<uint8_t> bufA(n + 2, 0), bufB(n + 2, 0);
    uint8_t* cur = bufA.data();
    uint8_t* prev = bufB.data();

    Tracer t;
    t.w = width;
    t.h = height;
    t.flip = !positiveDet;
    t.out = &out;
    const size_t cols = static_cast<size_t>(width) + 1;
    t.upNode.assign(cols, -1);
    t.downNode.assign(cols, -1);
    t.upCode.assign(cols, 0);
    t.downCode.assign(cols, 0);
    t.nodes.reserve(static_cast<size_t>(bandNodes < 110000 ? bandNodes + 1 : 110000));

    for (int64_t y = 0; y <= height; ++y) {
        if (y < height) {
            if (!rows.ReadRow(cur + 1, n)) {
                GLIB_LogMessage(GLIB_LOG_ERROR, "READING BITMAP ENDED PREMATURELY", kBitmapSource, __LINE__);
                return false;
            }
            if (!setIsPainted)
                for (size_t i = 1; i <= n; ++i)
                    cur[i] = static_cast<uint8_t>(~cur[i]);
            cur[n] &= lastMask;
        } else {
            std::memset(cur + 1, 0, n);
        }
        cur[n + 1] = 0;
        std::fill(t.downNode.begin(), t.downNode.end(), -1);

        int32_t lastTop = -1;  // top crack of the pixel to the left
        const size_t spanBytes = rem ? n : n + 1;
        for (size_t i = 0; i < spanBytes; ++i) {
            const unsigned c = cur[1 + i], p = prev[1 + i];
            const unsigned hcr = c ^ ((c >> 1) | ((cur[i] & 1u) << 7));
            if (((c ^ p) | hcr) == 0 && lastTop < 0 && t.upNode[i * 8] < 0)
                continue;
            for (int64_t x = static_cast<int64_t>(i) * 8; x < static_cast<int64_t>(i) * 8 + 8 && x <= width; ++x) {
                const bool pc = x < width && Bit(cur, x);
                const bool pp = x < width && Bit(prev, x);
                const bool pl = x > 0 && Bit(cur, x - 1);
                int32_t top = -1, left = -1;
                if (pc != pp) {
                    const bool tv = pc != t.flip;
                    top = tv ? t.Add(0, x, y) : t.Add(4, x + 1, y);
                }
                if (y < height && pc != pl) {
                    const bool tv = pc != t.flip;
                    left = tv ? t.Add(2, x, y + 1) : t.Add(6, x, y);
                    t.downNode[static_cast<size_t>(x)] = left;
                    t.downCode[static_cast<size_t>(x)] = tv ? 2 : 6;
                }
                const int32_t up = t.upNode[static_cast<size_t>(x)];
                if (up >= 0 || lastTop >= 0 || top >= 0 || left >= 0) {
                    if (!t.LinkCorner(up, t.upCode[static_cast<size_t>(x)], lastTop, top, left))
                        return false;
                }
                lastTop = top;
            }
        }
        if (nodeLimit > 0 && out.nodesCreated > nodeLimit)
            return false;
        if (static_cast<int64_t>(t.nodes.size()) > out.peakPending)
            out.peakPending = static_cast<int64_t>(t.nodes.size());
        if (y < height && static_cast<int64_t>(t.nodes.size()) > bandNodes) {
            if (!t.Flush(false))
                return false;
        }
        t.upNode.swap(t.downNode);
        t.upCode.swap(t.downCode);
        uint8_t* s = cur;
        cur = prev;
        prev = s;
    }
    return t.Flush(true);
}

bool TENG_TraceImageMask(const GLOB_StreamData& data, int64_t width, int64_t height, const CPDF_DecodeArray& decode,
                         const double matrix[6], int64_t nodeLimit, TENG_PathSet& ps)
{
    bool setIsPainted;
    if (decode.GetNumPairs() == 1)
        setIsPainted = decode.GetLow(0) >= 0.001;
    else if (decode.GetNumPairs() == 0)
        setIsPainted = false;
    else {
        GLIB_LogMessage(GLIB_LOG_ERROR, "ILLEGAL DECODE ARRAY", kBitmapSource, __LINE__);
        return false;
    }
    const bool positiveDet = matrix[0] * matrix[3] - matrix[1] * matrix[2] > 0;
    if (width > TENG_kMaxMaskSide || height > TENG_kMaxMaskSide)
        return false;
    TENG_MaskChainTable table;
    {
        TENG_StreamRowSource rows(data);
        if (!TENG_TraceMaskRows(rows, width, height, setIsPainted, positiveDet, nodeLimit, table))
            return false;
    }
    TENG_MaskChainsToPaths(table, width, height, matrix, ps);
    return true;
}

void TENG_MaskChainsToPaths(const TENG_MaskChainTable& table, int64_t width, int64_t height, const double m[6],
                            TENG_PathSet& ps)
{
    const int32_t subPathsBefore = ps.subPathCount;
    const int32_t segmentsBefore = ps.segments.count;
    const double w = static_cast<double>(width > 0 ? width : 1), h = static_cast<double>(height > 0 ? height : 1);
    // A corner (x, y) of the pixel grid in user space.
    const auto corner = [&](int64_t x, int64_t y) {
        const double u = static_cast<double>(x) / w, v = static_cast<double>(height - y) / h;
        return TENG_Point{m[0] * u + m[2] * v + m[4], m[1] * u + m[3] * v + m[5]};
    };
    static const int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    for (const TENG_MaskChain& chain : table.chains) {
        if (!chain.closed) {
            GLIB_LogMessage(GLIB_LOG_ERROR, "A NON_CIRCULAR CHAIN", kBitmapSource, __LINE__);
            continue;
        }
        if (chain.count <= 0)
            continue;
        const uint8_t* codes = table.codes.data() + chain.offset;
        ps.subPaths.Reserve(ps.subPathCount + 1);
        TENG_PathSet::BeginSubPath(ps);
        const int32_t owner = ps.subPathCount - 1;
        int64_t x = chain.startX, y = chain.startY;
        TENG_Point p = corner(x, y);
        int32_t segs = 0;
        for (int64_t i = 0; i < chain.count;) {
            const uint8_t c = codes[i] & 7;
            int64_t k = 0;
            while (i < chain.count && (codes[i] & 7) == c) {
                ++k;
                ++i;
            }
            x += k * kDx[c];
            y += k * kDy[c];
            const TENG_Point q = corner(x, y);
            TENG_LineRec& line = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, segs++);
            line.p[0] = p;
            line.p[1] = q;
            p = q;
        }
        TENG_SubPath& sp = ps.SubPath(owner);
        sp.segCount = segs;
        sp.closure = 1;
    }
    if (TENG_BailOutState* b = ps.budget) {
        b->pixelWidth = std::hypot(m[0], m[1]) / w;
        b->pixelHeight = std::hypot(m[2], m[3]) / h;
        b->imageWidth = static_cast<int32_t>(width);
        b->imageHeight = static_cast<int32_t>(height);
        b->loopCount = ps.subPathCount - subPathsBefore;
        b->segmentCount = ps.segments.count - segmentsBefore;
        for (int i = 0; i < 6; ++i)
            b->imageMatrix[i] = m[i];
    }
}

void TENG_SmoothMaskOutlines(TENG_PathSet& ps, double tolerance, TENG_PathSet& scratch1, TENG_PathSet& scratch2)
{
    const TENG_BailOutState* b = ps.budget;
    if (!b)
        return;
    const double half = 0.5 * tolerance;
    if (!(half >= b->pixelWidth && half >= b->pixelHeight))
        return;
    if (b->segmentCount > 200)
        return;
    if (static_cast<double>(b->loopCount) >
        0.01 * static_cast<double>(b->imageWidth) * static_cast<double>(b->imageHeight))
        return;
    const double s = 0.25 * (b->pixelWidth < b->pixelHeight ? b->pixelWidth : b->pixelHeight);
    scratch1.Reset();
    const TENG_SmoothParams params{s, tolerance, half};
    const int32_t split = ps.groupSplit;
    TENG_SmoothSubPaths(ps, scratch1, split, -1, 2, params);
    scratch2.Reset();
    scratch1.groupSplit = 0;
    if (!simplify_path(scratch1, scratch2, 0, 1, 1, 1, 1, nullptr))
        return;
    if (split == 0) {
        ps.Reset();
        TENG_PathSet::AppendSubPaths(ps, scratch2, 0, -1);
        return;
    }
    // The clip goes through the first scratch set, emptied first so that the
    // smoothed outlines left there do not come back ahead of it.
    scratch1.Reset();
    TENG_PathSet::AppendSubPaths(scratch1, ps, 0, split);
    TENG_BailOutState* keep = ps.budget;
    ps.Reset();
    ps.budget = keep;
    TENG_PathSet::AppendSubPaths(ps, scratch1, 0, -1);
    ps.groupSplit = ps.subPathCount;
    TENG_PathSet::AppendSubPaths(ps, scratch2, 0, -1);
}
