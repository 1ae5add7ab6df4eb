#include "host/HOST_ErrorFrameStack.h"

void HOST_ErrorFrameStack::Push(HOST_ErrorFrame* frame)
{
    Note(HOST_FrameEvent::Push);
    frame->outer = m_Top;
    frame->raised = 0;
    frame->code = 0;
    m_Top = frame;
    ++m_Depth;
    ++m_Pushes;
}

void HOST_ErrorFrameStack::Pop()
{
    Note(HOST_FrameEvent::Pop);
    if (!m_Top)
    {
        ++m_Underflows;
        return;
    }
    m_Top = m_Top->outer;
    --m_Depth;
    ++m_Pops;
}

void HOST_ErrorFrameStack::MarkRaise(HOST_ErrorCode code)
{
    Note(HOST_FrameEvent::Raise);
    m_Code = code;
    ++m_Raises;
    if (m_Top)
    {
        m_Top->raised = 1;
        m_Top->code = code;
    }
}

HOST_ErrorCode HOST_ErrorFrameStack::ReadCode()
{
    Note(HOST_FrameEvent::ReadCode);
    return m_Code;
}
