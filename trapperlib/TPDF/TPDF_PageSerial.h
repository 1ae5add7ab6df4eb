#pragma once
// The process-wide serial counter of page states. Every page reference made
// from a document and an index, and every separated page, takes the next
// number; copies keep theirs. Whoever caches something derived from a page
// keeps the serial number with it and rebuilds when it differs. 0 never
// names a made state.

#include <cstdint>

// The current number (1 for the first call), then the counter moves on;
// after 2147483647 it starts again at 1.
int32_t TPDF_TakeSerialNumber();
// For tests: the next number taken is 1 again.
void TPDF_ResetSerialCounter();
