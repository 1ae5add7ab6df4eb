#pragma once
// iCOSF_PDFL_StmRdStCore: a read state over a host read stream. Each host read
// fills one 64 KiB block buffer, allocated at the first read and reused.

#include <cstdint>

#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/stream/iGLOB_StreamReadStateCore.h"
#include "host/HOST_Types.h"

class iCOSF_PDFL_StmRdStCore : public iGLOB_StreamReadStateCore
{
public:
    static constexpr std::size_t kBlockSize = 0x10000;

    iCOSF_PDFL_StmRdStCore();
    ~iCOSF_PDFL_StmRdStCore() override;

    // Closes a host stream held before, then keeps the new one and its mode.
    void SetHostStream(HOST_Stream stream, std::uint16_t mode);
    // The next bytes of the host stream in the block buffer (the out block is
    // a view of it); at the end the block has its end flag set.
    void ReadBlock(FILT_FilterBuffer& block);
    // Closes the host stream, drops the block buffer, resets the read state
    // and returns the mode the stream was opened with.
    std::uint16_t Close();

    HOST_Stream GetHostStream() const { return m_HostStream; }
    std::uint16_t GetMode() const { return m_Mode; }

private:
    FILT_FilterBuffer m_Block;
    HOST_Stream m_HostStream = nullptr;
    std::uint16_t m_Mode = 0;
};
