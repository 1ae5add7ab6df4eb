#include "CPDF/shading/CPDF_MeshReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "CPDF/CPDF_Exception.h"
#include "GLIB/GLIB_Log.h"

namespace {

const char* const kSource = "CPDF_MeshReader";
const int32_t kPrematureEnd = 1128030;

[[noreturn]] void Fatal(const char* text, int64_t value, int line)
{
    const std::string message = text + std::to_string(value);
    GLIB_LogMessage(GLIB_LOG_FATAL, message.c_str(), kSource, line);
    throw CPDF_Exception(1128012, message.c_str(), kSource, line);  // not reached: the fatal level throws
}

}  // namespace

CPDF_MeshReader::CPDF_MeshReader()
{
    Reset();
}

CPDF_MeshReader::CPDF_MeshReader(const GLOB_StreamData& data, int32_t shadingType, const CPDF_MeshEncoding& encoding)
{
    Reset();
    Attach(data, shadingType, encoding);
}

CPDF_MeshReader::~CPDF_MeshReader()
{
    CloseState();
}

void CPDF_MeshReader::CloseState()
{
    if (m_StateOpen) {
        m_StateOpen = false;
        m_Data.CloseRead(m_State);
    }
    m_State = GLOB_StreamReadState();
    m_Chunk = nullptr;
}

void CPDF_MeshReader::Reset()
{
    CloseState();
    m_Data = GLOB_StreamData();
    m_BitPos = 0;
    m_State32 = 0;
    m_Direction = 1;
    m_RowA.Resize(0, 0, 0, 0);
    m_RowB.Resize(0, 0, 0, 0);
    m_Pos = m_End = nullptr;
    m_Final = true;
}

void CPDF_MeshReader::Attach(const GLOB_StreamData& data, int32_t shadingType, const CPDF_MeshEncoding& encoding)
{
    CloseState();
    Reset();
    m_Data = data;
    m_State = m_Data.OpenRead(0);
    m_StateOpen = true;
    m_Final = false;
    FetchChunk();
    SkipEmptyChunks();
    m_Encoding = encoding;
    m_Type = shadingType;
}

void CPDF_MeshReader::AttachChunks(int32_t shadingType, const CPDF_MeshEncoding& encoding)
{
    Reset();
    m_Final = false;
    FetchChunk();
    SkipEmptyChunks();
    m_Encoding = encoding;
    m_Type = shadingType;
}

void CPDF_MeshReader::NextChunk(const uint8_t** data, size_t* size, bool* final)
{
    if (!m_StateOpen) {
        *data = nullptr;
        *size = 0;
        *final = true;
        return;
    }
    if (m_Chunk)
        m_Chunk->Consume(m_Chunk->DataAvailable());
    FILT_FilterBuffer& chunk = m_Data.Read(m_State);
    m_Chunk = &chunk;
    *data = chunk.GetReadPos();
    *size = chunk.DataAvailable();
    *final = chunk.IsEndOfData() || chunk.DataAvailable() == 0;
}

void CPDF_MeshReader::FetchChunk()
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool final = true;
    NextChunk(&data, &size, &final);
    m_Pos = data;
    m_End = data ? data + size : data;
    m_Final = final;
}

void CPDF_MeshReader::SkipEmptyChunks()
{
    while (m_Pos >= m_End && !m_Final)
        FetchChunk();
}

uint32_t CPDF_MeshReader::ReadBits(int32_t n)
{
    if (n == 0)
        return 0;
    if (n != 1 && n != 2 && n != 4 && n != 8 && n != 12 && n != 16 && n != 24 && n != 32)
        Fatal("Illegal number of bits (should be 0, 1, 2, 4, 8, 12, 16, 24, or 32) ", n, __LINE__);
    const int32_t end = m_BitPos + n;
    const size_t bytes = static_cast<size_t>(end + 7) / 8;
    const size_t available = static_cast<size_t>(m_End - m_Pos);
    const uint8_t* source = m_Pos;
    const bool inPlace = available >= 5 || available * 8 >= static_cast<size_t>(end);
    if (!inPlace) {
        // The value runs past this chunk: gather its bytes.
        if (available)
            std::memcpy(m_Carry, m_Pos, available);
        m_Pos = m_End;
        size_t have = available;
        while (have < bytes) {
            if (m_Final)
                throw CPDF_Exception(kPrematureEnd, "Premature end of mesh data", kSource, __LINE__);
            FetchChunk();
            const size_t take = std::min(bytes - have, static_cast<size_t>(m_End - m_Pos));
            if (take)
                std::memcpy(m_Carry + have, m_Pos, take);
            m_Pos += take;
            have += take;
        }
        source = m_Carry;
    }
    uint64_t word = 0;
    for (size_t i = 0; i < bytes; ++i)
        word = (word << 8) | source[i];
    const uint64_t mask = n == 32 ? 0xFFFFFFFFull : ((1ull << n) - 1);
    const uint32_t value = static_cast<uint32_t>((word >> (bytes * 8 - static_cast<size_t>(end))) & mask);
    if (inPlace)
        m_Pos += end / 8;
    else if (end % 8)
        --m_Pos;  // the value ends inside the last byte gathered: it stays the current byte
    m_BitPos = end % 8;
    return value;
}

