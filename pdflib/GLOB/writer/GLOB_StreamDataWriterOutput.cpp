#include "GLOB/writer/GLOB_StreamDataWriterOutput.h"

bool GLOB_StreamDataWriterOutput::IsWriting() const { return !m_Data.IsEmpty() && !m_Data.IsFinished(); }

void GLOB_StreamDataWriterOutput::Write(FILT_FilterBuffer& buffer) { m_Data.Write(buffer); }

void GLOB_StreamDataWriterOutput::FinishWriting() { m_Data.FinishWriting(); }
