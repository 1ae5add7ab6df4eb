#include "XCHG/XCHG_WinWindowSubclass.h"

#include "PDFL/PDFL_HostCallbackGuard.h"
#include "XCHG/XCHG_DebugOutput.h"
#include "XCHG/XCHG_Reports.h"
#include "win/WIN_Api.h"

XCHG_WinWindowSubclass::~XCHG_WinWindowSubclass() { m_Window = nullptr; }

LRESULT XCHG_WinWindowSubclass::CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(m_PreviousWndProc, m_Window, message, wParam, lParam);
}

void XCHG_WinWindowSubclass::Attach(HWND window, LONG_PTR userData)
{
    if (m_Window)
        Detach();
    m_Window = window;
    m_PreviousUserData = -1;
    m_PreviousWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&XCHG_WinWindowSubclass::WndProc)));
    SetPropA(window, kPropertyName, this);
    if (userData != 0)
        m_PreviousUserData = SetWindowLongA(window, GWL_USERDATA, userData);
}

void XCHG_WinWindowSubclass::Detach()
{
    if (!m_Window)
        return;
    SetWindowLongA(m_Window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_PreviousWndProc));
    if (m_PreviousUserData != -1)
    {
        SetWindowLongA(m_Window, GWL_USERDATA, m_PreviousUserData);
        m_PreviousUserData = -1;
    }
    m_Window = nullptr;
}

LRESULT XCHG_WinWindowSubclass::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HOST_ErrorCode code = 1;
    try
    {
        auto* object = static_cast<XCHG_WinWindowSubclass*>(GetPropA(window, kPropertyName));
        if (!object)
            return DefWindowProcA(window, message, wParam, lParam);
        return object->CallPreviousWndProc(message, wParam, lParam);
    }
    catch (const XCHG_Exception& exception)
    {
        code = exception.GetCode();
    }
    catch (...)
    {
        if (HOST_IsRaiseInFlight())
            throw;
        XCHG_DebugPrintf("%s::%s caught an unknown exception", "XCHG_WinWindowSubclass", "WndProc");
    }
    PDFL_RaiseHostError(code);
}
