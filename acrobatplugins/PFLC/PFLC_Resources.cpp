// The built-in resources of the Flawscout plug-in in the framework's text
// form: its strings, the outline colour and nothing else; the framework adds
// its own.
#include "PFLC/PFLC_Resources.h"

const char* PFLC_ResourceText()
{
    return "VXRES 1\n"
           "STRING 2600 \"The Vaxo Flawscout plugin only works with Acrobat. It will not run under Acrobat LE.\"\n"
           "STRING 2601 \"Vaxo Flawscout...\"\n"
           "STRING 2602 \"Vaxo Flawscout\"\n"
           "STRING 2603 \"Vaxo Flawscout\"\n"
           "STRING 2604 \"Vaxo Flawscout...\"\n"
           "STRING 2605 \"Vaxo Flawscout Tool\"\n"
           "STRING 2606 \"Previous\"\n"
           "STRING 2607 \"Next\"\n"
           "STRING 2608 \"Go to report\"\n"
           "STRING 2631 \"   1\"\n"
           "STRING 20028 \"Vaxo Tools\"\n"
           "DATA PDCL 1301 01 00 00 00 ff 00 00 00 00 00\n";
}
