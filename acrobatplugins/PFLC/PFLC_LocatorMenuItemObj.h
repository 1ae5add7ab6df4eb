#pragma once
// PFLC_LocatorMenuItemObj: the menu item that switches the report locator on
// and off; it is marked while the locator is on.

#include "XCHG/XCHG_AVMenuItemObj.h"

class PFLC_LocatorMenuItemObj : public XCHG_AVMenuItemObj {
public:
    // The framework puts the extension name and a colon before it.
    static constexpr const char* kName = "PFLC_LocMenuItem";
    static constexpr unsigned kTitleID = 2603;

    bool OnComputeMarked() override { return IsMarked(); }
    void OnExecute() override { Execute(); }

    bool IsMarked();
    void Execute();
};
