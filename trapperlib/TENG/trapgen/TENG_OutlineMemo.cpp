#include "TENG/trapgen/TENG_OutlineMemo.h"

#include <algorithm>
#include <cstring>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_WalkScratch.h"

void TENG_OutlineMemo::Open()
{
    Clear();
    m_Open = true;
}

void TENG_OutlineMemo::Close()
{
    Clear();
    m_Open = false;
}

void TENG_OutlineMemo::Clear()
{
    ClearTraces();
    m_Rings = {};
    m_PieceStore = {};
    m_TrialPieces = {};
    if (!m_Recording)
        m_Marks = {};
}

void TENG_OutlineMemo::ClearTraces()
{
    // The storage goes too: a pass of a large page may have filled it.
    m_Index = {};
    m_Entries = {};
    m_ReadStore = {};
    m_WriteStore = {};
    m_RecordStore = {};
    m_SegmentStore = {};
    m_LineStore = {};
    m_CurveStore = {};
}

std::size_t TENG_OutlineMemo::Bytes() const
{
    return sizeof(int32_t) * (m_ReadStore.size() + m_WriteStore.size()) + m_RecordStore.size() +
           sizeof(TENG_Segment) * m_SegmentStore.size() + sizeof(TENG_LineRec) * m_LineStore.size() +
           sizeof(TENG_CurveRec) * m_CurveStore.size() + (sizeof(Entry) + 32) * m_Entries.size() +
           sizeof(Piece) * m_PieceStore.size() + 32 * m_Rings.size();
}

bool TENG_OutlineMemo::Seen(int32_t arc)
{
    const std::size_t at = static_cast<std::size_t>(arc);
    if (at >= m_Marks.size())
        m_Marks.resize(std::max(at + 1, 2 * m_Marks.size()), 0u);
    if (m_Marks[at] == m_Epoch)
        return true;
    m_Marks[at] = m_Epoch;
    return false;
}

int TENG_OutlineMemo::Replay(TENG_EngineContext& context, int32_t region, int32_t spath, int32_t arc, uint16_t stamp,
                             TENG_PathSet& result, int32_t& arcCount)
{
    if (!m_Open || context.incrementalBase != 0 || m_Recording)
        return -1;
    const auto found = m_Index.find(Key(region, arc));
    if (found == m_Index.end())
        return -1;
    const Entry& e = m_Entries[found->second];
    if (e.spath != spath || e.arcs != context.arcTable.Count() || e.crossings != context.crossingPoints.count ||
        e.spaths != context.subPaths.count || e.tolerance != context.pardlim ||
        (e.ok && e.recordSize != result.subPaths.recordSize))
        return -1;
    const int32_t* reads = m_ReadStore.data() + e.reads;
    for (std::size_t k = 0; k < e.readCount; ++k) {
        const int32_t arcRead = reads[k] >> 1;
        if ((context.arcTable.At(arcRead).visitStamp == stamp) != ((reads[k] & 1) != 0))
            return -1;
    }
    if (e.ok) {
        // The sub-path as the writer left it: its record, then its segments
        // with their lines and curves in the order written.
        const int32_t at = result.subPathCount;
        const int32_t recordSize = result.subPaths.recordSize;
        result.subPaths.Reserve(at + 1);
        result.segments.Reserve(result.segments.count + static_cast<int32_t>(e.segmentCount));
        result.lines.Reserve(result.lines.count + static_cast<int32_t>(e.lineCount));
        result.curves.Reserve(result.curves.count + static_cast<int32_t>(e.curveCount));
        std::memcpy(&result.SubPath(at), m_RecordStore.data() + e.record, static_cast<std::size_t>(recordSize));
        TENG_SubPath& sp = result.SubPath(at);
        sp.firstSeg = result.segments.count;
        const TENG_LineRec* lines = m_LineStore.data() + e.lines;
        const TENG_CurveRec* curves = m_CurveStore.data() + e.curves;
        for (std::size_t k = 0; k < e.segmentCount; ++k) {
            TENG_Segment seg = m_SegmentStore[e.segments + k];
            if (seg.geom > 0) {
                const int32_t line = result.lines.count++;
                result.Line(line) = *lines++;
                seg.geom = line;
            } else {
                const int32_t curve = result.curves.count++;
                result.Curve(curve) = *curves++;
                seg.geom = -curve;
            }
            seg.owner = at;
            result.Segment(result.segments.count++) = seg;
        }
        result.subPathCount = at + 1;
        result.subPaths.count = result.subPathCount;
    }
    const int32_t* writes = m_WriteStore.data() + e.writes;
    for (std::size_t k = 0; k < e.writeCount; ++k)
        context.arcTable.At(writes[k]).visitStamp = stamp;
    arcCount += e.counted;
    TENG_WalkScratch& walks = TENG_WalkScratch::Of(context);
    walks.longestBridge = std::max(walks.longestBridge, e.bridge);
    ++m_Replayed;
    return e.ok;
}

