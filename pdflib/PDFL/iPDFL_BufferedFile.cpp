#include "PDFL/iPDFL_BufferedFile.h"

#include <algorithm>
#include <cstring>

iPDFL_BufferedFile::iPDFL_BufferedFile(const HOST_FileSysRec& baseRec, std::uint32_t readSize,
                                       std::uint32_t writeSize)
    : baseRecord(baseRec)
{
    readBuffer.Resize(0x10000);
    readBuffer.Resize(readSize);
    writeBuffer.Resize(0x10000);
    writeBuffer.Resize(writeSize);
}

HOST_Size iPDFL_BufferedFile::Read(void* buffer, HOST_Size itemSize, HOST_Size count, HOST_ErrorCode* outError)
{
    if (itemSize == 0 || count == 0)
        return 0;
    std::uint64_t wanted = std::uint64_t(itemSize) * count;
    if (wanted > UINT32_MAX)
        return 0;
    auto n = static_cast<std::uint32_t>(wanted);
    iPDFL_FileBuffer& r = readBuffer;
    if (position >= r.offset && std::uint64_t(position) + n <= std::uint64_t(r.offset) + r.valid)
    {
        std::memcpy(buffer, r.data.get() + (position - r.offset), n);
        position += n;
        return n;
    }
    if (writeBuffer.valid && !Flush())
    {
        if (outError)
            *outError = lastError;
        return 0;
    }
    if (baseRecord.setPos(base, position) != 0)
        return 0;
    if (n > r.capacity)
    {
        HOST_Size got = baseRecord.read(buffer, 1, n, base, outError);
        position += got;
        return got;
    }
    HOST_FilePos end = 0;
    if (baseRecord.getEof)
        baseRecord.getEof(base, &end);
    std::uint32_t fill = std::min<std::uint32_t>(r.capacity, end - position);
    HOST_Size got = fill ? baseRecord.read(r.data.get(), 1, fill, base, outError) : 0;
    r.offset = position;
    r.valid = got;
    HOST_Size served = std::min<HOST_Size>(got, n);
    std::memcpy(buffer, r.data.get(), served);
    position += served;
    return served;
}

HOST_Size iPDFL_BufferedFile::Write(const void* buffer, HOST_Size itemSize, HOST_Size count,
                                    HOST_ErrorCode* outError)
{
    if (itemSize == 0 || count == 0)
        return 0;
    std::uint64_t wanted = std::uint64_t(itemSize) * count;
    if (wanted > UINT32_MAX)
        return 0;
    auto n = static_cast<std::uint32_t>(wanted);
    // Bytes of the read buffer that this write replaces must not be served again.
    iPDFL_FileBuffer& r = readBuffer;
    if (r.valid && position < std::uint64_t(r.offset) + r.valid && std::uint64_t(position) + n > r.offset)
        r.valid = 0;
    iPDFL_FileBuffer& w = writeBuffer;
    auto from = static_cast<const char*>(buffer);
    std::uint32_t left = n;
    for (;;)
    {
        if (std::uint64_t(w.offset) + w.valid == position)
        {
            std::uint32_t take = std::min(w.capacity - w.valid, left);
            std::memcpy(w.data.get() + w.valid, from, take);
            w.valid += take;
            position += take;
            from += take;
            left -= take;
        }
        if (left == 0)
            return n;
        if (!Flush() || w.capacity == 0)
        {
            if (outError)
                *outError = w.capacity == 0 ? HOST_kErrFileWrite : lastError;
            return 0;
        }
    }
}

bool iPDFL_BufferedFile::Flush()
{
    iPDFL_FileBuffer& w = writeBuffer;
    bool ok = true;
    if (w.valid)
    {
        if (baseRecord.setPos(base, w.offset) != 0)
            ok = false;
        else
        {
            std::uint32_t written = 0;
            while (written < w.valid)
            {
                HOST_Size put = baseRecord.write(w.data.get() + written, 1, w.valid - written, base, &lastError);
                if (put == 0)
                {
                    ok = false;
                    break;
                }
                written += put;
            }
        }
    }
    w.valid = 0;
    w.offset = position;
    return ok;
}
