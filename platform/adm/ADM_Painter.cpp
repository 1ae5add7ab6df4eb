#include "adm/ADM_Painter.h"

#include "win/WIN_Api.h"
#include "win/WIN_ControlLook.h"
#include "win/WIN_Paint.h"
#include "win/iWIN_Objects.h"

namespace
{
COLORREF ColourOf(const ADM_RGBColor& c) { return RGB(c.red >> 8, c.green >> 8, c.blue >> 8); }

RECT RectOf(const ADM_Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

void Bevel(HDC dc, const ADM_Rect& r, bool raised)
{
    const COLORREF light = raised ? RGB(0xFF, 0xFF, 0xFF) : RGB(0x80, 0x80, 0x80);
    const COLORREF dark = raised ? RGB(0x80, 0x80, 0x80) : RGB(0xFF, 0xFF, 0xFF);
    WIN_PaintFill(dc, RECT{r.left, r.top, r.right, r.top + 1}, light);
    WIN_PaintFill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, light);
    WIN_PaintFill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    WIN_PaintFill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
}
}  // namespace

std::string ADM_PaintText(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out.push_back(c < 256 ? static_cast<char>(c) : '?');
    return out;
}

std::string ADM_ItemTitle(ADMItemRef item)
{
    if (!item)
        return "";
    return ADM_PaintText(item->text.empty() ? item->tip : item->text);
}

void ADM_PaintOp(const ADM_DrawerRec& drawer, const ADM_DrawOp& op)
{
    if (!drawer.window || !iWIN_IsWindow(drawer.window))
        return;
    HDC dc = GetDC(drawer.window);
    const COLORREF colour = ColourOf(op.color);
    const RECT r = RectOf(op.rect);
    switch (op.kind)
    {
    case ADM_DrawOp::kLine:
        WIN_PaintLine(dc, POINT{op.rect.left, op.rect.top}, POINT{op.rect.right, op.rect.bottom}, colour);
        break;
    case ADM_DrawOp::kFrameRect: WIN_PaintFrame(dc, r, colour); break;
    case ADM_DrawOp::kFillRect: WIN_PaintFill(dc, r, colour); break;
    case ADM_DrawOp::kSunkenRect: Bevel(dc, op.rect, false); break;
    case ADM_DrawOp::kRaisedRect: Bevel(dc, op.rect, true); break;
    case ADM_DrawOp::kClearRect: WIN_PaintFill(dc, r, iWIN_ContextBackground(dc)); break;
    case ADM_DrawOp::kIcon:
    {
        const ADMItemRef item = drawer.item;
        WIN_LookPictureTitle(dc, r, ADM_ItemTitle(item), item && item->boolValue, !item || item->enabled);
        break;
    }
    case ADM_DrawOp::kFillOval: WIN_PaintOval(dc, r, colour, true); break;
    case ADM_DrawOp::kFrameOval: WIN_PaintOval(dc, r, colour, false); break;
    case ADM_DrawOp::kFillPolygon:
    case ADM_DrawOp::kFramePolygon:
    {
        std::vector<POINT> points;
        for (const ADM_Point& p : op.points)
            points.push_back(POINT{p.h, p.v});
        WIN_PaintPolygon(dc, points, colour, op.kind == ADM_DrawOp::kFillPolygon);
        break;
    }
    case ADM_DrawOp::kText: WIN_PaintText(dc, op.text, r, colour); break;
    case ADM_DrawOp::kPicture:
        // A resource picture has no pixels here and its op no size: nothing to show.
        break;
    }
    ReleaseDC(drawer.window, dc);
}
