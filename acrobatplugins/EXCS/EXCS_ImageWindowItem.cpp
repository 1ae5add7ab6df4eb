#include "EXCS/EXCS_ImageWindowItem.h"

#include "EXCS/EXCS_ColorSepTool.h"
#include "XCHG/XCHG_WinCalls5.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Api.h"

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
    ADM_Rect local = ADM_ItemGetLocalRect(item);
    int width = local.Width() + 1, height = local.Height() + 1;
    int m = m_Tool->CurrentOrDefaultView().GetMagnification();
    int sx, sy, sw, sh;
    SourceRect(m, width, height, sx, sy, sw, sh);
    // Grey around the page area, then the image inside it.
    ADM_DrawerSetRGBColor(drawer, ADM_RGBColor{100 * 257, 100 * 257, 100 * 257});
    ADM_DrawerFillRect(drawer, ADM_Rect{local.left, local.top, local.right + 1, m_Top});
    ADM_DrawerFillRect(drawer, ADM_Rect{local.left, m_Bottom, local.right + 1, local.bottom + 1});
    ADM_DrawerFillRect(drawer, ADM_Rect{local.left, m_Top, m_Left, m_Bottom});
    ADM_DrawerFillRect(drawer, ADM_Rect{m_Right, m_Top, local.right + 1, m_Bottom});
    if (HWND window = ADM_ItemGetWindowRef(item))
    {
        HDC dc = GetDC(window);
        std::int16_t rect[4] = {0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
        m_Tool->GetDisplayImage().BlitTo(dc, sx, sy, rect, m);
        ReleaseDC(window, dc);
    }
    ADM_ItemInvalidate(item);
}
