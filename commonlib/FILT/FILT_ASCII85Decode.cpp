#include "FILT/FILT_ASCII85Decode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"

#include "GLIB/GLIB_OStringStream.h"

namespace {
enum State { kDecoding = 0, kTildeSeen = 1, kFinished = 2, kError = 3 };

constexpr uint32_t kPlace[5] = {52200625u, 614125u, 7225u, 85u, 1u};

inline bool IsDigit(uint8_t c)
{
    return c >= '!' && c <= 'u';
}

inline bool IsWhite(uint8_t c)
{
    return (c >= 0x08 && c <= 0x0D) || c == 0x20;
}

inline void PutWord(uint8_t* out, uint32_t v)
{
    out[0] = static_cast<uint8_t>(v >> 24);
    out[1] = static_cast<uint8_t>(v >> 16);
    out[2] = static_cast<uint8_t>(v >> 8);
    out[3] = static_cast<uint8_t>(v);
}
} // namespace

const char* FILT_ASCII85Decode::GetName() const
{
    return "FILT_ASCII85Decode";
}

void FILT_ASCII85Decode::Fail(const char* first, const char* second, FILT_FilterBuffer& input, int character)
{
    m_state = kError;
    GLIB_OStringStream text;
    text << first << second;
    if (character >= 0)
        text << std::hex << character << std::dec << FILT_Text::kOffset;
    text << input.StreamPosition();
    FILT_ThrowError(FILT_kErrASCIIDecode, text.str(), __FILE__, __LINE__);
}

void FILT_ASCII85Decode::FinishGroup(FILT_FilterBuffer& output)
{
    const int k = m_position;
    if (k == 1) {
        FILT_LogMessage(3, "ASCII85Decode: Last tuple can't have a single byte, ignoring", __FILE__, __LINE__);
    } else if (k >= 2 && k <= 4) {
        m_value += kPlace[k - 1];
        uint8_t bytes[4];
        PutWord(bytes, m_value);
        uint8_t* out = output.GetWritePos();
        for (int i = 0; i < k - 1; ++i)
            out[i] = bytes[i];
        output.Produce(static_cast<size_t>(k - 1));
    }
    m_value = 0;
}

void FILT_ASCII85Decode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    switch (m_state) {
    case kTildeSeen: {
        if (input.IsExhausted()) {
            // The data ended after "~" without ">": end the output all the same.
            if (input.IsEndOfData()) {
                m_state = kFinished;
                output.SetEndOfData(true);
            }
            return;
        }
        const uint8_t c = *input.GetReadPos();
        input.Consume(1);
        if (c != '>')
            Fail(FILT_Text::kASCII85Tilde1, FILT_Text::kASCII85Tilde2, input, -1);
        m_state = kFinished;
        output.SetEndOfData(true);
        return;
    }
    case kFinished:
        output.SetEndOfData(true);
        return;
    case kError:
        FILT_ThrowError(FILT_kErrASCIIDecode, FILT_Text::kASCII85ErrorState, __FILE__, __LINE__);
    case kDecoding:
        break;
    default: {
        const int state = m_state;
        m_state = kError;
        FILT_LogFatal("ASCII85Decode: unrecognized state: " + std::to_string(state), __FILE__, __LINE__);
    }
    }

    while (!input.IsExhausted() && output.SpaceRemaining() >= 4) {
        // Fast path over whole groups of plain digits.
        if (m_position == 0) {
            const uint8_t* p = input.GetReadPos();
            const uint8_t* const end = input.GetWritePos();
            uint8_t* out = output.GetWritePos();
            uint8_t* const outEnd = output.GetStorageEnd();
            while (end - p >= 5 && outEnd - out >= 4) {
                if (IsDigit(p[0]) && IsDigit(p[1]) && IsDigit(p[2]) && IsDigit(p[3]) && IsDigit(p[4])) {
                    const uint32_t v = (p[0] - 33u) * kPlace[0] + (p[1] - 33u) * kPlace[1] +
                                       (p[2] - 33u) * kPlace[2] + (p[3] - 33u) * kPlace[3] + (p[4] - 33u);
                    PutWord(out, v);
                    out += 4;
                    p += 5;
                } else if (p[0] == 'z') {
                    PutWord(out, 0);
                    out += 4;
                    p += 1;
                } else {
                    break;
                }
            }
            input.Consume(static_cast<size_t>(p - input.GetReadPos()));
            output.Produce(static_cast<size_t>(out - output.GetWritePos()));
            if (input.IsExhausted() || output.SpaceRemaining() < 4)
                break;
        }

        while (m_position < 5 && !input.IsExhausted()) {
            const uint8_t c = *input.GetReadPos();
            input.Consume(1);
            if (IsDigit(c)) {
                m_value += (c - 33u) * kPlace[m_position];
                ++m_position;
            } else if (c == '~') {
                FinishGroup(output);
                m_position = 0;
                m_state = kTildeSeen;
                ProcessBytes(input, output);
                return;
            } else if (c == 'z') {
                if (m_position != 0)
                    Fail(FILT_Text::kASCII85Z1, FILT_Text::kASCII85Z2, input, -1);
                m_value = 0;
                m_position = 5;
            } else if (IsWhite(c)) {
                // skipped
            } else {
                Fail(FILT_Text::kASCII85Illegal1, FILT_Text::kASCII85Illegal2, input, c);
            }
        }
        if (m_position < 5)
            return;
        PutWord(output.GetWritePos(), m_value);
        output.Produce(4);
        m_value = 0;
        m_position = 0;
    }

    if (input.IsEndOfData() && input.IsExhausted() && output.SpaceRemaining() >= 4) {
        FinishGroup(output);
        m_position = 0;
        m_state = kFinished;
        output.SetEndOfData(true);
    }
}
