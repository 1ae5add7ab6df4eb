#include "TENG/core/TENG_IdSet.h"

void TENG_IdSet::Init()
{
    entries.Reinit(static_cast<int32_t>(sizeof(TENG_IdSetEntry)), 2000, 1, 0);
    for (TENG_IdSetBucket& b : buckets)
        b = TENG_IdSetBucket{0, -1};
    stamp = 0;
}

void TENG_IdSet::Clear()
{
    entries.count = 0;
    ++stamp;
}

int32_t TENG_IdSet::Insert(int32_t value)
{
    TENG_IdSetBucket& bucket = buckets[value & mask];
    int32_t last = -1;
    if (bucket.stamp == stamp) {
        for (int32_t e = bucket.first; e >= 0; e = entries.At<TENG_IdSetEntry>(e).next) {
            if (entries.At<TENG_IdSetEntry>(e).value == value)
                return 0;
            last = e;
        }
    }
    // Grow before linking, so that a failed growth leaves the set as it was.
    const int32_t index = entries.count;
    entries.Append<TENG_IdSetEntry>(TENG_IdSetEntry{value, -1});
    if (last >= 0) {
        entries.At<TENG_IdSetEntry>(last).next = index;
    } else {
        bucket.stamp = stamp;
        bucket.first = index;
    }
    return 1;
}
