#include "GLOB/writer/GLOB_StringWriterOutput.h"

#include "FILT/FILT_FilterBuffer.h"

void GLOB_StringWriterOutput::Write(FILT_FilterBuffer& buffer)
{
    const size_t count = buffer.DataAvailable();
    if (count == 0)
        return;
    m_Bytes.append(reinterpret_cast<const char*>(buffer.GetReadPos()), count);
    buffer.Consume(count);
    ++m_WriteCount;
}
