#include "XCHG/XCHG_PIImportHFT.h"

#include "PDFL/PDFL_CorCalls5.h"

bool PIImportHFT(int versionSelector, const char* tableName, HOST_Table* outTable, std::uint32_t* outVersion)
{
    static constexpr std::uint32_t kVersions[] = {0x20002, 0x40000, 0x50000, 0x60000, 0x70000};
    if (outTable)
        *outTable = nullptr;
    if (outVersion)
        *outVersion = 0;
    if (versionSelector < 1 || versionSelector > 5 || !tableName)
        return false;
    std::uint32_t version = kVersions[versionSelector - 1];
    HOST_Table table = PDFL_CorCall10(PDFL_CorCall5(tableName), version);
    if (!table)
        return false;
    if (outTable)
        *outTable = table;
    if (outVersion)
        *outVersion = version;
    return true;
}
