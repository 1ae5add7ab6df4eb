#include "PDFL/PDFL_HostTables.h"

#include "host/HOST_CoreEntries.h"

PDFL_HostTableSet gPDFL_HostTables;

namespace
{
struct iPDFL_TableImport
{
    const char* name;
    std::uint32_t versions[3];
    HOST_Table PDFL_HostTableSet::*slot;
    bool required;
};

// The tables imported after the core table, in this order. A version of 0 ends a list.
const iPDFL_TableImport kImports[] = {
    {"AcroSupport", {0x50000, 0x40000, 0x20002}, &PDFL_HostTableSet::support, true},
};
}  // namespace

bool PDFL_ImportHostTables(HOST_Table core, HOST_ExtensionID extension)
{
    PDFL_ResetHostTables();
    if (!core)
        return false;
    auto atomOf = reinterpret_cast<HOST_CoreEntry<5>::Proc>(core[5]);
    auto findTable = reinterpret_cast<HOST_CoreEntry<10>::Proc>(core[10]);
    PDFL_HostTableSet tables;
    tables.core = core;
    tables.extension = extension;
    for (const iPDFL_TableImport& import : kImports)
    {
        HOST_Atom name = atomOf(import.name);
        for (std::uint32_t version : import.versions)
        {
            if (version == 0)
                break;
            if (HOST_Table table = findTable(name, version))
            {
                tables.*import.slot = table;
                break;
            }
        }
        if (import.required && !(tables.*import.slot))
            return false;
    }
    gPDFL_HostTables = tables;
    return true;
}

void PDFL_ResetHostTables() { gPDFL_HostTables = PDFL_HostTableSet(); }
