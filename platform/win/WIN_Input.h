#pragma once
// Input state of the stand-in window system: mouse capture, keyboard focus,
// the asynchronous key state (set by a script in place of a keyboard), the
// mouse messages and the dialog base units.

#include "win/WIN_Api.h"
#include "win/WIN_Types.h"

constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_SPACE = 0x20;

inline constexpr LPARAM WIN_MakePointParam(int x, int y)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}
inline constexpr int WIN_PointX(LPARAM value) { return static_cast<std::int16_t>(value & 0xFFFF); }
inline constexpr int WIN_PointY(LPARAM value) { return static_cast<std::int16_t>((value >> 16) & 0xFFFF); }

// The window that holds the mouse (null: none, or a window since destroyed).
HWND SetCapture(HWND window);
HWND GetCapture();
BOOL ReleaseCapture();
// The window with the keyboard focus; returns the one before.
HWND SetFocus(HWND window);
HWND GetFocus();
// The top bit (0x8000) is set while the key is down.
std::int16_t GetAsyncKeyState(int virtualKey);

// --- the operator's side ---
void WIN_ScriptKeyDown(int virtualKey, bool down);
// Releases every key, the capture and the focus.
void WIN_ResetInput();
