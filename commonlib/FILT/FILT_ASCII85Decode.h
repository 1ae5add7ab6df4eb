#pragma once
// Turns groups of 5 base-85 digits "!".."u" back into 4 bytes ("z" stands for
// four zero bytes), skipping white space, until "~>". A short last group of
// k digits gives k - 1 bytes.
#include "FILT/FILT_Filter.h"

#include <cstdint>

class FILT_ASCII85Decode : public FILT_Filter {
public:
    FILT_ASCII85Decode() = default;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    void FinishGroup(FILT_FilterBuffer& output);
    [[noreturn]] void Fail(const char* first, const char* second, FILT_FilterBuffer& input, int character);

    int m_position = 0;
    uint32_t m_value = 0;
    int m_state = 0;
};
