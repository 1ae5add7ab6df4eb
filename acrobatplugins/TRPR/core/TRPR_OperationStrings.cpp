#include "TRPR/core/TRPR_OperationStrings.h"

const char* TRPR_OperationStringLines()
{
    return "STRING 10002 \"The trapping colorant order has been changed and existing traps may no longer be valid.  "
           "Do you want to delete all existing traps?\"\n"
           "STRING 10003 \"An ink type has been changed and existing traps may no longer be valid.  Do you want to "
           "delete all existing traps?\"\n"
           "STRING 10004 \"Bitmap trapping has been changed and existing traps may no longer be valid.  Do you want "
           "to delete all existing traps?\"\n"
           "STRING 10005 \"%d complex bitmaps were ignored during processing.  To select and trap these bitmaps you "
           "may retrap the page with the 'Trap All' image bitmap option.\"\n"
           "STRING 10006 \"%d trap(s) failed to be generated, and were deleted from the page.\"\n"
           "STRING 10008 \"Encountred tiling pattern objects in the page. Tiling pattern were set to be ignore in "
           "the Process Plan Trap parameters. They will not be trapped nor be selectable.\"\n"
           "STRING 12033 \"Scanning the page for screens was cancelled.\"\n"
           "STRING 12034 \"Tessela encountered some unexpected screens on this page and converted them to the "
           "default page screen. Please ensure that all screening on this page is set as expected.\"\n"
           "STRING 12035 \"The page could not be scanned for screens.\"\n"
           "STRING 14028 \"This feature is not yet implemented.\"\n";
}
