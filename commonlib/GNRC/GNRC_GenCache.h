#ifndef GNRC_GENCACHE_H
#define GNRC_GENCACHE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct iGNRC_GenCacheEntry;
struct iGNRC_GenCacheBlock;
class iGNRC_GenCacheList;

// Many equally sized data blocks within a fixed memory budget. The budget is
// allocated once and cut into blocks; when every block is taken, the least
// recently used resident entry is written to its spill file "GLGC<n>.tmp" in
// the cache's folder and its block handed on. A spilled entry is read back
// when it is made resident again with load set.
//
// Spill-file names are reserved by exclusive creation when an entry is made,
// so the cache never writes into a file it did not make, and it deletes only
// its own files.
class GNRC_GenCache {
public:
    using Entry = iGNRC_GenCacheEntry*; // owned by the cache

    // folder: the spill folder, or null for the temporary folder.
    GNRC_GenCache(std::int32_t budget, const char* folder);
    ~GNRC_GenCache();
    GNRC_GenCache(const GNRC_GenCache&) = delete;
    GNRC_GenCache& operator=(const GNRC_GenCache&) = delete;

    // Cuts the budget into blocks of size bytes and answers their number.
    // Existing entries lose their blocks (their data no longer fits the new
    // blocks) but stay valid. A size of 0 drops every block and entry.
    std::int32_t SetBlockSize(std::int32_t size);
    Entry NewEntry();
    // The entry's block memory, or null when no block can be had. Spill-file
    // errors throw GLIB_Exception 1206001.
    void* MakeResident(Entry entry, bool load);
    // Frees the block table (and the memory when asked), deletes the spill
    // files of this cache and frees every entry.
    void FreeBlocks(bool freeArena);

    std::int32_t GetBlockSize() const noexcept { return m_blockSize; }
    std::int32_t GetBlockCount() const noexcept;
    std::int32_t GetFreeBlockCount() const noexcept { return m_freeCount; }
    // The spill-file name of an entry ("GLGC<n>.tmp").
    static const std::string& GetFileName(Entry entry);
    // Bytes written to spill files and read back from them since the cache
    // was made.
    std::uint64_t GetSpilledBytes() const noexcept { return m_spilledBytes; }
    std::uint64_t GetReadBackBytes() const noexcept { return m_readBackBytes; }

private:
    std::string m_folder;
    bool m_hasFolder = false;
    std::int32_t m_budget = 0;
    std::uint8_t* m_arena = nullptr;
    std::int32_t m_blockSize = 0;
    std::int32_t m_freeCount = 0;
    std::vector<iGNRC_GenCacheBlock> m_blocks;
    std::unique_ptr<iGNRC_GenCacheList> m_entries;
    std::uint32_t m_fileCounter = 0;
    std::uint64_t m_spilledBytes = 0;
    std::uint64_t m_readBackBytes = 0;
};

#endif
