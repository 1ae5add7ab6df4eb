#pragma once
// ADMW_AnimatedIconItem: an item that shows one picture of a sequence and
// steps through it (the progress dialogs). The frame icons belong to the
// owner. An item without frames draws nothing but its cleared background.

#include "adm/BaseADMItem.h"

#include <vector>

class ADMW_AnimatedIconItem : public BaseADMItem
{
public:
    explicit ADMW_AnimatedIconItem(ADMItemRef item);
    explicit ADMW_AnimatedIconItem(std::vector<ADMIconRef> frames);

    ADMItemRef Create(ADMDialogRef dialog, const ADM_Rect& bounds);
    void SetFrames(std::vector<ADMIconRef> frames);
    void NextFrame();
    std::size_t GetFrameIndex() const { return m_Index; }

    void Draw(ADMDrawerRef drawer) override;

private:
    void Redraw();

    std::size_t m_Index = 0;
    std::vector<ADMIconRef> m_Frames;
};
