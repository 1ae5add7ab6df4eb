#pragma once
// XCHG_WinWindowSubclass: the base of every framework object that receives
// the messages of a Win32 window. Attaching replaces the window's procedure
// with WndProc, which finds the object through the window property
// "XCHG_WinWindowSubclassProp" and hands every message to the object's
// CallPreviousWndProc; derived classes override it and call the base for what
// they do not handle. No exception reaches the window system: the framework's
// own exceptions become host errors of their code, any other host error 1.
//
// Owners detach before they destroy an attached object: the destructor does
// not give the window its procedure back.

#include "win/WIN_Types.h"

class XCHG_WinWindowSubclass
{
public:
    XCHG_WinWindowSubclass() = default;
    XCHG_WinWindowSubclass(const XCHG_WinWindowSubclass&) = delete;
    XCHG_WinWindowSubclass& operator=(const XCHG_WinWindowSubclass&) = delete;
    virtual ~XCHG_WinWindowSubclass();

    // The base hands the message to the procedure that attaching replaced.
    virtual LRESULT CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Detaches from a window attached before; userData 0 leaves the window's
    // user data alone.
    void Attach(HWND window, LONG_PTR userData);
    void Detach();

    static LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND GetWindow() const { return m_Window; }
    WNDPROC GetPreviousWndProc() const { return m_PreviousWndProc; }

    static constexpr const char* kPropertyName = "XCHG_WinWindowSubclassProp";

private:
    HWND m_Window = nullptr;
    WNDPROC m_PreviousWndProc = nullptr;
    LONG_PTR m_PreviousUserData = -1;
};
