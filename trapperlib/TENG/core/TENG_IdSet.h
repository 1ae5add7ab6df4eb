#pragma once
// TENG_IdSet: a set of non-negative integers that is cleared in constant time,
// the engine context's "seen" set of its queries and analysis. 128 hash
// buckets carry a stamp each; clearing bumps the set's stamp, so every bucket
// whose stamp differs counts as empty and nothing is swept. Values live in
// one TENG_GVec of {value, next} entries chained per bucket.
//
// Clear before the first use. The stamp is 32 bits; a bucket stamped in the
// same clearing is the only one read, so wrapping after 2^32 clearings could
// only revive a bucket left untouched for all of them.

#include <cstdint>

#include "TENG/core/TENG_GVec.h"

struct TENG_IdSetEntry {
    int32_t value;
    int32_t next;  // entry index, -1 at the end of the chain
};

struct TENG_IdSetBucket {
    uint32_t stamp;
    int32_t first;
};

class TENG_IdSet
{
public:
    static constexpr int32_t kBuckets = 128;

    TENG_GVec entries;  // TENG_IdSetEntry
    TENG_IdSetBucket buckets[kBuckets] = {};
    int32_t bucketCount = kBuckets;
    int32_t mask = kBuckets - 1;
    uint32_t stamp = 0;

    TENG_IdSet() = default;
    TENG_IdSet(const TENG_IdSet&) = delete;
    TENG_IdSet& operator=(const TENG_IdSet&) = delete;

    // Entries with a step of 2000 (doubling), buckets zeroed, stamp 0.
    void Init();
    // Empties the set.
    void Clear();
    // 1 when the value was new (it is added), 0 when it was in the set.
    int32_t Insert(int32_t value);
};
