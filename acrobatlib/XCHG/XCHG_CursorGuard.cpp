#include "XCHG/XCHG_CursorGuard.h"

#include "XCHG/XCHG_AVCalls5.h"

XCHG_CursorGuard::XCHG_CursorGuard(bool wait) : m_Cursor(XCHG_AVCall161()), m_Wait(wait)
{
    XCHG_AVCall386(wait ? 1 : 0, 0);  // the host's wait state
}

XCHG_CursorGuard::~XCHG_CursorGuard()
{
    if (m_Wait)
        XCHG_AVCall386(0, 0);
    XCHG_AVCall160(m_Cursor);  // the saved cursor back
}
