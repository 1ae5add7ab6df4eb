#pragma once
// The host's function tables as the plug-in holds them: one process-wide
// pointer per table, filled once at the handshake before any wrapper runs.

#include "host/HOST_Types.h"

#include <cstdint>

struct PDFL_HostTableSet
{
    HOST_Table core = nullptr;      // handed over at the handshake
    HOST_Table support = nullptr;   // "AcroSupport"
    HOST_Table pdModel = nullptr;   // "PDModel"
    HOST_Table cos = nullptr;       // "Cos"
    std::uint32_t cosVersion = 0;   // the version of "Cos" granted: 0x70000 and later carry reals as doubles
    HOST_Table asExtra = nullptr;   // "ASExtra": may be absent; its wrappers then refuse
    HOST_ExtensionID extension = nullptr;
};

extern PDFL_HostTableSet gPDFL_HostTables;

// The handshake: keeps the core table and the plug-in's identity, then asks
// the host for every table the layer imports (by name, trying its versions in
// order; core entries 5 and 10 called directly). False when a required table
// is not granted in any of its versions; the plug-in must not load then.
bool PDFL_ImportHostTables(HOST_Table core, HOST_ExtensionID extension);

// Forgets every table pointer, so that a test can bind to a new host session.
void PDFL_ResetHostTables();
