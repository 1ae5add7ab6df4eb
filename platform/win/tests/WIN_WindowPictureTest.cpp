// Windows hold pixels: a window's device context draws into its client area,
// and a window is composed with its children at their places and written as
// a PNG file. Expected pixels are worked out by hand from the places drawn.

#include <gtest/gtest.h>

#include "win/WIN_Api.h"
#include "win/WIN_MemoryCanvas.h"
#include "win/WIN_Script.h"
#include "win/WIN_WindowPicture.h"

#include "testsupport/VX_Png.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
constexpr std::uint32_t kFace = 0xF0F0F0;  // the default background

class WIN_WindowPictureTest : public ::testing::Test
{
protected:
    void TearDown() override { WIN_Reset(); }

    static std::uint32_t At(const WIN_Picture& p, int x, int y)
    {
        return p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)];
    }

    static void Fill(HDC dc, RECT r, COLORREF colour)
    {
        HGDIOBJ brush = CreateSolidBrush(colour);
        EXPECT_EQ(FillRect(dc, &r, brush), 1);
        DeleteObject(brush);
    }
};

TEST_F(WIN_WindowPictureTest, ContextDrawsIntoClientArea)
{
    // A bordered window: the client area is 38 x 28 inside a 40 x 30 frame.
    HWND window = WIN_CreateWindowEx(nullptr, nullptr, WS_BORDER, 0, RECT{100, 50, 140, 80});
    HDC dc = GetDC(window);
    Fill(dc, RECT{2, 3, 10, 8}, RGB(255, 0, 0));
    HGDIOBJ pen = CreatePen(0, 1, RGB(0, 0, 255));
    HGDIOBJ brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    Rectangle(dc, 20, 5, 30, 15);
    // A 2 x 2 picture copied as it is, and stretched to 4 x 4.
    WIN_MemoryCanvas canvas(2, 2);
    canvas.Bits()[0] = 0x112233, canvas.Bits()[1] = 0x445566, canvas.Bits()[2] = 0x778899, canvas.Bits()[3] = 0xAABBCC;
    BitBlt(dc, 37, 27, 2, 2, canvas.Context(), 0, 0, SRCCOPY);  // only its first pixel lands
    StretchBlt(dc, 0, 20, 4, 4, canvas.Context(), 0, 0, 2, 2, SRCCOPY);
    ReleaseDC(window, dc);
    DeleteObject(pen);
    DeleteObject(brush);

    WIN_Picture picture;
    ASSERT_TRUE(WIN_ComposeWindow(window, &picture));
    ASSERT_EQ(picture.width, 38);
    ASSERT_EQ(picture.height, 28);
    struct Case
    {
        int x, y;
        std::uint32_t pixel;
    } cases[] = {
        {0, 0, kFace},       {2, 3, 0xFF0000},    {9, 7, 0xFF0000},    {10, 7, kFace},  {9, 8, kFace},
        {20, 5, 0x0000FF},   {29, 14, 0x0000FF},  {21, 6, 0x00FF00},   {28, 13, 0x00FF00},
        {30, 10, kFace},     {36, 27, kFace},     {37, 27, 0x112233},  {0, 20, 0x112233},
        {1, 21, 0x112233},   {2, 20, 0x445566},   {3, 23, 0xAABBCC},   {0, 22, 0x778899},
        {4, 20, kFace},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(picture, c.x, c.y), c.pixel) << c.x << "," << c.y;
}

