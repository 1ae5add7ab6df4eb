#pragma once
// Helpers of the mesh tests: a reader over bytes handed out in chunks of a
// fixed size, records built from numbers, and meshes written to bytes.

#include <algorithm>
#include <string>
#include <vector>

#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/shading/CPDF_MeshVertex.h"
#include "CPDF/shading/CPDF_MeshWriter.h"
#include "CPDF_ContentTestSupport.h"

// Reads the bytes as decoded mesh data arriving in chunks of chunkSize bytes.
class CPDF_ChunkedMeshReader : public CPDF_MeshReader {
public:
    CPDF_ChunkedMeshReader(std::string bytes, size_t chunkSize, int32_t type, const CPDF_MeshEncoding& encoding)
        : m_Bytes(std::move(bytes)), m_ChunkSize(chunkSize ? chunkSize : 1)
    {
        AttachChunks(type, encoding);
    }

protected:
    void NextChunk(const uint8_t** data, size_t* size, bool* final) override
    {
        const size_t take = std::min(m_ChunkSize, m_Bytes.size() - m_Offset);
        // A private copy per chunk, so that reading past it shows in the
        // sanitizer builds.
        m_Chunk.assign(m_Bytes.begin() + static_cast<std::ptrdiff_t>(m_Offset),
                       m_Bytes.begin() + static_cast<std::ptrdiff_t>(m_Offset + take));
        m_Offset += take;
        *data = m_Chunk.data();
        *size = take;
        *final = m_Offset >= m_Bytes.size();
    }

private:
    std::string m_Bytes;
    size_t m_ChunkSize;
    size_t m_Offset = 0;
    std::vector<uint8_t> m_Chunk;
};

// Every record's flag, points and colour values as text.
inline std::string CPDF_RecordText(const CPDF_MeshVertex& record)
{
    std::string text = "f" + std::to_string(record.flag);
    char buffer[64];
    for (const GRPH_Point& p : record.points) {
        std::snprintf(buffer, sizeof buffer, " (%.6g %.6g)", p.x, p.y);
        text += buffer;
    }
    for (const CPDF_Color& c : record.colors) {
        text += " [";
        for (int32_t i = 0; i < c.GetNumComponents(); ++i) {
            std::snprintf(buffer, sizeof buffer, "%s%.6g", i ? " " : "", c.GetComponent(i));
            text += buffer;
        }
        text += "]";
    }
    return text;
}

// The records written by a mesh writer, as bytes.
inline std::string CPDF_WriteMesh(const CPDF_MeshEncoding& encoding, const std::vector<CPDF_MeshVertex>& records,
                                  size_t bufferSize = 4096)
{
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    {
        CPDF_MeshWriter writer(data, encoding, bufferSize);
        for (const CPDF_MeshVertex& record : records)
            writer.WriteVertex(record);
        writer.Flush();
    }
    data.FinishWriting();
    return CPDF_ReadAllBytes(data);
}

inline CPDF_MeshVertex CPDF_MakeRecord(int32_t flag, const std::vector<GRPH_Point>& points,
                                       const std::vector<std::vector<double>>& colors)
{
    CPDF_MeshVertex record;
    const int32_t components = colors.empty() ? 0 : static_cast<int32_t>(colors[0].size());
    record.Resize(flag, static_cast<int32_t>(points.size()), static_cast<int32_t>(colors.size()), components);
    record.points = points;
    for (size_t i = 0; i < colors.size(); ++i)
        record.colors[i] = CPDF_Color(colors[i]);
    return record;
}
