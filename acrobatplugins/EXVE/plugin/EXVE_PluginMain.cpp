// The Swiftpane library's plug-in object and its built-in resources.
#include "EXVE/EXVE_Plugin.h"
#include "host/HOST_Product.h"

extern "C" const char* XCHG_PluginResourceText()
{
    return "VXRES 1\n"
           "STRING 2000 \"The Swiftpane plugin only works with " HOST_PRODUCT_NAME ". It will not run under " HOST_PRODUCT_NAME
           " LE.\"\n"
           "STRING 2001 \"Ostravel Swiftpane...\"\n"
           "STRING 2002 \"Ostravel Swiftpane\"\n"
           "STRING 2003 \"Accelerate Viewing\"\n"
           "STRING 2004 \"Ostravel Swiftpane...\"\n"
           "STRING 2005 \"Ostravel Swiftpane Tool\"\n"
           "BITMAP 2000\n";
}

XCHG_Plugin* XCHG_CreatePlugin()
{
    static EXVE_Plugin plugin;
    return &plugin;
}
