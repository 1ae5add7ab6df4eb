#pragma once
// iGLOB_StreamData_String: stream bytes held as a private copy of a byte
// string. Read states read the copy in place, all of it in one read.

#include <cstdint>
#include <memory>
#include <string>

#include "GLOB/stream/iGLOB_StreamData_Impl.h"

class iGLOB_StreamData_String : public iGLOB_StreamData_Impl {
public:
    iGLOB_StreamData_String(const char* text, uint32_t length);
    ~iGLOB_StreamData_String() override;

    // True only for a source holding the very same stored copy.
    bool IsSameSource(const iGLOB_StreamData_Impl& other) const override;
    uint32_t GetRawPosition() const override { return 0; }
    uint32_t GetRawLength() const override { return static_cast<uint32_t>(m_Text->size()); }
    bool IsShareable() const override { return true; }
    bool CanSeekRaw() const override { return true; }
    iGLOB_StreamReadStateCore* OpenReadState(int32_t raw, const GLOB_Object& filter,
                                             const GLOB_Object& parameters) override;
    void RewindReadState(iGLOB_StreamReadStateCore& state) override;
    void Read(iGLOB_StreamReadStateCore& state) override;
    void SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset) override;
    void CloseReadState(iGLOB_StreamReadStateCore& state) override;

private:
    std::unique_ptr<std::string> m_Text;
};
