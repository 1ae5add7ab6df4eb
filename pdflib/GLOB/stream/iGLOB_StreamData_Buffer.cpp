#include "GLOB/stream/iGLOB_StreamData_Buffer.h"

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/stream/iGLOB_StreamReadStateCore.h"

iGLOB_StreamReadStateCore* iGLOB_MemorySourceSteps::Open(iGLOB_StreamData_Impl& source, int32_t raw,
                                                         const GLOB_Object& filter, const GLOB_Object& parameters)
{
    auto* state = GLIB_NEW iGLOB_StreamReadStateCore();
    if (raw == 0)
        state->SetFilters(filter, parameters);
    if (filter.IsEmpty() || filter.GetType() == GLOB_TypeNull)
        source.SetDecodedLength(source.GetRawLength());
    return state;
}

void iGLOB_MemorySourceSteps::Read(iGLOB_StreamReadStateCore& state, const uint8_t* bytes, uint32_t length,
                                   const char* logicError)
{
    FILT_FilterBuffer& buffer = state.GetRawBuffer();
    if (buffer.GetStorageStart() != nullptr)
        GLIB_LogMessage(0, logicError, __FILE__, __LINE__);
    // A window on the source's own bytes: never copied, never owned. Without
    // bytes it stays without storage, only the end flag says the stream ended.
    if (bytes != nullptr && length > 0) {
        buffer.SetStorage(const_cast<uint8_t*>(bytes), length, false);
        buffer.Produce(length);
    }
    buffer.SetEndOfData(true);
    state.AddRawTotal(length);
}

iGLOB_StreamData_Buffer::iGLOB_StreamData_Buffer() = default;

iGLOB_StreamData_Buffer::iGLOB_StreamData_Buffer(uint8_t* bytes, uint32_t length, int32_t borrowed)
    : m_Bytes(bytes), m_Length(length), m_Borrowed(borrowed)
{
}

iGLOB_StreamData_Buffer::iGLOB_StreamData_Buffer(const uint8_t* bytes, uint32_t length, int32_t borrowed)
    : m_Bytes(const_cast<uint8_t*>(bytes)), m_Length(length), m_Borrowed(borrowed)
{
}

iGLOB_StreamData_Buffer::~iGLOB_StreamData_Buffer()
{
    if (m_Borrowed == 0)
        delete[] m_Bytes;
}

bool iGLOB_StreamData_Buffer::IsSameSource(const iGLOB_StreamData_Impl& other) const
{
    const auto* buffer = dynamic_cast<const iGLOB_StreamData_Buffer*>(&other);
    return buffer && buffer->m_Bytes == m_Bytes && buffer->m_Length == m_Length;
}

iGLOB_StreamReadStateCore* iGLOB_StreamData_Buffer::OpenReadState(int32_t raw, const GLOB_Object& filter,
                                                                  const GLOB_Object& parameters)
{
    return iGLOB_MemorySourceSteps::Open(*this, raw, filter, parameters);
}

void iGLOB_StreamData_Buffer::RewindReadState(iGLOB_StreamReadStateCore& state)
{
    state.Reset();
}

void iGLOB_StreamData_Buffer::Read(iGLOB_StreamReadStateCore& state)
{
    iGLOB_MemorySourceSteps::Read(state, m_Bytes, m_Length, "Logic error in iGLOB_StreamData_Buffer::Read()");
}

void iGLOB_StreamData_Buffer::SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset)
{
    if (state.GetRawBuffer().GetStorageStart() == nullptr)
        Read(state);
    // Past the end the read state stays at the end, never beyond its window.
    state.GetRawBuffer().SetReadOffset(offset < m_Length ? offset : m_Length);
}

void iGLOB_StreamData_Buffer::CloseReadState(iGLOB_StreamReadStateCore& state)
{
    state.Reset();
}
