#include "ADMW/ADMW_AnimatedIconItem.h"

ADMW_AnimatedIconItem::ADMW_AnimatedIconItem(ADMItemRef item) : BaseADMItem(item) {}

ADMW_AnimatedIconItem::ADMW_AnimatedIconItem(std::vector<ADMIconRef> frames) : m_Frames(std::move(frames)) {}

ADMItemRef ADMW_AnimatedIconItem::Create(ADMDialogRef dialog, const ADM_Rect& bounds)
{
    return BaseADMItem::Create(dialog, kADMUniqueItemID, kADMUserType, bounds);
}

void ADMW_AnimatedIconItem::Redraw()
{
    if (!fItem)
        return;
    ADM_ItemInvalidate(fItem);
    ADM_ItemUpdate(fItem);
}

void ADMW_AnimatedIconItem::SetFrames(std::vector<ADMIconRef> frames)
{
    m_Frames = std::move(frames);
    m_Index = 0;
    Redraw();
}

void ADMW_AnimatedIconItem::NextFrame()
{
    if (++m_Index >= m_Frames.size())
        m_Index = 0;
    Redraw();
}

void ADMW_AnimatedIconItem::Draw(ADMDrawerRef drawer)
{
    ADM_Rect r = ADM_ItemGetLocalRect(fItem);
    ADM_DrawerClearRect(drawer, r);
    if (m_Index < m_Frames.size())
        ADM_DrawerDrawIcon(drawer, m_Frames[m_Index], {r.left, r.top});
}
