#include "FILT/FILT_ASCIIHexEncode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
enum State { kStart = 0, kWriting = 1, kEndMarker = 2, kFinished = 3 };
const char kDigits[] = "0123456789abcdef";
} // namespace

const char* FILT_ASCIIHexEncode::GetName() const
{
    return "FILT_ASCIIHexEncode";
}

void FILT_ASCIIHexEncode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    for (;;) {
        switch (m_state) {
        case kStart:
            m_column = 0;
            m_state = kWriting;
            break;

        case kWriting:
            for (;;) {
                if (m_column >= m_lineLength) {
                    if (output.SpaceRemaining() < m_lineBreak.size())
                        return;
                    if (!m_lineBreak.empty())
                        std::memcpy(output.GetWritePos(), m_lineBreak.data(), m_lineBreak.size());
                    output.Produce(m_lineBreak.size());
                    m_column = 0;
                }
                size_t n = output.SpaceRemaining() / 2;
                n = std::min<size_t>(n, m_lineLength - m_column);
                n = std::min(n, input.DataAvailable());
                if (n == 0) {
                    if (input.IsEndOfData() && input.IsExhausted()) {
                        m_state = kEndMarker;
                        break;
                    }
                    return;
                }
                const uint8_t* in = input.GetReadPos();
                uint8_t* out = output.GetWritePos();
                for (size_t i = 0; i < n; ++i) {
                    out[2 * i] = static_cast<uint8_t>(kDigits[in[i] >> 4]);
                    out[2 * i + 1] = static_cast<uint8_t>(kDigits[in[i] & 0x0F]);
                }
                input.Consume(n);
                output.Produce(2 * n);
                m_column += static_cast<unsigned>(n);
            }
            break;

        case kEndMarker:
            if (output.SpaceRemaining() < m_endMarker.size())
                return;
            if (!m_endMarker.empty())
                std::memcpy(output.GetWritePos(), m_endMarker.data(), m_endMarker.size());
            output.Produce(m_endMarker.size());
            output.SetEndOfData(true);
            m_state = kFinished;
            return;

        case kFinished:
            output.SetEndOfData(true);
            return;

        default:
            FILT_ThrowError(FILT_kErrASCIIHexEncodeState,
                            std::string(FILT_Text::kASCIIHexEncodeUnknownState) + std::to_string(m_state), __FILE__,
                            __LINE__);
        }
    }
}
