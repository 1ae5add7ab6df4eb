#include "FILT/FILT_SubFileFilter.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"

#include <algorithm>
#include <cstring>

const char* FILT_SubFileFilter::GetName() const
{
    return "FILT_SubFileFilter";
}

void FILT_SubFileFilter::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    const size_t n = std::min({static_cast<size_t>(m_limit), input.DataAvailable(), output.SpaceRemaining()});
    if (n > 0) {
        std::memcpy(output.GetWritePos(), input.GetReadPos(), n);
        output.Produce(n);
        input.Consume(n);
        m_limit -= static_cast<uint32_t>(n);
    }
    if (m_limit == 0) {
        output.SetEndOfData(true);
    } else if (input.IsEndOfData() && input.IsExhausted()) {
        FILT_LogMessage(3, "Unexpected end of data.", __FILE__, __LINE__);
        output.SetEndOfData(true);
    }
}
