#include "win/WIN_Input.h"

#include "win/WIN_Api.h"

#include <set>

namespace
{
struct InputState
{
    HWND capture = nullptr;
    HWND focus = nullptr;
    std::set<int> keysDown;
};

InputState& Input()
{
    static InputState state;
    return state;
}

HWND Live(HWND window) { return window && IsWindow(window) ? window : nullptr; }
}  // namespace

HWND SetCapture(HWND window)
{
    HWND before = Live(Input().capture);
    Input().capture = window;
    return before;
}

HWND GetCapture() { return Live(Input().capture); }

BOOL ReleaseCapture()
{
    Input().capture = nullptr;
    return true;
}

HWND SetFocus(HWND window)
{
    HWND before = Live(Input().focus);
    Input().focus = window;
    return before;
}

HWND GetFocus() { return Live(Input().focus); }

std::int16_t GetAsyncKeyState(int virtualKey)
{
    return Input().keysDown.count(virtualKey) ? static_cast<std::int16_t>(0x8000) : 0;
}


void WIN_ScriptKeyDown(int virtualKey, bool down)
{
    if (down)
        Input().keysDown.insert(virtualKey);
    else
        Input().keysDown.erase(virtualKey);
}

void WIN_ResetInput() { Input() = InputState(); }
