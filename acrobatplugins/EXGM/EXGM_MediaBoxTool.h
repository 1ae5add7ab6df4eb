#pragma once
// EXGM_MediaBoxTool: the tool of the page's media box.

#include "EXGM/EXGM_RectTool.h"

class EXGM_MediaBoxTool : public EXGM_RectTool
{
public:
    HOST_Atom GetToolType() override;
    unsigned GetResourceID() override { return 1002; }
    int GetBoxType() override { return 0; }
    bool GetBox(HOST_PDPage page, HOST_FixedRect* rect) override;
    void SetBox(HOST_PDPage page, const HOST_FixedRect& rect) override;
};
