#pragma once
// The dialog resources of the plug-in's small dialogs, given as in a
// resource script (places and sizes in dialog units) and registered with the
// dialog manager in pixels on first use.

#include "adm/ADM_Model.h"

#include <cstdint>
#include <initializer_list>
#include <string>

struct iTRPR_ItemUnits
{
    std::int32_t id;
    const char* type;
    std::int32_t x, y, cx, cy;
    const char* text;
};

// Registers the resource unless the dialog manager already knows it.
void iTRPR_RegisterDialogResource(std::int32_t resourceID, std::int32_t cx, std::int32_t cy,
                                  std::initializer_list<iTRPR_ItemUnits> items);
