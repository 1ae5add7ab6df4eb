#include "CPDF/shading/CPDF_MeshWriter.h"

#include "CPDF/shading/CPDF_MeshVertex.h"
#include "FILT/FILT_Memory.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"

namespace {

const char* const kSource = "CPDF_MeshWriter";

}  // namespace

CPDF_MeshWriter::CPDF_MeshWriter() : m_Stream(GLOB_Object(), GLOB_Object(), 0), m_Buffer(4096) {}

CPDF_MeshWriter::CPDF_MeshWriter(const GLOB_StreamData& stream, const CPDF_MeshEncoding& encoding, size_t size)
    : CPDF_MeshWriter()
{
    SetStream(stream);
    SetBufferSize(size);
    SetEncoding(encoding);
}

CPDF_MeshWriter::~CPDF_MeshWriter()
{
    try {
        Flush();
    } catch (const GLIB_Exception& e) {
        GLIB_LogMessage(GLIB_LOG_ERROR, ("Mesh data lost: " + e.GetNarrowMessage()).c_str(), kSource, __LINE__);
    } catch (...) {
        GLIB_LogMessage(GLIB_LOG_ERROR, "Mesh data lost", kSource, __LINE__);
    }
}

void CPDF_MeshWriter::SetStream(const GLOB_StreamData& stream)
{
    Flush();
    m_Stream = stream;
    m_BitPos = 0;
}

void CPDF_MeshWriter::SetBufferSize(size_t size)
{
    if (size < 5)
        size = 5;  // room for one value at any bit position
    if (m_Buffer.Size() == size)
        return;
    Flush();
    const uint8_t started = m_BitPos != 0 ? *m_Buffer.GetWritePos() : 0;
    m_Buffer.Free();
    m_Buffer.SetStorage(FILT_AllocateBytes(size, __LINE__, __FILE__), size, true);
    m_Buffer.Reset();
    if (m_BitPos != 0)
        *m_Buffer.GetWritePos() = started;
}

void CPDF_MeshWriter::Flush()
{
    while (!m_Buffer.IsExhausted()) {
        const size_t before = m_Buffer.DataAvailable();
        m_Stream.Write(m_Buffer);
        if (m_Buffer.DataAvailable() == before)
            break;  // the stream took nothing; do not spin
    }
    const uint8_t started = m_BitPos != 0 ? *m_Buffer.GetWritePos() : 0;
    m_Buffer.Reset();
    if (m_BitPos != 0)
        *m_Buffer.GetWritePos() = started;
}

GLOB_StreamData CPDF_MeshWriter::GetStreamData()
{
    Flush();
    return m_Stream;
}

void CPDF_MeshWriter::EnsureRoom(size_t bytes)
{
    if (m_Buffer.SpaceRemaining() >= bytes)
        return;
    Flush();  // keeps the started byte at the front
}

void CPDF_MeshWriter::WriteBits(uint32_t value, int32_t n)
{
    if (n == 0)
        return;
    if (n != 1 && n != 2 && n != 4 && n != 8 && n != 12 && n != 16 && n != 24 && n != 32) {
        const std::string text =
            "Illegal number of bits (should be 0, 1, 2, 4, 8, 12, 16, 24, or 32): " + std::to_string(n);
        GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), kSource, __LINE__);
        return;
    }
    EnsureRoom(5);
    uint8_t* at = m_Buffer.GetWritePos();
    const int32_t end = m_BitPos + n;
    const int32_t bytes = (end + 7) / 8;
    const uint64_t mask = n == 32 ? 0xFFFFFFFFull : ((1ull << n) - 1);
    // The field placed in a big-endian word of `bytes` bytes; the bits
    // before the bit position keep the started byte's, the bits after the
    // field are 0.
    const uint64_t field = (static_cast<uint64_t>(value) & mask) << (bytes * 8 - end);
    const uint8_t kept = m_BitPos ? static_cast<uint8_t>(at[0] & ~(0xFFu >> m_BitPos)) : 0;
    for (int32_t i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(field >> ((bytes - 1 - i) * 8));
    at[0] = static_cast<uint8_t>(at[0] | kept);
    m_Buffer.Produce(static_cast<size_t>(end / 8));
    m_BitPos = end % 8;
}

void CPDF_MeshWriter::AlignToByte()
{
    if (m_BitPos == 0)
        return;
    m_Buffer.Produce(1);
    m_BitPos = 0;
}

void CPDF_MeshWriter::WriteVertex(const CPDF_MeshVertex& vertex)
{
    const CPDF_MeshEncoding& encoding = m_Encoding;
    WriteBits(static_cast<uint32_t>(vertex.flag), encoding.GetBitsPerFlag());
    const int32_t coordinateBits = encoding.GetBitsPerCoordinate();
    for (const GRPH_Point& point : vertex.points) {
        uint32_t x = 0, y = 0;
        encoding.EncodePoint(point, &x, &y);
        WriteBits(x, coordinateBits);
        WriteBits(y, coordinateBits);
    }
    const int32_t values = encoding.GetNumValues(), componentBits = encoding.GetBitsPerComponent();
    for (const CPDF_Color& color : vertex.colors)
        for (int32_t i = 0; i < values; ++i)
            WriteBits(encoding.EncodeValue(i, i < color.GetNumComponents() ? color.GetComponent(i) : 0.0),
                      componentBits);
    AlignToByte();
}
