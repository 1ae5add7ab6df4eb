#pragma once
// EXGM_TrimBoxTool: the tool of the page's trim box.

#include "EXGM/EXGM_RectTool.h"

class EXGM_TrimBoxTool : public EXGM_RectTool
{
public:
    HOST_Atom GetToolType() override;
    unsigned GetResourceID() override { return 1003; }
    int GetBoxType() override { return 2; }
    bool GetBox(HOST_PDPage page, HOST_FixedRect* rect) override;
    void SetBox(HOST_PDPage page, const HOST_FixedRect& rect) override;
};
