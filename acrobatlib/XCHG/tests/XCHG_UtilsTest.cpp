// The framework's helpers: rectangle and point hits, path texts, the plug-in's
// names and version, window subclassing and cancel requests.

#include <gtest/gtest.h>

#include "COSF/COSF_PDFLibrary.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "PDFL/PDFL_ExceptionHandler.h"
#include "XCHG/XCHG_CancelRequester.h"
#include "XCHG/XCHG_CursorGuard.h"
#include "XCHG/XCHG_Reports.h"
#include "XCHG/XCHG_Utils.h"
#include "XCHG/XCHG_WinWindowSubclass.h"
#include "XCHG_TestHost.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"
#include "testsupport/VX_Tools.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

namespace
{
TEST(XCHG_UtilsTest, RectEdgeHits)
{
    const XCHG_Rect16 r{10, 20, 110, 220};
    struct Case
    {
        int x, y, narrow, wide;
    };
    const Case cases[] = {
        {60, 120, 15, 15},    // well inside
        {8, 120, 0, 2},       // left of left - 1: nothing; within 3: left
        {9, 120, 2, 2},       // left - 1
        {11, 21, 3, 3},       // near left and top
        {111, 221, 12, 12},   // near right and bottom
        {60, 19, 1, 1},       // top - 1
        {60, 17, 0, 1},       // top - 3
        {60, 16, 0, 0},       // above top - 3
        {12, 120, 15, 2},     // inside by 2: narrow 15, wide left
        {113, 120, 0, 8},     // right + 3
        {10, 10, 0, 2},       // left edge, far above: wide gives the horizontal bit only
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(XCHG_RectEdgeHit(c.x, c.y, r), c.narrow);
        EXPECT_EQ(XCHG_RectEdgeHitWide(c.x, c.y, r), c.wide);
    }
    // A rectangle narrower than the tolerance: near left wins over near right.
    EXPECT_EQ(XCHG_RectEdgeHit(11, 50, XCHG_Rect16{10, 0, 12, 100}), XCHG_kEdgeLeft);
    EXPECT_TRUE(XCHG_IsNearPoint(10, 10, 13, 7));
    EXPECT_FALSE(XCHG_IsNearPoint(10, 10, 14, 10));
    EXPECT_TRUE(XCHG_IsNearPoint(0x7FFF, 0, -0x7FFF - 1 + 2, 0) == false);
}

TEST(XCHG_UtilsTest, FormatRectAndHostPaths)
{
    char small[8];
    EXPECT_STREQ(XCHG_FormatRect(XCHG_Rect16{1, -2, 300, 4}), "(1, -2)-(300, 4)");
    EXPECT_STREQ(XCHG_FormatRect(XCHG_Rect16{1, -2, 300, 4}, small, sizeof small), "(1, -2)");
    struct Case
    {
        const char* host;
        const char* windows;
    };
    for (Case c : {Case{"/C/Program Files/x/y.api", "C:\\Program Files\\x\\y.api"},
                   Case{"/srv/share/a", "\\\\srv\\share\\a"}, Case{"/C/", "C:\\"}, Case{"/C", "C:"},
                   Case{"", ""}})
        EXPECT_EQ(XCHG_HostPathToWindowsPath(c.host), c.windows) << c.host;
}

TEST(XCHG_CursorGuardTest, TheCursorComesBackAndAWaitStateItPutOnGoesOff)
{
    XCHG_TestHost host;
    HOST_ViewerModel& viewer = host.session.Viewer();
    struct Case
    {
        bool wait, busyBefore, busyDuring, busyAfter, throws;
    };
    for (Case c : {Case{false, true, false, false, false}, Case{false, true, false, false, true},
                   Case{true, false, true, false, false}, Case{true, false, true, false, true}})
    {
        SCOPED_TRACE(::testing::Message() << "wait " << c.wait << " throws " << c.throws);
        viewer.SetCursor(77);
        viewer.SetBusy(c.busyBefore);
        try
        {
            XCHG_CursorGuard guard(c.wait);
            EXPECT_EQ(viewer.Busy(), c.busyDuring);
            viewer.SetCursor(5);  // the work changes the cursor
            if (c.throws)
                throw std::runtime_error("box failed");
        }
        catch (const std::runtime_error&)
        {
        }
        EXPECT_EQ(viewer.Cursor(), 77u);
        EXPECT_EQ(viewer.Busy(), c.busyAfter);
    }
}

TEST(XCHG_UtilsTest, PluginNamesAndVersion)
{
    struct Case
    {
        const char* fileName;
        const char* base;
    };
    for (Case c : {Case{"X.API", "X"}, Case{".api", ".api"}, Case{"Trapwright.api", "Trapwright"},
                   Case{"a.apix", "a.apix"}, Case{"TestPlug.Api", "TestPlug"}})
    {
        XCHG_TestHost host;
        host.binding.Extension()->fileName = c.fileName;
        EXPECT_EQ(XCHG_GetPluginBaseName(), c.base) << c.fileName;
    }
    XCHG_TestHost host;
    EXPECT_EQ(XCHG_GetPluginDirectory(), host.folder + "/");
    EXPECT_EQ(XCHG_GetPluginVersion(), XCHG_BUILD_VERSION_FOR_TEST);
    host.binding.Extension()->fileName = "Other.api";  // a module the window system does not know
    EXPECT_EQ(XCHG_GetPluginDirectory(), "");
    EXPECT_EQ(XCHG_GetPluginVersion(), "(unknown)");
}

TEST(XCHG_UtilsTest, ChooseColorKeepsTheInputsUnlessChosen)
{
    std::uint16_t r = 0x1234, g = 0x5678, b = 0x9ABC;
    XCHG_ChooseColor(r, g, b, nullptr);  // cancelled
    EXPECT_EQ(r, 0x1234);
    WIN_ScriptChooseColor(RGB(1, 2, 255));
    XCHG_ChooseColor(r, g, b, nullptr);
    EXPECT_EQ(r, 0x0100);
    EXPECT_EQ(g, 0x0200);
    EXPECT_EQ(b, 0xFF00);
    WIN_Reset();
}

// --- window subclassing ---

LRESULT OriginalProc(HWND, UINT message, WPARAM, LPARAM) { return 1000 + static_cast<LRESULT>(message); }

class Recorder : public XCHG_WinWindowSubclass
{
public:
    std::vector<UINT> messages;
    std::function<void()> onMessage;
    LRESULT CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(message);
        if (onMessage)
            onMessage();
        return XCHG_WinWindowSubclass::CallPreviousWndProc(message, wParam, lParam);
    }
};

