#ifndef IGNRC_GENCACHEBLOCK_H
#define IGNRC_GENCACHEBLOCK_H

#include <cstdint>

// One block of a GNRC_GenCache: a slice of the cache's memory and its file I/O.
struct iGNRC_GenCacheBlock {
    std::uint8_t* memory = nullptr;
    bool free = true;

    // Reads or writes exactly size bytes from or to the spill file.
    void ReadFrom(const char* folder, const char* name, std::uint32_t size);
    void WriteTo(const char* folder, const char* name, std::uint32_t size) const;
};

#endif
