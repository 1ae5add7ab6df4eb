#pragma once
// GLOB_ObjectMultiWriter: an object writer that sends the same bytes to
// several outputs, or to one selected among them.

#include <cstdint>
#include <memory>
#include <vector>

#include "GLOB/writer/GLOB_ObjectWriterBase.h"
#include "GLOB/writer/GLOB_WriterOutput.h"

class GLOB_StreamData;

class GLOB_ObjectMultiWriter : public GLOB_ObjectWriterBase {
public:
    using OutputList = std::vector<std::shared_ptr<GLOB_WriterOutput>>;

    // All outputs start selected.
    explicit GLOB_ObjectMultiWriter(const OutputList& outputs);
    // One output per stream data, each open for writing.
    explicit GLOB_ObjectMultiWriter(const std::vector<GLOB_StreamData>& outputs);
    // Releases the outputs; does not close.
    ~GLOB_ObjectMultiWriter() override;

    // True when there is an output and the first one is still being written.
    bool IsOpen() const override;
    // When open: flushes the buffer and finishes every output, whatever the
    // selection.
    void Close() override;
    void WriteBuffer(FILT_FilterBuffer& buffer) override;

    // Selects the output that receives the bytes (-1: all of them). What is
    // buffered goes to the previous selection first.
    void SelectOutput(int32_t index);
    int32_t GetSelectedOutput() const { return m_SelectedOutput; }
    const OutputList& GetOutputs() const { return m_Outputs; }

private:
    OutputList m_Outputs;
    int32_t m_SelectedOutput = -1;
};
