#pragma once
// Lets through the first n bytes of its input, then ends its output: cuts a
// piece of known length out of a longer run of bytes.
#include "FILT/FILT_Filter.h"

#include <cstdint>

class FILT_SubFileFilter : public FILT_Filter {
public:
    FILT_SubFileFilter() = default;

    // Bytes to let through; set before the first ProcessBytes.
    void SetLimit(uint32_t limit) { m_limit = limit; }
    uint32_t GetLimit() const { return m_limit; }

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    uint32_t m_limit = 0;
};
