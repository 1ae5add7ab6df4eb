#include "COSF/iCOSF_PDFL_StreamProc.h"

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_HostCallbackGuard.h"

iCOSF_PDFL_StreamProc::iCOSF_PDFL_StreamProc(const GLOB_StreamData& data) : m_Data(data) {}

iCOSF_PDFL_StreamProc::~iCOSF_PDFL_StreamProc()
{
    if (!m_HostStream)
        return;
    try {
        HOST_Stream stream = m_HostStream;
        m_HostStream = nullptr;
        PDFL_ASCall45(stream);
        if (m_ReadState)
            m_Data.CloseRead(m_ReadState);
    } catch (...) {
        GLIB_LogMessage(2, "Closing the read procedure of a new stream failed", "iCOSF_PDFL_StreamProc", __LINE__);
    }
}

HOST_Stream iCOSF_PDFL_StreamProc::GetHostStream()
{
    if (!m_HostStream) {
        m_ReadState = m_Data.OpenRead(1);
        m_HostStream = PDFL_ASCall42(&ProcStreamRead, this);
    }
    return m_HostStream;
}

std::int32_t iCOSF_PDFL_StreamProc::ProcStreamRead(char* buffer, HOST_Size size, void* clientData)
{
    return PDFL_GuardHostCallback("iCOSF_PDFL_StreamProc", "ProcStreamRead", [&]() -> std::int32_t {
        return static_cast<iCOSF_PDFL_StreamProc*>(clientData)->Fill(buffer, size);
    });
}

std::int32_t iCOSF_PDFL_StreamProc::Fill(char* buffer, HOST_Size size)
{
    FILT_FilterBuffer view(reinterpret_cast<uint8_t*>(buffer), size, false);
    while (view.SpaceRemaining() > 0) {
        FILT_FilterBuffer& output = m_Data.Read(m_ReadState);
        output.MoveTo(view);
        if (output.IsEndOfData() && output.IsExhausted())
            break;
    }
    return static_cast<std::int32_t>(view.DataAvailable());
}
