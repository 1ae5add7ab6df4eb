#include "TENG/core/TENG_ArcTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "GLIB/GLIB_BadAllocException.h"

namespace {

struct ArcJournalRecord {
    int32_t index;
    int32_t pad;
    TENG_ArcRecord arc;
};

// Pages given back by tables that were reset or destroyed, by size, for the
// next table: a page of a large map is megabytes, and fresh pages cost a
// page fault every few kilobytes at their first touch. The pool keeps at
// most kPooledBytes; pages beyond that are freed.
constexpr std::size_t kPooledBytes = std::size_t{64} << 20;

struct PagePool {
    std::mutex lock;
    std::vector<std::pair<std::size_t, TENG_ArcRecord*>> pages;  // bytes, page
    std::size_t bytes = 0;

    ~PagePool()
    {
        for (auto& [size, page] : pages)
            std::free(page);
    }
    // A zeroed page of this size, or null when none is kept.
    TENG_ArcRecord* Take(std::size_t size)
    {
        std::lock_guard<std::mutex> hold(lock);
        for (std::size_t i = pages.size(); i-- > 0;)
            if (pages[i].first == size) {
                TENG_ArcRecord* page = pages[i].second;
                pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(i));
                bytes -= size;
                std::memset(static_cast<void*>(page), 0, size);
                return page;
            }
        return nullptr;
    }
    void Give(std::size_t size, TENG_ArcRecord* page)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            if (bytes + size <= kPooledBytes) {
                pages.emplace_back(size, page);
                bytes += size;
                return;
            }
        }
        std::free(page);
    }
};

PagePool& Pool()
{
    static PagePool pool;
    return pool;
}

} // namespace

TENG_ArcTable::~TENG_ArcTable()
{
    FreePages();
}

void TENG_ArcTable::FreePages()
{
    const std::size_t bytes = PageBytes(m_Shift);
    for (TENG_ArcRecord* page : m_Pages)
        Pool().Give(bytes, page);
    m_Pages.clear();
}

void TENG_ArcTable::AddPage()
{
    if (m_Pages.size() == m_Pages.capacity())
        m_Pages.reserve(m_Pages.size() + 100);
    const std::size_t bytes = PageBytes(m_Shift);
    TENG_ArcRecord* page = Pool().Take(bytes);
    if (!page)
        page = static_cast<TENG_ArcRecord*>(std::calloc(1, bytes));
    if (!page)
        throw GLIB_BadAllocException(bytes, __FILE__, __LINE__);
    m_Pages.push_back(page);
}

void TENG_ArcTable::Init(int32_t shift)
{
    FreePages();
    m_Shift = std::clamp(shift, 4, 20);
    m_Mask = (1 << m_Shift) - 1;
    m_Count = 0;
    m_Checkpoint = 0;
    m_JournalActive = false;
    m_Journal.count = 0;
    m_HintEpoch = 1;
    AddPage();
}

void TENG_ArcTable::Reset()
{
    Init(m_Shift);
}

TENG_ArcRecord& TENG_ArcTable::NewArc()
{
    if (m_Count == 0x7FFFFFFF)
        throw GLIB_BadAllocException(sizeof(TENG_ArcRecord), __FILE__, __LINE__);
    if (static_cast<std::size_t>(m_Count >> m_Shift) >= m_Pages.size())
        AddPage();
    TENG_ArcRecord& arc = At(m_Count);
    arc = TENG_ArcRecord{};
    arc.index = m_Count++;
    return arc;
}

void TENG_ArcTable::NextJournalNumber()
{
    if (++m_JournalNumber == 0) {
        const std::size_t slots = std::size_t{1} << m_Shift;
        for (std::size_t page = 0; page < m_Pages.size(); ++page)
            std::fill(PageSavedMarks(page), PageSavedMarks(page) + slots, 0u);
        m_JournalNumber = 1;
    }
}

void TENG_ArcTable::BeginJournal(int32_t step)
{
    if (!m_Journal.recordSize)
        m_Journal.Init(static_cast<int32_t>(sizeof(ArcJournalRecord)), std::max(step, 1), 1, 0);
    m_Journal.count = 0;
    m_Checkpoint = m_Count;
    m_JournalActive = true;
    NextJournalNumber();
}

void TENG_ArcTable::AppendSaved(int32_t i)
{
    // Only the state at the first save is put back (SaveArc passes over an
    // arc saved in this journal already).
    uint32_t& saved = SavedMarkAt(i);
    ArcJournalRecord& r = m_Journal.Append<ArcJournalRecord>();  // may throw: marked after
    r.index = i;
    r.pad = 0;
    r.arc = At(i);
    saved = m_JournalNumber;
}

void TENG_ArcTable::Rollback()
{
    if (!m_JournalActive)
        return;
    for (; m_Count < m_Checkpoint; ++m_Count)
        At(m_Count).index = m_Count;
    for (int32_t k = m_Journal.count - 1; k >= 0; --k) {
        const ArcJournalRecord& r = m_Journal.At<ArcJournalRecord>(k);
        At(r.index) = r.arc;
    }
    m_Count = m_Checkpoint;
    m_Journal.count = 0;
    NextJournalNumber();
    // Restored arcs may be long again, and dropped ones are made anew.
    DropLiveHints();
}

void TENG_ArcTable::SetLiveHint(int32_t i, int32_t target, bool wrapped)
{
    // Hints are left on arcs made already, whose pages exist.
    if (HasSlot(i))
        HintAt(i) = StoredHint{target, (m_HintEpoch << 1) | (wrapped ? 1u : 0u)};
}

void TENG_ArcTable::DropLiveHints()
{
    if (++m_HintEpoch >= (1u << 31)) {
        const std::size_t slots = std::size_t{1} << m_Shift;
        for (std::size_t page = 0; page < m_Pages.size(); ++page)
            for (StoredHint* hint = PageHints(page); hint != PageHints(page) + slots; ++hint)
                hint->epochAndWrap = 0;
        m_HintEpoch = 1;
    }
}

void TENG_ArcTable::JournalIndices(std::vector<int32_t>& out) const
{
    out.clear();
    out.reserve(static_cast<std::size_t>(m_Journal.count));
    for (int32_t k = 0; k < m_Journal.count; ++k)
        out.push_back(m_Journal.At<ArcJournalRecord>(k).index);
    // Each arc is saved once per journal.
    std::sort(out.begin(), out.end());
}
