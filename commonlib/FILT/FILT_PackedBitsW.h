#pragma once
// Writes packed samples of 1, 2, 4 or 8 bits one at a time into a byte range.
// A sample only changes its own bits; the other bits of the byte keep what
// they held. The cursor trusts its range: SamplesLeft tells how far a caller
// may write.
#include "FILT/FILT_PackedBitsBase.h"

#include <cstddef>
#include <cstdint>

class FILT_PackedBitsW : public FILT_PackedBitsBase {
public:
    FILT_PackedBitsW() = default;
    FILT_PackedBitsW(uint8_t* data, unsigned bits, unsigned startPosition, size_t length);
    virtual ~FILT_PackedBitsW();

    void Set(uint8_t* data, unsigned bits, unsigned startPosition, size_t length);
    // New range; the index within the byte is kept.
    void SetData(uint8_t* data, size_t length);

    // Bits of the value above b are dropped.
    void PutSample(unsigned value)
    {
        if (m_bits == 8) {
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
    void WriteSamples(const uint8_t* source, size_t count);
    size_t SamplesLeft() const;
    // Clears the bits behind the last sample of a partly written byte and
    // moves to the next byte.
    void Flush();
    size_t TakeMark();

    uint8_t* GetCurrent() const { return m_current; }

private:
    uint8_t* m_current = nullptr;
    uint8_t* m_mark = nullptr;
    uint8_t* m_end = nullptr;
    unsigned m_writerBits = 8;
};
