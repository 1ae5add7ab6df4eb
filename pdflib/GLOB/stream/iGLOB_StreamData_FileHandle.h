#pragma once
// iGLOB_StreamData_FileHandle: stream bytes that are a byte range of a file.
// The file is open while read states are open on it.

#include <cstdint>

#include "GFIL/GFIL_FileStream.h"
#include "GLOB/stream/iGLOB_StreamData_Impl.h"

// The range keeps its full 64-bit length, so that a range beyond 4 GiB is read
// to its end; the 32-bit length accessor saturates at 0xFFFFFFFF for it.
class iGLOB_StreamData_FileHandle : public iGLOB_StreamData_Impl {
public:
    iGLOB_StreamData_FileHandle(const GFIL_FileStream& file, uint32_t rawOffset, uint64_t rawLength);
    iGLOB_StreamData_FileHandle(const GFIL_FileStream& file, uint32_t rawOffset, uint64_t rawLength,
                                const GLIB_MessageDispatcher& docDispatcher);
    ~iGLOB_StreamData_FileHandle() override;

    // Same range of a file whose "file://" form is the same.
    bool IsSameSource(const iGLOB_StreamData_Impl& other) const override;
    uint32_t GetRawPosition() const override { return m_RawOffset; }
    uint32_t GetRawLength() const override
    {
        return m_RawLength > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(m_RawLength);
    }
    uint64_t GetFullRawLength() const { return m_RawLength; }
    bool IsShareable() const override { return true; }
    bool CanSeekRaw() const override { return true; }
    // Opens the file with the first read state; a missing or busy file is
    // GLIB_Exception 1151012.
    iGLOB_StreamReadStateCore* OpenReadState(int32_t raw, const GLOB_Object& filter,
                                             const GLOB_Object& parameters) override;
    void RewindReadState(iGLOB_StreamReadStateCore& state) override;
    void Read(iGLOB_StreamReadStateCore& state) override;
    void SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset) override;
    // Closes the file with the last read state.
    void CloseReadState(iGLOB_StreamReadStateCore& state) override;

    int32_t GetOpenCount() const { return m_OpenCount; }
    const GFIL_FileStream& GetFileStream() const { return m_File; }

private:
    GFIL_FileStream m_File;
    int32_t m_OpenCount = 0;
    uint32_t m_RawOffset;
    uint64_t m_RawLength;
};

// Opens a file for reading (flags 0x110000); a missing or busy file becomes
// GLIB_Exception 1151012 naming the file, other failures pass unchanged.
void iGLOB_OpenStreamFile(const GFIL_FileStream& file);
