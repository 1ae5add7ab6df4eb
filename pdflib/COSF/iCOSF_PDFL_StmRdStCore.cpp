#include "COSF/iCOSF_PDFL_StmRdStCore.h"

#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_ASCalls5.h"

iCOSF_PDFL_StmRdStCore::iCOSF_PDFL_StmRdStCore() = default;

iCOSF_PDFL_StmRdStCore::~iCOSF_PDFL_StmRdStCore()
{
    if (!m_HostStream)
        return;
    try {
        PDFL_ASCall45(m_HostStream);
    } catch (...) {
        GLIB_LogMessage(2, "Closing a host stream failed", "iCOSF_PDFL_StmRdStCore", __LINE__);
    }
}

void iCOSF_PDFL_StmRdStCore::SetHostStream(HOST_Stream stream, std::uint16_t mode)
{
    if (m_HostStream) {
        HOST_Stream old = m_HostStream;
        m_HostStream = nullptr;
        PDFL_ASCall45(old);
    }
    m_HostStream = stream;
    m_Mode = mode;
}

void iCOSF_PDFL_StmRdStCore::ReadBlock(FILT_FilterBuffer& block)
{
    if (m_Block.GetStorageStart() == nullptr)
        m_Block.SetStorage(nullptr, kBlockSize, true);
    m_Block.Reset();
    const std::int32_t got = m_HostStream ? PDFL_ASCall43(m_Block.GetWritePos(), 1,
                                                          static_cast<HOST_Size>(m_Block.SpaceRemaining()),
                                                          m_HostStream)
                                          : 0;
    if (got > 0)
        m_Block.Produce(static_cast<std::size_t>(got));
    else
        m_Block.SetEndOfData(true);
    block = m_Block;
}

std::uint16_t iCOSF_PDFL_StmRdStCore::Close()
{
    if (m_HostStream) {
        HOST_Stream old = m_HostStream;
        m_HostStream = nullptr;
        PDFL_ASCall45(old);
    }
    m_Block = FILT_FilterBuffer();
    Reset();
    return m_Mode;
}
