#include "EXGM/EXGM_Resources.h"

const char* EXGM_ResourceText()
{
    return R"(VXRES 1
STRING 128 "The Vaxo Geometry plugin only works with the Acrobat Exchange program.  It will not run under Exchange LE."
STRING 1101 "Edit Page Geometry"
STRING 1102 "Ostravel Geometry Editor Tool"
STRING 1107 "Ostravel Geometry Editor"
STRING 1108 "Ostravel Geometry Editor..."
STRING 1109 "Geometry Editor v2.1"
STRING 1010 "Apply"
STRING 1011 "Page Geometry"
STRING 1012 "Trim Box"
STRING 1013 "Media Box"
STRING 1014 "Crop Box"
STRING 1015 "Trim Box"
STRING 1016 "Art Box"
STRING 1017 "Bleed Box"
STRING 1018 "Points"
STRING 1019 "Inches"
STRING 1020 "Centimeters"
STRING 1021 "Millimeters"
STRING 1022 "To This Page"
STRING 1023 "To All Pages"
STRING 1024 "To Even Pages"
STRING 1025 "To Odd Pages"
STRING 1026 "Dimensions"
STRING 1027 "Coordinates"
STRING 1028 "Offsets"
STRING 1029 "Box"
STRING 1030 "Left"
STRING 1031 "Width"
STRING 1032 "Bottom"
STRING 1033 "Height"
STRING 1034 "X Offset"
STRING 1035 "Y Offset"
STRING 1036 "Right"
STRING 1037 "Top"
STRING 1038 "Region"
STRING 1039 "Units"
STRING 1040 "Trim Size"
STRING 1041 "Offset"
STRING 1042 "  X"
STRING 1043 "  Y"
STRING 1044 "The following fields do not contain valid numbers:"
STRING 1045 "The following field does not contain a valid number:"
DATA PDCL 1001 01 00 00 00 ff 00 00 00 00 00
DATA PDCL 1002 01 00 ff 00 00 00 00 00 00 00
DATA PDCL 1003 01 00 00 00 00 00 ff 00 00 00
DATA PDCL 1004 01 00 ff 00 00 00 ff 00 00 00
DATA PDCL 1005 01 00 00 00 ff 00 ff 00 00 00
BITMAP 1001
BITMAP 1002
BITMAP 2005
BITMAP 2006
BITMAP 2007
BITMAP 2008
BITMAP 2009
CURSOR 1001
CURSOR 1002
CURSOR 1003
CURSOR 1004
CURSOR 1005
)";
}
