#include "TENG/trapgen/TENG_TrapColorRecord.h"

#include <algorithm>

TENG_TrapColorRecord::TENG_TrapColorRecord(int32_t separations)
    : count(std::max(separations, 0)),
      painted(static_cast<size_t>(count), 0),
      tints(static_cast<size_t>(count), 0.0f),
      contentObject(static_cast<size_t>(count), 0),
      floorObject(static_cast<size_t>(count), 0),
      tableValues(static_cast<size_t>(kTableSize) * static_cast<size_t>(count), kNotPainted - 1.0f) {}

void TENG_TrapColorRecord::Reset() {
    std::fill(contentObject.begin(), contentObject.end(), 0);
    std::fill(floorObject.begin(), floorObject.end(), 0);
    contentCount = 0;
}
