#pragma once
// Replaces bytes through a lookup table of `entries` rows of c bytes.
// Per-row mode: every input byte selects a row and expands into its c bytes
// (palette lookup). Per-component mode: every input byte is mapped through
// the column of its component position, one output byte per input byte.
// A sample value at or above the entry count maps through the last row.
#include "FILT/FILT_Filter.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

#include <cstdint>

class FILT_FilterBuffer;

class FILT_TableMapper : public FILT_Filter {
public:
    // Without a table: the input is dropped and the end passed on.
    FILT_TableMapper() = default;
    // Copies entries x components bytes from `table`. perComponent 1 selects
    // the per-component mode; complement inverts every output byte.
    FILT_TableMapper(const uint8_t* table, uint32_t entries, uint32_t components, int32_t perComponent,
                     bool complement);
    ~FILT_TableMapper() override;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    TMPL_ReferenceCountPointer<FILT_FilterBuffer> m_table;
    uint32_t m_entries = 0;
    uint32_t m_components = 0;
    uint8_t m_sample = 0;
    uint32_t m_position = 0;
    int32_t m_perComponent = 0;
    uint8_t m_complement = 0;
};