TEST(XCHG_WindowSubclassTest, AttachAndDetach)
{
    XCHG_TestHost host;
    HWND first = WIN_CreateWindow(&OriginalProc);
    HWND second = WIN_CreateWindow(&OriginalProc);
    SetWindowLongA(first, GWL_USERDATA, 11);
    SetWindowLongA(second, GWL_USERDATA, 22);
    Recorder object;
    object.Attach(first, 0);  // user data 0: left alone
    EXPECT_EQ(GetWindowLongA(first, GWL_USERDATA), 11);
    EXPECT_EQ(SendMessageA(first, WM_USER, 0, 0), 1000 + WM_USER);
    EXPECT_EQ(object.messages, std::vector<UINT>{WM_USER});
    EXPECT_EQ(GetPropA(first, XCHG_WinWindowSubclass::kPropertyName), &object);

    object.Attach(second, 99);  // the first window gets its procedure back first
    EXPECT_EQ(GetWindowLongA(first, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&OriginalProc));
    EXPECT_EQ(GetWindowLongA(first, GWL_USERDATA), 11);
    EXPECT_EQ(GetWindowLongA(second, GWL_USERDATA), 99);
    object.Detach();
    EXPECT_EQ(GetWindowLongA(second, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&OriginalProc));
    EXPECT_EQ(GetWindowLongA(second, GWL_USERDATA), 22);
    EXPECT_EQ(object.GetWindow(), nullptr);
    // The property stays; detaching again does nothing.
    EXPECT_EQ(GetPropA(second, XCHG_WinWindowSubclass::kPropertyName), &object);
    object.Detach();
    EXPECT_EQ(GetWindowLongA(second, GWL_USERDATA), 22);
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST(XCHG_WindowSubclassTest, ExceptionsBecomeHostErrors)
{
    XCHG_TestHost host;
    HWND window = WIN_CreateWindow(&OriginalProc);
    Recorder object;
    object.Attach(window, 0);
    object.onMessage = [] { throw XCHG_Exception(1155002, "folder", __FILE__, __LINE__); };
    EXPECT_EQ(host.session.CallProtected([&] { SendMessageA(window, WM_USER, 0, 0); }), 1155002);
    object.onMessage = [] { throw std::runtime_error("other"); };
    EXPECT_EQ(host.session.CallProtected([&] { SendMessageA(window, WM_USER, 0, 0); }), 1);
    object.Detach();
    DestroyWindow(window);
    EXPECT_EQ(host.session.Frames().Depth(), 0);
}

// --- cancel requests ---

class ScriptedCancel : public GNRC_CancelCallback
{
public:
    bool cancel = false;
    std::vector<double> reported;
    bool ReportProgress(double fraction) override
    {
        reported.push_back(fraction);
        return cancel;
    }
};

TEST(XCHG_CancelRequesterTest, CheckAsksTheCallbackAgain)
{
    XCHG_TestHost host;
    XCHG_CancelRequester requester;
    EXPECT_FALSE(requester.Check());
    ScriptedCancel callback;
    callback.SetProgressValue(0.4);
    requester.SetCancelCallback(&callback);
    EXPECT_FALSE(requester.Check());
    EXPECT_EQ(callback.reported, std::vector<double>{0.4});
    callback.cancel = true;
    EXPECT_TRUE(requester.Check());
    EXPECT_EQ(XCHG_CancelRequester::ShouldCancel(&requester), 1);  // already cancelled stays so
    callback.Reset();
    callback.cancel = false;
    EXPECT_EQ(XCHG_CancelRequester::ShouldCancel(&requester), 0);
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
}
}  // namespace

