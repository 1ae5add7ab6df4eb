#include "GLOB/writer/GLOB_ObjectMultiWriter.h"

#include "GLOB/writer/GLOB_StreamDataWriterOutput.h"

GLOB_ObjectMultiWriter::GLOB_ObjectMultiWriter(const OutputList& outputs) : m_Outputs(outputs) {}

GLOB_ObjectMultiWriter::GLOB_ObjectMultiWriter(const std::vector<GLOB_StreamData>& outputs)
{
    m_Outputs.reserve(outputs.size());
    for (const GLOB_StreamData& output : outputs)
        m_Outputs.push_back(std::make_shared<GLOB_StreamDataWriterOutput>(output));
}

GLOB_ObjectMultiWriter::~GLOB_ObjectMultiWriter() = default;

bool GLOB_ObjectMultiWriter::IsOpen() const
{
    return !m_Outputs.empty() && m_Outputs.front() && m_Outputs.front()->IsWriting();
}

void GLOB_ObjectMultiWriter::Close()
{
    if (!IsOpen())
        return;
    Flush();
    for (const auto& output : m_Outputs)
        output->FinishWriting();
}

void GLOB_ObjectMultiWriter::SelectOutput(int32_t index)
{
    if (index != m_SelectedOutput)
        FlushIfOpen();
    m_SelectedOutput = index;
}

void GLOB_ObjectMultiWriter::WriteBuffer(FILT_FilterBuffer& buffer)
{
    if (m_SelectedOutput >= 0 && static_cast<size_t>(m_SelectedOutput) < m_Outputs.size()) {
        m_Outputs[static_cast<size_t>(m_SelectedOutput)]->Write(buffer);
        return;
    }
    const size_t count = buffer.DataAvailable();
    for (const auto& output : m_Outputs) {
        // Each output consumes its own view of the same bytes.
        FILT_FilterBuffer view(buffer.GetReadPos(), count, false);
        view.Produce(count);
        output->Write(view);
    }
    buffer.Consume(count);
}
