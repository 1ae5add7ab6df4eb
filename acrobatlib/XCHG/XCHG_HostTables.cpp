#include "XCHG/XCHG_HostTables.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_WinCalls5.h"
#include "host/HOST_CoreEntries.h"
#include "host/HOST_Operator.h"
#include "win/WIN_Script.h"

#include <initializer_list>

// One wrapper for each entry of the version-5.0 viewer layout, for the version-7
// entries that the suite calls, and for each entry of the Windows table.
static_assert(XCHG_AVCallWrapperCount == 402);
static_assert(XCHG_WinCallWrapperCount == 6);

XCHG_HostTableSet gXCHG_HostTables;

namespace
{
HOST_Table FindFirst(HOST_Table core, const char* name, std::initializer_list<std::uint32_t> versions)
{
    auto atomOf = reinterpret_cast<HOST_CoreEntry<5>::Proc>(core[5]);
    auto findTable = reinterpret_cast<HOST_CoreEntry<10>::Proc>(core[10]);
    HOST_Atom atom = atomOf(name);
    for (std::uint32_t version : versions)
        if (HOST_Table table = findTable(atom, version))
            return table;
    return nullptr;
}
}  // namespace

bool XCHG_ImportViewerTables(HOST_Table core)
{
    XCHG_ResetHostTables();
    if (!core)
        return false;
    XCHG_HostTableSet tables;
    tables.acroView = FindFirst(core, "AcroView", {0x50000, 0x40000, 0x20002});
    tables.win = FindFirst(core, "Win", {0x50000, 0x40000, 0x20000});
    if (!tables.acroView || !tables.win)
        return false;
    gXCHG_HostTables = tables;
    return true;
}

HOST_Table XCHG_FindDebugWindowTable()
{
    HOST_Table table = PDFL_CorCall10(PDFL_CorCall5("ADBE_DebuggerWindow"), 1);
    if (!table)
        table = PDFL_CorCall10(PDFL_CorCall5("ADBE:DebugWindow"), 1);
    return table;
}

void XCHG_ConnectOperator()
{
    HOST_Table table = PDFL_CorCall10(PDFL_CorCall5(HOST_kOperatorTableName), HOST_kOperatorTableVersion);
    auto answer = table ? reinterpret_cast<HOST_OperatorTableProc>(table[1]) : nullptr;
    const HOST_OperatorTable* op = answer ? answer() : nullptr;
    WIN_ConnectOperator(op && op->size >= sizeof(HOST_OperatorTable) ? op : nullptr);
}

void XCHG_ResetHostTables() { gXCHG_HostTables = XCHG_HostTableSet(); }
