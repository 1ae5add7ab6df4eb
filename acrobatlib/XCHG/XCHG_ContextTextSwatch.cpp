#include "XCHG/XCHG_ContextTextSwatch.h"

#include "XCHG/XCHG_Utils.h"
#include "win/WIN_Api.h"

namespace
{
int Channel8(std::uint16_t channel) { return static_cast<int>(channel * (1.0 / 65535.0) * 255.0); }
}  // namespace

XCHG_ContextTextSwatch::XCHG_ContextTextSwatch(const std::string& text, std::uint16_t red, std::uint16_t green,
                                               std::uint16_t blue)
    : XCHG_ContextTextSwatch(text, red, green, blue, 0, 0, 0)
{
    m_TwoColors = 0;
}

XCHG_ContextTextSwatch::XCHG_ContextTextSwatch(const std::string& text, std::uint16_t red1, std::uint16_t green1,
                                               std::uint16_t blue1, std::uint16_t red2, std::uint16_t green2,
                                               std::uint16_t blue2)
    : m_TwoColors(1), m_First{red1, green1, blue1}, m_Second{red2, green2, blue2}
{
    std::size_t marker = text.find(kMarker);
    if (marker == std::string::npos)
    {
        m_NoSwatch = 1;
        m_FirstText = text;
        return;
    }
    m_FirstText = text.substr(0, marker);
    m_SecondText = text.substr(marker + std::char_traits<char>::length(kMarker));
}

COLORREF XCHG_ContextTextSwatch::ToColorRef(const Color& color)
{
    return RGB(Channel8(color.red), Channel8(color.green), Channel8(color.blue));
}

XCHG_ContextItemDrawerBase* XCHG_ContextTextSwatch::Clone() const { return new XCHG_ContextTextSwatch(*this); }

void XCHG_ContextTextSwatch::MeasureTexts(HDC dc)
{
    if (m_FirstTextSize.width < 0)
    {
        XCHG_TextExtent extent = XCHG_GetTextExtent(m_FirstText, dc);
        m_FirstTextSize = {extent.width, extent.height};
    }
    if (m_SecondTextSize.width < 0)
    {
        XCHG_TextExtent extent = XCHG_GetTextExtent(m_SecondText, dc);
        m_SecondTextSize = {extent.width, extent.height};
    }
    if (m_SwatchSize.width < 0)
    {
        double side = m_SecondTextSize.height - 2.0;
        if (side < 0)
            side = 0;
        m_SwatchSize = {side, side};
    }
}

XCHG_ContextSize XCHG_ContextTextSwatch::Measure(const XCHG_ContextDrawContext& context)
{
    if (m_EntrySize.width >= 0)
        return m_EntrySize;
    MeasureTexts(context.dc);
    XCHG_ContextSize size{4.0, 2.0};
    size.height += m_FirstTextSize.height;
    size.width += m_FirstTextSize.width;
    if (!m_NoSwatch)
    {
        double side = m_SwatchSize.width;
        size.width += m_TwoColors ? 2 * side + 1 : side + 2;
        if (!m_SecondText.empty())
            size.width += m_SecondTextSize.width;
    }
    m_EntrySize = size;
    return size;
}

void XCHG_ContextTextSwatch::DrawText(HDC dc, const DRAWITEMSTRUCT& item, const std::string& text, double width,
                                      double height, COLORREF textColor, COLORREF background)
{
    if (!text.empty())
    {
        SetTextColor(dc, textColor);
        COLORREF previousBack = SetBkColor(dc, background);
        HGDIOBJ previousFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        int left = static_cast<int>(item.rcItem.left + m_CursorX);
        int top = static_cast<int>(item.rcItem.top + m_CursorY);
        RECT rect{left, top, static_cast<std::int32_t>(left + width), static_cast<std::int32_t>(top + height)};
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, 0);
        SelectObject(dc, previousFont);
        SetBkColor(dc, previousBack);
    }
    m_CursorX += width;
}

void XCHG_ContextTextSwatch::Draw(const XCHG_ContextDrawContext& context)
{
    if (!context.item)
        return;
    const DRAWITEMSTRUCT& item = *context.item;
    HDC dc = context.dc;
    Measure(context);
    m_CursorX = 2;
    m_CursorY = 1;
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    bool grey = (item.itemState & ODS_GRAYED) != 0;
    COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    COLORREF textColor = GetSysColor(grey ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);

    auto box = [&](COLORREF outline, COLORREF fill, int left, int top, int right, int bottom) {
        HGDIOBJ pen = CreatePen(PS_SOLID, 1, outline);
        HGDIOBJ brush = CreateSolidBrush(fill);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        Rectangle(dc, left, top, right, bottom);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    };
    box(background, background, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);

    DrawText(dc, item, m_FirstText, m_FirstTextSize.width, m_FirstTextSize.height, textColor, background);
    if (m_NoSwatch)
        return;
    int side = static_cast<int>(m_SwatchSize.width);
    int left = static_cast<int>(item.rcItem.left + m_CursorX + 1);
    int top = static_cast<int>(item.rcItem.top + m_CursorY + 1);
    box(textColor, grey ? background : ToColorRef(m_First), left, top, left + side, top + side);
    if (m_TwoColors)
    {
        int second = left + side - 1;  // the two share one border column
        box(textColor, grey ? background : ToColorRef(m_Second), second, top, second + side, top + side);
    }
    m_CursorX += m_TwoColors ? 2.0 * side + 1 : side + 2.0;
    DrawText(dc, item, m_SecondText, m_SecondTextSize.width, m_SecondTextSize.height, textColor, background);
}
