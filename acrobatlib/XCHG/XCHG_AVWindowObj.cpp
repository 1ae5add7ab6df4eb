#include "XCHG/XCHG_AVWindowObj.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"
#include "win/WIN_Api.h"

#include <vector>

namespace
{
constexpr const char* kWindowObjectClass = "XCHG_AVWindowObj";

XCHG_AVWindowObj* WindowObjectOf(HOST_Word window)
{
    auto* object = reinterpret_cast<XCHG_AVWindowObj*>(XCHG_AVCall191(window));
    if (!object)
        throw GLIB_Exception(1155004, "A host window callback without its window object", __FILE__, __LINE__);
    return object;
}

std::int16_t Cut(std::int64_t value) { return static_cast<std::int16_t>(value); }

XCHG_Rect16 FromRect(const RECT& r) { return {Cut(r.left), Cut(r.top), Cut(r.right), Cut(r.bottom)}; }
XCHG_Rect16 FromDev(const HOST_DevRect& r) { return {r.left, r.top, r.right, r.bottom}; }
HOST_DevRect ToDev(const XCHG_Rect16& r) { return {r.left, r.top, r.right, r.bottom}; }
bool IsZero(const XCHG_Rect16& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

template <class Proc>
HOST_Callback MakeCallback(Proc proc)
{
    return PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(proc));
}
}  // namespace

XCHG_AVWindowObj::~XCHG_AVWindowObj()
{
    try
    {
        Destroy();
    }
    catch (...)
    {
        // a destructor lets nothing out; the host may already be gone
    }
    if (GetWindow())
        Detach();
}

HMODULE XCHG_AVWindowObj::GetResourceModule() { return XCHG_GetResourceModule(); }

// Resource scopes have no effect on this platform: Show, and the mouse, key
// and draw steps, run as they are.
void XCHG_AVWindowObj::Show()
{
    if (!XCHG_AVCall189(m_HostWindow))
        OnShowing();
    XCHG_AVCall187(m_HostWindow);
}

void XCHG_AVWindowObj::OnMouseDown(int, int, void*) {}
bool XCHG_AVWindowObj::OnWillClose(bool) { return true; }
void XCHG_AVWindowObj::OnDidMove(const XCHG_Rect16&) {}
void XCHG_AVWindowObj::OnKeyDown(LONG_PTR, void*) {}
void XCHG_AVWindowObj::OnDraw(const XCHG_Rect16&) {}
bool XCHG_AVWindowObj::OnWillBeResized(XCHG_Rect16&) { return true; }
void XCHG_AVWindowObj::OnPerformEditOp(HOST_Atom) {}
bool XCHG_AVWindowObj::OnCanPerformEditOp(HOST_Atom) { return false; }
void XCHG_AVWindowObj::OnAdjustCursor(int, int) { XCHG_AVCall160(XCHG_AVCall159(0)); }
void XCHG_AVWindowObj::OnDidResize(const XCHG_Rect16&) {}

void XCHG_AVWindowObj::OnDestroyPlatformThing(void* platformThing)
{
    if (platformThing && platformThing == static_cast<void*>(m_PlatformWindow))
    {
        HWND window = m_PlatformWindow;
        m_PlatformWindow = nullptr;
        DestroyWindow(window);
    }
}

void XCHG_AVWindowObj::MakeCallbacks()
{
    m_Handlers.mouseDown = MakeCallback(&PrivateMouseDown);
    m_Handlers.willClose = MakeCallback(&WillClose);
    m_Handlers.didClose = MakeCallback(&PrivateDidClose);
    m_Handlers.didActivate = MakeCallback(&DidActivate);
    m_Handlers.didBecomeKey = MakeCallback(&DidBecomeKey);
    m_Handlers.keyDown = MakeCallback(&PrivateKeyDown);
    m_Handlers.willResignKey = MakeCallback(&WillResignKey);
    m_Handlers.willDeactivate = MakeCallback(&WillDeactivate);
    m_Handlers.draw = MakeCallback(&PrivateDraw);
    m_Handlers.willBeResized = MakeCallback(&PrivateWillBeResized);
    m_Handlers.performEditOp = MakeCallback(&PerformEditOp);
    m_Handlers.canPerformEditOp = MakeCallback(&CanPerformEditOp);
    m_Handlers.adjustCursor = MakeCallback(&AdjustCursor);
    m_Handlers.didResize = MakeCallback(&PrivateDidResize);
    m_Handlers.destroyPlatformThing = MakeCallback(&DestroyPlatformThing);
}

