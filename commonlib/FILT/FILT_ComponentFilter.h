#pragma once
// Keeps some of the interleaved bytes of every sample: one flag per byte of
// a sample, non-zero keeping the byte. An empty selection keeps nothing.
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

#include <cstdint>
#include <vector>

class FILT_ComponentFilter : public FILT_Filter {
public:
    FILT_ComponentFilter() = default;
    explicit FILT_ComponentFilter(const std::vector<uint8_t>& selection);
    ~FILT_ComponentFilter() override;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    TMPL_ReferenceCountPointer<FILT_FilterBuffer> m_selection;
    uint32_t m_count = 0;
    uint32_t m_current = 0;
};
