#pragma once
// EXGM_BleedBoxTool: the tool of the page's bleed box.

#include "EXGM/EXGM_RectTool.h"

class EXGM_BleedBoxTool : public EXGM_RectTool
{
public:
    HOST_Atom GetToolType() override;
    unsigned GetResourceID() override { return 1005; }
    int GetBoxType() override { return 4; }
    bool GetBox(HOST_PDPage page, HOST_FixedRect* rect) override;
    void SetBox(HOST_PDPage page, const HOST_FixedRect& rect) override;
};
