#pragma once
// GLOB_ObjectWriter: an object writer whose buffers go to one output.

#include <memory>

#include "GLOB/writer/GLOB_ObjectWriterBase.h"
#include "GLOB/writer/GLOB_WriterOutput.h"

class GLOB_StreamData;

class GLOB_ObjectWriter : public GLOB_ObjectWriterBase {
public:
    explicit GLOB_ObjectWriter(std::shared_ptr<GLOB_WriterOutput> output);
    // Writes into stream data open for writing.
    explicit GLOB_ObjectWriter(const GLOB_StreamData& output);
    // Releases the output; does not close.
    ~GLOB_ObjectWriter() override;

    // True while the output is still being written.
    bool IsOpen() const override;
    // When open: flushes the buffer and finishes the output.
    void Close() override;
    void WriteBuffer(FILT_FilterBuffer& buffer) override;

    const std::shared_ptr<GLOB_WriterOutput>& GetOutput() const { return m_Output; }

private:
    std::shared_ptr<GLOB_WriterOutput> m_Output;
};
