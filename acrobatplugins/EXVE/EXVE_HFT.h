#pragma once
// The host function table that Swiftpane publishes, "EXVE_HFT" version 1, and
// how an importer calls its one entry. Swiftpane makes the table on the first
// request for version 1; a request for any other version gets none.

#include "host/HOST_Types.h"

#include <cstdint>

inline constexpr const char* EXVE_kHFTName = "EXVE_HFT";
inline constexpr std::uint32_t EXVE_kHFTVersion = 1;
// Entry 1: whether view acceleration is on.
inline constexpr HOST_Size EXVE_kGetUseViewAlternatesSel = 1;
using EXVE_GetUseViewAlternatesProc = std::uint8_t (*)();

// The table server's provider: the table for version 1 (made on the first
// request), null for any other version or when the table cannot be made.
HOST_Table EXVE_ProvideHFT(HOST_TableServer* server, std::uint32_t version, void* clientData);
// Asks the host for the one-entry table and fills entry 1; null (with an
// ERROR log line) when the host cannot make it.
HOST_Table EXVE_CreateHFT(HOST_TableServer* server);
// Entry 1: the plug-in's switch as a one-byte boolean (0 without plug-in).
std::uint8_t EXVE_GetUseViewAlternates();
// Forgets the table made so far (the plug-in's unload; tests).
void EXVE_ResetHFT();
