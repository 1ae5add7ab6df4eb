#pragma once
// iCPDF_ContentStreamImpl: the source of a page's whole content, a stream or
// an array of streams read one after the other, decoded each by its own
// filters, with one space between two streams. It reads only; raw seeking is
// refused.

#include <cstdint>

#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/iGLOB_StreamData_Impl.h"

class iCPDF_ContentStreamImpl : public iGLOB_StreamData_Impl {
public:
    explicit iCPDF_ContentStreamImpl(const GLOB_Object& contents);
    ~iCPDF_ContentStreamImpl() override;

    bool IsSameSource(const iGLOB_StreamData_Impl& other) const override;
    uint32_t GetRawPosition() const override { return 0; }
    uint32_t GetRawLength() const override;
    bool IsShareable() const override { return false; }
    bool CanSeekRaw() const override { return false; }
    iGLOB_StreamReadStateCore* OpenReadState(int32_t raw, const GLOB_Object& filter,
                                             const GLOB_Object& parameters) override;
    void RewindReadState(iGLOB_StreamReadStateCore& state) override;
    void Read(iGLOB_StreamReadStateCore& state) override;
    void SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset) override;
    void CloseReadState(iGLOB_StreamReadStateCore& state) override;

private:
    GLOB_Object m_Contents;
};

// True for a stream, and for an array whose elements are all streams.
bool CPDF_IsContentsObject(const GLOB_Object& object);
