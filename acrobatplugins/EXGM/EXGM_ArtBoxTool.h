#pragma once
// EXGM_ArtBoxTool: the tool of the page's art box.

#include "EXGM/EXGM_RectTool.h"

class EXGM_ArtBoxTool : public EXGM_RectTool
{
public:
    HOST_Atom GetToolType() override;
    unsigned GetResourceID() override { return 1004; }
    int GetBoxType() override { return 3; }
    bool GetBox(HOST_PDPage page, HOST_FixedRect* rect) override;
    void SetBox(HOST_PDPage page, const HOST_FixedRect& rect) override;
};
