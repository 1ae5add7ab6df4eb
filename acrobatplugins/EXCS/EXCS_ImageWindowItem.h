#pragma once
// EXCS_ImageWindowItem: the user item of the view window that shows the
// viewer's image, magnified by the current view's magnification (the centred
// part of the image, each pixel as a block), with grey around the page area.

#include "adm/BaseADMItem.h"

#include <cstdint>

class EXCS_ColorSepTool;

class EXCS_ImageWindowItem : public BaseADMItem
{
public:
    explicit EXCS_ImageWindowItem(EXCS_ColorSepTool* tool) : m_Tool(tool) {}
    // Hands the item's window to the host's Windows table (entry 2).
    ~EXCS_ImageWindowItem() override;

    // The item over the rectangle; its window goes to the host (Windows entry 1).
    ADMItemRef CreateItem(ADMDialogRef dialog, std::int32_t id, const ADM_Rect& bounds);
    void Draw(ADMDrawerRef drawer) override;
    void SetPageArea(int left, int top, int right, int bottom);
    int GetPageLeft() const { return m_Left; }
    int GetPageTop() const { return m_Top; }
    int GetPageRight() const { return m_Right; }
    int GetPageBottom() const { return m_Bottom; }
    // The source part of the image shown at magnification m in an item of
    // W x H pixels: offset and size.
    static void SourceRect(int m, int width, int height, int& x, int& y, int& w, int& h);

private:
    EXCS_ColorSepTool* m_Tool;
    int m_Left = 0, m_Top = 0, m_Right = 0, m_Bottom = 0;
    HWND m_Window = nullptr;
};
