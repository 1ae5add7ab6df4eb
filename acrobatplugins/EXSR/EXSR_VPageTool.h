#pragma once
// EXSR_VPageTool: the tool of the separation repair palette. Activating it
// shows the palette (made at the first activation); clicks on the page are
// taken and do nothing. Enabled only while the front document's page view
// shows single pages.

#include "XCHG/XCHG_AVToolObj.h"

class EXSR_EditDialog;

class EXSR_VPageTool : public XCHG_AVToolObj
{
public:
    explicit EXSR_VPageTool(EXSR_EditDialog* palette) : m_Palette(palette) {}
    void OnActivate(bool persistent) override;
    bool OnComputeEnabled() override;
    bool OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word modifiers,
                 std::int32_t clickCount) override;
    HOST_Atom GetToolType() override;
    void OnRegister() override {}

private:
    EXSR_EditDialog* m_Palette;
};

// Whether the front document's page view shows single pages (false without one).
bool EXSR_FrontViewIsSinglePage();
