#pragma once
// The texts of the page view's select-by-property context menu, as lines of
// the plug-in's resource bundle.

const char* TRPR_ContextMenuStringLines();
