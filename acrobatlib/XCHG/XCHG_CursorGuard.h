#pragma once
// Keeps the host cursor across a piece of work that may change it: a message
// box, a long render. The guard saves the host's cursor and sets the host's
// wait state, off by default (a box waits for the user, not the program) or
// on for work the user waits for. At its end, also while an exception
// unwinds, a wait state it switched on goes off again and the saved cursor
// comes back. The host cannot tell its wait state, so the guard never
// switches one back on that it did not put on.

#include "host/HOST_ViewerTypes.h"

class XCHG_CursorGuard
{
public:
    explicit XCHG_CursorGuard(bool wait = false);
    ~XCHG_CursorGuard();
    XCHG_CursorGuard(const XCHG_CursorGuard&) = delete;
    XCHG_CursorGuard& operator=(const XCHG_CursorGuard&) = delete;

private:
    HOST_Word m_Cursor;
    bool m_Wait;
};
