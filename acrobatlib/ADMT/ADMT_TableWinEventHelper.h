#pragma once
// ADMT_TableWinEventHelper: listens on the grid's parent window; every message
// goes to the command handler of the core kept in the window's user data and
// then on to the window's previous procedure.

#include "XCHG/XCHG_WinWindowSubclass.h"

class ADMT_TableWinEventHelper : public XCHG_WinWindowSubclass
{
public:
    LRESULT CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
