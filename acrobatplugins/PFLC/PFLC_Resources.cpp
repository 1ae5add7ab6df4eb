// The built-in resources of the Flawscout plug-in in the framework's text
// form: its strings, the outline colour and nothing else; the framework adds
// its own.
#include "PFLC/PFLC_Resources.h"

#include "host/HOST_Product.h"

#include <string>

const char* PFLC_ResourceText()
{
    // The refusal names the host the plug-in runs in.
    static const std::string text =
        std::string("VXRES 1\n"
                    "STRING 2600 \"The Vaxo Flawscout plugin only works with ") +
        HOST_kProductName +
        ". It will not run in a viewer that cannot edit documents.\"\n"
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
    return text.c_str();
}
