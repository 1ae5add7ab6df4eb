#pragma once
// Helpers of the stream tests: filter specifications in the default
// document, byte patterns and whole-stream reads.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_StreamBytes.h"

namespace glob_test {

inline GLOB_Object Name(const std::string& name)
{
    return GLOB_NewDefaultDocName(name);
}

inline void Append(const GLOB_Object& array, const GLOB_Object& value)
{
    array.GetImpl()->ArrayInsert(array, array.GetImpl()->ArrayLength(array), value);
}

inline GLOB_Object Names(std::initializer_list<std::string> names)
{
    GLOB_Object array = GLOB_MakeArray();
    for (const std::string& name : names)
        Append(array, Name(name));
    return array;
}

inline GLOB_Object Dict(std::initializer_list<std::pair<std::string, int32_t>> entries)
{
    GLOB_Object dict = GLOB_MakeDict();
    for (const auto& entry : entries)
        dict.PutInteger(entry.first, entry.second);
    return dict;
}

inline int32_t Length(const GLOB_Object& array)
{
    return array.GetImpl()->ArrayLength(array);
}

// Bytes that compress somewhat but not trivially.
inline std::string Pattern(size_t n, uint32_t seed = 1)
{
    std::string bytes(n, '\0');
    uint32_t x = seed;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<char>((i % 7 == 0) ? (x >> 16) & 0xFF : 'a' + (i / 13) % 26);
    }
    return bytes;
}

// A buffer over the bytes, all unread.
inline FILT_FilterBuffer Over(std::string& bytes, bool end = false)
{
    FILT_FilterBuffer buffer(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), false);
    buffer.Produce(bytes.size());
    buffer.SetEndOfData(end);
    return buffer;
}

// Writes the bytes in pieces of the given size.
inline void WriteAll(GLOB_StreamData& data, const std::string& bytes, size_t piece = 1000)
{
    std::string copy = bytes;
    for (size_t at = 0; at < copy.size(); at += piece) {
        std::string part = copy.substr(at, piece);
        FILT_FilterBuffer buffer = Over(part);
        data.Write(buffer);
    }
}

// Reads one read state to its end, consuming every chunk.
inline std::string ReadState(const GLOB_StreamData& data, const GLOB_StreamReadState& state)
{
    return VX_ReadStreamState(data, state);
}

inline std::string ReadAll(const GLOB_StreamData& data, int32_t raw)
{
    return VX_ReadWholeStream(data, raw);
}

}  // namespace glob_test