TENG_OutlineMemo::Record::Record(TENG_OutlineMemo& memo, TENG_EngineContext& context)
    : m_Memo(memo), m_Context(context), m_Active(memo.m_Open && context.incrementalBase == 0 && !memo.m_Recording)
{
    if (!m_Active)
        return;
    memo.m_Recording = true;
    memo.m_Reads.clear();
    memo.m_Writes.clear();
    if (++memo.m_Epoch == 0) {
        std::fill(memo.m_Marks.begin(), memo.m_Marks.end(), 0u);
        memo.m_Epoch = 1;
    }
}

TENG_OutlineMemo::Record::~Record()
{
    if (m_Active)
        m_Memo.m_Recording = false;
}

void TENG_OutlineMemo::Record::Keep(int32_t region, int32_t spath, int32_t arc, int ok, const TENG_PathSet& result,
                                    int32_t written, int32_t counted, double bridge)
{
    if (!m_Active)
        return;
    m_Active = false;
    TENG_OutlineMemo& memo = m_Memo;
    memo.m_Recording = false;
    if (ok && (written < 0 || written != result.subPathCount - 1))
        return;
    if (memo.Bytes() > kMaxBytes)
        memo.ClearTraces();
    Entry e{};
    e.spath = spath;
    e.arcs = m_Context.arcTable.Count();
    e.crossings = m_Context.crossingPoints.count;
    e.spaths = m_Context.subPaths.count;
    e.tolerance = m_Context.pardlim;
    e.ok = ok ? 1 : 0;
    e.counted = counted;
    e.bridge = bridge;
    e.reads = memo.m_ReadStore.size();
    e.readCount = memo.m_Reads.size();
    memo.m_ReadStore.insert(memo.m_ReadStore.end(), memo.m_Reads.begin(), memo.m_Reads.end());
    e.writes = memo.m_WriteStore.size();
    e.writeCount = memo.m_Writes.size();
    memo.m_WriteStore.insert(memo.m_WriteStore.end(), memo.m_Writes.begin(), memo.m_Writes.end());
    e.record = memo.m_RecordStore.size();
    e.segments = memo.m_SegmentStore.size();
    e.lines = memo.m_LineStore.size();
    e.curves = memo.m_CurveStore.size();
    if (ok) {
        const TENG_SubPath& sp = result.SubPath(written);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&sp);
        e.recordSize = result.subPaths.recordSize;
        memo.m_RecordStore.insert(memo.m_RecordStore.end(), bytes,
                                  bytes + static_cast<std::size_t>(result.subPaths.recordSize));
        e.segmentCount = static_cast<std::size_t>(std::max(sp.segCount, 0));
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const TENG_Segment& seg = result.Segment(sp.firstSeg + k);
            memo.m_SegmentStore.push_back(seg);
            if (seg.geom > 0)
                memo.m_LineStore.push_back(result.Line(seg.geom));
            else
                memo.m_CurveStore.push_back(result.Curve(-seg.geom));
        }
        e.lineCount = memo.m_LineStore.size() - e.lines;
        e.curveCount = memo.m_CurveStore.size() - e.curves;
    }
    const auto [slot, added] = memo.m_Index.try_emplace(Key(region, arc), memo.m_Entries.size());
    if (added)
        memo.m_Entries.push_back(e);
    else
        memo.m_Entries[slot->second] = e;
    ++memo.m_Recorded;
}

const TENG_OutlineMemo::Piece* TENG_OutlineMemo::Pieces(TENG_EngineContext& context, int32_t spath, int32_t& count)
{
    count = 0;
    // Outside a pass, or while a trial insertion is in the map (its rings are
    // not the pass's), listed each time and not kept.
    const bool keep = m_Open && context.incrementalBase == 0;
    if (!keep)
        m_TrialPieces.clear();
    else if (m_RingArcs != context.arcTable.Count() || m_RingSpaths != context.subPaths.count) {
        m_Rings.clear();
        m_PieceStore.clear();
        m_RingArcs = context.arcTable.Count();
        m_RingSpaths = context.subPaths.count;
    }
    if (keep) {
        const auto found = m_Rings.find(spath);
        if (found != m_Rings.end()) {
            count = found->second.count;
            return m_PieceStore.data() + found->second.first;
        }
        if (Bytes() > kMaxBytes)
            Clear();
    }
    std::vector<Piece>& store = keep ? m_PieceStore : m_TrialPieces;
    const std::size_t first = store.size();
    TENG_Ring ring(context, spath);
    const int32_t start = ring.FirstArc(true);
    const TENG_SubPath& sp = context.Spath(spath).path;
    const int32_t segs = sp.segCount;
    const int32_t arcs = context.Spath(spath).arcCount;
    int32_t a = start;
    for (int32_t guard = 0; start >= 0 && guard <= arcs && a >= 0; ++guard) {
        const int32_t next = ring.NextArc(a, true);
        Piece piece{a, next, context.arcTable.At(a).position.seg, 0};
        if (next >= 0 && segs > 0) {
            const int32_t to = next == a ? piece.from - 1 : context.arcTable.At(next).position.seg;
            piece.to = ((to % segs) + segs) % segs;
        }
        store.push_back(piece);
        if (next == start)
            break;
        a = next;
    }
    const int32_t made = static_cast<int32_t>(store.size() - first);
    if (keep)
        m_Rings.emplace(spath, PieceRange{first, made});
    count = made;
    return store.data() + first;
}
