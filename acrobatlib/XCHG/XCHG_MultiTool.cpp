#include "XCHG/XCHG_MultiTool.h"

void XCHG_MultiTool::OnActivate(bool persistent)
{
    if (XCHG_AVToolObj* tool = Current())
        tool->Activate(persistent);
}

void XCHG_MultiTool::OnDeactivate()
{
    if (XCHG_AVToolObj* tool = Current())
        tool->Deactivate();
}

void XCHG_MultiTool::OnRegister()
{
    // The count is asked again after every sub-tool: a sub-tool may add others.
    for (int index = 0; index < GetSubToolCount(); ++index)
        if (XCHG_AVToolObj* tool = GetSubTool(index))
            tool->OnRegister();
}

void XCHG_MultiTool::OnUnregister()
{
    for (int index = 0; index < GetSubToolCount(); ++index)
        if (XCHG_AVToolObj* tool = GetSubTool(index))
            tool->OnUnregister();
}

bool XCHG_MultiTool::OnAdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y)
{
    XCHG_AVToolObj* tool = Current();
    return tool && tool->OnAdjustCursor(pageView, x, y);
}

bool XCHG_MultiTool::OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word modifiers,
                             std::int32_t clickCount)
{
    XCHG_AVToolObj* tool = Current();
    return tool && tool->OnClick(pageView, x, y, modifiers, clickCount);
}

bool XCHG_MultiTool::OnKeyDown(HOST_Word key, HOST_Word modifiers)
{
    XCHG_AVToolObj* tool = Current();
    return tool && tool->OnKeyDown(key, modifiers);
}

void XCHG_MultiTool::SetMode(int index)
{
    if (XCHG_AVToolObj* tool = Current())
        tool->Deactivate();
    SetCurrentIndex(index);
    if (IsActive())
        if (XCHG_AVToolObj* tool = Current())
            tool->OnActivate(OnIsPersistent());
}
