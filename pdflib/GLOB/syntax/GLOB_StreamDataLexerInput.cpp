#include "GLOB/syntax/GLOB_StreamDataLexerInput.h"

GLOB_StreamDataLexerInput::GLOB_StreamDataLexerInput(const GLOB_StreamData& data) : m_Data(data) {}

GLOB_StreamDataLexerInput::~GLOB_StreamDataLexerInput()
{
    try {
        CloseRead();
    } catch (...) {
        // Closing a read state must not leave the destructor.
    }
}

bool GLOB_StreamDataLexerInput::OpenRead()
{
    CloseRead();
    if (m_Data.IsEmpty() || m_Data.GetSource() == nullptr)
        return false;
    m_State = m_Data.OpenRead(0);
    return true;
}

FILT_FilterBuffer* GLOB_StreamDataLexerInput::Read() { return &m_Data.Read(m_State); }

void GLOB_StreamDataLexerInput::CloseRead()
{
    if (!m_State.get())
        return;
    const GLOB_StreamReadState state = m_State;
    m_State = GLOB_StreamReadState();
    m_Data.CloseRead(state);
}
