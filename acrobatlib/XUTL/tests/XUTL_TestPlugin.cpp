// The framework's plug-in entry, which this test program does not use.
#include "XCHG/XCHG_Plugin.h"

XCHG_Plugin* XCHG_CreatePlugin() { return nullptr; }
