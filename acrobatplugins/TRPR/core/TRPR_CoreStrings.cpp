#include "TRPR/core/TRPR_CoreStrings.h"

const char* TRPR_CoreStringsText()
{
    return "VXRES 1\n"
           // preferences command
           "STRING 10055 \"Failed to load trap set defaults from file '%s'\"\n"
           // number fields
           "STRING 10203 \"The value must be between %s and %s.\"\n"
           // trap shaping style
           "STRING 10224 \"None\"\n"
           "STRING 10225 \"Automatic\"\n"
           // line join
           "STRING 10258 \"Miter\"\n"
           "STRING 10259 \"Round\"\n"
           "STRING 10260 \"Bevel\"\n"
           // image trap placement
           "STRING 10261 \"Center\"\n"
           "STRING 10262 \"Into Image\"\n"
           "STRING 10263 \"Automatic\"\n"
           "STRING 10264 \"Into Object\"\n"
           // bitmap trapping
           "STRING 10265 \"Trap All\"\n"
           "STRING 10266 \"Ignore Complex\"\n"
           "STRING 10267 \"Ignore All\"\n"
           // ink types
           "STRING 10268 \"Transparent\"\n"
           "STRING 10269 \"Normal\"\n"
           "STRING 10270 \"Opaque\"\n"
           "STRING 10271 \"OpaqueIgnore\"\n"
           // tint values
           "STRING 10325 \"%3.1f\"\n"
           "STRING 10326 \"~%3.1f\"\n"
           "STRING 10330 \"#%3.1f\"\n"
           "STRING 10331 \"#\"\n"
           "STRING 10332 \"-\"\n"
           // warnings
           "STRING 10350 \"Warning\"\n"
           "STRING 10353 \"This page has been trapped with other trapping software.\\nPress 'Delete' to remove traps "
           "and overprints and use the\\nVaxo PDF Trapper, or press 'Cancel'.  You can still view\\nthe unchanged "
           "page's separations.\"\n"
           "STRING 10354 \"Delete\"\n"
           "STRING 10355 \"Cancel\"\n"
           "STRING 10356 \"Delete Incompatible Traps?\"\n"
           "STRING 10357 \"This page contains complex bitmaps that may take a long time to\\nprocess.  Press 'Process' "
           "to continue processing all bitmaps, or\\n'Ignore' to skip all complex bitmaps.\"\n"
           "STRING 10358 \"Process\"\n"
           "STRING 10359 \"Ignore\"\n"
           "STRING 10360 \"Process Complex Bitmaps?\"\n"
           "STRING 10361 \"This page contains CT/LW data that may take a long time to\\nprocess.  Press 'Process' to "
           "continue processing or 'Cancel'.\"\n"
           "STRING 10362 \"Process\"\n"
           "STRING 10363 \"Cancel\"\n"
           "STRING 10364 \"Process CT/LW Document?\"\n"
           "STRING 12001 \"This page has been trapped with other trapping software.\\nTessela will only be able to "
           "assign screens to the whole page.\\nPress 'Continue' to proceed with this restriction\\nPress 'Cancel' to "
           "stop Tessela.\"\n"
           "STRING 12002 \"Continue\"\n"
           "STRING 12003 \"Cancel\"\n"
           // preferences dialog
           "STRING 10375 \"Invalid trap set file pathname: %s\"\n"
           "STRING 14002 \"Select a color:\"\n"
           "STRING 19001 \"Points (pt)\"\n"
           "STRING 19002 \"Inches (in)\"\n"
           "STRING 19003 \"Millimeters (mm)\"\n";
}
