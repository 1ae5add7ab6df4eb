// Baseline JPEG decoder over libjpeg, driven in suspending mode so that it
// works with any split of its input and output.
#pragma once

#include "FILT/FILT_DCTBase.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_TupleBufferW.h"

#include <cstddef>
#include <cstdint>

struct iFILT_DCTDecompressor;

class FILT_DCTDecode : public FILT_DCTBase
{
public:
    FILT_DCTDecode();
    ~FILT_DCTDecode() override;

    const char* GetName() const override;
    void ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output) override;
    uint32_t GetSizeHint() const override { return kSizeHint; }

    // With this on, the stream's own parameters (size, colours, tables,
    // sampling, resolution) are written back into the DCT parameters once
    // the header has been read.
    void SetReportParameters(bool report) { m_reportParameters = report ? 1 : 0; }
    bool ParametersValid() const { return m_parametersValid != 0; }

    // The resolution marker in a libjpeg saved-marker list (a
    // `jpeg_saved_marker_ptr`): only the first APP1 marker counts, and only
    // when it holds the key and both values.
    static bool FindResolution(const void* markerList, int32_t* x, int32_t* y);

    // The most memory one decoder may ask of libjpeg, a process-wide setting
    // (1 GiB unless set). A frame whose declared size needs more is refused
    // with a DCT error before anything is allocated for it; 0 restores the
    // default.
    static constexpr uint64_t kDefaultMemoryLimit = uint64_t(1) << 30;
    static void SetMemoryLimit(uint64_t bytes);
    static uint64_t GetMemoryLimit();

private:
    enum State
    {
        kStart = 0,
        kReadHeader = 1,
        kStartDecompress = 2,
        kReadLines = 3,
        kDone = 4
    };

    void CreateDecompressor(const FILT_FilterBuffer& input);
    void Feed(FILT_FilterBuffer& input);
    void Account();
    void GiveBack(FILT_FilterBuffer& input);
    void SetUpAfterHeader(FILT_FilterBuffer& output);
    void ReportParameters();
    void CheckMemoryNeed();
    [[noreturn]] void ThrowInsufficientData();

    int m_state = kStart;
    uint8_t m_reportParameters = 0;
    uint8_t m_parametersValid = 0;
    uint8_t m_decompressorCreated = 0;
    iFILT_DCTDecompressor* m_decompressor = nullptr;
    FILT_FilterBuffer m_staging;
    FILT_TupleBufferW m_lineWriter;

    // counts of the current call: staged on entry, moved in, consumed
    size_t m_entryCount = 0;
    size_t m_movedCount = 0;
    size_t m_consumedCount = 0;
    uint32_t m_linesDecoded = 0;
};
