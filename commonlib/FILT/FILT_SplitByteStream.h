#pragma once
// Splits interleaved samples of whole bytes into one stream per component,
// optionally complementing every byte (255 - byte). Not a filter: Process
// takes one input and an array of one output per component. A group that
// straddles the end of the input, or an output with room for part of a
// group only, is completed over later calls; a group left incomplete by the
// end of the input is dropped.
#include <cstddef>
#include <cstdint>

class FILT_FilterBuffer;

class FILT_SplitByteStream {
public:
    FILT_SplitByteStream() = default;
    FILT_SplitByteStream(const FILT_SplitByteStream&) = delete;
    FILT_SplitByteStream& operator=(const FILT_SplitByteStream&) = delete;
    ~FILT_SplitByteStream();

    // Must come before the first Process.
    void Configure(unsigned components, unsigned sampleSize, bool complement);
    // outputs: an array of `components` buffers.
    void Process(FILT_FilterBuffer& input, FILT_FilterBuffer* outputs);

    int GetMode() const { return m_mode; }

private:
    enum Step { kNone, kWholeGroups, kSplitGroup, kEnd };

    bool RunWholeGroups(FILT_FilterBuffer& input, FILT_FilterBuffer* outputs);
    bool RunSplitGroup(FILT_FilterBuffer& input, FILT_FilterBuffer* outputs);
    void RunEnd(FILT_FilterBuffer* outputs);

    Step m_step = kNone;
    unsigned m_components = 0;
    unsigned m_sampleSize = 0;
    size_t m_groupSize = 0;
    unsigned m_componentIndex = 0;
    unsigned m_bytesMissing = 0;
    int m_mode = 7;
    uint8_t** m_writePointers = nullptr;
};
