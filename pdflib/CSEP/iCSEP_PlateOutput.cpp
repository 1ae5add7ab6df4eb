#include "CSEP/iCSEP_PlateOutput.h"

#include <algorithm>
#include <cstring>

iCSEP_PlateOutput::iCSEP_PlateOutput(const GLOB_StreamData& data) : m_Data(data), m_Buffer(kBufferSize) {}

void iCSEP_PlateOutput::Pass()
{
    if (m_Buffer.DataAvailable() > 0)
        m_Data.Write(m_Buffer);
    m_Buffer.Reset();
    m_Buffer.SetStreamOffset(0);
}

void iCSEP_PlateOutput::Write(FILT_FilterBuffer& buffer)
{
    while (buffer.DataAvailable() > 0) {
        if (m_Buffer.SpaceRemaining() == 0)
            Pass();
        const size_t count = std::min(buffer.DataAvailable(), m_Buffer.SpaceRemaining());
        std::memcpy(m_Buffer.GetWritePos(), buffer.GetReadPos(), count);
        m_Buffer.Produce(count);
        buffer.Consume(count);
    }
}

void iCSEP_PlateOutput::FinishWriting()
{
    if (!m_Writing)
        return;
    Pass();
    m_Writing = false;
    m_Data.FinishWriting();
}
