#pragma once
// What a window shows, as a picture a person looks at: the window's client
// area with its visible children composed at their places, each clipped to
// its parent's client area, a later sibling over an earlier one. A window
// shows what its device contexts drew into it (WIN_Api.h, GetDC); one that
// nothing drew into, such as a dialog item that only records its drawing,
// shows its background colour. Pictures are written as PNG files (libpng):
// 8-bit RGB, no interlacing, rows top down.

#include "win/WIN_Types.h"

#include <cstdint>
#include <string>
#include <vector>

struct WIN_Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top down
};

// The colour a window shows where nothing has drawn (0xF0F0F0 by default).
void WIN_SetWindowBackground(HWND window, COLORREF colour);
// A transparent window shows, wherever nothing drew into it, what lies
// under it (its parent and earlier siblings) in place of its background.
void WIN_SetWindowTransparent(HWND window, bool transparent);
// The window with its children; false when it is no window or its client
// area is empty.
bool WIN_ComposeWindow(HWND window, WIN_Picture* picture);
// Writes the picture; false with a reason (the system's or libpng's).
bool WIN_WritePng(const WIN_Picture& picture, const std::string& path, std::string* reason);
// WIN_ComposeWindow, then WIN_WritePng.
bool WIN_WriteWindowPng(HWND window, const std::string& path, std::string* reason);
