#include "host/HOST_WindowSet.h"

#include "host/HOST_AcroViewEntries.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"
#include "win/WIN_Api.h"

#include <algorithm>
#include <cstring>

namespace
{
HOST_WindowSet& Windows() { return HOST_Session::Current().Viewer().Windows(); }

HOST_WindowSet::Window& Checked(HOST_Word window)
{
    HOST_WindowSet::Window* record = Windows().Get(window);
    if (!record)
        HOST_RaiseError(HOST_kErrBadParameter);
    return *record;
}

HOST_WindowHandlerRecord* CheckedHandlers(HOST_Word handlers)
{
    auto* record = reinterpret_cast<HOST_WindowHandlerRecord*>(handlers);
    if (!record || record->size < sizeof(HOST_WindowHandlerRecord))
        HOST_RaiseError(HOST_kErrBadParameter);
    return record;
}

// A new host window gets a frame of 400 by 300 pixels at 100, 100.
constexpr RECT kNewFrame{100, 100, 500, 400};

HOST_Word NewWindowEntry(HOST_Word, HOST_Word, HOST_Word handlers, HOST_Word extension)
{
    HOST_WindowHandlerRecord* record = CheckedHandlers(handlers);
    HWND platform = WIN_CreateWindowEx(nullptr, nullptr, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0, kNewFrame);
    HOST_Word window = Windows().NewWindow(record, reinterpret_cast<HOST_ExtensionID>(extension), platform);
    Windows().Get(window)->ownsPlatform = true;
    return window;
}

HOST_Word NewWindowOverEntry(HOST_Word, HOST_Word, HOST_Word handlers, HOST_Word extension, HOST_Word platform)
{
    HOST_WindowHandlerRecord* record = CheckedHandlers(handlers);
    if (!platform)
        HOST_RaiseError(HOST_kErrBadParameter);
    return Windows().NewWindow(record, reinterpret_cast<HOST_ExtensionID>(extension),
                               reinterpret_cast<HWND>(platform));
}

void ReleaseEntry(HOST_Word window)
{
    Checked(window);
    Windows().Release(window);
}

void ShowEntry(HOST_Word window) { Checked(window).shown = true; }
void HideEntry(HOST_Word window) { Checked(window).shown = false; }
HOST_Bool IsShownEntry(HOST_Word window) { return Checked(window).shown ? 1 : 0; }
HOST_Word PlatformEntry(HOST_Word window) { return reinterpret_cast<HOST_Word>(Checked(window).platform); }
HOST_Word ClientDataEntry(HOST_Word window) { return reinterpret_cast<HOST_Word>(Checked(window).clientData); }
void SetClientDataEntry(HOST_Word window, HOST_Word data) { Checked(window).clientData = reinterpret_cast<void*>(data); }

// Entry 193: the title's length, also without a buffer; at most size - 1
// characters and a zero are copied.
HOST_Word TitleEntry(HOST_Word window, HOST_Word buffer, HOST_Word size)
{
    const std::string& title = Checked(window).title;
    if (buffer && size > 0)
    {
        std::size_t length = std::min<std::size_t>(title.size(), size - 1);
        char* out = reinterpret_cast<char*>(buffer);
        std::memcpy(out, title.data(), length);
        out[length] = '\0';
    }
    return title.size();
}

void FrameEntry(HOST_Word window, HOST_Word rect)
{
    HOST_WindowSet::Window& record = Checked(window);
    if (!rect)
        HOST_RaiseError(HOST_kErrBadParameter);
    *reinterpret_cast<HOST_DevRect*>(rect) = record.frame;
}

void SetFrameEntry(HOST_Word window, HOST_Word rect)
{
    HOST_WindowSet::Window& record = Checked(window);
    if (!rect)
        HOST_RaiseError(HOST_kErrBadParameter);
    record.frame = *reinterpret_cast<const HOST_DevRect*>(rect);
}

// Entry 186: maximises the window (flag non-zero) or restores it from
// maximised or minimised; the state is its platform window's.
void MaximizeEntry(HOST_Word window, HOST_Word maximize)
{
    HOST_WindowSet::Window& record = Checked(window);
    if (record.platform)
        ShowWindow(record.platform, maximize ? SW_MAXIMIZE : SW_RESTORE);
}

void ActivateEntry(HOST_Word window)
{
    Checked(window);
    Windows().SetActive(window);
}

template <class Proc, class... Args>
void CallHandler(HOST_Callback callback, Args... args)
{
    if (!callback)
        return;
    HOST_Session::Current().CallProtected([&] { reinterpret_cast<Proc>(callback)(args...); });
}

template <class Proc, class... Args>
HOST_Bool AskHandler(HOST_Callback callback, HOST_Bool fallback, Args... args)
{
    if (!callback)
        return fallback;
    HOST_Bool answer = fallback;
    if (HOST_Session::Current().CallProtected([&] { answer = reinterpret_cast<Proc>(callback)(args...); }) != 0)
        return fallback;
    return answer;
}
}  // namespace