void XCHG_AVWindowObj::CommonCreateSteps()
{
    SetTimer(m_PlatformWindow, kTimerId, kTimerPeriod, nullptr);
    Attach(m_PlatformWindow, 0);
    OnCreated();
}

void XCHG_AVWindowObj::Create(HOST_Word a, HOST_Word b)
{
    Destroy();
    MakeCallbacks();
    m_HostWindow = XCHG_AVCall182(a, b, reinterpret_cast<HOST_Word>(&m_Handlers),
                                  reinterpret_cast<HOST_Word>(gXCHG_Kit.extension));
    XCHG_AVCall192(m_HostWindow, reinterpret_cast<HOST_Word>(this));
    m_PlatformWindow = reinterpret_cast<HWND>(XCHG_AVCall190(m_HostWindow));
    CommonCreateSteps();
}

void XCHG_AVWindowObj::CreateFromPlatformWindow(HWND window, HOST_Word a, HOST_Word b)
{
    Destroy();
    MakeCallbacks();
    m_HostWindow = XCHG_AVCall183(a, b, reinterpret_cast<HOST_Word>(&m_Handlers),
                                  reinterpret_cast<HOST_Word>(gXCHG_Kit.extension), reinterpret_cast<HOST_Word>(window));
    XCHG_AVCall192(m_HostWindow, reinterpret_cast<HOST_Word>(this));
    m_PlatformWindow = window;
    CommonCreateSteps();
}

void XCHG_AVWindowObj::Destroy()
{
    OnDestroying();
    if (m_HostWindow)
    {
        // Forgotten first: releasing may destroy the platform window, whose
        // WM_DESTROY comes back here.
        HOST_Word window = m_HostWindow;
        m_HostWindow = 0;
        XCHG_AVCall184(window);
    }
    for (HOST_Callback* callback :
         {&m_Handlers.mouseDown, &m_Handlers.willClose, &m_Handlers.didClose, &m_Handlers.didActivate,
          &m_Handlers.didBecomeKey, &m_Handlers.keyDown, &m_Handlers.willResignKey, &m_Handlers.willDeactivate,
          &m_Handlers.draw, &m_Handlers.willBeResized, &m_Handlers.performEditOp, &m_Handlers.canPerformEditOp,
          &m_Handlers.adjustCursor, &m_Handlers.didResize, &m_Handlers.destroyPlatformThing})
        if (*callback)
        {
            HOST_Callback made = *callback;
            *callback = nullptr;
            PDFL_CorCall9(made);
        }
}

XCHG_Rect16 XCHG_AVWindowObj::GetFrame() const
{
    RECT rect;
    if (!GetWindowRect(m_PlatformWindow, &rect))
        return {};
    return FromRect(rect);
}

void XCHG_AVWindowObj::GetPosition(int& left, int& top) const
{
    XCHG_Rect16 frame = GetFrame();
    left = frame.left;
    top = frame.top;
}

void XCHG_AVWindowObj::GetSize(int& width, int& height) const
{
    HOST_DevRect frame;
    XCHG_AVCall197(m_HostWindow, reinterpret_cast<HOST_Word>(&frame));
    width = frame.right - frame.left;
    height = frame.bottom - frame.top;
}

std::string XCHG_AVWindowObj::GetTitle() const
{
    HOST_Word length = XCHG_AVCall193(m_HostWindow, 0, 0);
    std::vector<char> buffer(length + 1, '\0');
    XCHG_AVCall193(m_HostWindow, reinterpret_cast<HOST_Word>(buffer.data()), buffer.size());
    return std::string(buffer.data());
}

void XCHG_AVWindowObj::SetClientSize(const XCHG_Rect16& rect)
{
    RECT frame{rect.left, rect.top, rect.right, rect.bottom};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(m_PlatformWindow, GWL_STYLE)), false,
                       static_cast<DWORD>(GetWindowLongA(m_PlatformWindow, GWL_EXSTYLE)));
    SetWindowPos(m_PlatformWindow, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
}

