// Host windows: the host's handler callbacks and the Win32 messages of the
// platform window, each turned into its hook.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVWindowObj.h"
#include "XCHG_TestHost.h"
#include "testsupport/VX_LogCapture.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"

#include <string>
#include <vector>

namespace
{
std::string Frame(const XCHG_Rect16& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Records every hook; OnWillClose answers closeAnswer; OnWillBeResized may
// move the proposed frame.
class RecordingWindow : public XCHG_AVWindowObj
{
public:
    std::vector<std::string> log;
    bool closeAnswer = true;
    int shiftWhileChanging = 0;
    bool throwOnDraw = false;

    void OnCreated() override { log.push_back("created"); }
    void OnDidClose() override { log.push_back("didClose"); }
    void OnDidMove(const XCHG_Rect16& frame) override { log.push_back("didMove " + Frame(frame)); }
    void OnDidResize(const XCHG_Rect16& frame) override { log.push_back("didResize " + Frame(frame)); }
    bool OnWillClose(bool quitting) override
    {
        log.push_back(std::string("willClose ") + (quitting ? "1" : "0"));
        return closeAnswer;
    }
    bool OnWillBeResized(XCHG_Rect16& frame) override
    {
        log.push_back("willBeResized " + Frame(frame));
        frame.left = static_cast<std::int16_t>(frame.left + shiftWhileChanging);
        frame.right = static_cast<std::int16_t>(frame.right + 2 * shiftWhileChanging);
        return true;
    }
    void OnDraw(const XCHG_Rect16& rect) override
    {
        if (throwOnDraw)
            throw GLIB_Exception(1155004, "draw failed", __FILE__, __LINE__);
        log.push_back("draw " + Frame(rect));
    }
    void OnKeyDown(LONG_PTR key, void*) override { log.push_back("key " + std::to_string(key)); }
    void OnMouseDown(int x, int y, void*) override
    {
        log.push_back("mouse " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnDidActivate() override { log.push_back("activate"); }
    void OnWillDeactivate() override { log.push_back("deactivate"); }
    void OnDidBecomeKey() override { log.push_back("key focus"); }
    void OnWillResignKey() override { log.push_back("lost focus"); }
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
};

using Log = std::vector<std::string>;

TEST(XCHG_AVWindowObjTest, CreateBindsHostAndPlatformWindowWithTimerAndDestroyReleasesAll)
{
    XCHG_TestHost host;
    HOST_WindowSet& windows = host.session.Viewer().Windows();
    std::size_t callbacks = host.session.LiveCallbacks();
    {
        RecordingWindow window;
        window.Create(7, 8);
        ASSERT_TRUE(window.IsOpen());
        EXPECT_EQ(window.Take(), Log{"created"});
        HWND platform = window.GetPlatformWindow();
        EXPECT_EQ(reinterpret_cast<HWND>(XCHG_AVCall190(window.GetHostWindow())), platform);
        EXPECT_EQ(XCHG_AVCall191(window.GetHostWindow()), reinterpret_cast<HOST_Word>(&window));
        EXPECT_EQ(GetPropA(platform, XCHG_WinWindowSubclass::kPropertyName), &window);
        std::vector<WIN_TimerRecord> timers = WIN_Timers();
        ASSERT_EQ(timers.size(), 1u);
        EXPECT_EQ(timers[0].window, platform);
        EXPECT_EQ(timers[0].id, static_cast<UINT_PTR>(-1));
        EXPECT_EQ(timers[0].period, 100u);
        EXPECT_EQ(host.session.LiveCallbacks(), callbacks + 15);

        // Creating again replaces the host window and its callbacks.
        HOST_Word first = window.GetHostWindow();
        window.Create(0, 0);
        EXPECT_EQ(windows.Get(first), nullptr);
        EXPECT_EQ(windows.Count(), 1u);
        EXPECT_EQ(host.session.LiveCallbacks(), callbacks + 15);
    }
    EXPECT_EQ(windows.Count(), 0u);
    EXPECT_EQ(host.session.LiveCallbacks(), callbacks);
    EXPECT_TRUE(WIN_Timers().empty());
    EXPECT_EQ(host.session.Frames().Depth(), 0);
}

TEST(XCHG_AVWindowObjTest, MovesAndResizesReachTheirHooks)
{
    XCHG_TestHost host;
    RecordingWindow window;
    window.Create(0, 0);
    HWND platform = window.GetPlatformWindow();
    window.Take();
    ASSERT_EQ(Frame(window.GetFrame()), "100,100,500,400");

    // A move keeps the size: did-move, and the saved frame is cleared.
    SetWindowPos(platform, nullptr, 120, 130, 400, 300, SWP_NOZORDER);
    EXPECT_EQ(window.Take(), (Log{"willBeResized 120,130,520,430", "didMove 120,130,520,430"}));
    EXPECT_EQ(Frame(window.GetSavedFrame()), "0,0,0,0");
    // A size change: did-resize.
    MoveWindow(platform, 120, 130, 200, 100, false);
    EXPECT_EQ(window.Take(), (Log{"willBeResized 120,130,320,230", "didResize 120,130,320,230"}));
    // WM_MOVE without a will-be-resized step before it reports a resize.
    SendMessageA(platform, WM_MOVE, 0, 0);
    EXPECT_EQ(window.Take(), Log{"didResize 120,130,320,230"});
    // WM_SIZE: restored and maximised go on as WM_MOVE; minimised calls no hook.
    for (WPARAM kind : {SIZE_MINIMIZED, SIZE_MAXHIDE, SIZE_MAXSHOW})
        EXPECT_EQ(SendMessageA(platform, WM_SIZE, kind, 0), 0);
    EXPECT_TRUE(window.Take().empty());
    SendMessageA(platform, WM_SIZE, SIZE_MAXIMIZED, 0);
    EXPECT_EQ(window.Take(), Log{"didResize 120,130,320,230"});
    ShowWindow(platform, SW_MINIMIZE);
    EXPECT_TRUE(window.Take().empty());

    // A hook that changes the frame while it changes decides the final place.
    window.shiftWhileChanging = 10;
    SetWindowPos(platform, nullptr, 50, 60, 200, 100, SWP_NOZORDER);
    EXPECT_EQ(window.Take(), (Log{"willBeResized 50,60,250,160", "didResize 60,60,270,160"}));
    EXPECT_EQ(Frame(window.GetFrame()), "60,60,270,160");
    window.shiftWhileChanging = 0;

    // Dragging: the rectangle goes through the hook and is written back.
    RECT dragged{1, 2, 3, 4};
    window.shiftWhileChanging = 5;
    SendMessageA(platform, WM_MOVING, 0, reinterpret_cast<LPARAM>(&dragged));
    EXPECT_EQ(dragged.left, 6);
    EXPECT_EQ(dragged.right, 13);
    window.shiftWhileChanging = 0;
    window.Take();

    // MoveTo the current place does nothing; elsewhere it reports the frame before.
    window.MoveTo(60, 60);
    EXPECT_TRUE(window.Take().empty());
    window.MoveTo(0, 0);
    Log log = window.Take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "didMove 60,60,270,160");

    // SetClientSize and SetSize give the client area the size asked for.
    window.SetClientSize(XCHG_Rect16{0, 0, 321, 123});
    RECT client;
    GetClientRect(platform, &client);
    EXPECT_EQ(client.right, 321);
    EXPECT_EQ(client.bottom, 123);
}

TEST(XCHG_AVWindowObjTest, CloseFocusKeysAndMouseMessages)
{
    XCHG_TestHost host;
    RecordingWindow window;
    window.Create(0, 0);
    HWND platform = window.GetPlatformWindow();
    window.Take();

    SendMessageA(platform, WM_ACTIVATE, 1, 0);
    SendMessageA(platform, WM_ACTIVATE, 0, 0);
    SendMessageA(platform, WM_SETFOCUS, 0, 0);
    SendMessageA(platform, WM_KILLFOCUS, 0, 0);
    SendMessageA(platform, WM_KEYDOWN, 0x41, 0);
    SendMessageA(platform, WM_RBUTTONDOWN, 0, MAKELPARAM(12, 34));
    EXPECT_EQ(window.Take(), (Log{"activate", "deactivate", "key focus", "lost focus", "key 65", "mouse 12,34"}));

    // WM_CLOSE: an answer other than yes leaves the window open.
    window.closeAnswer = false;
    SendMessageA(platform, WM_CLOSE, 0, 0);
    EXPECT_EQ(window.Take(), Log{"willClose 0"});
    EXPECT_TRUE(IsWindow(platform));
    EXPECT_TRUE(window.IsOpen());
    window.closeAnswer = true;
    SendMessageA(platform, WM_CLOSE, 0, 0);
    EXPECT_EQ(window.Take(), (Log{"willClose 0", "didClose"}));
    EXPECT_FALSE(IsWindow(platform));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.GetPlatformWindow(), nullptr);
    EXPECT_EQ(host.session.Viewer().Windows().Count(), 0u);
    EXPECT_TRUE(WIN_Timers().empty());
}

TEST(XCHG_AVWindowObjTest, APaintIsSentOnceAndAPaintWithoutUpdateRegionIsLoggedNotThrown)
{
    XCHG_TestHost host;
    RecordingWindow window;
    window.Create(0, 0);
    HWND platform = window.GetPlatformWindow();
    window.Take();
    RECT dirty{5, 6, 50, 60};
    InvalidateRect(platform, &dirty, false);
    EXPECT_EQ(WIN_PumpPaint(10), 1);
    EXPECT_EQ(window.Take(), Log{"draw 5,6,50,60"});
    EXPECT_FALSE(GetUpdateRect(platform, nullptr, false));
    EXPECT_EQ(WIN_PumpPaint(10), 0);

    VX_LogCapture log;
    EXPECT_EQ(SendMessageA(platform, WM_PAINT, 0, 0), 0);
    EXPECT_TRUE(window.Take().empty());
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, static_cast<unsigned>(GLIB_LOG_ERROR));
    EXPECT_EQ(log.Texts()[0], "GetUpdateRect failed");
}

TEST(XCHG_AVWindowObjTest, HostCallbacksReachTheirHooks)
{
    XCHG_TestHost host;
    HOST_WindowSet& windows = host.session.Viewer().Windows();
    RecordingWindow window;
    window.Create(0, 0);
    HOST_Word handle = window.GetHostWindow();
    window.Take();

    windows.KeyDown(handle, static_cast<char>(0xE9));  // sign-extended
    windows.MouseDown(handle, 3, 4);
    windows.Draw(handle, HOST_DevRect{1, 2, 3, 4});
    windows.Activate(handle);
    windows.Deactivate(handle);
    EXPECT_EQ(window.Take(), (Log{"key -23", "mouse 3,4", "draw 1,2,3,4", "activate", "key focus", "lost focus",
                                  "deactivate"}));
    // The host's resize: a frame of the same size as the saved one is a move.
    EXPECT_TRUE(windows.Resize(handle, HOST_DevRect{110, 100, 510, 400}));
    EXPECT_EQ(window.Take(), (Log{"willBeResized 110,100,510,400", "didMove 110,100,510,400"}));
    EXPECT_FALSE(windows.CanPerformEditOp(handle, 1));

    // The default cursor hook sets the host's arrow.
    host.session.Viewer().SetCursor(0);
    windows.AdjustCursor(handle, 1, 1);
    EXPECT_EQ(host.session.Viewer().Cursor(), XCHG_AVCall159(0));

    // A failing hook becomes a host error of its code, the frames balanced.
    window.throwOnDraw = true;
    {
        VX_LogCapture log;
        windows.Draw(handle, HOST_DevRect{});
    }
    EXPECT_EQ(host.session.Frames().Depth(), 0);
    window.throwOnDraw = false;

    // A title longer than 256 characters comes back whole.
    windows.SetTitle(handle, std::string(300, 't'));
    EXPECT_EQ(window.GetTitle(), std::string(300, 't'));
    int width = 0, height = 0;
    window.GetSize(width, height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);

    // Another window's handle is not destroyed; the own one is.
    HWND other = WIN_CreateWindow(nullptr);
    windows.DestroyPlatformThing(handle, other);
    EXPECT_TRUE(IsWindow(other));
    HWND platform = window.GetPlatformWindow();
    windows.DestroyPlatformThing(handle, platform);
    EXPECT_FALSE(IsWindow(platform));

    // The host closes a window whose hook agrees.
    RecordingWindow second;
    second.Create(0, 0);
    second.Take();
    second.closeAnswer = false;
    EXPECT_FALSE(windows.Close(second.GetHostWindow(), true));
    second.closeAnswer = true;
    EXPECT_TRUE(windows.Close(second.GetHostWindow(), true));
    EXPECT_EQ(second.Take(), (Log{"willClose 1", "willClose 1", "didClose"}));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(windows.Get(second.GetHostWindow()), nullptr);
}
}  // namespace
