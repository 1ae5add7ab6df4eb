#pragma once
// What the drawer shows: every operation a drawer records is also painted
// into the drawer's window (win/WIN_Paint.h), so that a picture of the dialog
// shows what the handlers drew, in the order they drew it. Colours are the
// drawer's 16-bit ones cut to 8 bits. An icon, whose pixels the plug-ins'
// resources do not hold, shows as a face with the title of the item it is
// drawn in (its text, else its tool tip), sunken while the item is on.

#include "adm/ADM_Model.h"

void ADM_PaintOp(const ADM_DrawerRec& drawer, const ADM_DrawOp& op);
// The item's title as a person reads it: its text, else its tool tip.
std::string ADM_ItemTitle(ADMItemRef item);
// Narrow (Latin-1) form of an item's text for painting; others become '?'.
std::string ADM_PaintText(const std::u16string& text);
