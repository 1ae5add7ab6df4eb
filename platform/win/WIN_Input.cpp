#include "win/WIN_Input.h"

#include "host/HOST_Operator.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <vector>

struct WIN_HookRec
{
    int kind = 0;
    HOOKPROC proc = nullptr;
};

namespace
{
struct InputState
{
    HWND capture = nullptr;
    HWND focus = nullptr;
    std::set<int> keysDown;
    // In installation order; events go to the newest first.
    std::vector<std::unique_ptr<WIN_HookRec>> hooks;
    std::function<void()> pump;
    // The host's operator asked to stop at a pump; not yet taken.
    bool interrupt = false;
    DWORD failNextUnhook = 0;
};

InputState& Input()
{
    static InputState state;
    return state;
}

HWND Live(HWND window) { return window && IsWindow(window) ? window : nullptr; }

constexpr DWORD kThreadId = 1;

// The newest hook of the kind installed before the given one (null: the newest of all).
WIN_HookRec* PreviousHook(int kind, const WIN_HookRec* after)
{
    auto& hooks = Input().hooks;
    bool seen = after == nullptr;
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
    {
        if (!seen)
        {
            seen = it->get() == after;
            continue;
        }
        if ((*it)->kind == kind)
            return it->get();
    }
    return nullptr;
}

bool Deliver(int kind, WPARAM wParam, LPARAM lParam)
{
    WIN_HookRec* first = PreviousHook(kind, nullptr);
    return first && first->proc(HC_ACTION, wParam, lParam) != 0;
}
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

DWORD GetCurrentThreadId() { return kThreadId; }

HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    if (!proc || threadId != kThreadId || (kind != WH_KEYBOARD && kind != WH_MOUSE))
        return nullptr;
    Input().hooks.push_back(std::make_unique<WIN_HookRec>(WIN_HookRec{kind, proc}));
    return Input().hooks.back().get();
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    auto& hooks = Input().hooks;
    auto found = std::find_if(hooks.begin(), hooks.end(), [hook](const auto& h) { return h.get() == hook; });
    if (found != hooks.end() && Input().failNextUnhook != 0)
    {
        SetLastError(Input().failNextUnhook);
        Input().failNextUnhook = 0;
        return false;
    }
    if (found == hooks.end())
    {
        SetLastError(1404);  // ERROR_INVALID_HOOK_HANDLE
        return false;
    }
    hooks.erase(found);
    return true;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    if (!hook)
        return 0;
    WIN_HookRec* next = PreviousHook(hook->kind, hook);
    return next ? next->proc(code, wParam, lParam) : 0;
}

void WIN_PumpEvents()
{
    // A table of an older host ends before the interrupt.
    const HOST_OperatorTable* op = WIN_Operator();
    if (op && op->size >= offsetof(HOST_OperatorTable, interrupted) + sizeof(op->interrupted) && op->interrupted &&
        op->interrupted())
        Input().interrupt = true;
    if (Input().pump)
    {
        // The script may replace itself; it runs from a copy.
        const std::function<void()> action = Input().pump;
        action();
    }
}

bool WIN_TakeInterrupt()
{
    const bool interrupt = Input().interrupt;
    Input().interrupt = false;
    return interrupt;
}

bool WIN_ScriptMouseEvent(HWND target, UINT message)
{
    MOUSEHOOKSTRUCT info;
    info.hwnd = target;
    return Deliver(WH_MOUSE, message, reinterpret_cast<LPARAM>(&info));
}

bool WIN_ScriptKeyEvent(int virtualKey, bool down)
{
    WIN_ScriptKeyDown(virtualKey, down);
    const LPARAM flags = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    return Deliver(WH_KEYBOARD, static_cast<WPARAM>(virtualKey), flags);
}

void WIN_ScriptPump(std::function<void()> action) { Input().pump = std::move(action); }

std::size_t WIN_HookCount(int kind)
{
    return static_cast<std::size_t>(std::count_if(Input().hooks.begin(), Input().hooks.end(),
                                                  [kind](const auto& h) { return h->kind == kind; }));
}

void WIN_FailNextUnhook(DWORD error) { Input().failNextUnhook = error; }

void WIN_ResetInput() { Input() = InputState(); }
