#pragma once
// A light cursor over packed samples of 1, 2, 4 or 8 bits, for reading or for
// writing a row at a time. Reading moves to the next byte only when a sample
// of it is wanted; writing moves on as soon as a byte is full.
#include <cstdint>

class FILT_BitComponent {
public:
    FILT_BitComponent() = default;

    // b must be 1, 2, 4 or 8 (anything else is a fatal report).
    void Begin(uint8_t* data, unsigned bits);
    // For reading only.
    void Begin(const uint8_t* data, unsigned bits) { Begin(const_cast<uint8_t*>(data), bits); }

    unsigned Get()
    {
        if (m_samplesPerByte == 1)
            return *m_current++;
        if (m_index == m_samplesPerByte) {
            m_index = 0;
            ++m_current;
        }
        const unsigned v = (*m_current & m_masks[m_index]) >> m_shifts[m_index];
        ++m_index;
        return v;
    }

    void Put(unsigned value)
    {
        if (m_samplesPerByte == 1) {
            *m_current++ = static_cast<uint8_t>(value);
            return;
        }
        const uint8_t mask = m_masks[m_index];
        *m_current = static_cast<uint8_t>((mask & (value << m_shifts[m_index])) | (*m_current & ~mask));
        if (++m_index == m_samplesPerByte) {
            m_index = 0;
            ++m_current;
        }
    }

private:
    uint8_t* m_current = nullptr;
    unsigned m_index = 0;
    unsigned m_samplesPerByte = 1;
    uint8_t m_masks[8] = {};
    unsigned m_shifts[8] = {};
};
