#pragma once
// The keys of the results of an operation run (TINF_OperationResults), each
// with its value type and how the operations write it.

// Integer: the operation type of the last operation that records one.
inline constexpr const char* TINF_KeyOpType = "OpType";
// Real: seconds of processor time, summed over the run.
inline constexpr const char* TINF_KeyProcTimeInS = "ProcTimeInS";
// Integer counters, each summed over the run.
inline constexpr const char* TINF_KeyNumSetToOverprint = "NumSetToOverprint";
inline constexpr const char* TINF_KeyNumTrapped = "NumTrapped";
inline constexpr const char* TINF_KeyNumTrapsDeleted = "NumTrapsDeleted";
inline constexpr const char* TINF_KeyNumObjectsSelected = "NumObjectsSelected";
inline constexpr const char* TINF_KeyNumTrapsSelected = "NumTrapsSelected";
inline constexpr const char* TINF_KeyNumBordersSelected = "NumBordersSelected";
inline constexpr const char* TINF_KeyNumUnselected = "NumUnselected";
inline constexpr const char* TINF_KeyNumFailedTrapEdits = "NumFailedTrapEdits";
// Integer, replaced: the complex bitmaps the engine skipped.
inline constexpr const char* TINF_KeyNumSkippedBitmaps = "NumSkippedBitmaps";
// Booleans, set by the progress monitor or the screen scan.
inline constexpr const char* TINF_KeyComplexBitmaps = "ComplexBitmaps";
inline constexpr const char* TINF_KeyTilingPatternIgnored = "TilingPatternIgnored";
inline constexpr const char* TINF_KeyUnexpectedDefaultHTs = "UnexpectedDefaultHTs";
