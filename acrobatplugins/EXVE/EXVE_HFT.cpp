#include "EXVE/EXVE_HFT.h"

#include "EXVE/EXVE_Plugin.h"
#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_PluginKit.h"

namespace
{
HOST_Table gExveTable = nullptr;
}  // namespace

HOST_Table EXVE_ProvideHFT(HOST_TableServer* server, std::uint32_t version, void*)
{
    if (version != EXVE_kHFTVersion)
        return nullptr;
    if (!gExveTable)
        gExveTable = EXVE_CreateHFT(server);
    return gExveTable;
}

HOST_Table EXVE_CreateHFT(HOST_TableServer* server)
{
    // Host support call 8: a new table of one entry on the server.
    HOST_Table table = PDFL_ASCall8(server, 1);
    if (!table)
    {
        GLIB_LogMessage(2, "Failed to create HFT for EXVE plugin.", "EXVE_Plugin", __LINE__);
        return nullptr;
    }
    // Core call 8 makes the host callback; support call 10 puts it into entry 1.
    HOST_Callback entry = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&EXVE_GetUseViewAlternates));
    PDFL_ASCall10(table, EXVE_kGetUseViewAlternatesSel, entry, 0);
    return table;
}

std::uint8_t EXVE_GetUseViewAlternates()
{
    EXVE_Plugin* plugin = EXVE_Plugin::Get();
    return plugin && plugin->GetUseViewAlternates() ? 1 : 0;
}

void EXVE_ResetHFT() { gExveTable = nullptr; }
