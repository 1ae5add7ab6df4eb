// A plug-in library that defines no plug-in object: the handshake is refused.
#include "XCHG/XCHG_Plugin.h"

XCHG_Plugin* XCHG_CreatePlugin() { return nullptr; }
