#pragma once
// EXVE_AcceleratorButtonObj: Swiftpane's tool button; always enabled, marked
// while view acceleration is on, and pressing it toggles acceleration.

#include "XCHG/XCHG_AVToolButtonObj.h"

class EXVE_AcceleratorButtonObj : public XCHG_AVToolButtonObj
{
public:
    bool OnComputeEnabled() override { return true; }
    bool OnComputeMarked() override { return IsMarked(); }
    void OnExecute() override { Execute(); }

    bool IsMarked();
    void Execute();
};
