#pragma once
// Decompresses zlib-format data with zlib, straight from the input buffer's
// unread bytes into the output buffer's free space. Bytes after the end of
// the zlib stream stay unread.
#include "FILT/FILT_Filter.h"

#include <cstdint>
#include <memory>

struct z_stream_s;

class FILT_FlateDecode : public FILT_Filter {
public:
    FILT_FlateDecode();
    ~FILT_FlateDecode() override;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;

private:
    void EndStream();

    int m_state = 0;
    uint8_t m_streamOpen = 0;
    // The zlib stream record (z_stream), zeroed before every initialisation.
    std::unique_ptr<z_stream_s> m_stream;
};