void CPDF_MeshReader::AlignToByte()
{
    if (m_BitPos != 0) {
        ++m_Pos;
        m_BitPos = 0;
    }
    SkipEmptyChunks();
}

int32_t CPDF_MeshReader::GetNumPoints(int32_t flag) const
{
    switch (m_Type) {
    case 4:
    case 5:
        return 1;
    case 6:
        return flag ? 8 : 12;
    case 7:
        return flag ? 12 : 16;
    default:
        Fatal("Illegal mesh shading type (expected 4-7): ", m_Type, __LINE__);
    }
}

int32_t CPDF_MeshReader::GetNumColors(int32_t flag) const
{
    switch (m_Type) {
    case 4:
    case 5:
        return 1;
    case 6:
    case 7:
        return flag ? 2 : 4;
    default:
        Fatal("Illegal mesh shading type (expected 4-7): ", m_Type, __LINE__);
    }
}

void CPDF_MeshReader::ReadPoint(GRPH_Point& point)
{
    const int32_t bits = m_Encoding.GetBitsPerCoordinate();
    const uint32_t x = ReadBits(bits);
    const uint32_t y = ReadBits(bits);
    point = m_Encoding.DecodePoint(x, y);
}

void CPDF_MeshReader::ReadColor(CPDF_Color& color)
{
    const int32_t values = m_Encoding.GetNumValues(), bits = m_Encoding.GetBitsPerComponent();
    if (color.GetNumComponents() != values)
        color.SetNumComponents(values);
    for (int32_t i = 0; i < values; ++i)
        color.SetComponent(i, m_Encoding.DecodeValue(i, ReadBits(bits)));
}

bool CPDF_MeshReader::ReadVertex(CPDF_MeshVertex& record)
{
    if (m_BitPos == 0)
        SkipEmptyChunks();
    if (AtEnd())
        return false;
    try {
        const int32_t flag = static_cast<int32_t>(ReadBits(m_Encoding.GetBitsPerFlag()));
        const int32_t points = GetNumPoints(flag), colors = GetNumColors(flag);
        const int32_t values = m_Encoding.GetNumValues();
        if (!record.HasShape(points, colors, values))
            record.Resize(flag, points, colors, values);
        record.flag = flag;
        for (GRPH_Point& point : record.points)
            ReadPoint(point);
        for (CPDF_Color& color : record.colors)
            ReadColor(color);
        AlignToByte();
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != kPrematureEnd)
            throw;
        return false;
    }
    return true;
}

bool CPDF_MeshReader::ReadElement(CPDF_MeshVertex& record)
{
    if (m_BitPos == 0)
        SkipEmptyChunks();
    if (AtEnd() && !(m_Type == 5 && m_State32 != 0))
        return false;
    try {
        switch (m_Type) {
        case 4:
            return ReadTriangle(record);
        case 5:
            return ReadLatticeTriangle(record);
        case 6:
        case 7:
            return ReadPatch(record);
        default:
            Fatal("Invalid mesh shading type encountered: ", m_Type, __LINE__);
        }
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != kPrematureEnd)
            throw;
        return false;
    }
}

bool CPDF_MeshReader::ReadTriangle(CPDF_MeshVertex& record)
{
    const int32_t values = m_Encoding.GetNumValues(), flagBits = m_Encoding.GetBitsPerFlag();
    if (!record.HasShape(3, 3, values))
        record.Resize(0, 3, 3, values);
    const uint32_t flag = ReadBits(flagBits);
    if (flag == 0) {
        for (size_t k = 0; k < 3; ++k) {
            if (k > 0)
                ReadBits(flagBits);  // the flags of the second and third vertex mean nothing
            ReadPoint(record.points[k]);
            ReadColor(record.colors[k]);
            AlignToByte();
        }
        m_State32 = 2;
        m_Direction = 1;
        return true;
    }
    int64_t slot = (static_cast<int64_t>(flag) * m_Direction + m_State32) % 3;
    if (slot < 0)
        slot += 3;
    if (flag == 2)
        m_Direction = -m_Direction;
    ReadPoint(record.points[static_cast<size_t>(slot)]);
    ReadColor(record.colors[static_cast<size_t>(slot)]);
    AlignToByte();
    m_State32 = static_cast<int32_t>(slot);
    return true;
}

