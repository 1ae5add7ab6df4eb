#pragma once
// EXVE_AcceleratorMenuItemObj: Swiftpane's menu item, used where the tool bar
// has no room for its button (and on newer hosts, in the maker's shared
// menu); it behaves like the button.

#include "XCHG/XCHG_AVMenuItemObj.h"

class EXVE_AcceleratorMenuItemObj : public XCHG_AVMenuItemObj
{
public:
    bool OnComputeEnabled() override { return true; }
    bool OnComputeMarked() override { return IsMarked(); }
    void OnExecute() override { Execute(); }

    bool IsMarked();
    void Execute();
};
