#pragma once
// iGLOB_StreamData_Buffer: raw stream bytes in memory, owned or borrowed.
// Read states read the bytes in place, all of them in one read.

#include <cstdint>

#include "GLOB/stream/iGLOB_StreamData_Impl.h"

class iGLOB_StreamData_Buffer : public iGLOB_StreamData_Impl {
public:
    iGLOB_StreamData_Buffer();
    // Owned bytes (borrowed == 0) were allocated with new[] and are freed
    // here; borrowed bytes stay alive and unchanged for the source's life.
    iGLOB_StreamData_Buffer(uint8_t* bytes, uint32_t length, int32_t borrowed);
    iGLOB_StreamData_Buffer(const uint8_t* bytes, uint32_t length, int32_t borrowed);
    ~iGLOB_StreamData_Buffer() override;

    bool IsSameSource(const iGLOB_StreamData_Impl& other) const override;
    uint32_t GetRawPosition() const override { return 0; }
    uint32_t GetRawLength() const override { return m_Length; }
    bool IsShareable() const override { return m_Borrowed == 0; }
    bool CanSeekRaw() const override { return true; }
    iGLOB_StreamReadStateCore* OpenReadState(int32_t raw, const GLOB_Object& filter,
                                             const GLOB_Object& parameters) override;
    void RewindReadState(iGLOB_StreamReadStateCore& state) override;
    void Read(iGLOB_StreamReadStateCore& state) override;
    void SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset) override;
    void CloseReadState(iGLOB_StreamReadStateCore& state) override;

    const uint8_t* GetBytes() const { return m_Bytes; }

private:
    uint8_t* m_Bytes = nullptr;
    uint32_t m_Length = 0;
    int32_t m_Borrowed = 0;
};

// The read steps shared by the sources that hold all their bytes in memory.
namespace iGLOB_MemorySourceSteps {
iGLOB_StreamReadStateCore* Open(iGLOB_StreamData_Impl& source, int32_t raw, const GLOB_Object& filter,
                                const GLOB_Object& parameters);
void Read(iGLOB_StreamReadStateCore& state, const uint8_t* bytes, uint32_t length, const char* logicError);
}  // namespace iGLOB_MemorySourceSteps
