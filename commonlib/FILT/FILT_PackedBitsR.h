#pragma once
// Reads packed samples of 1, 2, 4 or 8 bits one at a time from a byte range.
// The cursor trusts its range: SamplesLeft tells how far a caller may read.
#include "FILT/FILT_PackedBitsBase.h"

#include <cstddef>
#include <cstdint>

class FILT_PackedBitsR : public FILT_PackedBitsBase {
public:
    // 8 bits, no range.
    FILT_PackedBitsR() = default;
    FILT_PackedBitsR(const uint8_t* data, unsigned bits, unsigned startPosition, size_t length);
    virtual ~FILT_PackedBitsR();

    void Set(const uint8_t* data, unsigned bits, unsigned startPosition, size_t length);
    // New range; the index within the byte is kept, so a reader that stopped
    // inside a byte resumes there when given the same byte again.
    void SetData(const uint8_t* data, size_t length);

    uint8_t GetSample()
    {
        if (m_bits == 8)
            return *m_current++;
        const uint8_t v = static_cast<uint8_t>((*m_current & m_masks[m_index]) >> m_shifts[m_index]);
        if (++m_index == m_samplesPerByte) {
            m_index = 0;
            ++m_current;
        }
        return v;
    }
    void ReadSamples(uint8_t* destination, size_t count);
    size_t SamplesLeft() const;
    // Moves to the next byte when the bit offset is not 0.
    void AlignToByte();
    // Bytes passed completely since the last call.
    size_t TakeMark();

    const uint8_t* GetCurrent() const { return m_current; }

private:
    const uint8_t* m_current = nullptr;
    const uint8_t* m_mark = nullptr;
    const uint8_t* m_end = nullptr;
};
