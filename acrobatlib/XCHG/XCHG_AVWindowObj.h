#pragma once
// XCHG_AVWindowObj: one Win32 window bound to one host window of the viewer.
// It hands the host a record of fifteen handler callbacks and turns every
// host callback and every Win32 message of the window that matters into one
// virtual operation; derived windows (the resource dialogs among them)
// override the operations they need. Every window runs a 100-millisecond
// timer (identifier -1) from its creation until its platform window goes.
//
// A paint message that comes without an update region is logged at ERROR
// ("GetUpdateRect failed") and handed to the replaced window procedure; a
// paint that was handled validates the region it drew, so the same paint is
// not sent again. When the platform window is destroyed the host window over
// it is released too; WM_DESTROY of a window that the host has already closed
// does not report the close a second time.

#include "XCHG/XCHG_Utils.h"
#include "XCHG/XCHG_WinWindowSubclass.h"
#include "host/HOST_ViewerTypes.h"

#include <cstdint>
#include <string>

// The event record handed with key and mouse messages.
struct XCHG_WindowEvent
{
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class XCHG_AVWindowObj : public XCHG_WinWindowSubclass
{
public:
    XCHG_AVWindowObj() = default;
    // Runs Destroy.
    ~XCHG_AVWindowObj() override;

    LRESULT CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual HMODULE GetResourceModule();
    virtual void Show();
    virtual void OnCreated() {}
    virtual void OnDestroying() {}
    virtual void OnMouseDown(int x, int y, void* event);
    virtual bool OnWillClose(bool quitting);
    virtual void OnDidActivate() {}
    virtual void OnDidBecomeKey() {}
    virtual void OnDidClose() {}
    virtual void OnDidMove(const XCHG_Rect16& frame);
    virtual void OnSpare() {}
    virtual void OnKeyDown(LONG_PTR key, void* event);
    virtual void OnWillResignKey() {}
    virtual void OnShowing() {}
    virtual void OnWillDeactivate() {}
    virtual void OnDraw(const XCHG_Rect16& updateRect);
    virtual bool OnWillBeResized(XCHG_Rect16& frame);
    virtual void OnPerformEditOp(HOST_Atom operation);
    virtual bool OnCanPerformEditOp(HOST_Atom operation);
    virtual void OnAdjustCursor(int x, int y);
    virtual void OnDidResize(const XCHG_Rect16& frame);
    virtual void OnDestroyPlatformThing(void* platformThing);

    // A new host window (viewer host call 182); a and b go to the host unchanged.
    void Create(HOST_Word a, HOST_Word b);
    // A host window over an existing Win32 window (viewer host call 183).
    void CreateFromPlatformWindow(HWND window, HOST_Word a, HOST_Word b);
    void Destroy();
    bool IsOpen() const { return m_HostWindow != 0; }

    XCHG_Rect16 GetFrame() const;
    void GetPosition(int& left, int& top) const;
    void GetSize(int& width, int& height) const;
    std::string GetTitle() const;
    // Resizes the platform window so that its client area is the rectangle's size.
    void SetClientSize(const XCHG_Rect16& rect);
    void SetSize(int width, int height);
    void MoveTo(int x, int y);

    HOST_Word GetHostWindow() const { return m_HostWindow; }
    HWND GetPlatformWindow() const { return m_PlatformWindow; }
    const HOST_WindowHandlerRecord& GetHandlers() const { return m_Handlers; }
    const XCHG_Rect16& GetSavedFrame() const { return m_SavedFrame; }

    // The fifteen host callbacks.
    static void PrivateMouseDown(HOST_Word window, std::int16_t x, std::int16_t y, void* event);
    static HOST_Bool WillClose(HOST_Word window, HOST_Bool quitting);
    static void PrivateDidClose(HOST_Word window);
    static void DidActivate(HOST_Word window);
    static void DidBecomeKey(HOST_Word window);
    static void PrivateKeyDown(HOST_Word window, char key, void* event);
    static void WillResignKey(HOST_Word window);
    static void WillDeactivate(HOST_Word window);
    static void PrivateDraw(HOST_Word window, const HOST_DevRect* updateRect);
    static HOST_Bool PrivateWillBeResized(HOST_Word window, HOST_DevRect* frame);
    static void PerformEditOp(HOST_Word window, HOST_Atom operation);
    static HOST_Bool CanPerformEditOp(HOST_Word window, HOST_Atom operation);
    static void AdjustCursor(HOST_Word window, std::int16_t x, std::int16_t y);
    static void PrivateDidResize(HOST_Word window, const HOST_DevRect* frame);
    static void DestroyPlatformThing(HOST_Word window, void* platformThing);

    // The identifier of the window's timer.
    static constexpr UINT_PTR kTimerId = static_cast<UINT_PTR>(-1);
    static constexpr UINT kTimerPeriod = 100;

protected:
    // The steps that host callbacks and window messages share.
    void MouseDownStep(int x, int y, void* event);
    void KeyDownStep(LONG_PTR key, void* event);
    void DrawStep(const XCHG_Rect16& updateRect);
    void DidCloseStep();
    bool WillBeResizedStep(XCHG_Rect16& frame);
    void DidResizeStep(const XCHG_Rect16& frame);
    // Forgets the platform window (its WM_DESTROY).
    void ForgetPlatformWindow() { m_PlatformWindow = nullptr; }

private:
    void MakeCallbacks();
    void CommonCreateSteps();

    HOST_Word m_HostWindow = 0;
    HOST_WindowHandlerRecord m_Handlers;
    XCHG_Rect16 m_SavedFrame;
    HWND m_PlatformWindow = nullptr;
};
