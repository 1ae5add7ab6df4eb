#pragma once
// iCOSF_PDFL_StreamProc: the read procedure through which the host pulls the
// raw bytes of stream data while it makes a new stream object. It lives for
// one such call.

#include <cstdint>

#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/stream/GLOB_StreamReadState.h"
#include "host/HOST_Types.h"

class iCOSF_PDFL_StreamProc
{
public:
    explicit iCOSF_PDFL_StreamProc(const GLOB_StreamData& data);
    iCOSF_PDFL_StreamProc(const iCOSF_PDFL_StreamProc&) = delete;
    iCOSF_PDFL_StreamProc& operator=(const iCOSF_PDFL_StreamProc&) = delete;
    ~iCOSF_PDFL_StreamProc();

    // The host procedure stream over this object, made (with a raw read state
    // on the data) at the first call.
    HOST_Stream GetHostStream();

    // Called by the host: fills the buffer with the next bytes and returns
    // their count, less than size only at the end of the data.
    static std::int32_t ProcStreamRead(char* buffer, HOST_Size size, void* clientData);

private:
    std::int32_t Fill(char* buffer, HOST_Size size);

    HOST_Stream m_HostStream = nullptr;
    GLOB_StreamData m_Data;
    GLOB_StreamReadState m_ReadState;
};
