#pragma once
// EXGM_CropBoxTool: the tool of the page's crop box.

#include "EXGM/EXGM_RectTool.h"

class EXGM_CropBoxTool : public EXGM_RectTool
{
public:
    HOST_Atom GetToolType() override;
    unsigned GetResourceID() override { return 1001; }
    int GetBoxType() override { return 1; }
    bool GetBox(HOST_PDPage page, HOST_FixedRect* rect) override;
    void SetBox(HOST_PDPage page, const HOST_FixedRect& rect) override;
};
