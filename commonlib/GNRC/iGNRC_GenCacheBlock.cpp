#include "GNRC/iGNRC_GenCacheBlock.h"

#include "GNRC/GNRC_BasicIO.h"

void iGNRC_GenCacheBlock::ReadFrom(const char* folder, const char* name, std::uint32_t size)
{
    GNRC_BasicIO io(folder, name, GNRC_BasicIO::kRead);
    io.Open();
    io.Read(memory, size);
    io.Close();
}

void iGNRC_GenCacheBlock::WriteTo(const char* folder, const char* name, std::uint32_t size) const
{
    GNRC_BasicIO io(folder, name, GNRC_BasicIO::kWrite);
    io.Open();
    io.Write(memory, size);
    io.Close();
}