namespace
{
// Widths from the face's own metrics file (fonts-urw-base35's AFM), as the
// oracle: advance widths in units of 1000 per em, at 11 pixels.
int OracleWidth(const std::string& text)
{
    std::ifstream afm("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.afm");
    std::map<int, int> widths;
    std::string line;
    while (std::getline(afm, line))
    {
        int code = -1, width = 0;
        if (std::sscanf(line.c_str(), "C %d ; WX %d", &code, &width) == 2 && code >= 0)
            widths[code] = width;
    }
    if (widths.empty())
        return -1;
    long sum = 0;
    for (unsigned char ch : text)
        sum += widths[ch];
    return static_cast<int>((sum * 11 * 64 / 1000 + 32) >> 6);
}

TEST(XCHG_TextTest, ExtentsAndPadding)
{
    XCHG_TestHost host;
    HDC dc = GetDC(nullptr);
    XCHG_TextExtent extent = XCHG_GetTextExtent("Trap width", dc);
    XCHG_TextExtent dot = XCHG_GetTextExtent(".", dc);
    ReleaseDC(nullptr, dc);
    ASSERT_GT(extent.width, 0);
    EXPECT_GT(extent.height, 0);
    if (int oracle = OracleWidth("Trap width"); oracle >= 0)
    {
        EXPECT_NEAR(extent.width, oracle, 1.0);  // glyph advances are rounded one by one
    }
    double width = extent.width + 10 * dot.width;  // room for five dots on each side
    struct Case
    {
        int mode;
        std::string expected;
    };
    for (const Case& c : {Case{0, "Trap width.........."}, Case{1, "..........Trap width"},
                          Case{2, ".....Trap width....."}})
        EXPECT_EQ(XCHG_PadText("Trap width", width, nullptr, '.', c.mode), c.expected) << c.mode;
    EXPECT_EQ(XCHG_PadText("Trap width", extent.width, nullptr, '.', 0), "Trap width");
    EXPECT_EQ(XCHG_PadText("Trap width", extent.width + dot.width, nullptr, '.', 0), "Trap width");  // half a dot
    EXPECT_THROW(XCHG_PadText("x", width, nullptr, '.', 3), GLIB_FatalException);
}
}  // namespace
