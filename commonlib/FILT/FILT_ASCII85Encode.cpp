#include "FILT/FILT_ASCII85Encode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"

#include <cstring>

namespace {
enum State { kStart = 0, kEncoding = 1, kEndMarker = 2, kFinished = 3 };

// Writes the 5 digits of v, most significant first.
inline void WriteDigits(uint32_t v, uint8_t* out)
{
    for (int i = 4; i >= 0; --i) {
        out[i] = static_cast<uint8_t>(v % 85 + 33);
        v /= 85;
    }
}
} // namespace

FILT_ASCII85Encode::FILT_ASCII85Encode()
    : m_reader(4)
{
    m_reader.SetAcceptPartial(true);
}

const char* FILT_ASCII85Encode::GetName() const
{
    return "FILT_ASCII85Encode";
}

void FILT_ASCII85Encode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    m_reader.Attach(input);
    switch (m_state) {
    case kStart:
        m_column = 0;
        m_state = kEncoding;
        break;
    case kEncoding:
        break;
    case kEndMarker:
        break;
    case kFinished:
        output.SetEndOfData(true);
        return;
    default:
        FILT_LogFatal("FILT_ASCII85Encode: Unknown state: " + std::to_string(m_state), __FILE__, __LINE__);
    }

    if (m_state == kEncoding) {
        for (;;) {
            if (m_column >= m_lineLength) {
                if (output.SpaceRemaining() < m_lineBreak.size())
                    return;
                if (!m_lineBreak.empty())
                    std::memcpy(output.GetWritePos(), m_lineBreak.data(), m_lineBreak.size());
                output.Produce(m_lineBreak.size());
                m_column = 0;
            }
            size_t n = output.SpaceRemaining() / 5;
            if (n == 0)
                return;
            n = std::min(n, m_reader.TuplesAvailable());
            if (n == 0)
                break;
            const uint8_t* tuple = m_reader.CurrentTuple();
            uint8_t* out = output.GetWritePos();
            size_t done = 0;
            while (done < n && m_column < m_lineLength) {
                const uint32_t v = (uint32_t(tuple[0]) << 24) | (uint32_t(tuple[1]) << 16) |
                                   (uint32_t(tuple[2]) << 8) | uint32_t(tuple[3]);
                if (v == 0) {
                    *out++ = 'z';
                    m_column += 1;
                } else {
                    WriteDigits(v, out);
                    out += 5;
                    m_column += 5;
                }
                tuple += 4;
                ++done;
            }
            output.Produce(static_cast<size_t>(out - output.GetWritePos()));
            m_reader.Advance(done);
        }

        if (!(input.IsEndOfData() && input.IsExhausted()))
            return;
        const unsigned k = m_reader.GetHeld();
        if (k > 0 && k < 4) {
            const uint8_t* tuple = m_reader.CurrentTuple();
            uint32_t v = 0;
            for (unsigned i = 0; i < 4; ++i)
                v = (v << 8) | (i < k ? tuple[i] : 0u);
            uint8_t digits[5];
            WriteDigits(v, digits);
            std::memcpy(output.GetWritePos(), digits, k + 1);
            output.Produce(k + 1);
            m_column += k + 1;
            m_reader.Advance(1);
        }
        m_state = kEndMarker;
    }

    // kEndMarker
    if (output.SpaceRemaining() < m_endMarker.size())
        return;
    if (!m_endMarker.empty())
        std::memcpy(output.GetWritePos(), m_endMarker.data(), m_endMarker.size());
    output.Produce(m_endMarker.size());
    output.SetEndOfData(true);
    m_state = kFinished;
}