void XCHG_AVWindowObj::SetSize(int width, int height)
{
    HOST_DevRect frame;
    XCHG_AVCall197(m_HostWindow, reinterpret_cast<HOST_Word>(&frame));
    XCHG_Rect16 rect = FromDev(frame);
    rect.right = Cut(rect.left + width);
    rect.bottom = Cut(rect.top + height);
    SetClientSize(rect);
}

void XCHG_AVWindowObj::MoveTo(int x, int y)
{
    XCHG_Rect16 before = GetFrame();
    if (x == before.left && y == before.top)
        return;
    SetWindowPos(m_PlatformWindow, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    OnDidMove(before);
}

// --- steps ---
void XCHG_AVWindowObj::MouseDownStep(int x, int y, void* event) { OnMouseDown(x, y, event); }
void XCHG_AVWindowObj::KeyDownStep(LONG_PTR key, void* event) { OnKeyDown(key, event); }
void XCHG_AVWindowObj::DrawStep(const XCHG_Rect16& updateRect) { OnDraw(updateRect); }

void XCHG_AVWindowObj::DidCloseStep()
{
    OnDidClose();
    m_HostWindow = 0;
    Destroy();
}

bool XCHG_AVWindowObj::WillBeResizedStep(XCHG_Rect16& frame)
{
    if (IsZero(m_SavedFrame))
        m_SavedFrame = GetFrame();
    return OnWillBeResized(frame);
}

void XCHG_AVWindowObj::DidResizeStep(const XCHG_Rect16& frame)
{
    bool sameSize = m_SavedFrame.right - m_SavedFrame.left == frame.right - frame.left &&
                    m_SavedFrame.bottom - m_SavedFrame.top == frame.bottom - frame.top;
    m_SavedFrame = XCHG_Rect16{};
    if (sameSize)
        OnDidMove(frame);
    else
        OnDidResize(frame);
}

// --- window messages ---
LRESULT XCHG_AVWindowObj::CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = GetWindow();
    switch (message)
    {
    case WM_DESTROY:
        // The platform window goes: the host window over it is released, not
        // just forgotten, so that the host keeps no window whose client data
        // names this object. A window already closed (by the host, or by
        // Destroy) is not closed twice.
        if (m_HostWindow)
        {
            OnDidClose();
            Destroy();
        }
        m_PlatformWindow = nullptr;
        // The window's procedure goes back while the window still exists.
        Detach();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_RESTORED && wParam != SIZE_MAXIMIZED)
            return 0;
        [[fallthrough]];
    case WM_MOVE:
    {
        RECT rect;
        if (!GetWindowRect(window, &rect))
            break;
        DidResizeStep(FromRect(rect));
        return 0;
    }
    case WM_ACTIVATE:
        if (wParam)
            OnDidActivate();
        else
            OnWillDeactivate();
        return 0;
    case WM_SETFOCUS: OnDidBecomeKey(); return 0;
    case WM_KILLFOCUS: OnWillResignKey(); return 0;
    case WM_PAINT:
    {
        RECT rect;
        if (!GetUpdateRect(window, &rect, false))
        {
            GLIB_LogMessage(GLIB_LOG_ERROR, "GetUpdateRect failed", __FILE__, __LINE__);
            break;
        }
        DrawStep(FromRect(rect));
        // What was drawn is no longer to be painted.
        ValidateRect(window, &rect);
        return 0;
    }
    case WM_CLOSE:
        if (OnWillClose(false) == 1)
            DestroyWindow(window);
        return 0;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!pos)
            break;
        XCHG_Rect16 frame{Cut(pos->x), Cut(pos->y), Cut(std::int64_t(pos->x) + pos->cx),
                          Cut(std::int64_t(pos->y) + pos->cy)};
        if (message == WM_WINDOWPOSCHANGED)
        {
            DidResizeStep(frame);
            return 0;
        }
        WillBeResizedStep(frame);
        pos->x = frame.left;
        pos->y = frame.top;
        pos->cx = frame.right - frame.left;
        pos->cy = frame.bottom - frame.top;
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    {
        XCHG_WindowEvent event{message, wParam, lParam};
        KeyDownStep(static_cast<LONG_PTR>(wParam), &event);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    {
        XCHG_WindowEvent event{message, wParam, lParam};
        MouseDownStep(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)),
                      &event);
        return 0;
    }
    case WM_SIZING:
    case WM_MOVING:
    {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            break;
        XCHG_Rect16 frame = FromRect(*rect);
        WillBeResizedStep(frame);
        *rect = RECT{frame.left, frame.top, frame.right, frame.bottom};
        return 0;
    }
    default: break;
    }
    return XCHG_WinWindowSubclass::CallPreviousWndProc(message, wParam, lParam);
}

