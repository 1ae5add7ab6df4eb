// Window rectangles, visibility, update regions and timers of the stand-in
// window system. Places are screen pixels; the client area is the frame less
// the non-client parts that the window's styles give.
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"
#include "win/iWIN_Objects.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kCaption = 19;

struct iWIN_Timer
{
    HWND window;
    UINT_PTR id;
    UINT period;
    TIMERPROC proc;
    DWORD waited;
};

std::vector<iWIN_Timer>& Timers()
{
    static std::vector<iWIN_Timer> timers;
    return timers;
}

DWORD& Clock()
{
    static DWORD clock = 0;
    return clock;
}

bool Live(HWND window)
{
    if (iWIN_IsWindow(window))
        return true;
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
}

int Border(DWORD style, DWORD exStyle)
{
    if (style & WS_THICKFRAME)
        return 4;
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        return 3;
    return (style & WS_BORDER) ? 1 : 0;
}

RECT ClientOf(HWND window)
{
    RECT client{0, 0, 0, 0};
    RECT grown = client;
    AdjustWindowRectEx(&grown, window->style, false, window->exStyle);
    client.right = std::max(0, (window->rect.right - window->rect.left) - (grown.right - grown.left));
    client.bottom = std::max(0, (window->rect.bottom - window->rect.top) - (grown.bottom - grown.top));
    return client;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
}  // namespace

void iWIN_ForgetWindow(HWND window)
{
    iWIN_DropSurface(window);
    auto& timers = Timers();
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const iWIN_Timer& t) { return t.window == window; }),
                 timers.end());
}

LRESULT iWIN_DefaultWindowMessage(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    switch (message)
    {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT: ValidateRect(window, nullptr); return 0;
    case WM_WINDOWPOSCHANGED:
    {
        if (!iWIN_IsWindow(window) || !lParam)
            return 0;
        RECT client = ClientOf(window);
        SendMessageA(window, WM_MOVE, 0, MAKELPARAM(window->rect.left, window->rect.top));
        SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        return 0;
    }
    default: return 0;
    }
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    if (!Live(window) || !rect)
        return false;
    *rect = window->rect;
    return true;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    if (!Live(window) || !rect)
        return false;
    *rect = ClientOf(window);
    return true;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return false;
    int border = Border(style, exStyle);
    rect->left -= border;
    rect->right += border;
    rect->bottom += border;
    rect->top -= border + ((style & WS_CAPTION) == WS_CAPTION ? kCaption : 0) + (menu ? kCaption : 0);
    return true;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!Live(window))
        return false;
    WINDOWPOS pos{window, insertAfter, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE)
        pos.x = window->rect.left, pos.y = window->rect.top;
    if (flags & SWP_NOSIZE)
        pos.cx = window->rect.right - window->rect.left, pos.cy = window->rect.bottom - window->rect.top;
    SendMessageA(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!iWIN_IsWindow(window))
        return false;
    RECT before = window->rect;
    if (!(pos.flags & SWP_NOMOVE))
    {
        window->rect.left = pos.x;
        window->rect.top = pos.y;
    }
    int width = (pos.flags & SWP_NOSIZE) ? before.right - before.left : std::max(0, pos.cx);
    int height = (pos.flags & SWP_NOSIZE) ? before.bottom - before.top : std::max(0, pos.cy);
    window->rect.right = window->rect.left + width;
    window->rect.bottom = window->rect.top + height;
    pos.x = window->rect.left, pos.y = window->rect.top, pos.cx = width, pos.cy = height;
    SendMessageA(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return true;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    if (!SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE))
        return false;
    if (repaint)
        InvalidateRect(window, nullptr, true);
    return true;
}

