#pragma once
// XCHG_AboutMenuItem: the plug-in's entry in the submenu of the host's
// "AboutExtensions" item. On a host without that submenu the item exists but
// stands in no menu.

#include "XCHG/XCHG_AVMenuItemObj.h"

class XCHG_AboutMenuItem : public XCHG_AVMenuItemObj
{
public:
    void Create(unsigned titleId);
    // Opens nothing until the about box is attached.
    void OnExecute() override;
};
