#pragma once
// TSIF_ObjectKind: the screening feature's category of a page object. The
// screening dialogs, the object keys and the select-by-screen menu group
// objects by it; an element type gives its kind through the element-type
// mapping of the trapping library. -1 stands for "no kind".

#include <cstdint>

enum TSIF_ObjectKind : int32_t {
    TSIF_OK_None = -1,
    TSIF_OK_Path = 0,
    TSIF_OK_Text = 1,
    TSIF_OK_Image = 2,
    TSIF_OK_Gradient = 3,
    TSIF_OK_CopydotImage = 4,  // carries its own screen: not screenable
    TSIF_OK_CTLWImage = 5,
    TSIF_OK_PostScriptBypass = 6,
    TSIF_OK_OPIBypass = 7
};
