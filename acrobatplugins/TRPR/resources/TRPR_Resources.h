#pragma once
// The built-in English resources of the trapping plug-in, in the resource
// bundle's text form: the string table, the tool and button pictures, the
// about-box pictures and the outline colour of the view tools. A locale
// library beside the plug-in replaces them item by item.

const char* TRPR_GetResourceText();