// --- host callbacks ---
void XCHG_AVWindowObj::PrivateMouseDown(HOST_Word window, std::int16_t x, std::int16_t y, void* event)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "PrivateMouseDown",
                           [&] { WindowObjectOf(window)->MouseDownStep(x & 0xFFFF, y & 0xFFFF, event); });
}

HOST_Bool XCHG_AVWindowObj::WillClose(HOST_Word window, HOST_Bool quitting)
{
    return XCHG_HostCallbackGuard(kWindowObjectClass, "WillClose",
                                  [&] { return WindowObjectOf(window)->OnWillClose(quitting != 0); });
}

void XCHG_AVWindowObj::PrivateDidClose(HOST_Word window)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "PrivateDidClose", [&] { WindowObjectOf(window)->DidCloseStep(); });
}

void XCHG_AVWindowObj::DidActivate(HOST_Word window)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "DidActivate", [&] { WindowObjectOf(window)->OnDidActivate(); });
}

void XCHG_AVWindowObj::DidBecomeKey(HOST_Word window)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "DidBecomeKey", [&] { WindowObjectOf(window)->OnDidBecomeKey(); });
}

void XCHG_AVWindowObj::PrivateKeyDown(HOST_Word window, char key, void* event)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "PrivateKeyDown",
                           [&] { WindowObjectOf(window)->KeyDownStep(static_cast<signed char>(key), event); });
}

void XCHG_AVWindowObj::WillResignKey(HOST_Word window)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "WillResignKey", [&] { WindowObjectOf(window)->OnWillResignKey(); });
}

void XCHG_AVWindowObj::WillDeactivate(HOST_Word window)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "WillDeactivate", [&] { WindowObjectOf(window)->OnWillDeactivate(); });
}

void XCHG_AVWindowObj::PrivateDraw(HOST_Word window, const HOST_DevRect* updateRect)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "PrivateDraw", [&] {
        WindowObjectOf(window)->DrawStep(updateRect ? FromDev(*updateRect) : XCHG_Rect16{});
    });
}

HOST_Bool XCHG_AVWindowObj::PrivateWillBeResized(HOST_Word window, HOST_DevRect* frame)
{
    return XCHG_HostCallbackGuard(kWindowObjectClass, "PrivateWillBeResized", [&] {
        XCHG_Rect16 proposed = frame ? FromDev(*frame) : XCHG_Rect16{};
        bool answer = WindowObjectOf(window)->WillBeResizedStep(proposed);
        if (frame)
            *frame = ToDev(proposed);
        return answer;
    });
}

void XCHG_AVWindowObj::PerformEditOp(HOST_Word window, HOST_Atom operation)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "PerformEditOp", [&] { WindowObjectOf(window)->OnPerformEditOp(operation); });
}

HOST_Bool XCHG_AVWindowObj::CanPerformEditOp(HOST_Word window, HOST_Atom operation)
{
    return XCHG_HostCallbackGuard(kWindowObjectClass, "CanPerformEditOp",
                                  [&] { return WindowObjectOf(window)->OnCanPerformEditOp(operation); });
}

void XCHG_AVWindowObj::AdjustCursor(HOST_Word window, std::int16_t x, std::int16_t y)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "AdjustCursor", [&] { WindowObjectOf(window)->OnAdjustCursor(x, y); });
}

void XCHG_AVWindowObj::PrivateDidResize(HOST_Word window, const HOST_DevRect* frame)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "PrivateDidResize", [&] {
        WindowObjectOf(window)->DidResizeStep(frame ? FromDev(*frame) : XCHG_Rect16{});
    });
}

void XCHG_AVWindowObj::DestroyPlatformThing(HOST_Word window, void* platformThing)
{
    XCHG_HostCallbackGuard(kWindowObjectClass, "DestroyPlatformThing",
                           [&] { WindowObjectOf(window)->OnDestroyPlatformThing(platformThing); });
}
