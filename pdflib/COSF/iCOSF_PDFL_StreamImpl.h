#pragma once
// iCOSF_PDFL_StreamImpl: the source of a host stream object's bytes. Filters
// the object layer knows are decoded by it from the stored bytes (host mode
// 1); others are decoded by the host (mode 2). Not shareable, no raw seeking.

#include <cstdint>

#include "GLOB/stream/iGLOB_StreamData_Impl.h"
#include "PDFL/PDFL_CosObj.h"

class iCOSF_PDFL_StreamImpl : public iGLOB_StreamData_Impl
{
public:
    // Host open modes.
    static constexpr std::uint16_t kModeRawHost = 0;
    static constexpr std::uint16_t kModeStored = 1;
    static constexpr std::uint16_t kModeDecoded = 2;

    iCOSF_PDFL_StreamImpl(PDFL_CosObj stream, const GLIB_MessageDispatcher& docDispatcher);
    ~iCOSF_PDFL_StreamImpl() override;

    bool IsSameSource(const iGLOB_StreamData_Impl& other) const override;
    // The data's offset in the file; 0 when the host cannot tell.
    uint32_t GetRawPosition() const override;
    uint32_t GetRawLength() const override;
    bool IsShareable() const override { return false; }
    bool CanSeekRaw() const override { return false; }
    iGLOB_StreamReadStateCore* OpenReadState(int32_t raw, const GLOB_Object& filter,
                                             const GLOB_Object& parameters) override;
    void RewindReadState(iGLOB_StreamReadStateCore& state) override;
    void Read(iGLOB_StreamReadStateCore& state) override;
    // Refused: FATAL log.
    void SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset) override;
    void CloseReadState(iGLOB_StreamReadStateCore& state) override;

    PDFL_CosObj GetStream() const { return m_Stream; }

private:
    PDFL_CosObj m_Stream;
};
