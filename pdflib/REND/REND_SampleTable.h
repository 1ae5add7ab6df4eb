#pragma once
// The table behind the sampled colour maps: samples of count components
// each, 16.16 values, sample s component k at index s * count + k. Empty
// (count 0, no samples) until filled. Rescaling works on the whole table.

#include "REND/REND_FixedPoint.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CPDF_DecodeArray;

class REND_SampleTable {
public:
    // Colours cross the renderer in arrays of this many components at most.
    static constexpr int kMaxComponents = 32;

    int GetCount() const { return m_Count; }
    std::size_t GetSamples() const { return m_Samples; }
    REND_FixedPoint* Data() { return m_Table.get(); }
    const REND_FixedPoint* Sample(std::size_t s) const { return m_Table.get() + s * static_cast<std::size_t>(m_Count); }

    // Forgets the table.
    void Reset();
    // Allocates samples * count entries (tracked), count limited to
    // kMaxComponents; the entries are unset.
    void Allocate(std::size_t samples, int count);

    // Multiplies every entry by 2^bits - 1 (bits 1 to 16).
    void ScaleToBits(int bits);
    // Stretches each component from its smallest to its largest sample onto
    // 0 .. 2^bits - 1 and returns the ranges before stretching.
    CPDF_DecodeArray Normalise(int bits);

private:
    struct Free {
        void operator()(REND_FixedPoint* p) const;
    };
    std::unique_ptr<REND_FixedPoint[], Free> m_Table;
    std::size_t m_Samples = 0;
    int m_Count = 0;
};
