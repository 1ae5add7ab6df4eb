#pragma once
// Input state of the stand-in window system: mouse capture, keyboard focus,
// the asynchronous key state (set by a script in place of a keyboard), the
// mouse messages and the dialog base units.

#include "win/WIN_Api.h"
#include "win/WIN_Types.h"

#include <cstddef>
#include <functional>

constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr int VK_TAB = 0x09;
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

// --- window hooks (per thread; the stand-in has one thread) ---
using HHOOK = struct WIN_HookRec*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
constexpr int WH_KEYBOARD = 2;
constexpr int WH_MOUSE = 7;
constexpr int HC_ACTION = 0;
// What a mouse hook receives in lParam (wParam is the mouse message).
struct MOUSEHOOKSTRUCT
{
    POINT pt;
    HWND hwnd = nullptr;
    UINT wHitTestCode = 0;
    UINT_PTR dwExtraInfo = 0;
};
DWORD GetCurrentThreadId();
// Null for another thread than the current one or another hook kind.
HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// Passes the event to the hook installed before this one (0 when there is none).
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Lets the window system deliver pending input: the stand-in has no event
// queue, so the operator's script for pumps (WIN_ScriptPump) runs here. It
// also asks the host's operator (WIN_ConnectOperator) whether the running
// work is to stop (Ctrl-C at the host).
void WIN_PumpEvents();
// True once after a pump at which the host's operator asked to stop: the
// running dialog then presses its Cancel (or Stop), as the operator would.
bool WIN_TakeInterrupt();

// --- the operator's side ---
// A mouse message aimed at the window, through the mouse hooks (newest
// first); true when a hook swallowed it.
bool WIN_ScriptMouseEvent(HWND target, UINT message);
// A key going down or up, through the keyboard hooks (newest first; lParam
// bit 31 set for a key going up); true when a hook swallowed it. The key
// state follows as with WIN_ScriptKeyDown.
bool WIN_ScriptKeyEvent(int virtualKey, bool down);
// What the operator does whenever a long run pumps events (null: nothing).
void WIN_ScriptPump(std::function<void()> action);
// Hooks of the kind now installed.
std::size_t WIN_HookCount(int kind);
void WIN_ScriptKeyDown(int virtualKey, bool down);
// The next removal of an installed hook fails with the error (GetLastError)
// and leaves the hook installed; 0 takes the request back.
void WIN_FailNextUnhook(DWORD error);
// Releases every key, the capture, the focus, the hooks, the pump script and
// a pending unhook failure.
void WIN_ResetInput();
