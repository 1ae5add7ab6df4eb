#pragma once
// GLOB_StreamDataWriterOutput: writer output into stream data that is open
// for writing; finishing the output finishes writing the stream data.

#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/writer/GLOB_WriterOutput.h"

class GLOB_StreamDataWriterOutput : public GLOB_WriterOutput {
public:
    explicit GLOB_StreamDataWriterOutput(const GLOB_StreamData& data) : m_Data(data) {}

    // True while the stream data is still being written.
    bool IsWriting() const override;
    void Write(FILT_FilterBuffer& buffer) override;
    void FinishWriting() override;

    const GLOB_StreamData& GetStreamData() const { return m_Data; }

private:
    GLOB_StreamData m_Data;
};
