#ifndef IGNRC_GENCACHELIST_H
#define IGNRC_GENCACHELIST_H

#include <cstdint>
#include <string>

// One cached item of GNRC_GenCache.
struct iGNRC_GenCacheEntry {
    enum State { kNew = 0, kResident = 1, kSpilled = 2 };

    iGNRC_GenCacheEntry* prev = nullptr;
    iGNRC_GenCacheEntry* next = nullptr;
    std::string folder;
    bool hasFolder = false;
    std::string fileName;
    std::int32_t blockIndex = -1;
    std::uint8_t* data = nullptr;
    int state = kNew;
    bool written = false;  // the spill file holds the entry's data
    bool reserved = false; // the spill file was made by this cache

    const char* Folder() const { return hasFolder ? folder.c_str() : nullptr; }
};

// The entries of a cache in order of use, most recent first. Moving an entry
// to the front takes constant time.
class iGNRC_GenCacheList {
public:
    iGNRC_GenCacheList() = default;
    iGNRC_GenCacheList(const iGNRC_GenCacheList&) = delete;
    iGNRC_GenCacheList& operator=(const iGNRC_GenCacheList&) = delete;
    ~iGNRC_GenCacheList();

    void PushFront(iGNRC_GenCacheEntry* entry) noexcept;
    void Remove(iGNRC_GenCacheEntry* entry) noexcept;
    void MoveToFront(iGNRC_GenCacheEntry* entry) noexcept;
    // Deletes every entry.
    void DeleteAll() noexcept;

    iGNRC_GenCacheEntry* Front() const noexcept { return m_front; }
    iGNRC_GenCacheEntry* Back() const noexcept { return m_back; }
    bool IsEmpty() const noexcept { return m_front == nullptr; }

private:
    iGNRC_GenCacheEntry* m_front = nullptr;
    iGNRC_GenCacheEntry* m_back = nullptr;
};

#endif
