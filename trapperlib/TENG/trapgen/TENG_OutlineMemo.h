#pragma once
// TENG_OutlineMemo: the region outlines that the traces near a band have
// walked in one trap-building pass, so that the next band asking for the
// same outline gets it without walking the map again. A trap that clips to
// its region's outlines traces every outline its box meets; on a page of
// grids the bands along one line meet the same cells band after band, and
// each cell was walked node by node for every one of them.
//
// A trace is a function of the map, of the start arc and region, and of which
// of the arcs it looks at carry the walk's stamp (earlier outlines of the
// same walk stamp theirs, and a step never enters a stamped arc). The memo
// keeps, with each trace, every arc whose stamp the trace read before it
// stamped the arc itself, and the stamp it saw; a kept trace is replayed only
// when each of those arcs shows the same stamp state again, so a replay gives
// exactly what the walk would: the same arcs stamped, the same sub-path
// (record, segments, lines and curves as written), the same arc count and
// bridge length, the same failure.
//
// The map must not change while the memo holds traces: it is open only
// during a trap-building pass, which changes the map in trial insertions
// alone, and the traces taken while a trial is in the map are neither kept
// nor replayed (the trial is rolled back before the next band clips). Each kept trace also holds the table
// counts and tolerance it was taken with and is replayed only under the same.
// The memo holds about kMaxBytes at most; past that it starts again.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "TENG/geometry/TENG_PathRecords.h"

class TENG_EngineContext;
class TENG_PathSet;

class TENG_OutlineMemo
{
public:
    static constexpr std::size_t kMaxBytes = std::size_t{24} << 20;

    // A trap-building pass opens the memo and closes it when it ends; both
    // forget every trace and give the storage back. While closed nothing is
    // kept or replayed.
    void Open();
    void Close();
    bool IsOpen() const { return m_Open; }

    // Replays the trace of the region's outline through arc (of spath) under
    // stamp when one is kept whose stamp reads hold again: 1 traced (its
    // sub-path appended to result), 0 failed, -1 none applies (then walk
    // with Record around the trace).
    int Replay(TENG_EngineContext& context, int32_t region, int32_t spath, int32_t arc, uint16_t stamp,
               TENG_PathSet& result, int32_t& arcCount);

    // Whether a trace is being recorded: the walks then report the stamps
    // they read and write.
    bool Recording() const { return m_Recording; }
    void Read(int32_t arc, bool stamped)
    {
        if (Seen(arc))
            return;
        m_Reads.push_back(arc * 2 + (stamped ? 1 : 0));
    }
    void Wrote(int32_t arc)
    {
        Seen(arc);
        m_Writes.push_back(arc);
    }

    // The live arcs of a spath's ring in the order a walk from its first live
    // arc meets them (each with the live arc after it, -1 where the ring
    // broke off), and the segments each one's piece runs over: from `from`
    // on, round the ring, to `to` (from == to + 1 mod the segment count: the
    // whole ring). Kept for the pass like the traces; the list stays valid
    // until the next call.
    struct Piece {
        int32_t arc, next;
        int32_t from, to;
    };
    const Piece* Pieces(TENG_EngineContext& context, int32_t spath, int32_t& count);

    // Counters for tests: traces replayed and traces walked and kept.
    int64_t Replayed() const { return m_Replayed; }
    int64_t Recorded() const { return m_Recorded; }

    // Records one trace: logs the stamps from construction on; Keep stores
    // what the trace gave (ok, its sub-path at index `written` of result
    // when ok, the arcs it counted and its longest bridge). Without Keep
    // nothing is stored.
    class Record
    {
    public:
        Record(TENG_OutlineMemo& memo, TENG_EngineContext& context);
        ~Record();
        Record(const Record&) = delete;
        Record& operator=(const Record&) = delete;
        void Keep(int32_t region, int32_t spath, int32_t arc, int ok, const TENG_PathSet& result, int32_t written,
                  int32_t counted, double bridge);

    private:
        TENG_OutlineMemo& m_Memo;
        TENG_EngineContext& m_Context;
        bool m_Active;
    };

private:
    struct Entry {
        int32_t spath;
        int32_t arcs, crossings, spaths;  // the table counts it was taken with
        double tolerance;
        int32_t ok;
        int32_t counted;
        double bridge;
        std::size_t reads, readCount;    // into m_ReadStore: arc * 2 + stamped
        std::size_t writes, writeCount;  // into m_WriteStore
        std::size_t record;              // into m_RecordStore (recordSize bytes)
        int32_t recordSize;
        std::size_t segments, segmentCount, lines, lineCount, curves, curveCount;
    };

    bool Seen(int32_t arc);
    void Clear();
    void ClearTraces();
    std::size_t Bytes() const;
    static uint64_t Key(int32_t region, int32_t arc)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(arc)) << 32) | static_cast<uint32_t>(region);
    }

    std::unordered_map<uint64_t, std::size_t> m_Index;
    std::vector<Entry> m_Entries;
    std::vector<int32_t> m_ReadStore, m_WriteStore;
    std::vector<unsigned char> m_RecordStore;
    std::vector<TENG_Segment> m_SegmentStore;
    std::vector<TENG_LineRec> m_LineStore;
    std::vector<TENG_CurveRec> m_CurveStore;
    // Per spath: where its pieces start in m_PieceStore and how many.
    struct PieceRange {
        std::size_t first;
        int32_t count;
    };
    std::unordered_map<int32_t, PieceRange> m_Rings;
    std::vector<Piece> m_PieceStore;
    std::vector<Piece> m_TrialPieces;
    int32_t m_RingArcs = -1, m_RingSpaths = -1;  // the table counts they were taken with

    bool m_Open = false;
    // The trace being recorded.
    bool m_Recording = false;
    std::vector<int32_t> m_Reads, m_Writes;
    std::vector<uint32_t> m_Marks;  // per arc: the recording that saw it last
    uint32_t m_Epoch = 0;

    int64_t m_Replayed = 0, m_Recorded = 0;
};
