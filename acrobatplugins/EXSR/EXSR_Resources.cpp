#include "EXSR/EXSR_Resources.h"

#include "host/HOST_Product.h"

const char* EXSR_ResourceText()
{
    return R"(VXRES 1
STRING 128 "The Separation Repair plugin only works with the )" HOST_PRODUCT_NAME R"( program.  It will not run under )" HOST_PRODUCT_NAME R"( LE."
STRING 1106 "Ostravel Separation Repair Tool"
STRING 1107 "Ostravel Separation Repair..."
STRING 1108 "Ostravel Separation Repair..."
STRING 1109 "Ostravel Separation Repair v2.0"
BITMAP 1001
DIALOG 128 0 0 122 169 "Separation Repair Tool"
CONTROL 128 1003 LISTBOX 7 7 108 139 ""
CONTROL 128 1002 BUTTON 7 148 50 14 "Group"
CONTROL 128 1001 BUTTON 65 148 50 14 "Go To Page"
)";
}