BOOL ShowWindow(HWND window, int command)
{
    if (!Live(window))
        return false;
    bool was = window->visible;
    switch (command)
    {
    case SW_HIDE: window->visible = false; break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        window->iconic = true;
        window->zoomed = false;
        SendMessageA(window, WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case SW_MAXIMIZE:
    case SW_RESTORE:
        window->zoomed = command == SW_MAXIMIZE;
        window->iconic = false;
        [[fallthrough]];
    default:
        window->visible = true;
        if (!was)
            InvalidateRect(window, nullptr, true);
        break;
    }
    return was;
}

BOOL IsWindowVisible(HWND window) { return iWIN_IsWindow(window) && window->visible; }
BOOL IsZoomed(HWND window) { return iWIN_IsWindow(window) && window->zoomed; }
BOOL IsIconic(HWND window) { return iWIN_IsWindow(window) && window->iconic; }

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement)
{
    if (!Live(window) || !placement)
        return false;
    placement->showCmd = window->iconic ? SW_SHOWMINIMIZED : window->zoomed ? SW_MAXIMIZE : SW_SHOWNORMAL;
    placement->rcNormalPosition = window->rect;
    return true;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement)
{
    if (!Live(window) || !placement)
        return false;
    ShowWindow(window, placement->showCmd == SW_SHOWNORMAL ? SW_RESTORE : static_cast<int>(placement->showCmd));
    return true;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    if (!Live(window))
        return false;
    bool wasDisabled = !window->enabled;
    window->enabled = enable != 0;
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) { return iWIN_IsWindow(window) && window->enabled; }

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL)
{
    if (!Live(window))
        return false;
    RECT client = ClientOf(window);
    RECT add = rect ? *rect : client;
    add.left = std::max(add.left, client.left), add.top = std::max(add.top, client.top);
    add.right = std::min(add.right, client.right), add.bottom = std::min(add.bottom, client.bottom);
    if (IsEmpty(add))
        return true;
    if (!window->hasUpdate)
        window->update = add;
    else
    {
        RECT& u = window->update;
        u.left = std::min(u.left, add.left), u.top = std::min(u.top, add.top);
        u.right = std::max(u.right, add.right), u.bottom = std::max(u.bottom, add.bottom);
    }
    window->hasUpdate = true;
    return true;
}

// The update region is kept as one rectangle: validating a part that covers
// it empties it; any other part leaves it as it was.
BOOL ValidateRect(HWND window, const RECT* rect)
{
    if (!Live(window))
        return false;
    if (!window->hasUpdate)
        return true;
    const RECT& u = window->update;
    if (!rect || (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right && rect->bottom >= u.bottom))
    {
        window->hasUpdate = false;
        window->update = RECT{};
    }
    return true;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL)
{
    if (!iWIN_IsWindow(window))
        return false;
    if (rect)
        *rect = window->hasUpdate ? window->update : RECT{};
    return window->hasUpdate;
}

BOOL UpdateWindow(HWND window)
{
    if (!Live(window))
        return false;
    if (window->hasUpdate)
        SendMessageA(window, WM_PAINT, 0, 0);
    return true;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC proc)
{
    if (!Live(window))
        return 0;
    period = std::max<UINT>(period, 10);
    for (iWIN_Timer& timer : Timers())
        if (timer.window == window && timer.id == id)
        {
            timer.period = period;
            timer.proc = proc;
            timer.waited = 0;
            return id;
        }
    Timers().push_back({window, id, period, proc, 0});
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    auto& timers = Timers();
    auto found = std::find_if(timers.begin(), timers.end(),
                              [&](const iWIN_Timer& t) { return t.window == window && t.id == id; });
    if (found == timers.end())
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    timers.erase(found);
    return true;
}

int GetWindowTextA(HWND window, char* buffer, int size)
{
    if (!Live(window) || !buffer || size <= 0)
        return 0;
    std::size_t length = std::min<std::size_t>(window->text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, window->text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

BOOL SetWindowTextA(HWND window, const char* text)
{
    if (!Live(window))
        return false;
    window->text = text ? text : "";
    return true;
}

void WIN_ElapseTime(DWORD milliseconds)
{
    Clock() += milliseconds;
    // Ticks are sent from a snapshot: a timer procedure may start or stop timers.
    struct Tick
    {
        HWND window;
        UINT_PTR id;
        TIMERPROC proc;
        DWORD count;
    };
    std::vector<Tick> ticks;
    for (iWIN_Timer& timer : Timers())
    {
        timer.waited += milliseconds;
        DWORD count = timer.waited / timer.period;
        timer.waited %= timer.period;
        if (count)
            ticks.push_back({timer.window, timer.id, timer.proc, count});
    }
    for (const Tick& tick : ticks)
        for (DWORD i = 0; i < tick.count && iWIN_IsWindow(tick.window); ++i)
        {
            if (tick.proc)
                tick.proc(tick.window, WM_TIMER, tick.id, Clock());
            else
                SendMessageA(tick.window, WM_TIMER, tick.id, 0);
        }
}

std::vector<WIN_TimerRecord> WIN_Timers()
{
    std::vector<WIN_TimerRecord> records;
    for (const iWIN_Timer& timer : Timers())
        records.push_back({timer.window, timer.id, timer.period});
    return records;
}

int WIN_PumpPaint(int rounds)
{
    int sent = 0;
    for (int round = 0; round < rounds; ++round)
    {
        std::vector<HWND> dirty;
        for (HWND window : iWIN_Windows())
            if (window->hasUpdate)
                dirty.push_back(window);
        if (dirty.empty())
            break;
        for (HWND window : dirty)
            if (iWIN_IsWindow(window) && window->hasUpdate)
            {
                SendMessageA(window, WM_PAINT, 0, 0);
                ++sent;
            }
    }
    return sent;
}
