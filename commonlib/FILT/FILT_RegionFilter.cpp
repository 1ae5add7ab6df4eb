#include "FILT/FILT_RegionFilter.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"

#include <algorithm>
#include <cstring>

FILT_RegionFilter::FILT_RegionFilter(uint32_t rowLength, uint32_t, uint32_t bytesPerSample, uint32_t regionX,
                                     uint32_t regionY, uint32_t regionWidth, uint32_t regionHeight)
{
    if (static_cast<uint64_t>(regionX) + regionWidth > rowLength) {
        FILT_LogMessage(2, "FILT_RegionFilter: the region does not lie inside the image rows", __FILE__, __LINE__);
        return;
    }
    const uint64_t c = bytesPerSample;
    m_bytesBetweenRows = c * (rowLength - regionWidth);
    m_bytesPerRegionRow = c * regionWidth;
    m_rowsLeft = m_bytesPerRegionRow == 0 ? 0 : regionHeight;
    m_toSkip = c * (regionX + static_cast<uint64_t>(rowLength) * regionY);
    m_toCopy = m_bytesPerRegionRow;
}

const char* FILT_RegionFilter::GetName() const
{
    return "FILT_RegionFilter";
}

void FILT_RegionFilter::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    while (m_rowsLeft > 0 && !input.IsExhausted() && !output.IsFull()) {
        if (m_toSkip > 0) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(m_toSkip, input.DataAvailable()));
            input.Consume(n);
            m_toSkip -= n;
        }
        if (m_toSkip == 0 && m_toCopy > 0) {
            const size_t n = static_cast<size_t>(
                std::min<uint64_t>({m_toCopy, input.DataAvailable(), output.SpaceRemaining()}));
            if (n > 0) {
                std::memcpy(output.GetWritePos(), input.GetReadPos(), n);
                input.Consume(n);
                output.Produce(n);
                m_toCopy -= n;
            }
        }
        if (m_toSkip == 0 && m_toCopy == 0) {
            --m_rowsLeft;
            m_toSkip = m_bytesBetweenRows;
            m_toCopy = m_bytesPerRegionRow;
        }
    }
    if (m_rowsLeft == 0) {
        input.Consume(input.DataAvailable());
        if (input.IsEndOfData())
            output.SetEndOfData(true);
    } else if (input.IsEndOfData() && input.IsExhausted()) {
        // The image ended inside the region.
        output.SetEndOfData(true);
    }
}
