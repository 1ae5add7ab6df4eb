#pragma once
// XCHG_ContextTextSwatch: the framework's drawer of a context-menu entry, a
// line of text in the default GUI font with one or two colour squares where
// the text holds "{swatch}" (first text, swatch, second text). Colours are
// 16-bit channels; the entry measures itself once and draws from the sizes
// it measured. A grey entry draws its squares empty (in the background).

#include "XCHG/XCHG_ContextItemDrawerBase.h"

#include <cstdint>
#include <string>

class XCHG_ContextTextSwatch : public XCHG_ContextItemDrawerBase
{
public:
    struct Color
    {
        std::uint16_t red = 0;
        std::uint16_t green = 0;
        std::uint16_t blue = 0;
    };

    XCHG_ContextTextSwatch(const std::string& text, std::uint16_t red, std::uint16_t green, std::uint16_t blue);
    XCHG_ContextTextSwatch(const std::string& text, std::uint16_t red1, std::uint16_t green1, std::uint16_t blue1,
                           std::uint16_t red2, std::uint16_t green2, std::uint16_t blue2);

    void Draw(const XCHG_ContextDrawContext& context) override;
    XCHG_ContextSize Measure(const XCHG_ContextDrawContext& context) override;
    XCHG_ContextItemDrawerBase* Clone() const override;

    // The Win32 colour of 16-bit channels: each channel × 255 / 65535, truncated.
    static COLORREF ToColorRef(const Color& color);

    const std::string& GetFirstText() const { return m_FirstText; }
    const std::string& GetSecondText() const { return m_SecondText; }
    bool HasSwatch() const { return m_NoSwatch == 0; }
    // The side of the colour squares (after measuring).
    double GetSwatchSide() const { return m_SwatchSize.width; }

    static constexpr const char* kMarker = "{swatch}";

private:
    void MeasureTexts(HDC dc);
    void DrawText(HDC dc, const DRAWITEMSTRUCT& item, const std::string& text, double width, double height,
                  COLORREF textColor, COLORREF background);

    std::string m_FirstText;
    std::string m_SecondText;
    std::uint8_t m_NoSwatch = 0;
    std::uint8_t m_TwoColors = 0;
    Color m_First;
    Color m_Second;
    XCHG_ContextSize m_EntrySize{-1.0, -1.0};
    XCHG_ContextSize m_SwatchSize{-1.0, -1.0};
    XCHG_ContextSize m_FirstTextSize{-1.0, -1.0};
    XCHG_ContextSize m_SecondTextSize{-1.0, -1.0};
    XCHG_ContextSize m_Margin{0.0, 0.0};
    double m_CursorX = 0.0;
    double m_CursorY = 0.0;
};