void CPDF_MeshReader::ReadLatticeRow(CPDF_MeshVertex& row)
{
    // The row grows as its vertices are read, so a huge row length over
    // little data costs only that data.
    const uint32_t length = m_Encoding.GetVerticesPerRow();
    const int32_t values = m_Encoding.GetNumValues();
    row.numComponents = values;
    row.points.resize(std::min<size_t>(row.points.size(), length));
    row.colors.resize(std::min<size_t>(row.colors.size(), length));
    for (uint32_t i = 0; i < length; ++i) {
        if (i >= row.points.size()) {
            row.points.emplace_back(0, 0);
            row.colors.emplace_back(values);
        }
        ReadPoint(row.points[i]);
        ReadColor(row.colors[i]);
        AlignToByte();
    }
}

bool CPDF_MeshReader::ReadLatticeTriangle(CPDF_MeshVertex& record)
{
    const uint32_t length = m_Encoding.GetVerticesPerRow();
    if (length < 2)
        return false;
    const int32_t values = m_Encoding.GetNumValues();
    if (!record.HasShape(3, 3, values))
        record.Resize(0, 3, 3, values);
    if (m_State32 == 0) {
        if (m_RowB.points.size() == length) {
            std::swap(m_RowA, m_RowB);
        } else {
            m_RowA.points.clear();
            m_RowA.colors.clear();
            m_RowB.points.clear();
            m_RowB.colors.clear();
            ReadLatticeRow(m_RowA);
        }
        try {
            ReadLatticeRow(m_RowB);
        } catch (const CPDF_Exception&) {
            m_RowB.points.clear();  // a partial row is never used as row A
            m_RowB.colors.clear();
            throw;
        }
    }
    const size_t l = static_cast<size_t>(m_State32 / 2);
    const CPDF_MeshVertex* rows[3];
    size_t index[3];
    if (m_State32 % 2 == 0) {
        rows[0] = &m_RowA, index[0] = l;
        rows[1] = &m_RowA, index[1] = l + 1;
        rows[2] = &m_RowB, index[2] = l;
    } else {
        rows[0] = &m_RowA, index[0] = l + 1;
        rows[1] = &m_RowB, index[1] = l + 1;
        rows[2] = &m_RowB, index[2] = l;
    }
    for (size_t k = 0; k < 3; ++k) {
        record.points[k] = rows[k]->points[index[k]];
        record.colors[k] = rows[k]->colors[index[k]];
    }
    const int64_t old = m_State32;
    m_State32 = old + 3 == 2 * static_cast<int64_t>(length) ? 0 : m_State32 + 1;
    return true;
}

bool CPDF_MeshReader::ReadPatch(CPDF_MeshVertex& record)
{
    const int32_t count = m_Type == 6 ? 12 : 16;
    const int32_t values = m_Encoding.GetNumValues();
    if (!record.HasShape(count, 4, values))
        record.Resize(0, count, 4, values);
    const uint32_t flag = ReadBits(m_Encoding.GetBitsPerFlag());
    if (flag == 0) {
        for (GRPH_Point& point : record.points)
            ReadPoint(point);
        for (CPDF_Color& color : record.colors)
            ReadColor(color);
        AlignToByte();
        m_State32 = 0;
        record.flag = 0;
        return true;
    }
    // Turn the ring: the shared edge's four points are already in place.
    const int32_t rotation = static_cast<int32_t>((static_cast<int64_t>(flag) + m_State32) % 4);
    for (int32_t e = 0; e < 8; ++e)
        ReadPoint(record.points[static_cast<size_t>((3 * rotation + 4 + e) % 12)]);
    if (count == 16)
        for (int32_t k = 0; k < 4; ++k)
            ReadPoint(record.points[static_cast<size_t>(12 + (k + rotation) % 4)]);
    ReadColor(record.colors[static_cast<size_t>((rotation + 2) % 4)]);
    ReadColor(record.colors[static_cast<size_t>((rotation + 3) % 4)]);
    AlignToByte();
    m_State32 = rotation;
    record.flag = rotation;
    return true;
}
