#pragma once
// PIImportHFT: the table import of the plug-in kit's start-up code. A version
// selector names one published version of a host table (1: 2.0, 2: 4.0,
// 3: 5.0, 4: 6.0, 5: 7.0); the import asks the host for the table of that name
// in that version (core entry 10).

#include "host/HOST_Types.h"

#include <cstdint>

// True with the table and its version when the host has it; false (outputs
// cleared) for an unknown selector or a table the host does not have.
bool PIImportHFT(int versionSelector, const char* tableName, HOST_Table* outTable, std::uint32_t* outVersion);
