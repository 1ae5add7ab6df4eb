#include "GLOB/writer/GLOB_ObjectWriter.h"

#include <utility>

#include "GLOB/writer/GLOB_StreamDataWriterOutput.h"

GLOB_ObjectWriter::GLOB_ObjectWriter(std::shared_ptr<GLOB_WriterOutput> output) : m_Output(std::move(output)) {}

GLOB_ObjectWriter::GLOB_ObjectWriter(const GLOB_StreamData& output)
    : m_Output(std::make_shared<GLOB_StreamDataWriterOutput>(output))
{
}

GLOB_ObjectWriter::~GLOB_ObjectWriter() = default;

bool GLOB_ObjectWriter::IsOpen() const { return m_Output && m_Output->IsWriting(); }

void GLOB_ObjectWriter::Close()
{
    if (!IsOpen())
        return;
    Flush();
    m_Output->FinishWriting();
}

void GLOB_ObjectWriter::WriteBuffer(FILT_FilterBuffer& buffer) { m_Output->Write(buffer); }
