#include "EXCS/EXCS_ImageWindowItem.h"

#include "EXCS/EXCS_ColorSepTool.h"
#include "XCHG/XCHG_WinCalls5.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Api.h"

#include <algorithm>

EXCS_ImageWindowItem::~EXCS_ImageWindowItem()
{
    if (!m_Window)
        return;
    try
    {
        XCHG_WinCall2(reinterpret_cast<HOST_Word>(m_Window));
    }
    catch (...)
    {
        // The host has gone before the window.
    }
}

ADMItemRef EXCS_ImageWindowItem::CreateItem(ADMDialogRef dialog, std::int32_t id, const ADM_Rect& bounds)
{
    ADMItemRef item = Create(dialog, id, kADMUserType, bounds);
    m_Window = item ? ADM_ItemGetWindowRef(item) : nullptr;
    if (m_Window)
        XCHG_WinCall1(reinterpret_cast<HOST_Word>(m_Window));
    return item;
}

void EXCS_ImageWindowItem::SetPageArea(int left, int top, int right, int bottom)
{
    m_Left = left, m_Top = top, m_Right = right, m_Bottom = bottom;
}

void EXCS_ImageWindowItem::SourceRect(int m, int width, int height, int& x, int& y, int& w, int& h)
{
    x = y = 0;
    w = width, h = height;
    if (m > 1)
    {
        w = width / m, h = height / m;
        x = (m - 1) * width / (2 * m);
        y = (m - 1) * height / (2 * m);
    }
}

void EXCS_ImageWindowItem::Draw(ADMDrawerRef drawer)
{
    ADMItemRef item = GetItemRef();
    // The local rectangle ends one past the item's last pixel.
    ADM_Rect local = ADM_ItemGetLocalRect(item);
    int width = local.Width(), height = local.Height();
    int m = m_Tool->CurrentOrDefaultView().GetMagnification();
    int sx, sy, sw, sh;
    SourceRect(m, width, height, sx, sy, sw, sh);
    // The page area where the item shows it: magnified, the first item pixel
    // whose source pixel is at or past the edge (the stretch takes source
    // pixel s0 + floor(i * size / shown) for item pixel i).
    auto shown = [m](int edge, int s0, int size, int extent) {
        if (m <= 1 || size <= 0)
            return edge;
        const long long from = static_cast<long long>(edge - s0) * extent;
        return from <= 0 ? 0 : static_cast<int>(std::min<long long>(extent, (from + size - 1) / size));
    };
    const int left = shown(m_Left, sx, sw, width), right = shown(m_Right, sx, sw, width);
    const int top = shown(m_Top, sy, sh, height), bottom = shown(m_Bottom, sy, sh, height);
    // Grey around the page area, then the image inside it.
    ADM_DrawerSetRGBColor(drawer, ADM_RGBColor{100 * 257, 100 * 257, 100 * 257});
    ADM_DrawerFillRect(drawer, ADM_Rect{local.left, local.top, local.right, top});
    ADM_DrawerFillRect(drawer, ADM_Rect{local.left, bottom, local.right, local.bottom});
    ADM_DrawerFillRect(drawer, ADM_Rect{local.left, top, left, bottom});
    ADM_DrawerFillRect(drawer, ADM_Rect{right, top, local.right, bottom});
    if (HWND window = ADM_ItemGetWindowRef(item))
    {
        // The window's own pixels: the image, then the surround painted over
        // what of it lies outside the page area (the copy clipped to the page).
        HDC dc = GetDC(window);
        std::int16_t rect[4] = {0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
        // A stretched blit takes its block (height - sh) rows below the source
        // y it is given: handing it that much less shows the centred part.
        m_Tool->GetDisplayImage().BlitTo(dc, sx, m > 1 ? sy - (height - sh) : sy, rect, m);
        HGDIOBJ grey = CreateSolidBrush(RGB(100, 100, 100));
        const RECT bands[4] = {{local.left, local.top, local.right, top},
                               {local.left, bottom, local.right, local.bottom},
                               {local.left, top, left, bottom},
                               {right, top, local.right, bottom}};
        for (const RECT& band : bands)
            if (band.right > band.left && band.bottom > band.top)
                FillRect(dc, &band, grey);
        DeleteObject(grey);
        ReleaseDC(window, dc);
    }
    ADM_ItemInvalidate(item);
}
