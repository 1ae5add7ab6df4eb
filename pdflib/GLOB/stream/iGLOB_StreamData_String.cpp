#include "GLOB/stream/iGLOB_StreamData_String.h"

#include "GLOB/stream/iGLOB_StreamData_Buffer.h"
#include "GLOB/stream/iGLOB_StreamReadStateCore.h"

iGLOB_StreamData_String::iGLOB_StreamData_String(const char* text, uint32_t length)
    : m_Text(std::make_unique<std::string>(text ? text : "", text ? length : 0))
{
}

iGLOB_StreamData_String::~iGLOB_StreamData_String() = default;

bool iGLOB_StreamData_String::IsSameSource(const iGLOB_StreamData_Impl& other) const
{
    const auto* string = dynamic_cast<const iGLOB_StreamData_String*>(&other);
    return string && string->m_Text.get() == m_Text.get();
}

iGLOB_StreamReadStateCore* iGLOB_StreamData_String::OpenReadState(int32_t raw, const GLOB_Object& filter,
                                                                  const GLOB_Object& parameters)
{
    return iGLOB_MemorySourceSteps::Open(*this, raw, filter, parameters);
}

void iGLOB_StreamData_String::RewindReadState(iGLOB_StreamReadStateCore& state)
{
    state.Reset();
}

void iGLOB_StreamData_String::Read(iGLOB_StreamReadStateCore& state)
{
    iGLOB_MemorySourceSteps::Read(state, reinterpret_cast<const uint8_t*>(m_Text->data()), GetRawLength(),
                                  "Logic error in iGLOB_StreamData_String::Read()");
}

void iGLOB_StreamData_String::SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset)
{
    if (state.GetRawBuffer().GetStorageStart() == nullptr)
        Read(state);
    const uint32_t length = GetRawLength();
    state.GetRawBuffer().SetReadOffset(offset < length ? offset : length);
}

void iGLOB_StreamData_String::CloseReadState(iGLOB_StreamReadStateCore& state)
{
    state.Reset();
}
