#pragma once
// Compresses data into the zlib format with zlib at level 1, straight from
// the input buffer's unread bytes into the output buffer's free space.
#include "FILT/FILT_Filter.h"

#include <cstdint>
#include <memory>

struct z_stream_s;

class FILT_FlateEncode : public FILT_Filter {
public:
    FILT_FlateEncode();
    ~FILT_FlateEncode() override;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    void EndStream();

    int m_state = 0;
    uint8_t m_streamOpen = 0;
    // The zlib stream record (z_stream), zeroed before every initialisation.
    std::unique_ptr<z_stream_s> m_stream;
    int m_level = 1;
};
