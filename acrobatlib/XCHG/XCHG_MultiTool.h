#pragma once
// XCHG_MultiTool: a tool made of several sub-tools of which one is current at
// a time; clicks, keys and the cursor go to the current one. The derived
// class owns the sub-tools.

#include "XCHG/XCHG_AVToolObj.h"

class XCHG_MultiTool : public XCHG_AVToolObj
{
public:
    void OnActivate(bool persistent) override;
    void OnDeactivate() override;
    void OnUnregister() override;
    void OnRegister() override;
    bool OnAdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y) override;
    bool OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word modifiers,
                 std::int32_t clickCount) override;
    bool OnKeyDown(HOST_Word key, HOST_Word modifiers) override;

    virtual XCHG_AVToolObj* GetSubTool(int index) = 0;
    virtual int GetSubToolCount() = 0;
    virtual int GetCurrentIndex() = 0;
    virtual void SetCurrentIndex(int index) = 0;

    // Deactivates the current sub-tool, switches, and activates the new one
    // when this tool is active.
    void SetMode(int index);

private:
    XCHG_AVToolObj* Current() { return GetSubTool(GetCurrentIndex()); }
};
