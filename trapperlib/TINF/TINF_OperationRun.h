#pragma once
// Runs a command's operations in list order against one results dictionary:
// each operation gets the run's cancel callback first; the run stops at the
// first operation whose Execute answers false. An exception leaves the run.

#include <cstdint>
#include <vector>

#include "GNRC/GNRC_Operation.h"

class GNRC_AtomDict;
class GNRC_CancelCallback;

// The index of the operation that answered false, or -1 when all ran.
int32_t TINF_RunOperations(const std::vector<GNRC_Operation>& operations, GNRC_AtomDict* results,
                           GNRC_CancelCallback* callback, double interval);
