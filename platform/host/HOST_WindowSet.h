#pragma once
// The host windows of the headless viewer (viewer entries 182 to 203): each
// binds a platform window of the stand-in window system to the handler
// procedures that a plug-in hands over, with client data, a frame and a
// title. A front end or a test plays the operator: it clicks, types, draws,
// resizes and closes a window, and the host calls the window's handlers.

#include "host/HOST_FunctionTable.h"
#include "host/HOST_ViewerTypes.h"
#include "win/WIN_Types.h"

#include <cstdint>
#include <map>
#include <string>

class HOST_WindowSet
{
public:
    struct Window
    {
        HOST_WindowHandlerRecord* handlers = nullptr;
        HOST_ExtensionID extension = nullptr;
        HWND platform = nullptr;
        bool ownsPlatform = false;  // made by the host (entry 182)
        void* clientData = nullptr;
        HOST_DevRect frame;
        std::string title;
        bool shown = false;
    };

    HOST_WindowSet() = default;
    HOST_WindowSet(const HOST_WindowSet&) = delete;
    HOST_WindowSet& operator=(const HOST_WindowSet&) = delete;
    ~HOST_WindowSet();

    // Serves the window entries of the viewer table.
    static void Install(HOST_FunctionTable& acroView);

    // Entry 182 makes a platform window of its own; 183 takes the caller's.
    HOST_Word NewWindow(HOST_WindowHandlerRecord* handlers, HOST_ExtensionID extension, HWND platform);
    // Entry 184; the host's own platform window goes with it.
    void Release(HOST_Word window);
    // Null when the handle names no live window.
    Window* Get(HOST_Word window);
    std::size_t Count() const { return m_Windows.size(); }
    // The window that entry 203 made active (0: none).
    HOST_Word Active() const { return m_Active; }
    void SetActive(HOST_Word window) { m_Active = window; }
    void SetTitle(HOST_Word window, const std::string& title);

    // --- the operator's side: each calls the window's handler, if any ---
    void MouseDown(HOST_Word window, std::int16_t x, std::int16_t y);
    void KeyDown(HOST_Word window, char key);
    void Draw(HOST_Word window, const HOST_DevRect& update);
    // Will-be-resized (which may change the frame), then the new frame and
    // did-resize; returns false, leaving the frame, when the handler refused.
    bool Resize(HOST_Word window, HOST_DevRect frame);
    // Will-close; when it agrees, did-close, and the window goes. Returns
    // whether the window closed.
    bool Close(HOST_Word window, bool quitting);
    void Activate(HOST_Word window);
    void Deactivate(HOST_Word window);
    void AdjustCursor(HOST_Word window, std::int16_t x, std::int16_t y);
    bool CanPerformEditOp(HOST_Word window, HOST_Atom operation);
    void PerformEditOp(HOST_Word window, HOST_Atom operation);
    void DestroyPlatformThing(HOST_Word window, void* thing);

private:
    std::map<HOST_Word, Window> m_Windows;
    HOST_Word m_Next = 1;
    HOST_Word m_Active = 0;
};
