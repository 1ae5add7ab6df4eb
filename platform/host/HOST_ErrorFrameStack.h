#pragma once
// The host's stack of error frames, with counts that let tests check that
// every push is matched by one pop.

#include "host/HOST_Types.h"

#include <string>
#include <utility>
#include <vector>

enum class HOST_FrameEvent
{
    Push,
    Pop,
    Raise,
    ReadCode
};

class HOST_ErrorFrameStack
{
public:
    void Push(HOST_ErrorFrame* frame);
    void Pop();
    // Marks the innermost frame as raised and records the code; the caller throws.
    void MarkRaise(HOST_ErrorCode code);
    HOST_ErrorCode ReadCode();

    int Depth() const { return m_Depth; }
    long Pushes() const { return m_Pushes; }
    long Pops() const { return m_Pops; }
    long Raises() const { return m_Raises; }
    // Pops asked for with no frame on the stack.
    long Underflows() const { return m_Underflows; }
    HOST_ErrorCode LastCode() const { return m_Code; }
    HOST_ErrorFrame* Innermost() const { return m_Top; }

    // Where the last raise was made: the source position of the raise and
    // the text of the exception that was handled there, if any.
    struct RaiseSite
    {
        HOST_ErrorCode code = 0;
        std::string file;
        int line = 0;
        std::string cause;
    };
    void NoteRaiseSite(const char* file, int line, std::string cause)
    {
        m_Site = {m_Code, file ? file : "", line, std::move(cause)};
    }
    const RaiseSite& LastRaiseSite() const { return m_Site; }

    // While a trace is set, every operation appends its event to it.
    void SetTrace(std::vector<HOST_FrameEvent>* trace) { m_Trace = trace; }

private:
    void Note(HOST_FrameEvent event)
    {
        if (m_Trace)
            m_Trace->push_back(event);
    }

    HOST_ErrorFrame* m_Top = nullptr;
    int m_Depth = 0;
    long m_Pushes = 0;
    long m_Pops = 0;
    long m_Raises = 0;
    long m_Underflows = 0;
    HOST_ErrorCode m_Code = 0;
    RaiseSite m_Site;
    std::vector<HOST_FrameEvent>* m_Trace = nullptr;
};