// Windows still open when the host ends: their owners may be gone, so the
// host's platform windows go without a message to anyone.
HOST_WindowSet::~HOST_WindowSet()
{
    for (auto& [handle, window] : m_Windows)
        if (window.ownsPlatform && IsWindow(window.platform))
        {
            SetWindowLongA(window.platform, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
            DestroyWindow(window.platform);
        }
}

void HOST_WindowSet::Install(HOST_FunctionTable& acroView)
{
    acroView.Install<HOST_AcroViewEntry<182>>(&NewWindowEntry);
    acroView.Install<HOST_AcroViewEntry<183>>(&NewWindowOverEntry);
    acroView.Install<HOST_AcroViewEntry<184>>(&ReleaseEntry);
    acroView.Install<HOST_AcroViewEntry<186>>(&MaximizeEntry);
    acroView.Install<HOST_AcroViewEntry<187>>(&ShowEntry);
    acroView.Install<HOST_AcroViewEntry<188>>(&HideEntry);
    acroView.Install<HOST_AcroViewEntry<189>>(&IsShownEntry);
    acroView.Install<HOST_AcroViewEntry<190>>(&PlatformEntry);
    acroView.Install<HOST_AcroViewEntry<191>>(&ClientDataEntry);
    acroView.Install<HOST_AcroViewEntry<192>>(&SetClientDataEntry);
    acroView.Install<HOST_AcroViewEntry<193>>(&TitleEntry);
    acroView.Install<HOST_AcroViewEntry<195>>(&FrameEntry);
    acroView.Install<HOST_AcroViewEntry<196>>(&SetFrameEntry);
    acroView.Install<HOST_AcroViewEntry<197>>(&FrameEntry);
    acroView.Install<HOST_AcroViewEntry<203>>(&ActivateEntry);
}

HOST_Word HOST_WindowSet::NewWindow(HOST_WindowHandlerRecord* handlers, HOST_ExtensionID extension, HWND platform)
{
    Window window;
    window.handlers = handlers;
    window.extension = extension;
    window.platform = platform;
    RECT rect;
    if (GetWindowRect(platform, &rect))
        window.frame = HOST_DevRect{static_cast<std::int16_t>(rect.left), static_cast<std::int16_t>(rect.top),
                                    static_cast<std::int16_t>(rect.right), static_cast<std::int16_t>(rect.bottom)};
    HOST_Word handle = m_Next++;
    m_Windows.emplace(handle, window);
    return handle;
}

void HOST_WindowSet::Release(HOST_Word window)
{
    auto found = m_Windows.find(window);
    if (found == m_Windows.end())
        return;
    Window record = found->second;
    m_Windows.erase(found);
    if (m_Active == window)
        m_Active = 0;
    if (record.ownsPlatform && IsWindow(record.platform))
        DestroyWindow(record.platform);
}

HOST_WindowSet::Window* HOST_WindowSet::Get(HOST_Word window)
{
    auto found = m_Windows.find(window);
    return found == m_Windows.end() ? nullptr : &found->second;
}

void HOST_WindowSet::SetTitle(HOST_Word window, const std::string& title)
{
    if (Window* record = Get(window))
        record->title = title;
}

void HOST_WindowSet::MouseDown(HOST_Word window, std::int16_t x, std::int16_t y)
{
    if (Window* w = Get(window))
        CallHandler<HOST_WindowMouseDownProc>(w->handlers->mouseDown, window, x, y, static_cast<void*>(nullptr));
}

void HOST_WindowSet::KeyDown(HOST_Word window, char key)
{
    if (Window* w = Get(window))
        CallHandler<HOST_WindowKeyDownProc>(w->handlers->keyDown, window, key, static_cast<void*>(nullptr));
}

void HOST_WindowSet::Draw(HOST_Word window, const HOST_DevRect& update)
{
    if (Window* w = Get(window))
        CallHandler<HOST_WindowDrawProc>(w->handlers->draw, window, &update);
}

bool HOST_WindowSet::Resize(HOST_Word window, HOST_DevRect frame)
{
    Window* w = Get(window);
    if (!w)
        return false;
    if (!AskHandler<HOST_WindowWillBeResizedProc>(w->handlers->willBeResized, 1, window, &frame))
        return false;
    if (!(w = Get(window)))
        return false;
    w->frame = frame;
    CallHandler<HOST_WindowDidResizeProc>(w->handlers->didResize, window, &frame);
    return true;
}

bool HOST_WindowSet::Close(HOST_Word window, bool quitting)
{
    Window* w = Get(window);
    if (!w || !AskHandler<HOST_WindowWillCloseProc>(w->handlers->willClose, 1, window, HOST_Bool(quitting ? 1 : 0)))
        return false;
    if ((w = Get(window)))
        CallHandler<HOST_WindowNotifyProc>(w->handlers->didClose, window);
    // The host's window is closed: it goes, whether or not its owner released it.
    Release(window);
    return true;
}

void HOST_WindowSet::Activate(HOST_Word window)
{
    if (Window* w = Get(window))
        CallHandler<HOST_WindowNotifyProc>(w->handlers->didActivate, window);
    if (Window* w = Get(window))
        CallHandler<HOST_WindowNotifyProc>(w->handlers->didBecomeKey, window);
}

void HOST_WindowSet::Deactivate(HOST_Word window)
{
    if (Window* w = Get(window))
        CallHandler<HOST_WindowNotifyProc>(w->handlers->willResignKey, window);
    if (Window* w = Get(window))
        CallHandler<HOST_WindowNotifyProc>(w->handlers->willDeactivate, window);
}

void HOST_WindowSet::AdjustCursor(HOST_Word window, std::int16_t x, std::int16_t y)
{
    if (Window* w = Get(window))
        CallHandler<HOST_WindowCursorProc>(w->handlers->adjustCursor, window, x, y);
}

bool HOST_WindowSet::CanPerformEditOp(HOST_Word window, HOST_Atom operation)
{
    Window* w = Get(window);
    return w && AskHandler<HOST_WindowCanEditOpProc>(w->handlers->canPerformEditOp, 0, window, operation) != 0;
}

void HOST_WindowSet::PerformEditOp(HOST_Word window, HOST_Atom operation)
{
    if (Window* w = Get(window))
        CallHandler<HOST_WindowEditOpProc>(w->handlers->performEditOp, window, operation);
}

void HOST_WindowSet::DestroyPlatformThing(HOST_Word window, void* thing)
{
    if (Window* w = Get(window))
        CallHandler<HOST_WindowDestroyThingProc>(w->handlers->destroyPlatformThing, window, thing);
}
