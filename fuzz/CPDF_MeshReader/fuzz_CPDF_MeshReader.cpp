// Mesh data read as shading types 4 to 7. The first six bytes pick the type,
// the bit widths, the decode ranges, the lattice row length and the chunk
// size; the rest is the mesh data, handed to the reader in chunks of that
// size. Every stored record is written back with a mesh writer and must read
// back the same; the triangles and patches are assembled as well.
// Every run must end normally or in a coded exception of the content module;
// nothing may be read outside a chunk (the sanitizers watch that, each chunk
// being a separate allocation).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/shading/CPDF_MeshWriter.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/stream/GLOB_StreamReadState.h"

namespace {

class ChunkedReader : public CPDF_MeshReader {
public:
    ChunkedReader(const uint8_t* data, size_t size, size_t chunk, int32_t type, const CPDF_MeshEncoding& encoding)
        : m_Data(data), m_Size(size), m_ChunkSize(chunk)
    {
        AttachChunks(type, encoding);
    }

protected:
    void NextChunk(const uint8_t** data, size_t* size, bool* final) override
    {
        const size_t take = std::min(m_ChunkSize, m_Size - m_Offset);
        m_Chunk.reset(new uint8_t[take ? take : 1]);
        if (take)
            std::memcpy(m_Chunk.get(), m_Data + m_Offset, take);
        m_Offset += take;
        *data = m_Chunk.get();
        *size = take;
        *final = m_Offset >= m_Size;
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_ChunkSize;
    size_t m_Offset = 0;
    std::unique_ptr<uint8_t[]> m_Chunk;
};

void Quiet(unsigned, const wchar_t*, const char*, int) {}

bool Same(const CPDF_MeshVertex& a, const CPDF_MeshVertex& b)
{
    if (a.flag != b.flag || a.points.size() != b.points.size() || a.colors.size() != b.colors.size())
        return false;
    for (size_t i = 0; i < a.points.size(); ++i)
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y)
            return false;
    for (size_t i = 0; i < a.colors.size(); ++i)
        for (int32_t k = 0; k < a.colors[i].GetNumComponents(); ++k)
            if (a.colors[i].GetComponent(k) != b.colors[i].GetComponent(k))
                return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6 || size > 8192)
        return 0;
    static const bool quiet = (GLIB_SetLogHandler(Quiet), true);
    (void)quiet;
    static const int32_t flagBits[] = {0, 2, 4, 8};
    static const int32_t coordinateBits[] = {1, 2, 4, 8, 12, 16, 24, 32};
    static const int32_t componentBits[] = {1, 2, 4, 8, 12, 16};
    static const double rangeChoices[][2] = {{0, 1}, {-10, 90}, {5, 5}, {1, 0}};
    const int32_t type = 4 + data[0] % 4;
    const int32_t fb = type == 5 ? 0 : flagBits[data[1] % 4];
    const int32_t cb = coordinateBits[data[2] % 8];
    const int32_t vb = componentBits[data[3] % 6];
    const int32_t values = data[4] % 4;
    const size_t chunk = 1 + (data[4] >> 2) % 16;
    const uint32_t perRow = data[5] % 2 ? data[5] / 2 : 0xFFFFFFFFu;  // now and then a huge row
    std::vector<double> ranges;
    for (int32_t r = 0; r < values + 2; ++r)
    {
        const double* range = rangeChoices[((data[1] >> 2) + r) & 3];
        ranges.insert(ranges.end(), range, range + 2);
    }
    const CPDF_MeshEncoding encoding(fb, cb, vb, CPDF_DecodeArray(ranges.data(), values + 2), perRow);
    const uint8_t* mesh = data + 6;
    const size_t length = size - 6;

    try {
        // Stored records, written back and read again.
        ChunkedReader reader(mesh, length, chunk, type, encoding);
        std::vector<CPDF_MeshVertex> records;
        CPDF_MeshVertex record;
        while (reader.ReadVertex(record))
            records.push_back(record);
        GLOB_StreamData written(GLOB_Object(), GLOB_Object(), 0);
        {
            CPDF_MeshWriter writer(written, encoding, 5 + chunk);
            for (const CPDF_MeshVertex& r : records)
                writer.WriteVertex(r);
        }
        written.FinishWriting();
        CPDF_MeshReader again(written, type, encoding);
        size_t n = 0;
        while (again.ReadVertex(record)) {
            if (n >= records.size() || !Same(record, records[n]))
                std::abort();
            ++n;
        }
        if (n != records.size())
            std::abort();

        // Triangles and patches.
        ChunkedReader elements(mesh, length, chunk, type, encoding);
        for (int guard = 0; guard < 100000 && elements.ReadElement(record); ++guard) {
        }
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() / 1000 != 1128)
            std::abort();
    }
    return 0;
}
