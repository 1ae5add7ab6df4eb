#include "FILT/FILT_ASCIIHexDecode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"

#include "GLIB/GLIB_OStringStream.h"

namespace {
enum State { kDecoding = 0, kFinished = 1, kError = 2 };

// Digit value, -1 for white space, -2 for '>', -3 for an illegal byte.
struct HexClassTable {
    int8_t value[256];
    constexpr HexClassTable() : value()
    {
        for (int i = 0; i < 256; ++i)
            value[i] = -3;
        for (int i = 0; i < 10; ++i)
            value[static_cast<unsigned char>('0' + i)] = static_cast<int8_t>(i);
        for (int i = 0; i < 6; ++i) {
            value[static_cast<unsigned char>('A' + i)] = static_cast<int8_t>(10 + i);
            value[static_cast<unsigned char>('a' + i)] = static_cast<int8_t>(10 + i);
        }
        for (int i = 0x08; i <= 0x0D; ++i)
            value[i] = -1;
        value[0x20] = -1;
        value[static_cast<unsigned char>('>')] = -2;
    }
};
constexpr HexClassTable kHexClass;
} // namespace

const char* FILT_ASCIIHexDecode::GetName() const
{
    return "FILT_ASCIIHexDecode";
}

void FILT_ASCIIHexDecode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    switch (m_state) {
    case kFinished:
        output.SetEndOfData(true);
        return;
    case kError:
        FILT_ThrowError(FILT_kErrASCIIDecode, FILT_Text::kASCIIHexErrorState, __FILE__, __LINE__);
    case kDecoding:
        break;
    default: {
        const int state = m_state;
        m_state = kError;
        FILT_LogFatal("ASCIIHexDecode: unrecognized state: " + std::to_string(state), __FILE__, __LINE__);
    }
    }

    while (!input.IsExhausted() && !output.IsFull()) {
        const uint8_t* p = input.GetReadPos();
        const uint8_t* const end = input.GetWritePos();
        uint8_t* out = output.GetWritePos();
        uint8_t* const outEnd = output.GetStorageEnd();
        // Fast path over whole digit pairs; any other byte goes through the
        // careful loop below.
        while (m_digits == 0 && p + 1 < end && out < outEnd) {
            const int hi = kHexClass.value[p[0]];
            const int lo = kHexClass.value[p[1]];
            if (hi < 0 || lo < 0)
                break;
            *out++ = static_cast<uint8_t>((hi << 4) | lo);
            p += 2;
        }
        input.Consume(static_cast<size_t>(p - input.GetReadPos()));
        output.Produce(static_cast<size_t>(out - output.GetWritePos()));
        if (input.IsExhausted() || output.IsFull())
            break;

        while (m_digits < 2 && !input.IsExhausted()) {
            const uint8_t c = *input.GetReadPos();
            input.Consume(1);
            const int v = kHexClass.value[c];
            if (v >= 0) {
                m_value = static_cast<uint8_t>((m_value << 4) | v);
                ++m_digits;
            } else if (v == -1) {
                // white space
            } else if (v == -2) {
                if (m_digits == 1) {
                    *output.GetWritePos() = static_cast<uint8_t>(m_value << 4);
                    output.Produce(1);
                }
                m_digits = 0;
                m_value = 0;
                output.SetEndOfData(true);
                m_state = kFinished;
                return;
            } else {
                m_state = kError;
                GLIB_OStringStream text;
                text << FILT_Text::kASCIIHexIllegal1 << FILT_Text::kASCIIHexIllegal2 << std::hex
                     << static_cast<unsigned>(c) << std::dec << FILT_Text::kOffset << input.StreamPosition();
                FILT_ThrowError(FILT_kErrASCIIHexDecodeChar, text.str(), __FILE__, __LINE__);
            }
        }
        if (m_digits < 2)
            return;
        *output.GetWritePos() = m_value;
        output.Produce(1);
        m_value = 0;
        m_digits = 0;
    }

    if (input.IsEndOfData() && input.IsExhausted() && !output.IsFull()) {
        if (m_digits == 1) {
            *output.GetWritePos() = static_cast<uint8_t>(m_value << 4);
            output.Produce(1);
        }
        m_digits = 0;
        m_value = 0;
        output.SetEndOfData(true);
        m_state = kFinished;
    }
}
