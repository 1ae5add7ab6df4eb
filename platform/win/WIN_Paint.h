#pragma once
// Painting on the pixels of a device context (a window's client area or a
// memory bitmap): the shapes and one-line texts that the stand-in controls
// and the dialog manager's drawer show. Everything is clipped to the bitmap,
// a text also to its box. Text is the default GUI font (a URW face through
// FreeType), its bytes read as Latin-1. None of these calls is recorded in
// the draw log (WIN_Script.h): that log keeps what the suite itself drew.

#include "win/WIN_Types.h"

#include <string>
#include <vector>

void WIN_PaintFill(HDC dc, const RECT& rect, COLORREF colour);
// The one-pixel outline just inside the rectangle.
void WIN_PaintFrame(HDC dc, const RECT& rect, COLORREF colour);
// A line from one point to the other, both ends drawn.
void WIN_PaintLine(HDC dc, POINT from, POINT to, COLORREF colour);
// The ellipse inside the rectangle, filled or outlined.
void WIN_PaintOval(HDC dc, const RECT& rect, COLORREF colour, bool fill);
// The polygon through the points (closed), filled (even-odd) or outlined.
void WIN_PaintPolygon(HDC dc, const std::vector<POINT>& points, COLORREF colour, bool fill);

enum class WIN_TextAlign
{
    kLeft,
    kCentre,
    kRight
};
// The width of the text in pixels, and the height of one line.
int WIN_PaintTextWidth(const std::string& text);
int WIN_PaintLineHeight();
// One line of text in the box, centred vertically, clipped to the box.
void WIN_PaintText(HDC dc, const std::string& text, const RECT& box, COLORREF colour,
                   WIN_TextAlign align = WIN_TextAlign::kLeft);
// The text from the box's top, broken at spaces (and at line breaks) into
// lines that fit its width; a word wider than the box stands on a line of
// its own. The number of lines.
int WIN_PaintWrappedText(HDC dc, const std::string& text, const RECT& box, COLORREF colour);
