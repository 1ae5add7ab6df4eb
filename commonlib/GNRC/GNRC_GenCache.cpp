#include "GNRC/GNRC_GenCache.h"

#include "GLIB/GLIB_New.h"
#include "GNRC/GNRC_WinBasicIO.h"
#include "GNRC/iGNRC_GenCacheBlock.h"
#include "GNRC/iGNRC_GenCacheList.h"

#include <cerrno>
#include <cstdio>
#include <new>

GNRC_GenCache::GNRC_GenCache(std::int32_t budget, const char* folder)
    : m_folder(folder ? folder : ""), m_hasFolder(folder != nullptr), m_budget(budget > 0 ? budget : 0),
      m_entries(GLIB_NEW iGNRC_GenCacheList)
{
    if (m_budget > 0) {
        m_arena = GLIB_NEW std::uint8_t[static_cast<std::size_t>(m_budget)];
    }
}

GNRC_GenCache::~GNRC_GenCache()
{
    FreeBlocks(true);
}

std::int32_t GNRC_GenCache::GetBlockCount() const noexcept
{
    return static_cast<std::int32_t>(m_blocks.size());
}

const std::string& GNRC_GenCache::GetFileName(Entry entry)
{
    return entry->fileName;
}

std::int32_t GNRC_GenCache::SetBlockSize(std::int32_t size)
{
    if (size <= 0) {
        FreeBlocks(false);
        return 0;
    }
    m_blocks.clear();
    m_blockSize = size;
    const std::int32_t count = m_arena ? m_budget / size : 0;
    m_blocks.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        m_blocks[static_cast<std::size_t>(i)].memory = m_arena + static_cast<std::size_t>(i) * size;
    m_freeCount = count;
    // No entry may keep a block of the old table: its index and memory would
    // now belong to blocks handed out afresh.
    for (Entry e = m_entries->Front(); e; e = e->next) {
        if (e->state == iGNRC_GenCacheEntry::kResident) {
            e->state = iGNRC_GenCacheEntry::kNew;
            e->blockIndex = -1;
            e->data = nullptr;
        } else if (e->state == iGNRC_GenCacheEntry::kSpilled) {
            e->state = iGNRC_GenCacheEntry::kNew; // its file holds a block of the old size
        }
    }
    return count;
}

GNRC_GenCache::Entry GNRC_GenCache::NewEntry()
{
    Entry entry = GLIB_NEW iGNRC_GenCacheEntry;
    entry->folder = m_folder;
    entry->hasFolder = m_hasFolder;
    m_entries->PushFront(entry);
    for (;;) {
        char name[32];
        std::snprintf(name, sizeof name, "GLGC%u.tmp", m_fileCounter++);
        entry->fileName = name;
        const int error = GNRC_CreateSpillFile(entry->Folder(), name);
        if (error == 0) {
            entry->reserved = true;
            break;
        }
        // Another file of that name is not ours: try the next number. Any
        // other failure shows when the entry is first spilled.
        if (error != EEXIST)
            break;
    }
    return entry;
}

void* GNRC_GenCache::MakeResident(Entry entry, bool load)
{
    if (entry->state == iGNRC_GenCacheEntry::kResident) {
        m_entries->MoveToFront(entry);
        return entry->data;
    }
    std::int32_t index = -1;
    if (m_freeCount > 0) {
        for (std::size_t i = 0; i < m_blocks.size(); ++i) {
            if (m_blocks[i].free) {
                index = static_cast<std::int32_t>(i);
                break;
            }
        }
    } else {
        Entry victim = nullptr;
        for (Entry e = m_entries->Back(); e && e != m_entries->Front(); e = e->prev) {
            if (e->state == iGNRC_GenCacheEntry::kResident) {
                victim = e;
                break;
            }
        }
        if (!victim)
            return nullptr;
        index = victim->blockIndex;
        m_blocks[static_cast<std::size_t>(index)].WriteTo(victim->Folder(), victim->fileName.c_str(),
                                                           static_cast<std::uint32_t>(m_blockSize));
        m_spilledBytes += static_cast<std::uint64_t>(m_blockSize);
        victim->written = true;
        victim->state = iGNRC_GenCacheEntry::kSpilled;
        victim->blockIndex = -1;
        victim->data = nullptr;
        m_blocks[static_cast<std::size_t>(index)].free = true;
        ++m_freeCount;
    }
    if (index < 0)
        return nullptr;
    iGNRC_GenCacheBlock& block = m_blocks[static_cast<std::size_t>(index)];
    if (entry->state == iGNRC_GenCacheEntry::kSpilled && load)
    {
        block.ReadFrom(entry->Folder(), entry->fileName.c_str(), static_cast<std::uint32_t>(m_blockSize));
        m_readBackBytes += static_cast<std::uint64_t>(m_blockSize);
    }
    block.free = false;
    --m_freeCount;
    entry->blockIndex = index;
    entry->data = block.memory;
    entry->state = iGNRC_GenCacheEntry::kResident;
    m_entries->MoveToFront(entry);
    return entry->data;
}

void GNRC_GenCache::FreeBlocks(bool freeArena)
{
    m_blocks.clear();
    m_freeCount = 0;
    m_blockSize = 0;
    if (freeArena) {
        delete[] m_arena;
        m_arena = nullptr;
    }
    for (Entry e = m_entries->Front(); e; e = e->next) {
        if (e->written || e->reserved)
            GNRC_DeleteSpillFile(e->Folder(), e->fileName.c_str());
    }
    m_entries->DeleteAll();
}