TEST_F(WIN_WindowPictureTest, ChildrenAtTheirPlacesClippedAndInOrder)
{
    HWND parent = WIN_CreateWindowEx(nullptr, nullptr, 0, 0, RECT{10, 10, 60, 50});
    WIN_SetWindowBackground(parent, RGB(1, 2, 3));
    // Places are screen pixels: the first child's client area starts at (10, 5)
    // of the parent's, inside its one-pixel border.
    HWND first = WIN_CreateWindowEx(nullptr, parent, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, RECT{19, 14, 31, 26});
    HWND later = WIN_CreateWindowEx(nullptr, parent, WS_CHILD | WS_VISIBLE, 0, RECT{25, 20, 35, 30});
    HWND hidden = WIN_CreateWindowEx(nullptr, parent, WS_CHILD, 0, RECT{10, 10, 60, 50});
    // A grandchild reaching past its parent's client area is cut at its edge.
    HWND inner = WIN_CreateWindowEx(nullptr, later, WS_CHILD | WS_VISIBLE, 0, RECT{30, 25, 50, 45});
    // The part that hangs over the parent's right edge is cut too.
    HWND over = WIN_CreateWindowEx(nullptr, parent, WS_CHILD | WS_VISIBLE, 0, RECT{55, 40, 70, 60});
    WIN_SetWindowBackground(later, RGB(0, 0, 0x80));  // never drawn into: shows its background
    WIN_SetWindowBackground(inner, RGB(0, 0x80, 0));
    WIN_SetWindowBackground(over, RGB(0x80, 0x80, 0x80));
    for (HWND window : {first, hidden})
    {
        HDC dc = GetDC(window);
        Fill(dc, RECT{0, 0, 100, 100}, window == first ? RGB(255, 0, 0) : RGB(255, 255, 0));
        ReleaseDC(window, dc);
    }

    WIN_Picture picture;
    ASSERT_TRUE(WIN_ComposeWindow(parent, &picture));
    ASSERT_EQ(picture.width, 50);
    ASSERT_EQ(picture.height, 40);
    struct Case
    {
        int x, y;
        std::uint32_t pixel;
    } cases[] = {
        // the parent; the first child over x 10..19, y 5..14
        {0, 0, 0x010203}, {9, 4, 0x010203}, {10, 5, 0xFF0000}, {19, 9, 0xFF0000}, {20, 9, 0x010203},
        {10, 15, 0x010203},
        // the later child over x 15..24, y 10..19, above the first
        {15, 10, 0x000080}, {19, 19, 0x000080}, {25, 19, 0x010203}, {20, 20, 0x010203},
        // its child from (20, 15), cut at its edge
        {20, 15, 0x008000}, {24, 19, 0x008000}, {19, 15, 0x000080},
        // the child over the parent's corner: x 45..49, y 30..39
        {45, 30, 0x808080}, {49, 39, 0x808080}, {44, 30, 0x010203},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(picture, c.x, c.y), c.pixel) << c.x << "," << c.y;
    (void)hidden;
}

TEST_F(WIN_WindowPictureTest, TextInkStaysInsideItsRectangle)
{
    HWND window = WIN_CreateWindowEx(nullptr, nullptr, 0, 0, RECT{0, 0, 60, 20});
    WIN_SetWindowBackground(window, RGB(255, 255, 255));
    HDC dc = GetDC(window);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT rect{2, 2, 20, 20};
    EXPECT_GT(DrawTextA(dc, "HHHHHH", -1, &rect, 0), 0);
    ReleaseDC(window, dc);
    WIN_Picture picture;
    ASSERT_TRUE(WIN_ComposeWindow(window, &picture));
    int inked = 0, outside = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (At(picture, x, y) != 0xFFFFFF)
                (x >= 2 && x < 20 && y >= 2 ? inked : outside) += 1;
    // Six capitals of 11 pixels are far wider than 18 pixels: the rectangle is
    // inked (an H's stems alone are two columns of some 8 rows) and nothing
    // spills out of it.
    EXPECT_GT(inked, 16);
    EXPECT_EQ(outside, 0);
}

TEST_F(WIN_WindowPictureTest, PngFileReadsBackAndErrorsHaveReasons)
{
    HWND window = WIN_CreateWindowEx(nullptr, nullptr, 0, 0, RECT{0, 0, 3, 2});
    HDC dc = GetDC(window);
    Fill(dc, RECT{1, 0, 2, 1}, RGB(10, 20, 30));
    ReleaseDC(window, dc);
    char folder[] = "/tmp/win-picture-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/window.png";
    std::string reason;
    ASSERT_TRUE(WIN_WriteWindowPng(window, path, &reason)) << reason;

    VX_Picture read;
    ASSERT_TRUE(VX_ReadPng(path, read));
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    const std::vector<unsigned char> expected = {0xF0, 0xF0, 0xF0, 10,   20,   30,   0xF0, 0xF0, 0xF0,
                                                 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
    EXPECT_EQ(read.rgb, expected);

    EXPECT_FALSE(WIN_WriteWindowPng(window, std::string(folder) + "/missing/window.png", &reason));
    EXPECT_EQ(reason, "No such file or directory");
    HWND empty = WIN_CreateWindowEx(nullptr, nullptr, 0, 0, RECT{5, 5, 5, 9});
    EXPECT_FALSE(WIN_WriteWindowPng(empty, path, &reason));
    EXPECT_EQ(reason, "the window shows nothing (its client area is empty)");
    DestroyWindow(window);
    EXPECT_FALSE(WIN_WriteWindowPng(window, path, &reason));
    EXPECT_EQ(reason, "no such window");
    std::remove(path.c_str());
    rmdir(folder);
}
}  // namespace
