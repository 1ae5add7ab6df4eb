#pragma once

#include <cstddef>
#include <string>

#include "GLOB/writer/GLOB_WriterOutput.h"

// An output collecting the bytes in memory.
class GLOB_StringWriterOutput : public GLOB_WriterOutput {
public:
    bool IsWriting() const override { return !m_Finished; }
    void Write(FILT_FilterBuffer& buffer) override;
    void FinishWriting() override { m_Finished = true; }

    const std::string& GetBytes() const { return m_Bytes; }
    // The number of Write calls that brought bytes.
    size_t GetWriteCount() const { return m_WriteCount; }
    // Drops the collected bytes (the output stays open), so that long runs
    // need not keep everything.
    void Discard() { m_Bytes.clear(); }

private:
    std::string m_Bytes;
    size_t m_WriteCount = 0;
    bool m_Finished = false;
};
