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
    // Registers the box tools with this tool and a page-view drawing
    // procedure with the host; unregistering removes the procedure.
    void OnRegister() override;
    void OnUnregister() override;
    // The palette, made (hidden) the first time it is asked for.
    EXGM_EditDialog& GetDialog();

    // Every box tool's drawing, the current one last (on top); nothing
    // unless the page view shows single pages.
    void DrawAllBoxes(HOST_Word pageView);
    // Every box tool's drawing erased, then the page view redrawn.
    void EraseAllBoxes(HOST_Word pageView);
    // The host's redraw of a page view: the boxes while the palette is shown.
    void OnPageViewDraw(HOST_Word pageView);

protected:
    virtual EXGM_EditDialog& GetDialogObject() = 0;
    virtual unsigned GetDialogResourceID() = 0;

private:
    static void Notification_AVPageViewDrawProc(HOST_Word pageView, void* clientData);
    HOST_Callback m_DrawProc = nullptr;
};

// The page view of the front document (0: no document or no page view).
HOST_Word EXGM_FrontPageView();
// Whether the page view shows single pages (host layout mode 1).
bool EXGM_IsSinglePageView(HOST_Word pageView);
