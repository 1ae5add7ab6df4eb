#include "PDFL/PDFL_HostTables.h"

#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_ASExtraCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "host/HOST_CoreEntries.h"

// Every table has one wrapper per entry that the system may call.
static_assert(PDFL_ASCallWrapperCount == 80);
static_assert(PDFL_CorCallWrapperCount == 10);
static_assert(PDFL_PDCallWrapperCount == 375);
static_assert(PDFL_CosCallWrapperCount == 62);
static_assert(PDFL_ASExtraCallWrapperCount == 93);

PDFL_HostTableSet gPDFL_HostTables;

namespace
{
struct iPDFL_TableImport
{
    const char* name;
    std::uint32_t versions[4];
    HOST_Table PDFL_HostTableSet::*slot;
    std::uint32_t PDFL_HostTableSet::*granted;  // where the version granted is kept, or null
    bool required;
};

// The tables imported after the core table, in this order. A version of 0 ends a list.
const iPDFL_TableImport kImports[] = {
    {"AcroSupport", {0x50000, 0x40000, 0x20002, 0}, &PDFL_HostTableSet::support, nullptr, true},
    {"PDModel", {0x50000, 0x40000, 0x20002, 0}, &PDFL_HostTableSet::pdModel, nullptr, true},
    {"Cos", {0x70000, 0x50000, 0x40000, 0x20002}, &PDFL_HostTableSet::cos, &PDFL_HostTableSet::cosVersion, true},
    {"ASExtra", {0x50000, 0, 0, 0}, &PDFL_HostTableSet::asExtra, nullptr, false},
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
                if (import.granted)
                    tables.*import.granted = version;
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
