#pragma once
// EXGM_EditDialogTool: a host tool that edits page boxes through its box
// sub-tools; clicks, keys and the cursor go to the current one. The box
// tools are not host tools of their own: registering the edit tool registers
// them with it.
//
// Enabled without a front document or page view; with one, only while the
// page view shows single pages (layout mode 1).

#include "XCHG/XCHG_MultiTool.h"

class EXGM_EditDialog;

class EXGM_EditDialogTool : public XCHG_MultiTool
{
public:
    // Makes the palette when it has no window, activates the current box
    // tool and shows the palette.
    void OnActivate(bool persistent) override;
    bool OnComputeEnabled() override;
    // The palette, made (hidden) the first time it is asked for.
    EXGM_EditDialog& GetDialog();

protected:
    virtual EXGM_EditDialog& GetDialogObject() = 0;
    virtual unsigned GetDialogResourceID() = 0;
};

// The page view of the front document (0: no document or no page view).
HOST_Word EXGM_FrontPageView();
// Whether the page view shows single pages (host layout mode 1).
bool EXGM_IsSinglePageView(HOST_Word pageView);
