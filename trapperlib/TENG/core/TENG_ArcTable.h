#pragma once
// TENG_ArcTable: every arc of the planar map, in pages of 2^shift records so
// that an arc never moves once made (rings link arcs by index, and a split
// adds arcs while others are being read). Arc i lives in page i >> shift at
// slot i & (2^shift - 1). Pages are allocated zeroed as a whole and kept after
// a rollback for reuse; a reset or destroyed table hands its pages to a
// process-wide pool (at most 64 MB) that the next table takes them from.
//
// The per-arc side data (the live-successor hint and the journal's saved
// mark) lives in the same page, behind its arcs: it grows page by page with
// the arcs, never copied and with no spare room beyond the last page (a
// vector per field would double, and hold up to twice the arcs' count at a
// time, on a map of millions of arcs). A zeroed slot is no hint and no mark.
//
// The journal undoes a trial insertion: BeginJournal sets a checkpoint at the
// arc count, SaveArc copies an arc below the checkpoint before it first
// changes (later saves of the same arc are passed over: a per-arc mark of the
// journal it was saved in), and Rollback puts back every saved arc as it was
// at its first save and drops the arcs made since the checkpoint.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_PathRecords.h"

struct TENG_ArcRecord {
    int32_t arcbeg;              // begin-point ID, unique within the spath
    int32_t spath;
    TENG_PathPosition position;  // of the begin point
    TENG_Point point;            // the begin point
    int32_t xp;                  // crossing record of the begin point; -1 none
    int32_t right, left;         // region IDs
    int8_t ref;
    int16_t incl;                // > 0: short arc between coincident begins
    int16_t spec;                // 0 plain, bit 0 same region, -1 zero length or removed, ...
    int8_t outline;              // a later object's outline runs along the arc
    int8_t substituted;
    int8_t counted;
    uint16_t visitStamp;         // unsigned: counters run to 65535
    int32_t next, previous;      // ring links; -1 past the ends
    int32_t index;               // own index
};

class TENG_ArcTable
{
public:
    TENG_ArcTable() = default;
    ~TENG_ArcTable();
    TENG_ArcTable(const TENG_ArcTable&) = delete;
    TENG_ArcTable& operator=(const TENG_ArcTable&) = delete;

    // Pages of 2^shift arcs (shift clamped to 4 .. 20); one page, no arcs.
    void Init(int32_t shift);
    // All pages freed, one page again, no arcs, the journal emptied.
    void Reset();
    // The next arc, zeroed but for its index, which it is given. Throws
    // GLIB_BadAllocException (page size) when a page cannot be allocated; the
    // table is then unchanged.
    TENG_ArcRecord& NewArc();

    int32_t Count() const { return m_Count; }
    TENG_ArcRecord& At(int32_t i) { return m_Pages[static_cast<std::size_t>(i >> m_Shift)][i & m_Mask]; }
    const TENG_ArcRecord& At(int32_t i) const
    {
        return m_Pages[static_cast<std::size_t>(i >> m_Shift)][i & m_Mask];
    }

    void BeginJournal(int32_t step);
    // Saves the arc when it lies below the checkpoint and the count. The
    // tests are inline: most calls find the arc saved already.
    void SaveArc(int32_t i)
    {
        if (!m_JournalActive || i >= m_Checkpoint || i >= m_Count || i < 0)
            return;
        if (SavedMarkAt(i) != m_JournalNumber)
            AppendSaved(i);
    }
    void Rollback();
    // Arcs saved since BeginJournal, each counted once.
    int32_t JournalCount() const { return m_Journal.count; }
    // Bytes held by the pages and the journal.
    int64_t Bytes() const
    {
        return static_cast<int64_t>(m_Pages.size()) * static_cast<int64_t>(PageBytes(m_Shift)) +
               static_cast<int64_t>(m_Journal.allocated) * m_Journal.recordSize;
    }
    // The saved arc indices, ascending, each once.
    void JournalIndices(std::vector<int32_t>& out) const;
    int32_t Checkpoint() const { return m_Checkpoint; }
    bool JournalActive() const { return m_JournalActive; }

    // Live-successor hints. Short arcs between coincident begins (incl above
    // 0) stay in their rings, and where many outlines share edges they run
    // long, so a ring walk that skips them leaves a hint: the arc it found,
    // past only such arcs, and whether it wrapped over the ring's end to get
    // there. An arc linked in after another drops that one's hint (an arc
    // linked in after a short one, or at the head behind a short last arc,
    // is short itself); an arc that becomes short after the hint was left is
    // walked past from the hint on; nothing but a rollback makes a short arc
    // long again, and a rollback drops every hint.
    struct LiveHint {
        int32_t target = -1;  // -1: none
        bool wrapped = false;
    };
    LiveHint FindLiveHint(int32_t i) const
    {
        if (!HasSlot(i))
            return {};
        const StoredHint& hint = HintAt(i);
        if ((hint.epochAndWrap >> 1) == m_HintEpoch)
            return {hint.target, (hint.epochAndWrap & 1u) != 0};
        return {};
    }
    void SetLiveHint(int32_t i, int32_t target, bool wrapped);
    void DropLiveHint(int32_t i)
    {
        if (HasSlot(i))
            HintAt(i).epochAndWrap = 0;
    }
    void DropLiveHints();

private:
    // Live-successor hints by arc, valid where their epoch is the table's.
    struct StoredHint {
        int32_t target;
        uint32_t epochAndWrap;  // epoch << 1, wrapped in bit 0
    };
    // A page: 2^shift arcs, then a hint per arc, then a saved mark per arc.
    static std::size_t PageBytes(int32_t shift)
    {
        return (std::size_t{1} << shift) * (sizeof(TENG_ArcRecord) + sizeof(StoredHint) + sizeof(uint32_t));
    }
    // Whether arc slot i lies in an allocated page (i >= 0).
    bool HasSlot(int32_t i) const
    {
        return i >= 0 && static_cast<std::size_t>(i >> m_Shift) < m_Pages.size();
    }
    StoredHint* PageHints(std::size_t page) const
    {
        return reinterpret_cast<StoredHint*>(m_Pages[page] + (std::size_t{1} << m_Shift));
    }
    uint32_t* PageSavedMarks(std::size_t page) const
    {
        return reinterpret_cast<uint32_t*>(PageHints(page) + (std::size_t{1} << m_Shift));
    }
    StoredHint& HintAt(int32_t i) const { return PageHints(static_cast<std::size_t>(i >> m_Shift))[i & m_Mask]; }
    // The journal number arc i was last saved in (0: never since the page
    // was handed out).
    uint32_t& SavedMarkAt(int32_t i) const
    {
        return PageSavedMarks(static_cast<std::size_t>(i >> m_Shift))[i & m_Mask];
    }

    void AddPage();
    // Copies arc i into the journal and marks it saved.
    void AppendSaved(int32_t i);
    void FreePages();
    // A new number for the saved marks; all marks cleared when it wraps.
    void NextJournalNumber();

    std::vector<TENG_ArcRecord*> m_Pages;
    int32_t m_Shift = 15;
    int32_t m_Mask = (1 << 15) - 1;
    int32_t m_Count = 0;
    int32_t m_Checkpoint = 0;
    bool m_JournalActive = false;
    TENG_GVec m_Journal;  // {int32 index, int32 pad, TENG_ArcRecord}
    uint32_t m_JournalNumber = 0;
    uint32_t m_HintEpoch = 1;  // below 2^31
};
