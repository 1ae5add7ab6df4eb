// Baseline JPEG encoder over libjpeg, driven in suspending mode: it takes
// rows of interleaved samples in any split and writes into whatever output
// space it is given (at least GetSizeHint bytes while headers are written).
#pragma once

#include "FILT/FILT_DCTBase.h"
#include "FILT/FILT_TupleBufferR.h"

#include <cstdint>

struct iFILT_DCTCompressor;

class FILT_DCTEncode : public FILT_DCTBase
{
public:
    FILT_DCTEncode();
    ~FILT_DCTEncode() override;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;
    uint32_t GetSizeHint() const override { return kSizeHint; }

private:
    enum State
    {
        kStart = 0,
        kWriteLines = 2,
        kFinish = 3,
        kDone = 4
    };

    void SetUpCompressor();
    void PointDestination(FILT_FilterBuffer& output);
    void AccountOutput(FILT_FilterBuffer& output);

    int m_state = kStart;
    uint8_t m_compressorCreated = 0;
    iFILT_DCTCompressor* m_compressor = nullptr;
    FILT_TupleBufferR m_lineReader;
};
